// Reads /proc/<pid>/exe and /proc/<pid>/cmdline for every process.
#include "platform/linux/ProcFsProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <signal.h>

namespace {

QString baseName(const QString& path)
{
    // With no slash, lastIndexOf gives -1 and the whole text is returned.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

bool isScript(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "#!";
}

QStringList namesOf(const QString& processDir)
{
    QStringList names;
    // The kernel appends " (deleted)" to the exe target once the binary is removed or replaced;
    // cutting it keeps the name matchable.
    QString exe = QFileInfo(processDir + QStringLiteral("/exe")).symLinkTarget();
    exe.remove(QStringLiteral(" (deleted)"));
    if (!exe.isEmpty()) {
        names.append(baseName(exe));
        // A binary named "x.bin" is also listed as "x".
        if (names.first().endsWith(QStringLiteral(".bin")))
            names.append(names.first().chopped(4));
    }
    QFile cmdline(processDir + QStringLiteral("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        // Only the first 4096 bytes are read; arguments are NUL-separated, and value() gives an
        // empty array for absent ones, so a short or empty cmdline is handled.
        const QList<QByteArray> argv = cmdline.read(4096).split('\0');
        if (!argv.value(0).isEmpty())
            names.append(baseName(QFile::decodeName(argv.value(0))));
        // A launcher script runs as its interpreter with the script's path as the first argument.
        const QString script = QFile::decodeName(argv.value(1));
        if (script.startsWith(u'/') && isScript(script))
            names.append(baseName(script));
    }
    // The exe and cmdline names often agree, so each name appears once.
    names.removeDuplicates();
    return names;
}

} // namespace

ProcFsProcessTable::ProcFsProcessTable(QString procRoot) : m_procRoot(std::move(procRoot)) {}

QList<RunningProcess> ProcFsProcessTable::snapshot() const
{
    QList<RunningProcess> processes;
    const QStringList entries = QDir(m_procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const quint32 id = entry.toUInt(&numeric);
        if (!numeric)
            continue;
        QStringList names = namesOf(m_procRoot + u'/' + entry);
        // A process whose exe and cmdline yield no name at all is left out.
        if (!names.isEmpty())
            processes.append({id, names});
    }
    // Sorted by id, so each snapshot lists processes in the same order.
    std::sort(processes.begin(), processes.end(),
              [](const RunningProcess& a, const RunningProcess& b) { return a.id < b.id; });
    return processes;
}

bool ProcFsProcessTable::terminate(quint32 id)
{
    // Id 0 is refused, since kill with pid 0 would signal our whole process group.
    return id > 0 && ::kill(static_cast<pid_t>(id), SIGTERM) == 0;
}
