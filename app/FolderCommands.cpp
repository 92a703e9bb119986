// Records go through the printer setup's writer, so the window reads them back byte for byte.
#include "app/FolderCommands.h"

#include "app/CommandArguments.h"
#include "engine/PrinterAddress.h"
#include "engine/PrinterConfigRecord.h"
#include "engine/PrinterConfigWriter.h"
#include "engine/ReadPrinterConfig.h"
#include "platform/GraphicPrinter.h"
#include "platform/SettingsStore.h"
#include "platform/Spooler.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// A folder's record is a file named folder + ".tcf" under PrinterConfigs/. recordedFolders strips
// this suffix back off.
const QString recordSuffix = QStringLiteral(".tcf");
/// The setup's defaults for a new folder.
constexpr int defaultCountdownSeconds = 10;

// An unset key and an empty value both give empty, which add refuses and list treats as every
// folder missing. A set value always ends in "/".
QString baseDirectory(const SettingsStore& settings)
{
    if (!settings.valueExists(QStringLiteral("BaseDirectory")))
        return {};
    const QString base = settings.readString(QStringLiteral("BaseDirectory"));
    return base.isEmpty() || base.endsWith(u'/') ? base : base + u'/';
}

/// Why the scan would never use a folder of this name, or empty.
QString folderNameProblem(const QString& name)
{
    // A "/" in the name, or "." or "..", would reach outside the base directory or name it, so
    // these are refused.
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
        return QStringLiteral("\"%1\" is not a valid folder name").arg(name);
    // A dotted name such as "old.jobs" gets its own message. The check command likewise skips base
    // entries with a dot.
    if (name.contains(u'.'))
        return QStringLiteral("\"%1\" holds a dot: folders with a dot in the name are never looked at").arg(name);
    return {};
}

// nullopt only when the file cannot be opened; a short file still decodes to some record.
std::optional<PrinterConfig> readRecord(const QString& startDirectory, const QString& folder)
{
    QFile file(printerConfigPath(startDirectory, folder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PrinterConfigRecord::decode(file.read(PrinterConfig::recordSize));
}

QString printerState(Spooler& spooler, const QString& printerName)
{
    // Uses the same test as add and check. A name the spooler refuses reads "invalid address" when
    // it has an address's shape, else "unknown queue".
    if (!FolderCommands::printerProblem(spooler, printerName).isEmpty())
        return isPrinterAddress(printerName) ? QStringLiteral("invalid address") : QStringLiteral("unknown queue");
    return isPrinterAddress(printerName) ? QStringLiteral("network address") : QStringLiteral("queue known");
}

} // namespace

FolderCommands::FolderCommands(CommandContext& context) : m_context(context) {}

int FolderCommands::run(const QStringList& arguments)
{
    CommandArguments words;
    QString error;
    // Every option is accepted for every action, so "folder list --copies 2" succeeds and ignores
    // --copies.
    const QStringList valueOptions = {QStringLiteral("printer"),   QStringLiteral("copies"),
                                      QStringLiteral("start-codes"), QStringLiteral("stop-codes"),
                                      QStringLiteral("border"),    QStringLiteral("countdown"),
                                      QStringLiteral("width-mm"),  QStringLiteral("height-mm")};
    const QStringList switches = {QStringLiteral("fit"),       QStringLiteral("never-scale"),
                                  QStringLiteral("landscape"), QStringLiteral("portrait"),
                                  QStringLiteral("ask-copies"), QStringLiteral("follow-job"),
                                  QStringLiteral("replace"),
                                  QStringLiteral("json")};
    if (!words.parse(arguments, valueOptions, switches, error))
        return refuse(error);
    const QStringList& positional = words.positional();
    const QString action = positional.value(0);
    // Word counts are exact: "folder add" with no name, or with two names, gets the usage refusal.
    if (action == u"add" && positional.size() == 2)
        return add(positional.at(1), words);
    if (action == u"list" && positional.size() == 1)
        return list(words.has(QStringLiteral("json")));
    if (action == u"remove" && positional.size() == 2)
        return remove(positional.at(1));
    return refuse(QStringLiteral("use \"folder add NAME --printer P\", \"folder list\" or \"folder remove NAME\""));
}

int FolderCommands::add(const QString& folderName, const CommandArguments& options)
{
    // Every refusal comes before the printer is measured or anything is created or written, so a
    // refused add changes nothing.
    const QString nameProblem = folderNameProblem(folderName);
    if (!nameProblem.isEmpty())
        return refuse(nameProblem);
    const auto printerName = options.value(QStringLiteral("printer"));
    if (!printerName || printerName->isEmpty())
        return refuse(QStringLiteral("--printer QUEUE_OR_URI is needed"));
    const QString printerProblemText = printerProblem(m_context.spooler, *printerName);
    if (!printerProblemText.isEmpty())
        return refuse(printerProblemText);
    if (options.has(QStringLiteral("fit")) && options.has(QStringLiteral("never-scale")))
        return refuse(QStringLiteral("--fit and --never-scale exclude each other"));
    if (options.has(QStringLiteral("landscape")) && options.has(QStringLiteral("portrait")))
        return refuse(QStringLiteral("--landscape and --portrait exclude each other"));
    const QString base = baseDirectory(m_context.settings);
    if (base.isEmpty() || !QDir(base).exists())
        return refuse(QStringLiteral("the base directory is not set or does not exist (trelvo config set base-directory DIR)"));
    // Without --replace an existing record blocks add. With it, the writer below overwrites the
    // record.
    if (!options.has(QStringLiteral("replace")) && QFile::exists(printerConfigPath(m_context.startDirectory, folderName)))
        return refuse(QStringLiteral("folder %1 is set up already; --replace changes it").arg(folderName));

    PrinterConfig config;
    config.printerName = *printerName;
    // The codes are stored as the UTF-8 bytes of the text as typed; an absent option gives empty
    // codes.
    config.startCodes = options.value(QStringLiteral("start-codes")).value_or(QString()).toUtf8();
    config.stopCodes = options.value(QStringLiteral("stop-codes")).value_or(QString()).toUtf8();
    // Defaults are 1 copy and a 10-second countdown. integer leaves these untouched when the
    // option is absent.
    config.copies = 1;
    config.countdownSeconds = defaultCountdownSeconds;
    // Zero marks a size as not given, since the allowed range starts at 1.
    int widthMm = 0;
    int heightMm = 0;
    QString error;
    // The chain stops at the first bad option, and error holds its message. "--copies 0" is
    // refused before --border is even read.
    if (!options.integer(QStringLiteral("copies"), 1, 100, config.copies, error) ||
        !options.integer(QStringLiteral("border"), 0, 9999, config.border, error) ||
        !options.integer(QStringLiteral("countdown"), 1, 99, config.countdownSeconds, error) ||
        !options.integer(QStringLiteral("width-mm"), 1, 9999, widthMm, error) ||
        !options.integer(QStringLiteral("height-mm"), 1, 9999, heightMm, error))
        return refuse(error);
    // Each switch is stored as 1 when given and 0 otherwise.
    config.fitToPage = options.has(QStringLiteral("fit")) ? 1 : 0;
    config.neverScale = options.has(QStringLiteral("never-scale")) ? 1 : 0;
    config.forceLandscape = options.has(QStringLiteral("landscape")) ? 1 : 0;
    config.forcePortrait = options.has(QStringLiteral("portrait")) ? 1 : 0;
    config.askForCopies = options.has(QStringLiteral("ask-copies")) ? 1 : 0;
    config.followJob = options.has(QStringLiteral("follow-job")) ? 1 : 0;
    // Checked before measuring, so a name or codes too long for the fixed-size record are refused
    // without touching the printer.
    const QString tooLong = PrinterConfigRecord::textTooLong(config);
    if (!tooLong.isEmpty())
        return refuse(tooLong);

    // A failed measurement is only a warning. The record is still written with the config's
    // unmeasured size unless --width-mm or --height-mm supplies one.
    if (!measurePage(config.printerName, config))
        m_context.err << QStringLiteral("trelvo folder: %1 offers no graphic printing; its page was not measured\n")
                             .arg(config.printerName);
    // A size given on the command line wins over the measured one, as a typed size does in the setup.
    if (widthMm > 0)
        config.widthMm = widthMm;
    if (heightMm > 0)
        config.heightMm = heightMm;

    // An existing folder is left as it is, and the record is written either way.
    QDir().mkdir(base + folderName);
    // A write failure gives failed, not usage, because the command line itself was valid.
    if (!PrinterConfigWriter::write(m_context.startDirectory, folderName, config, error)) {
        m_context.err << QStringLiteral("trelvo folder: %1\n").arg(error);
        return ExitCode::failed;
    }
    // For base "/srv/print/", folder "labels" and printer "office" this prints "/srv/print/labels
    // -> office".
    m_context.out << QStringLiteral("%1%2 -> %3\n").arg(base, folderName, config.printerName);
    return ExitCode::ok;
}

bool FolderCommands::measurePage(const QString& printerName, PrinterConfig& config)
{
    GraphicPrinter& printer = m_context.printer;
    // An address is selected directly. A queue name must first be found among the printer's names.
    if (isPrinterAddress(printerName)) {
        printer.setPrinterAddress(printerName);
    } else {
        // The first name holding the queue's, as the print engine selects before every job.
        const QStringList printers = printer.printers();
        // contains matches a substring, so queue "lab" picks "lab-colour" when that comes before
        // "lab" in printers()'s order.
        const auto found = std::find_if(printers.begin(), printers.end(),
                                        [&](const QString& name) { return name.contains(printerName); });
        if (found == printers.end())
            return false;
        printer.setPrinterIndex(static_cast<int>(found - printers.begin()));
    }
    // Portrait is set before measuring, so width and height are read in portrait order whatever
    // --landscape or --portrait says; those are stored only as the flags.
    printer.setOrientation(GraphicPrinter::Orientation::Portrait);
    const PageMeasure page = printer.measurePage();
    config.widthMm = page.widthMm;
    config.heightMm = page.heightMm;
    config.dpiX = page.dpiX;
    config.dpiY = page.dpiY;
    return true;
}

// Only folders with a record are listed, in name order. Base subfolders without a record do not
// appear.
int FolderCommands::list(bool json)
{
    QJsonArray entries;
    const QString base = baseDirectory(m_context.settings);
    for (const QString& folder : recordedFolders(m_context.startDirectory)) {
        const auto record = readRecord(m_context.startDirectory, folder);
        const QString printer = record ? record->printerName : QString();
        // An unreadable record lists an empty printer ("?" in text), 0 copies and the state
        // "record unreadable".
        const QString state = record ? printerState(m_context.spooler, printer) : QStringLiteral("record unreadable");
        // With no base directory set, every folder counts as missing.
        const bool folderExists = !base.isEmpty() && QDir(base + folder).exists();
        if (json) {
            QJsonObject entry;
            entry.insert(QStringLiteral("folder"), folder);
            entry.insert(QStringLiteral("path"), base + folder);
            entry.insert(QStringLiteral("folderExists"), folderExists);
            entry.insert(QStringLiteral("printer"), printer);
            entry.insert(QStringLiteral("copies"), record ? record->copies : 0);
            entry.insert(QStringLiteral("askForCopies"), record && record->asksForCopies());
            entry.insert(QStringLiteral("followJob"), record && record->followsJob());
            entry.insert(QStringLiteral("state"), state);
            entries.append(entry);
            continue;
        }
        // A line reads, for example, "labels -> office  copies 2  queue known  (folder missing)".
        m_context.out << QStringLiteral("%1 -> %2  copies %3  %4%5%6\n")
                             .arg(folder, printer.isEmpty() ? QStringLiteral("?") : printer)
                             .arg(record ? record->copies : 0)
                             .arg(state, record && record->followsJob() ? QStringLiteral("  (followed to the printer)") : QString(),
                                  folderExists ? QString() : QStringLiteral("  (folder missing)"));
    }
    if (json)
        m_context.out << QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Indented));
    return ExitCode::ok;
}

int FolderCommands::remove(const QString& folderName)
{
    // Unlike add, a dotted name is allowed, so a record for such a folder can still be removed.
    if (folderName.isEmpty() || folderName.contains(u'/') || folderName == u"." || folderName == u"..")
        return refuse(QStringLiteral("\"%1\" is not a valid folder name").arg(folderName));
    QFile record(printerConfigPath(m_context.startDirectory, folderName));
    // A missing record gives failed, not usage: the name was valid but there was nothing to
    // remove.
    if (!record.exists()) {
        m_context.err << QStringLiteral("trelvo folder: %1 has no printer record\n").arg(folderName);
        return ExitCode::failed;
    }
    if (!record.remove()) {
        m_context.err << QStringLiteral("trelvo folder: %1 could not be removed (%2)\n").arg(record.fileName(), record.errorString());
        return ExitCode::failed;
    }
    // The folder and any file in it stay: a removed record only stops the printing.
    m_context.out << QStringLiteral("%1 no longer prints; the folder and its files are left as they are\n").arg(folderName);
    return ExitCode::ok;
}

// Static, so the check command lists the same folders. Only files ending in ".tcf" count, sorted
// by name, and a missing PrinterConfigs directory gives an empty list.
QStringList FolderCommands::recordedFolders(const QString& startDirectory)
{
    QStringList folders;
    const QStringList files =
        QDir(startDirectory + QStringLiteral("PrinterConfigs")).entryList({QStringLiteral("*") + recordSuffix}, QDir::Files, QDir::Name);
    // chopped drops the suffix, so "labels.tcf" gives "labels".
    for (const QString& file : files)
        folders.append(file.chopped(recordSuffix.size()));
    return folders;
}

QString FolderCommands::printerProblem(Spooler& spooler, const QString& printerName)
{
    // Any name the spooler accepts passes, queue or address. Only on refusal does the name's shape
    // choose the message.
    if (spooler.printerExists(printerName))
        return {};
    if (isPrinterAddress(printerName))
        return QStringLiteral("%1 is not a printer address (ipp://host[:port]/path, ipps://..., socket://host[:port])")
            .arg(printerName);
    return QStringLiteral("the print system has no printer %1").arg(printerName);
}

int FolderCommands::refuse(const QString& message)
{
    // Every refusal, option errors included, ends in "nothing changed" and the usage code.
    m_context.err << QStringLiteral("trelvo folder: %1; nothing changed\n").arg(message);
    return ExitCode::usage;
}
