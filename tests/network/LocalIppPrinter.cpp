#include "tests/network/LocalIppPrinter.h"

#include "tests/network/LocalListener.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

LocalIppPrinter::LocalIppPrinter()
{
    // Looked up on PATH first, then in /usr/sbin, where the tool may lie outside an ordinary
    // user's PATH.
    QString program = QStandardPaths::findExecutable(QStringLiteral("ippeveprinter"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("ippeveprinter"), {QStringLiteral("/usr/sbin")});
    if (program.isEmpty() || !m_spool.isValid())
        return;
    m_port = LocalListener::refusingPort();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The preloaded library answers the Avahi calls, so the printer starts with no Avahi daemon
    // present.
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TRELVO_BINARY_DIR "/tests/libavahi_standin.so"));
    m_process.setProcessEnvironment(environment);
    // -k keeps the job files in the spool folder given by -d, -c runs /bin/true as the print
    // command, and -f lists the document formats it accepts.
    m_process.start(program, {QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-n"),
                              QStringLiteral("localhost"), QStringLiteral("-d"), m_spool.path(), QStringLiteral("-k"), QStringLiteral("-c"), QStringLiteral("/bin/true"),
                              QStringLiteral("-f"), QStringLiteral("application/pdf,application/postscript,application/octet-stream"),
                              QStringLiteral("Trelvo Test")});
    if (!m_process.waitForStarted(5000))
        return;
    QElapsedTimer started;
    started.start();
    // Stops on the first accepted connection, after 10 seconds, or when the process has exited;
    // each failed probe waits up to 200 ms and then sleeps 50 ms.
    while (!m_running && started.elapsed() < 10000 && m_process.state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(m_port));
        m_running = probe.waitForConnected(200);
        if (!m_running)
            QThread::msleep(50);
    }
}

LocalIppPrinter::~LocalIppPrinter()
{
    // Asks the process to end, kills it after 3 seconds, then waits up to 1 second more for it to
    // be reaped.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }
}

QString LocalIppPrinter::address() const
{
    return QStringLiteral("ipp://127.0.0.1:%1/ipp/print").arg(m_port);
}

QList<QByteArray> LocalIppPrinter::jobs(int count, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    QList<QByteArray> contents;
    do {
        contents.clear();
        // QDir::Time lists newest first, and Reversed turns that into oldest first, which is the
        // order tests compare jobs in.
        const QFileInfoList files = QDir(m_spool.path()).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
        for (const QFileInfo& file : files) {
            // What the print command made of a job is kept beside it as .prn.
            if (file.suffix() == u"prn")
                continue;
            QFile job(file.filePath());
            if (job.open(QIODevice::ReadOnly))
                contents.append(job.readAll());
        }
        // The list is rebuilt on every pass, so a file still being written is read again; at
        // time-out whatever was found is returned, even fewer than count.
        if (contents.size() >= count)
            break;
        QThread::msleep(50);
    } while (waited.elapsed() < timeoutMs);
    return contents;
}
