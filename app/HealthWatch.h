// What the scan cycle tells about each cycle, turned into conditions, figures and the status file.
#pragma once

#include "app/HealthMetrics.h"

#include <QMap>
#include <QSet>
#include <QString>

class Clock;
class ConditionMonitor;
class HealthSettings;
class QueueStates;
class StatusFile;

class HealthWatch {
public:
    HealthWatch(ConditionMonitor& monitor, const QueueStates& queues, const HealthSettings& settings,
                const Clock& clock, StatusFile& statusFile);

    void cycleStarted();
    /// The cycle ends early: the base directory cannot be listed (gone, or its share unmounted).
    void baseDirectoryUnreadable(const QString& baseDirectory);
    /// A print file folder of the base directory; it has figures from now on, even while empty.
    void folderListed(const QString& folder);
    void folderUnreadable(const QString& folder);
    /// The folder's files go to this queue; it is watched from now on.
    void folderPrinter(const QString& folder, const QString& queue);
    /// A file in a folder, about to be printed.
    void fileFound(const QString& folder, const QString& path);
    /// The file is printed (or skipped by the operator) and gone from its folder.
    void fileDone(const QString& folder, const QString& path, bool printed);
    /// The file stays: not complete, or failed with message.
    void fileNotPrinted(const QString& folder, const QString& path, const QString& message);
    /// Ends every condition that no longer holds, asks the watched queues, writes the status file.
    void cycleFinished();

    const HealthMetrics& metrics() const { return m_metrics; }

private:
    struct WaitingFile {
        QString folder;
        QDateTime firstSeen;
        qint64 firstSeenMs = 0;
        QString lastFailure;
        bool seenThisCycle = false;
    };

    void settleFiles();
    /// A file the print job already reported as printed-not-removed or not finished by the printer.
    bool explainedAlready(const QString& path) const;
    void checkQueues();

    ConditionMonitor& m_monitor;
    const QueueStates& m_queues;
    const HealthSettings& m_settings;
    const Clock& m_clock;
    StatusFile& m_statusFile;

    HealthMetrics m_metrics;
    qint64 m_cycleStartMs = 0;
    bool m_baseUnreadable = false;
    QString m_baseDirectory;
    QSet<QString> m_unreadableFolders;
    QMap<QString, QString> m_queueOfFolder;
    QMap<QString, WaitingFile> m_waiting;
};
