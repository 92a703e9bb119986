// The running processes of an application, found by its executable's file name.
#pragma once

#include <QList>
#include <QString>

class ProcessTable;

/// Ids of the processes that run the executable (its file name, any letter case), in process-id order.
QList<quint32> applicationProcesses(const ProcessTable& processes, const QString& executablePath);

/// Ids in now that are not in before: the processes started since before was taken.
QList<quint32> processesStartedSince(const QList<quint32>& before, const QList<quint32>& now);
