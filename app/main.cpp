// Trelvo's entry point and composition root: creates the process-wide objects in their fixed order,
// plugs the real platform into the logic, and runs the message loop.
#include "app/ConditionNotifications.h"
#include "app/CommandLine.h"
#include "app/LogFile.h"
#include "app/MainWindowLogic.h"
#include "app/ReportDisplay.h"
#include "app/start/PrintingParts.h"
#include "app/start/ScanParts.h"
#include "app/ProblemsDisplay.h"
#include "app/start/HeadlessRun.h"
#include "app/start/RunMode.h"
#include "config/BasicSetup.h"
#include "config/CopiesDialog.h"
#include "config/PrinterSetup.h"
#include "config/Settings.h"
#include "core/ControlHandlers.h"
#include "handoff/DocumentPrintWay.h"
#include "core/Kernel.h"
#include "handoff/PdfApplicationPrintWay.h"
#include "handoff/DocumentHandOff.h"
#include "handoff/PdfApplicationHandOff.h"
#include "handoff/KeystrokeSender.h"
#include "core/MessagePump.h"
#include "platform/linux/CupsSpooler.h"
#include "platform/linux/ProcFsProcessTable.h"
#include "platform/linux/UnixDdeClient.h"
#include "platform/linux/X11WindowSystem.h"
#include "platform/linux/XTestKeyboard.h"
#include "platform/linux/XdgShell.h"
#include "platform/network/RoutingSpooler.h"
#include "platform/qt/DBusDesktopNotifier.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtGraphicPrinter.h"
#include "platform/qt/QtMainView.h"
#include "platform/qt/QtProblemsView.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/SingleInstanceGuard.h"
#include "platform/qt/DirectoryChooserForm.h"
#include "platform/qt/MainWindowForm.h"
#include "platform/qt/HelpWindowForm.h"
#include "platform/qt/CopiesDialogForm.h"
#include "platform/qt/TerminationSignalWatcher.h"
#include "platform/qt/TrelvoIcon.h"
#include "support/DirectoryChooser.h"
#include "support/DirectoryChooserDialog.h"
#include "support/HelpForHint.h"
#include "support/HelpReader.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

namespace {

// The size limit handed to the log before any settings are read; Settings replaces it later
// through the callback it is given below, so this value holds only during start-up.
constexpr qint32 initialLogLimit = 100000;

/// The administration commands: no window, the same settings, records and printers as the window.
int runCommand(int argc, char** argv)
{
    // Set before the QGuiApplication is built, because Qt picks its platform plugin when the
    // application object is constructed; the commands then need no display, and any platform
    // already named in the environment is overwritten.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // These names must be given before QtSettingsStore is built and must match the ones the window
    // run sets, since Qt's default settings location is derived from them.
    QCoreApplication::setOrganizationName(QStringLiteral("Morvantis"));
    QCoreApplication::setApplicationName(QStringLiteral("Trelvo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRELVO_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QtClock clock;
    QtSettingsStore store;
    CupsSpooler queues;
    RoutingSpooler spooler(queues, clock);
    QtGraphicPrinter printer;
    // The current directory gets a trailing "/" just as kernel.startDirectory does in the window
    // run, so a file name can simply be appended to it.
    CommandContext context{store, spooler, printer, QDir::currentPath() + u'/', out, err};
    // mid(1) drops only the program name, so the command word stays first; the command's result
    // becomes the process exit code.
    return CommandLine(context).run(QCoreApplication::arguments().mid(1));
}

} // namespace

int main(int argc, char** argv)
{
    // Only the first argument is tested, so a command has to come first; a command run returns
    // before any window or kernel is built.
    if (argc > 1 && CommandLine::isCommand({QString::fromLocal8Bit(argv[1])}))
        return runCommand(argc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The run without a window has its own composition root and never reaches the code below.
    if (runsHeadless(arguments))
        return runHeadless(argc, argv);

    Kernel kernel;
    // Every file of the run (log, data, single-instance lock) is placed under this directory, so
    // starts from two different directories count as two separate instances.
    kernel.startDirectory = QDir::currentPath() + u'/';
    QtClock clock;
    LogFile log(kernel.startDirectory + QStringLiteral("Trelvo.log"), clock);
    log.setMaxSize(initialLogLimit);
    ReportDisplay reports(log, clock);
    // The lambda holds reports by reference; that is valid because locals are destroyed in reverse
    // order, so reports outlives every object built after it that may call kernel.report.
    kernel.reportCallback = [&reports](const QString& message, int code) {
        reports.ReportMessage(message, code);
    };

    // Must come before every form and view below, because Qt widgets cannot be created without a
    // QApplication.
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvantis"));
    QCoreApplication::setApplicationName(QStringLiteral("Trelvo"));
    QApplication::setWindowIcon(trelvoIcon());

    // Installed at once, so a termination signal during start-up waits for the message loop.
    TerminationSignalWatcher termination;

    // A second start on the same data directory shows the running instance and ends without a word.
    SingleInstanceGuard guard(kernel.startDirectory, QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                              QStringLiteral("Trelvo"));
    // The refused start returns before any window, setup or print part is built.
    if (!guard.claim()) {
        guard.activateRunningInstance();
        return 0;
    }

    // The windows: main window, help window, copies dialog, and the folder chooser's dialog.
    MainWindowForm mainWindow;
    HelpWindowForm helpWindow;
    // Declared after mainWindow, so it is destroyed first and its Qt parent never tries to delete
    // a stack object.
    CopiesDialogForm copiesWindow(&mainWindow);
    DirectoryChooserForm chooserWindow;
    QtEventPump events;
    QtMainView view(mainWindow, helpWindow, copiesWindow, events);
    // The view, this pump, the stop check given to PrintingParts and the chooser dialog all share
    // this one QtEventPump.
    MessagePump pump(events, clock);

    QtSettingsStore store;
    PrintingParts printing(clock, [&events] { return events.stopRequested(); });

    Settings settings(store, view, kernel, copiesWindow, [&log](int bytes) { log.setMaxSize(bytes); });
    ControlHandlers handlers;
    // Logic is built before the setups and ScanParts that it calls, so those calls go through
    // hooks that are filled in once their targets exist.
    MainWindowLogic logic(view, kernel, settings, printing.spooler, printing.printer, handlers);
    const auto addNote = [&reports](const QString& text) { reports.AddNote(text); };

    PrinterSetup printerSetup(view, kernel, printing.spooler, printing.printer, clock, addNote, logic);
    // handlers was already given to logic; it is filled only now, so the setups do not have to
    // exist when logic is built.
    printerSetup.registerHandlers(handlers);
    DirectoryChooserDialog chooserDialog(chooserWindow, clock, events);
    // Two steps because each side needs the other: the dialog is built from the window, and the
    // window then learns where to send its events; copies and view are wired the same way.
    chooserWindow.setEvents(&chooserDialog);
    DirectoryChooser chooser(chooserDialog);
    // printerSetup was built first, so this refresh callback always has a live target.
    BasicSetup basicSetup(view, kernel, chooser, addNote, [&printerSetup] { printerSetup.RefreshFolderLists(); });
    basicSetup.registerHandlers(handlers);

    CopiesDialog copies(copiesWindow, view, [&settings] { settings.SaveSettings(); });
    copiesWindow.setEvents(&copies);

    HelpReader help(helpWindow, QCoreApplication::applicationFilePath());
    help.helpFile = QStringLiteral("Trelvo.htx");
    HelpForHint helpForHint(view, help);

    // The print engine with every way of printing, and the scan cycle that hands it the files.
    XdgShell shell;
    ProcFsProcessTable processes;
    X11WindowSystem windowSystem;
    XTestKeyboard keyboard;
    UnixDdeClient dde;
    KeystrokeSender keystrokes(windowSystem, keyboard, pump);
    PdfApplicationHandOff pdfApplication(shell, processes, printing.spooler, windowSystem, dde, pump);
    DocumentHandOff documentApplication(shell, processes, windowSystem, keystrokes, pump);
    PdfApplicationPrintWay pdfApplicationPrinting(pdfApplication);
    DocumentPrintWay documentPrinting(documentApplication);
    // Conditions that need a person are shown in the window and on the desktop too.
    QtProblemsView problemsView(mainWindow, view.trayIcon());
    ProblemsDisplay problems(problemsView);
    DBusDesktopNotifier notifier;
    ConditionNotifications notifications(notifier);
    // The copies dialog, the two desktop hand-offs, the problems display and the desktop notifier
    // are what this run adds to the shared scan parts.
    ScanParts scan(kernel, view, store, printing.spooler, printing.printer, printing.files, pump, clock,
                   printing.pdfLoader, logic,
                   {copies, documentPrinting, pdfApplicationPrinting, {&problems, &notifications}});

    // Filled only after all targets exist; every lambda captures locals of main by reference, and
    // those live until main returns.
    logic.hooks.movePrinterConfigs = [&basicSetup] { basicSetup.MovePrinterConfigs(); };
    logic.hooks.initPdfModule = [&scan] { scan.pdfModule.InitPdfModule(); };
    logic.hooks.showHelpForHint = [&helpForHint](const QString& hint) { helpForHint.ShowHelpForHint(hint); };
    logic.hooks.refreshFolderLists = [&printerSetup] { printerSetup.RefreshFolderLists(); };
    logic.hooks.checkPrintFolders = [&scan] { scan.cycle.CheckPrintFolders(); };
    reports.attachView(view, logic);
    // The view's events are connected to logic only after every hook that logic may call has been
    // set.
    view.setEvents(&logic);

    // The receiving side of the activation that a refused second start asks for.
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &view, &QtMainView::activateFromOutside);
    // A termination signal ends the run as the Quit button does, settings saved.
    QObject::connect(&termination, &TerminationSignalWatcher::terminationRequested, &view,
                     [&logic] { logic.quit(); });

    mainWindow.show();
    // exec returns the exit code; all objects are then destroyed in reverse order of construction.
    return application.exec();
}
