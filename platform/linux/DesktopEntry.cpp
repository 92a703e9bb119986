// Desktop entry files: the [Desktop Entry] group's Exec, MimeType and Hidden keys.
#include "platform/linux/DesktopEntry.h"

#include <QFile>
#include <QTextStream>

namespace {

// The escapes every string value may contain, undone before the Exec line is split.
QString unescapeValue(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A lone trailing backslash is kept as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out.append(value[i]);
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's': out.append(u' '); break;
        case 'n': out.append(u'\n'); break;
        case 't': out.append(u'\t'); break;
        case 'r': out.append(u'\r'); break;
        case '\\': out.append(u'\\'); break;
        // Other escapes stay intact with their backslash, so splitExec still sees quoting escapes:
        // Exec=app "say \"hi\"" yields app and say "hi".
        default: out.append(u'\\').append(next);
        }
    }
    return out;
}

bool isFileCode(const QString& arg)
{
    return arg == QStringLiteral("%f") || arg == QStringLiteral("%F") || arg == QStringLiteral("%u")
        || arg == QStringLiteral("%U");
}

} // namespace

DesktopEntry DesktopEntry::load(const QString& path)
{
    DesktopEntry entry;
    QFile file(path);
    // An unreadable file gives an entry with no command, no types and not hidden.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    QTextStream in(&file);
    bool inMainGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Each group header switches reading on or off, so keys of any other group are ignored.
        if (line.startsWith(u'[')) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines without '=', such as comments and blank lines, are skipped.
        if (!inMainGroup || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // A key repeated in the group overwrites its earlier value. MimeType
        // "text/plain;image/png;" gives two types because empty parts are skipped; Hidden is true
        // only for the exact value "true".
        if (key == QStringLiteral("Exec"))
            entry.m_exec = splitExec(unescapeValue(value));
        else if (key == QStringLiteral("MimeType"))
            entry.m_mimeTypes = value.split(u';', Qt::SkipEmptyParts);
        else if (key == QStringLiteral("Hidden"))
            entry.m_hidden = value == QStringLiteral("true");
    }
    return entry;
}

QStringList DesktopEntry::splitExec(const QString& value)
{
    QStringList args;
    QString current;
    // inArg is also set by an opening quote, so "" yields an empty argument: app "" x gives three
    // arguments.
    bool inArg = false;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (quoted) {
            // Inside quotes a backslash takes the next character literally; outside quotes it is
            // an ordinary character.
            if (c == u'\\' && i + 1 < value.size()) {
                current.append(value[++i]);
            } else if (c == u'"') {
                quoted = false;
            } else {
                current.append(c);
            }
        } else if (c == u'"') {
            quoted = true;
            inArg = true;
        } else if (c == u' ' || c == u'\t') {
            if (inArg)
                args.append(current);
            current.clear();
            inArg = false;
        } else {
            current.append(c);
            inArg = true;
        }
    }
    if (inArg)
        args.append(current);
    return args;
}

QStringList DesktopEntry::commandFor(const QString& file) const
{
    QStringList command;
    bool fileGiven = false;
    for (const QString& arg : m_exec) {
        // Each file code is replaced by the same file, so two codes put the file in twice.
        if (isFileCode(arg)) {
            command.append(file);
            fileGiven = true;
        } else if (arg.size() == 2 && arg[0] == u'%' && arg[1] != u'%') {
            continue; // icon, name, location and deprecated codes
        } else {
            command.append(QString(arg).replace(QStringLiteral("%%"), QStringLiteral("%")));
        }
    }
    // Without a file code the file goes last, e.g. Exec "viewer --title %c" gives viewer --title
    // followed by the file.
    if (!fileGiven)
        command.append(file);
    return command;
}
