// Dispatches the first word to its command; a line it cannot read exits with the usage code.
#include "app/CommandLine.h"

#include "app/CheckCommand.h"
#include "app/ConfigCommands.h"
#include "app/FolderCommands.h"

#include <QCoreApplication>

namespace {
// isCommand matches the first word against this list. Any other first word, such as --headless, is
// not an administration command.
const QStringList commands = {QStringLiteral("folder"), QStringLiteral("config"), QStringLiteral("check"),
                              QStringLiteral("--help"), QStringLiteral("-h"),     QStringLiteral("--version")};
} // namespace

bool CommandLine::isCommand(const QStringList& arguments)
{
    // An empty argument list is never a command.
    return !arguments.isEmpty() && commands.contains(arguments.first());
}

CommandLine::CommandLine(CommandContext& context) : m_context(context) {}

int CommandLine::run(const QStringList& arguments)
{
    // value(0) gives an empty string for no words, so run with nothing falls through to the
    // unknown-command message and the usage code.
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    // --help and --version write to out and succeed. Any further words in rest are ignored.
    if (command == u"--help" || command == u"-h") {
        m_context.out << usage();
        return ExitCode::ok;
    }
    if (command == u"--version") {
        m_context.out << QStringLiteral("Trelvo %1\n").arg(QCoreApplication::applicationVersion());
        return ExitCode::ok;
    }
    // Each command gets a fresh object over the shared context and only the words after its name.
    // Its exit code is passed through unchanged.
    if (command == u"folder")
        return FolderCommands(m_context).run(rest);
    if (command == u"config")
        return ConfigCommands(m_context).run(rest);
    if (command == u"check")
        return CheckCommand(m_context).run(rest);
    // An unknown word is followed by the whole usage text on err, not on out.
    m_context.err << QStringLiteral("trelvo: unknown command \"%1\"\n").arg(command) << usage();
    return ExitCode::usage;
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: trelvo [--headless]\n"
        "       trelvo folder add NAME --printer QUEUE_OR_URI [--copies N] [--start-codes CODES]\n"
        "                 [--stop-codes CODES] [--fit | --never-scale] [--landscape | --portrait] [--border DOTS]\n"
        "                 [--ask-copies] [--countdown SECONDS] [--width-mm MM --height-mm MM] [--follow-job]\n"
        "                 [--replace]\n"
        "       trelvo folder list [--json]\n"
        "       trelvo folder remove NAME\n"
        "       trelvo config get [KEY] [--json]\n"
        "       trelvo config set KEY VALUE\n"
        "       trelvo check [--json]\n"
        "       trelvo --version | --help\n"
        "\n"
        "Runs in the data directory (the current directory; trelvo-start changes into it): PrinterConfigs/\n"
        "holds one record per print folder, the settings are the same the window writes.\n"
        "A printer is a print system queue name or an address: ipp://host[:port]/path, ipps://...,\n"
        "socket://host[:9100].\n"
        "Keys: base-directory, frequency, archive (a directory, or \"delete\"), log-date, log-time,\n"
        "log-file-name, log-number-of-files, log-printer-path, log-max-size (KB), no-stop-on-error,\n"
        "use-pdf-application.\n"
        "Exit codes: 0 done, 1 failed (check: something is broken), 2 refused command line or value.\n");
}
