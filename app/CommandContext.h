// What the administration commands work on: the settings, the printers, the start directory, and where they write.
#pragma once

#include <QString>
#include <QTextStream>

class GraphicPrinter;
class SettingsStore;
class Spooler;

struct CommandContext {
    SettingsStore& settings;
    Spooler& spooler;
    /// Measures a printer's page for a new record, as the setup's printer check does.
    GraphicPrinter& printer;
    /// Where PrinterConfigs/ lives, ending with "/".
    QString startDirectory;
    QTextStream& out;
    QTextStream& err;
};

/// Exit codes of the administration commands.
namespace ExitCode {
constexpr int ok = 0;
/// The command ran, but what it checked or changed failed.
constexpr int failed = 1;
/// The command line or a value on it was refused; nothing was changed.
constexpr int usage = 2;
} // namespace ExitCode
