// "folder add|list|remove": the print folders' printer records, written as the printer setup writes them.
#pragma once

#include "app/CommandContext.h"

#include <QStringList>

class CommandArguments;
struct PrinterConfig;

class FolderCommands {
public:
    explicit FolderCommands(CommandContext& context);
    int run(const QStringList& arguments);

    /// The folders that have a record, in name order.
    static QStringList recordedFolders(const QString& startDirectory);
    /// Why the print system cannot take printerName, or empty when it can.
    static QString printerProblem(Spooler& spooler, const QString& printerName);

private:
    int add(const QString& folderName, const CommandArguments& options);
    int list(bool json);
    int remove(const QString& folderName);
    /// Fills the page fields as the setup's printer check measures them; false when nothing could be measured.
    bool measurePage(const QString& printerName, PrinterConfig& config);
    int refuse(const QString& message);

    CommandContext& m_context;
};
