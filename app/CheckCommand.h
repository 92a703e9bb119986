// "check": is the set-up able to print? The base directory, every folder's record, every printer.
#pragma once

#include "app/CommandContext.h"

#include <QStringList>

class CheckCommand {
public:
    explicit CheckCommand(CommandContext& context);
    /// Exit code failed when anything is broken; each broken thing is named.
    int run(const QStringList& arguments);

private:
    void checkBaseDirectory(const QString& base);
    /// Returns the printers the readable records name.
    QStringList checkRecords(const QString& base);
    void checkPrinter(const QString& printerName);
    void problem(const QString& text);
    void fine(const QString& text);

    CommandContext& m_context;
    QStringList m_problems;
    QStringList m_fine;
};
