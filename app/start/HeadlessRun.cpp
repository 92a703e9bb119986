// Composition root of the run without a window: the same logic and cycle as the window's run over a
// main window held in memory, every report also on standard error, and what only a person or a
// desktop could decide decided without them: the record's copies are printed, and files that need
// a desktop application fail with that reason and stay.
#include "app/start/HeadlessRun.h"

#include "app/LevelledReports.h"
#include "app/LogFile.h"
#include "app/MainWindowLogic.h"
#include "app/ReportDisplay.h"
#include "app/start/PrintingParts.h"
#include "app/start/ScanParts.h"
#include "config/Settings.h"
#include "config/UnattendedCopies.h"
#include "core/ControlHandlers.h"
#include "engine/DesktopOnlyPrintWay.h"
#include "core/Kernel.h"
#include "core/MessagePump.h"
#include "platform/headless/HeadlessCopiesDialogView.h"
#include "platform/headless/HeadlessMainView.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/SingleInstanceGuard.h"
#include "platform/qt/TerminationSignalWatcher.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

constexpr qint32 initialLogLimit = 100000;
constexpr int reloadRetryMs = 100;

void say(const QString& text)
{
    std::fputs((QStringLiteral("Trelvo: ") + text + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

int runHeadless(int argc, char** argv)
{
    // Pages are still drawn (images, text) but never shown: a platform that needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvantis"));
    QCoreApplication::setApplicationName(QStringLiteral("Trelvo"));
    TerminationSignalWatcher signals(TerminationSignalWatcher::HangUp::Reload);

    Kernel kernel;
    kernel.startDirectory = QDir::currentPath() + u'/';
    kernel.headless = true;
    SingleInstanceGuard guard(kernel.startDirectory,
                              QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                              QStringLiteral("Trelvo"));
    if (!guard.claim()) {
        const QString holder = guard.holder();
        say(QStringLiteral("another Trelvo already works in %1%2; not starting a second one on the same folders")
                .arg(kernel.startDirectory, holder.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holder)));
        return 1;
    }

    QtSettingsStore store;
    // A service may be started before it is set up: it waits, and a reload starts it.
    if (!store.keyExists() || !store.valueExists(QStringLiteral("BaseDirectory")))
        say(QStringLiteral("no base directory is set up in %1; waiting. Set one with "
                           "\"trelvo config set base-directory DIR\", then reload (SIGHUP)")
                .arg(store.fileName()));

    QtClock clock;
    LogFile log(kernel.startDirectory + QStringLiteral("Trelvo.log"), clock);
    log.setMaxSize(initialLogLimit);
    ReportDisplay reports(log, clock);
    // The journal of a service manager reads a priority at the start of each line.
    LevelledReports errorStream(stderr, !qEnvironmentVariableIsEmpty("JOURNAL_STREAM"));
    kernel.reportCallback = [&reports, &errorStream](const QString& message, int code) {
        reports.ReportMessage(message, code);
        errorStream.write(message);
    };

    HeadlessMainView view;
    QtEventPump events;
    MessagePump pump(events, clock);
    view.onTerminate = [&events] { events.requestQuit(); };

    PrintingParts printing(clock, [&events] { return events.stopRequested(); });

    HeadlessCopiesDialogView copiesWindow;
    Settings settings(store, view, kernel, copiesWindow, [&log](int bytes) { log.setMaxSize(bytes); });
    ControlHandlers handlers;
    MainWindowLogic logic(view, kernel, settings, printing.spooler, printing.printer, handlers);
    reports.attachView(view, logic);

    UnattendedCopies copies;
    DesktopOnlyPrintWay documentPrinting(QStringLiteral("the application registered for documents"));
    DesktopOnlyPrintWay pdfApplicationPrinting(QStringLiteral("the PDF application"));
    ScanParts scan(kernel, view, store, printing.spooler, printing.printer, printing.files, pump, clock,
                   printing.pdfLoader, logic,
                   {copies, documentPrinting, pdfApplicationPrinting, {}});

    logic.hooks.initPdfModule = [&scan] { scan.pdfModule.InitPdfModule(); };
    logic.hooks.checkPrintFolders = [&scan] { scan.cycle.CheckPrintFolders(); };
    view.setEvents(&logic);
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &application, [&kernel] {
        kernel.report(QStringLiteral("A start with a window was refused: Trelvo runs here without one"));
    });

    // The settings are the operator's, changed with "trelvo config": read on reload, never written back.
    QObject::connect(&signals, &TerminationSignalWatcher::terminationRequested, &application,
                     [&events, &kernel](int signalNumber) {
                         kernel.report(QStringLiteral("Trelvo ends on signal %1").arg(signalNumber));
                         events.requestQuit();
                     });
    std::function<void()> reload;
    reload = [&] {
        // A cycle in progress finishes with the settings it started with.
        if (!kernel.state.cycleIdle) {
            QTimer::singleShot(reloadRetryMs, &application, reload);
            return;
        }
        // Syncing takes in what "trelvo config" wrote meanwhile.
        store.flush();
        if (!settings.LoadSettings()) {
            kernel.report(QStringLiteral("ERROR the settings could not be read again; the previous ones stay"));
            return;
        }
        settings.ShowBasicSettings();
        if (!kernel.state.operationActive && !kernel.state.firstTickPending)
            logic.toggleOperation();
        kernel.report(QStringLiteral("Settings read again: base directory %1, every %2 s")
                          .arg(kernel.baseDirectory)
                          .arg(kernel.frequency));
    };
    QObject::connect(&signals, &TerminationSignalWatcher::reloadRequested, &application, [&reload] { reload(); });

    say(QStringLiteral("running without a window in %1 (settings %2)").arg(kernel.startDirectory, store.fileName()));
    return application.exec();
}
