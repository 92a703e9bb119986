// Shell verbs as argv lists started detached: nothing passes through a command interpreter.
#include "platform/linux/XdgShell.h"

#include "platform/linux/DesktopEntry.h"
#include "platform/linux/XdgMimeApps.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {

QStringList typeAndAliases(const QMimeType& type)
{
    return QStringList{type.name()} + type.aliases();
}

bool isOfficeSuite(const QString& executable)
{
    QString name = QFileInfo(executable).fileName();
    if (name.endsWith(QStringLiteral(".bin")))
        name.chop(4);
    static const QStringList office{QStringLiteral("soffice"), QStringLiteral("libreoffice"),
                                    QStringLiteral("lowriter"), QStringLiteral("swriter"), QStringLiteral("loffice")};
    return office.contains(name);
}

// Programs that print a document given on their command line to the default printer, and how.
QStringList printArguments(const QString& executable)
{
    return isOfficeSuite(executable) ? QStringList{QStringLiteral("-p")} : QStringList{};
}

QString resolveProgram(const QString& program)
{
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

// A program file is started by "open" itself. Its type is judged by name first, so a document that
// only looks like a script inside, or carries an execute bit from a network share, is never run.
bool isProgram(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isExecutable())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    for (const char* program : {"application/x-executable", "application/x-pie-executable",
                                "application/x-sharedlib", "application/x-shellscript"}) {
        if (type.inherits(QLatin1StringView(program)))
            return true;
    }
    return false;
}

int start(const QStringList& command)
{
    if (command.isEmpty())
        return Shell::noAssociation;
    const QString program = resolveProgram(command.first());
    if (program.isEmpty())
        return Shell::fileNotFound;
    return QProcess::startDetached(program, command.mid(1)) ? Shell::started : Shell::fileNotFound;
}

} // namespace

QStringList XdgShell::openCommand(const QString& file) const
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    const QString desktopFile = XdgMimeApps().desktopFileFor(typeAndAliases(type));
    if (desktopFile.isEmpty())
        return {};
    return DesktopEntry::load(desktopFile).commandFor(file);
}

QString XdgShell::findExecutable(const QString& file) const
{
    const QStringList command = openCommand(file);
    return command.isEmpty() ? QString() : resolveProgram(command.first());
}

int XdgShell::execute(const QString& verb, const QString& given, Show)
{
    // An absolute path can never be taken for an option of the started program.
    const QString file = QFileInfo(given).absoluteFilePath();
    if (!QFileInfo::exists(file))
        return fileNotFound;
    if (verb == QStringLiteral("open"))
        return isProgram(file) ? start({file}) : start(openCommand(file));
    if (verb == QStringLiteral("print")) {
        const QStringList command = openCommand(file);
        if (command.isEmpty())
            return noAssociation;
        const QStringList mode = printArguments(resolveProgram(command.first()));
        if (mode.isEmpty())
            return noAssociation;
        return start(QStringList{command.first()} + mode + QStringList{file});
    }
    return noAssociation;
}

bool XdgShell::canPrintTo(const QString& file) const
{
    const QStringList command = openCommand(QFileInfo(file).absoluteFilePath());
    return !command.isEmpty() && isOfficeSuite(resolveProgram(command.first()));
}

int XdgShell::printTo(const QString& given, const QString& printer, Show)
{
    const QString file = QFileInfo(given).absoluteFilePath();
    if (!QFileInfo::exists(file))
        return fileNotFound;
    const QStringList command = openCommand(file);
    if (command.isEmpty() || !isOfficeSuite(resolveProgram(command.first())))
        return noAssociation;
    return start({command.first(), QStringLiteral("--pt"), printer, file});
}
