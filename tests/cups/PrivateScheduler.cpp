/*
 * Runs a cupsd private to the tests. The constructor has a script write the configuration into a
 * temporary directory, starts cupsd in the foreground, and polls until its socket exists and
 * lpstat -r succeeds; the destructor stops it. operations() reads the request log, and the two
 * waiting helpers poll it every 20 ms up to logMs. runTool and runWithServer reach this scheduler
 * by putting its socket path into CUPS_SERVER.
 */
#include "tests/cups/PrivateScheduler.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <cups/cups.h>

#include <thread>

namespace {
// Bounds only: a scheduler comes up and logs within well under a second.
constexpr int startMs = 10000;
// logMs bounds the waits for requests to appear in the access log.
constexpr int logMs = 5000;
} // namespace

PrivateScheduler::PrivateScheduler(int queues)
{
    // Every early return sets m_problem and leaves m_running false, which running() then reports.
    if (!m_dir.isValid()) {
        m_problem = QStringLiteral("no temporary directory");
        return;
    }
    const QString script = QStringLiteral(TRELVO_SOURCE_DIR "/scripts/private-cupsd.sh");
    // The last argument is the queue name prefix, which matches queue(n) building "queue1",
    // "queue2" and so on.
    if (QProcess::execute(QStringLiteral("bash"), {script, m_dir.path(), QString::number(queues),
                                                   QStringLiteral("queue")}) != 0) {
        m_problem = QStringLiteral("private-cupsd.sh failed");
        return;
    }
    // cupsd's own output goes straight to the test's output.
    m_cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
    // -f keeps cupsd in the foreground as this QProcess's child, so the destructor can stop it.
    m_cupsd.start(QStringLiteral("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("cupsd.conf")),
                                            QStringLiteral("-s"), m_dir.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted()) {
        m_problem = QStringLiteral("cupsd did not start");
        return;
    }
    const QDeadlineTimer deadline(startMs);
    // The loop also ends as soon as cupsd exits, rather than polling a dead process until the
    // deadline.
    while (!deadline.hasExpired() && m_cupsd.state() == QProcess::Running) {
        // A socket file alone does not mean the scheduler answers. lpstat -r succeeding through
        // that socket does.
        if (QFile::exists(socket()) && runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")})) {
            m_running = true;
            return;
        }
        QThread::msleep(20);
    }
    m_problem = QStringLiteral("cupsd did not come up");
}

PrivateScheduler::~PrivateScheduler()
{
    // Nothing is left to stop when cupsd never started or has already exited.
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // SIGTERM comes first. kill follows only if cupsd is still running after startMs, and the last
    // wait reaps it.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(startMs))
        m_cupsd.kill();
    m_cupsd.waitForFinished();
}

QStringList PrivateScheduler::operations() const
{
    QFile log(m_dir.filePath(QStringLiteral("log/access_log")));
    QStringList operations;
    if (!log.open(QIODevice::ReadOnly))
        return operations;
    // ... "POST /printers/queue1 HTTP/1.1" 200 346 Create-Job successful-ok
    while (!log.atEnd()) {
        // In the sample line, the second-to-last field is "Create-Job". Lines whose field there is
        // "-" carry no operation and are skipped.
        const QStringList fields = QString::fromUtf8(log.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (fields.size() >= 2 && fields.at(fields.size() - 2) != u'-')
            operations.append(fields.at(fields.size() - 2));
    }
    return operations;
}

QStringList PrivateScheduler::operationsEndingWith(const QString& last) const
{
    // The scheduler logs a request once it has answered it, a moment after the client has gone on.
    const QDeadlineTimer deadline(logMs);
    QStringList all = operations();
    // The wait ends when the newest logged operation equals last or logMs runs out; whatever was
    // logged is returned either way.
    while ((all.isEmpty() || all.last() != last) && !deadline.hasExpired()) {
        QThread::msleep(20);
        all = operations();
    }
    return all;
}

QStringList PrivateScheduler::operationsAfter(qsizetype after, qsizetype count) const
{
    const QDeadlineTimer deadline(logMs);
    QStringList all = operations();
    // It waits for at least count entries, then drops the first after entries. For example, after
    // = 7 and count = 12 returns entries 7 onward, five or more.
    while (all.size() < count && !deadline.hasExpired()) {
        QThread::msleep(20);
        all = operations();
    }
    return all.mid(after);
}

bool PrivateScheduler::runTool(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // CUPS_SERVER is set only in the tool's environment, leaving the test process's own setting
    // alone.
    environment.insert(QStringLiteral("CUPS_SERVER"), socket());
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // Success needs all three: finished within startMs, a normal exit, and exit code 0.
    return tool.waitForFinished(startMs) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void PrivateScheduler::runWithServer(const QString& server, const std::function<void()>& work)
{
    const QByteArray previous = qgetenv("CUPS_SERVER");
    // Whether the variable was set is kept apart from its value, so an unset variable is unset
    // again afterwards instead of being left empty.
    const bool hadPrevious = qEnvironmentVariableIsSet("CUPS_SERVER");
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    // The thread is joined at once, so runWithServer returns only after work has finished. The
    // variable is restored only then.
    std::thread(work).join();
    if (hadPrevious)
        qputenv("CUPS_SERVER", previous);
    else
        qunsetenv("CUPS_SERVER");
}
