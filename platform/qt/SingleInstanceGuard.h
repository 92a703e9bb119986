// Lets one instance of the program run per data directory: later starts on it ask it to show itself
// (or are refused) and end.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

class SingleInstanceGuard : public QObject {
    Q_OBJECT

public:
    /// The lock file is name.lock in the data directory; the socket, named after the data directory too,
    /// lives in socketDirectory (a path within the length a socket address allows).
    SingleInstanceGuard(const QString& dataDirectory, const QString& socketDirectory, const QString& name,
                        QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    /// True when no other instance runs: this one then holds the lock and listens for later starts.
    /// A lock that cannot be taken for another reason than a running instance does not stop the program.
    bool claim();
    /// Asks the running instance to show itself; false when it could not be reached within the budget
    /// (it may hold the lock a moment before it listens).
    bool activateRunningInstance(int budgetMs = 3000);
    /// Who holds the lock, for the refusal: "process 1234 on host", or empty when it cannot be read.
    QString holder() const;
    QString lockPath() const { return m_lockPath; }
    QString socketPath() const { return m_socketPath; }

Q_SIGNALS:
    /// A later start asked this instance to show itself.
    void activationRequested();

private:
    void acceptConnections();

    QString m_lockPath;
    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};
