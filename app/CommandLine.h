// The administration commands: folder add|list|remove, config get|set, check, --version, --help.
#pragma once

#include "app/CommandContext.h"

#include <QStringList>

class CommandLine {
public:
    /// The first word names an administration command (or is --help or --version).
    static bool isCommand(const QStringList& arguments);

    explicit CommandLine(CommandContext& context);

    /// Runs the command the words name (without the program name); returns the exit code.
    int run(const QStringList& arguments);

    static QString usage();

private:
    CommandContext& m_context;
};
