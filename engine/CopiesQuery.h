// The copies dialog as the print job drives it: shown before a print-out, it may change the copies or cancel.
#pragma once

#include <QString>

class CopiesQuery {
public:
    virtual ~CopiesQuery() = default;

    /// Shows the dialog without making it modal: counting down from seconds, the copies field set to copies.
    virtual void show(int seconds, int copies) = 0;
    /// Names the file the dialog asks about, and its folder; called before show.
    virtual void setFile(const QString& path) = 0;
    /// Shows the picture file as the dialog's preview.
    virtual void loadPreview(const QString& path) = 0;
    /// Until the countdown or the operator closes it.
    virtual bool isVisible() const = 0;
    /// The operator chose "Abort job, no printout ". The scan cycle clears it after the job.
    virtual bool abortJob() const = 0;
    virtual void clearAbortJob() = 0;
    /// The number in the copies field.
    virtual int copies() const = 0;
};
