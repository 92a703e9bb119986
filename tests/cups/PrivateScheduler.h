// A CUPS scheduler of the test's own, on its own socket, with raw capture queues and a log of every request.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class PrivateScheduler {
public:
    /// Writes the configuration (scripts/private-cupsd.sh) and starts `cupsd -f` on it with
    /// queues queue1 ... queue<count>; running() says whether it came up.
    explicit PrivateScheduler(int queues);
    /// Stops the scheduler it started.
    ~PrivateScheduler();
    PrivateScheduler(const PrivateScheduler&) = delete;
    PrivateScheduler& operator=(const PrivateScheduler&) = delete;

    bool running() const { return m_running; }
    /// Why it did not come up.
    QString problem() const { return m_problem; }
    /// What CUPS_SERVER names to reach it.
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    QString captureDir() const { return m_dir.filePath(QStringLiteral("capture")); }
    static QString queue(int number) { return QStringLiteral("queue%1").arg(number); }

    /// The IPP operation of every request it answered so far, oldest first ("Create-Job", ...).
    QStringList operations() const;
    /// Waits (bounded) until at least count requests are logged, then returns the operations
    /// logged after the first `after`.
    /// Every operation logged so far, once the last one logged is last (or the log wait ran out).
    QStringList operationsEndingWith(const QString& last) const;
    QStringList operationsAfter(qsizetype after, qsizetype count) const;

    /// Runs a command of the CUPS tools (lpadmin, ...) against this scheduler; true when it succeeded.
    bool runTool(const QString& program, const QStringList& arguments) const;

    /// Runs work in a thread of its own whose libcups talks to server: libcups reads CUPS_SERVER once
    /// per thread, so the test's own thread keeps the server it had.
    static void runWithServer(const QString& server, const std::function<void()>& work);

private:
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    bool m_running = false;
    QString m_problem;
};
