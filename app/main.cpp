// Trelvo's entry point and composition root: creates the process-wide objects in their fixed order,
// plugs the real platform into the logic, and runs the message loop.
#include "app/C_QLog.h"
#include "app/MainWindowLogic.h"
#include "app/ReportDisplay.h"
#include "config/Settings.h"
#include "engine/ControlHandlers.h"
#include "engine/Kernel.h"
#include "engine/PdfModule.h"
#include "handoff/MessagePump.h"
#include "platform/linux/CupsSpooler.h"
#include "platform/linux/DlPdfLibraryLoader.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtGraphicPrinter.h"
#include "platform/qt/QtMainView.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/SingleInstanceGuard.h"
#include "platform/qt/TForm1.h"
#include "platform/qt/TForm3.h"
#include "platform/qt/TForm4.h"
#include "platform/qt/TerminationSignalWatcher.h"
#include "platform/qt/TrelvoIcon.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 initialLogLimit = 100000;

/// Without a display the program runs offscreen rather than not at all, and says so once.
void runOffscreenWithoutDisplay()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::fputs("Trelvo: no display found (DISPLAY is not set), running offscreen without a visible window.\n",
               stderr);
    std::fflush(stderr);
}

} // namespace

int main(int argc, char** argv)
{
    runOffscreenWithoutDisplay();

    C_Kernel kernel;
    kernel.StartDirectory = QDir::currentPath() + u'/';
    QtClock clock;
    C_QLog log(kernel.StartDirectory + u"Trelvo.log"_s, clock);
    log.setMaxSize(initialLogLimit);
    ReportDisplay reports(log, clock);
    kernel.ReportCallback = [&reports](const QString& message, int code) { reports.ReportMessage(message, code); };

    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(u"Morvantis"_s);
    QCoreApplication::setApplicationName(u"Trelvo"_s);
    QApplication::setWindowIcon(trelvoIcon());

    // Installed at once, so a termination signal during start-up waits for the message loop.
    TerminationSignalWatcher termination;

    // A second start shows the running instance and ends without a word.
    SingleInstanceGuard guard(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), u"Trelvo"_s);
    if (!guard.claim()) {
        guard.activateRunningInstance();
        return 0;
    }

    TForm1 mainWindow;
    TForm3 helpWindow;
    TForm4 copiesDialog;
    QtEventPump events;
    QtMainView view(mainWindow, helpWindow, copiesDialog, events);
    MessagePump pump(events, clock);

    QtSettingsStore store;
    Settings settings(store, view, kernel);
    settings.hooks.setLogSizeLimit = [&log](int bytes) { log.setMaxSize(bytes); };
    CupsSpooler spooler;
    QtGraphicPrinter printer;
    ControlHandlers handlers;
    DlPdfLibraryLoader pdfLoader;
    PdfModule pdfModule(kernel, pdfLoader);

    MainWindowLogic logic(view, kernel, settings, spooler, printer, handlers);
    logic.hooks.initPdfModule = [&pdfModule] { pdfModule.InitPdfModule(); };
    reports.showOperationState = [&logic] { logic.ShowOperationState(); };
    reports.attachView(view);
    view.setEvents(&logic);

    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &view, &QtMainView::activateFromOutside);
    // A termination signal ends the run as the Quit button does, settings saved.
    QObject::connect(&termination, &TerminationSignalWatcher::terminationRequested, &view,
                     [&logic] { logic.BNquitClick(); });

    mainWindow.show();
    return application.exec();
}
