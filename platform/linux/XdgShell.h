// The shell on an XDG desktop: MIME type, default application, its Exec line, started without a shell.
#pragma once

#include "platform/Shell.h"

#include <QStringList>

class XdgShell : public Shell {
public:
    /// The registered application's executable, symlinks resolved (so that it can be found among the
    /// running processes).
    QString findExecutable(const QString& file) const override;
    /// "open": a program file is started by itself; any other file with its registered application.
    /// "print": the registered application in its print mode (LibreOffice: "-p", to the default
    /// printer); fails for applications without one.
    int execute(const QString& verb, const QString& file, Show show) override;
    /// Office suites take the printer on their command line ("--pt <printer>").
    bool canPrintTo(const QString& file) const override;
    int printTo(const QString& file, const QString& printer, Show show) override;

private:
    /// The registered application's command for the file; empty when there is none.
    QStringList openCommand(const QString& file) const;
};
