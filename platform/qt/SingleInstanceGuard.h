// Lets one instance of the program run per user: later starts ask it to show itself and end.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

class SingleInstanceGuard : public QObject {
    Q_OBJECT

public:
    /// The lock file and the socket live in the given directory, named after the program.
    SingleInstanceGuard(const QString& directory, const QString& name, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    /// True when no other instance runs: this one then holds the lock and listens for later starts.
    /// A lock that cannot be taken for another reason than a running instance does not stop the program.
    bool claim();
    /// Asks the running instance to show itself; false when it could not be reached within the budget
    /// (it may hold the lock a moment before it listens).
    bool activateRunningInstance(int budgetMs = 3000);

Q_SIGNALS:
    /// A later start asked this instance to show itself.
    void activationRequested();

private:
    void acceptConnections();

    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};
