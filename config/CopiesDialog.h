// The copies dialog's logic: asks before a print-out, counting down to the automatic start; the operator may
// change the copies, start at once by closing the window, or abort the job.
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
    void setFile(const QString& path) override;
    void loadPreview(const QString& path) override;
    bool isVisible() const override;
    bool abortJob() const override { return jobAborted; }
    void clearAbortJob() override { jobAborted = false; }
    int copies() const override;

    void startCountdown();
    void closed() override;
    void countDownOneSecond() override;
    void restartCountdown() override;
    void toggleCountdown() override;
    void abortPrintOut() override;
    void placeBottomControls() override;

    /// Seconds until the print-out starts.
    qint32 secondsLeft = 0;
    /// The countdown's full length, as the print job set it.
    qint32 secondsForQuery = 10;
    /// The dialog was resized or its countdown box toggled since it was shown.
    bool layoutChanged = false;
    /// The operator chose no print-out.
    bool jobAborted = false;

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
