// TForm4: asks before a print-out, counting down to the automatic start; the operator may change the
// copies, start at once by closing the window, or abort the job.
#pragma once

#include "engine/CopiesQuery.h"
#include "platform/CopiesDialogEvents.h"

#include <QString>

#include <functional>

class CopiesDialogView;
class MainView;

class CopiesDialog : public CopiesQuery, public CopiesDialogEvents {
public:
    /// saveSettings stores every setting, the dialog's geometry and countdown box included.
    CopiesDialog(CopiesDialogView& view, MainView& mainView, std::function<void()> saveSettings);

    // What the print job asks of the dialog.
    void show(int seconds, int copies) override;
    void loadPreview(const QString& path) override;
    bool isVisible() const override;
    bool abortJob() const override { return AbortJob; }
    void clearAbortJob() override { AbortJob = false; }
    int copies() const override;

    void FormShow();
    void FormClose() override;
    void TimerTimer() override;
    void SEnumberOfCopiesChange() override;
    void CBcountdownClick() override;
    void BNnoPrintoutClick() override;
    void FormResize() override;

    /// Seconds until the print-out starts.
    qint32 SecondsLeft = 0;
    /// The countdown's full length, as the print job set it.
    qint32 SecondsForQuery = 10;
    /// The dialog was resized or its countdown box toggled since it was shown.
    bool LayoutChanged = false;
    /// The operator chose no print-out.
    bool AbortJob = false;

private:
    void showSecondsLeft();
    void centreOverMainWindow();
    /// Closing by program runs the same close handling as the window's close box.
    void close();

    CopiesDialogView& m_view;
    MainView& m_mainView;
    std::function<void()> m_saveSettings;
    bool m_shownBefore = false;
};
