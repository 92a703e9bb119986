// Real-time waits for the end-to-end tests: a short poll against a generous bound.
#include "tests/e2e/ProgramRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace {

constexpr int pollMs = 50;
constexpr int terminationMs = 10000;

} // namespace

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // The condition is checked before the clock, so one already true succeeds even with timeoutMs
    // 0. A failing wait can overrun the bound by at most one pollMs sleep.
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QThread::msleep(pollMs);
    }
    return true;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A failed open returns an empty array, which cannot be told apart from an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool terminateProgram(QProcess& process)
{
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    // Callers read exitCode only after this returns true.
    return process.waitForFinished(terminationMs);
}
