// The running processes as /proc shows them.
#pragma once

#include "platform/ProcessTable.h"

#include <QString>

class ProcFsProcessTable : public ProcessTable {
public:
    /// procRoot is "/proc" except in tests.
    explicit ProcFsProcessTable(QString procRoot = QStringLiteral("/proc"));

    /// Each process under the file name of its executable, the same without a ".bin" suffix (a launcher
    /// such as "soffice" runs "soffice.bin"), the name it was started under (argv[0], which keeps a
    /// symlink's name) and, for an interpreter running a script, the script's name. Processes without
    /// an executable (kernel threads, zombies) are left out.
    QList<RunningProcess> snapshot() const override;
    bool terminate(quint32 id) override;

private:
    QString m_procRoot;
};
