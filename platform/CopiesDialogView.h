// Port: the copies dialog's window and controls (countdown text, countdown box, copies field, preview).
#pragma once

#include <QRect>
#include <QString>

class CopiesDialogView {
public:
    virtual ~CopiesDialogView() = default;

    /// Shows the dialog on top of the other windows, not modal.
    virtual void show() = 0;
    /// Closes the dialog by program; raises no close event.
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    /// Frame position and size in screen pixels.
    virtual QRect geometry() const = 0;
    virtual void setGeometry(const QRect& geometry) = 0;

    /// The file the dialog asks about: its name and the folder it lies in.
    virtual void setFile(const QString& name, const QString& folder) = 0;

    /// The countdown text above the countdown box.
    virtual void setCountdownText(const QString& text) = 0;
    virtual QString countdownText() const = 0;
    /// "Countdown enabled"; setting it by program raises no click.
    virtual bool isCountdownEnabled() const = 0;
    virtual void setCountdownEnabled(bool enabled) = 0;
    /// The copies field, 1 to 99; a value set by program is clamped, and a change raises its change event.
    virtual int copies() const = 0;
    virtual void setCopies(int copies) = 0;

    /// The one-second countdown timer; a stopped timer raises no tick.
    virtual void setTimerRunning(bool running) = 0;
    virtual bool isTimerRunning() const = 0;

    /// Shows the picture file stretched over the preview area; false when it cannot be read.
    virtual bool loadPreview(const QString& path) = 0;
    virtual void clearPreview() = 0;

    /// Tops of the abort button and of the warning above it, in the dialog's coordinates.
    virtual void setAbortButtonTop(int top) = 0;
    virtual void setWarningTop(int top) = 0;
};
