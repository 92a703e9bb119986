// The copies dialog's logic: the countdown, the three ways to close, and the layout that persists.
#include "config/CopiesDialog.h"

#include "platform/CopiesDialogView.h"
#include "platform/MainView.h"

#include <QFileInfo>

namespace {
// The abort button and the warning above it keep their distance to the bottom edge.
constexpr int abortButtonFromBottom = 70;
constexpr int warningFromBottom = 110;
} // namespace

CopiesDialog::CopiesDialog(CopiesDialogView& view, MainView& mainView, std::function<void()> saveSettings)
    : m_view(view), m_mainView(mainView), m_saveSettings(std::move(saveSettings))
{
}

void CopiesDialog::show(int seconds, int copies)
{
    secondsForQuery = seconds;
    if (!m_shownBefore) {
        centreOverMainWindow();
        m_shownBefore = true;
    }
    // Files that are no pictures get no preview: never show the picture of an earlier file.
    m_view.clearPreview();
    m_view.show();
    startCountdown();
    m_view.setCopies(copies);
}

void CopiesDialog::setFile(const QString& path)
{
    const QFileInfo file(path);
    m_view.setFile(file.fileName(), file.absolutePath());
}

void CopiesDialog::loadPreview(const QString& path)
{
    m_view.loadPreview(path);
}

bool CopiesDialog::isVisible() const
{
    return m_view.isVisible();
}

int CopiesDialog::copies() const
{
    return m_view.copies();
}

void CopiesDialog::startCountdown()
{
    secondsLeft = secondsForQuery;
    jobAborted = false;
    layoutChanged = false;
    showSecondsLeft();
    if (m_view.isCountdownEnabled())
        m_view.setTimerRunning(true);
}

void CopiesDialog::closed()
{
    m_view.setTimerRunning(false);
    if (layoutChanged && m_saveSettings)
        m_saveSettings();
}

void CopiesDialog::countDownOneSecond()
{
    --secondsLeft;
    showSecondsLeft();
    if (secondsLeft <= 0) {
        m_view.setTimerRunning(false);
        close();
    }
}

void CopiesDialog::restartCountdown()
{
    // The label shows the restarted countdown at the next tick.
    secondsLeft = secondsForQuery;
}

void CopiesDialog::toggleCountdown()
{
    layoutChanged = true;
    if (m_view.isCountdownEnabled()) {
        m_view.setTimerRunning(true);
    } else {
        m_view.setTimerRunning(false);
        m_view.setCountdownText(QString());
    }
}

void CopiesDialog::abortPrintOut()
{
    m_view.setTimerRunning(false);
    close();
    // Set before the print job's wait can see the dialog hidden: it runs only after this handler.
    jobAborted = true;
}

void CopiesDialog::placeBottomControls()
{
    const int height = m_view.geometry().height();
    m_view.setAbortButtonTop(height - abortButtonFromBottom);
    m_view.setWarningTop(height - warningFromBottom);
    layoutChanged = true;
}

void CopiesDialog::showSecondsLeft()
{
    m_view.setCountdownText(QStringLiteral("Printout starts in %1 seconds...").arg(secondsLeft));
}

void CopiesDialog::centreOverMainWindow()
{
    const QRect main = m_mainView.windowGeometry(Window::Main);
    QRect dialog = m_view.geometry();
    dialog.moveCenter(main.center());
    m_view.setGeometry(dialog);
}

void CopiesDialog::close()
{
    m_view.hide();
    closed();
}
