// Each part of the set-up is tried as a print would try it, and every one that fails is named.
#include "app/CheckCommand.h"

#include "app/CommandArguments.h"
#include "app/FolderCommands.h"
#include "engine/PrinterAddress.h"
#include "engine/PrinterConfigRecord.h"
#include "engine/ReadPrinterConfig.h"
#include "platform/SettingsStore.h"
#include "platform/Spooler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

CheckCommand::CheckCommand(CommandContext& context) : m_context(context) {}

// Every check runs and adds to m_fine or m_problems before anything is printed, so one failure
// never hides a later one. The exit code depends only on whether m_problems is empty.
int CheckCommand::run(const QStringList& arguments)
{
    CommandArguments words;
    QString error;
    // Only --json is accepted. A positional word gets the fixed message, while a parse error such
    // as an unknown option keeps the parser's own text.
    if (!words.parse(arguments, {}, {QStringLiteral("json")}, error) || !words.positional().isEmpty()) {
        m_context.err << QStringLiteral("trelvo check: %1\n").arg(error.isEmpty() ? QStringLiteral("takes no words but --json") : error);
        return ExitCode::usage;
    }
    QString base;
    // An unset key leaves base empty, which checkBaseDirectory reports. A set one gets a trailing
    // "/" so later paths can be built as base + folder.
    if (m_context.settings.valueExists(QStringLiteral("BaseDirectory")))
        base = m_context.settings.readString(QStringLiteral("BaseDirectory"));
    if (!base.isEmpty() && !base.endsWith(u'/'))
        base += u'/';
    checkBaseDirectory(base);
    QStringList printers = checkRecords(base);
    // Several folders may name the same printer. Dropping duplicates asks the spooler once per
    // printer and lists each printer once.
    printers.removeDuplicates();
    for (const QString& printer : printers)
        checkPrinter(printer);

    // JSON puts ok, problems and checked in one object. Text prints every passing line before
    // every failing one, whatever order the checks ran in.
    if (words.has(QStringLiteral("json"))) {
        QJsonObject result;
        result.insert(QStringLiteral("ok"), m_problems.isEmpty());
        result.insert(QStringLiteral("problems"), QJsonArray::fromStringList(m_problems));
        result.insert(QStringLiteral("checked"), QJsonArray::fromStringList(m_fine));
        m_context.out << QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Indented));
    } else {
        for (const QString& text : m_fine)
            m_context.out << QStringLiteral("ok    %1\n").arg(text);
        for (const QString& text : m_problems)
            m_context.out << QStringLiteral("FAIL  %1\n").arg(text);
    }
    return m_problems.isEmpty() ? ExitCode::ok : ExitCode::failed;
}

void CheckCommand::checkBaseDirectory(const QString& base)
{
    if (base.isEmpty())
        return problem(QStringLiteral("no base directory is set (trelvo config set base-directory DIR)"));
    const QFileInfo info(base);
    // The directory must be readable to list its entries and executable to open paths inside it.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return problem(QStringLiteral("base directory %1 cannot be reached").arg(base));
    fine(QStringLiteral("base directory %1").arg(base));
}

QStringList CheckCommand::checkRecords(const QString& base)
{
    // Every folder the scan looks at needs a record, and every record a folder to look at.
    QStringList folders = FolderCommands::recordedFolders(m_context.startDirectory);
    // Base subfolders without a dot and not yet listed are added, so a folder the scan would look
    // at but that has no record surfaces below as an unreadable record.
    if (!base.isEmpty()) {
        const QStringList entries = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            if (!entry.contains(u'.') && !folders.contains(entry))
                folders.append(entry);
        }
    }
    QStringList printers;
    for (const QString& folder : folders) {
        QFile file(printerConfigPath(m_context.startDirectory, folder));
        if (!file.open(QIODevice::ReadOnly)) {
            problem(QStringLiteral("folder %1: its printer record %2 cannot be read").arg(folder, file.fileName()));
            continue;
        }
        // Only the first recordSize bytes are decoded. A record naming no printer counts as broken
        // and adds no printer to check.
        const PrinterConfig record = PrinterConfigRecord::decode(file.read(PrinterConfig::recordSize));
        if (record.printerName.isEmpty()) {
            problem(QStringLiteral("folder %1: its record names no printer").arg(folder));
            continue;
        }
        // With no base directory the folder test is skipped, because that is already reported. A
        // record whose folder is missing still passes its printer on to checkPrinter.
        if (!base.isEmpty() && !QFileInfo(base + folder).isDir())
            problem(QStringLiteral("folder %1: %2 does not exist").arg(folder, base + folder));
        else
            fine(QStringLiteral("folder %1 -> %2").arg(folder, record.printerName));
        printers.append(record.printerName);
    }
    return printers;
}

void CheckCommand::checkPrinter(const QString& printerName)
{
    // An empty text means the spooler accepts the name, whether it is a queue or an address.
    const QString unknown = FolderCommands::printerProblem(m_context.spooler, printerName);
    if (!unknown.isEmpty())
        return problem(QStringLiteral("printer %1: %2").arg(printerName, unknown));
    // An address is only known to answer when it is asked.
    if (isPrinterAddress(printerName) && !m_context.spooler.driverAndPort(printerName))
        return problem(QStringLiteral("printer %1 does not answer").arg(printerName));
    fine(QStringLiteral("printer %1 reachable").arg(printerName));
}

// problem and fine return void, so a caller can record and leave in one "return problem(...)"
// statement.
void CheckCommand::problem(const QString& text)
{
    m_problems.append(text);
}

void CheckCommand::fine(const QString& text)
{
    m_fine.append(text);
}
