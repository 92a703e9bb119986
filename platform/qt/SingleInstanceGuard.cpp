// A lock file in the data directory decides; a local socket carries the request to show the window.
#include "platform/qt/SingleInstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

namespace {
const QByteArray showRequest = QByteArrayLiteral("show\n");
constexpr int connectRetryMs = 100;

/// Short and stable for one data directory, however it is spelled.
QString directoryKey(const QString& directory)
{
    const QString canonical = QDir(directory).canonicalPath();
    const QByteArray key = (canonical.isEmpty() ? QDir(directory).absolutePath() : canonical).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}
} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& dataDirectory, const QString& socketDirectory,
                                         const QString& name, QObject* parent)
    : QObject(parent), m_lockPath(QDir(dataDirectory).filePath(name + QStringLiteral(".lock"))),
      m_socketPath(QDir(socketDirectory).filePath(name + u'-' + directoryKey(dataDirectory) + QStringLiteral(".socket"))),
      m_lock(m_lockPath)
{
    // Only a lock whose process is gone counts as stale, however old it is.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::acceptConnections);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    m_server.close();
}

bool SingleInstanceGuard::claim()
{
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return false;
        qWarning("Cannot take the single-instance lock %s; running unguarded", qPrintable(m_socketPath));
        return true;
    }
    // We hold the lock, so a socket left behind belongs to an instance that died.
    QLocalServer::removeServer(m_socketPath);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_socketPath))
        qWarning("Cannot listen on %s: %s", qPrintable(m_socketPath), qPrintable(m_server.errorString()));
    return true;
}

bool SingleInstanceGuard::activateRunningInstance(int budgetMs)
{
    QElapsedTimer waited;
    waited.start();
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(connectRetryMs))
            break;
        if (waited.elapsed() >= budgetMs)
            return false;
        QThread::msleep(connectRetryMs);
    }
    socket.write(showRequest);
    const bool sent = socket.waitForBytesWritten(budgetMs);
    socket.disconnectFromServer();
    return sent;
}

QString SingleInstanceGuard::holder() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!m_lock.getLockInfo(&pid, &host, &application))
        return {};
    return QStringLiteral("process %1 on %2").arg(pid).arg(host);
}

void SingleInstanceGuard::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        // The request may be there already, and its sender gone, by the time the connection is taken.
        const auto readRequest = [this, socket] {
            while (socket->canReadLine())
                if (socket->readLine() == showRequest)
                    Q_EMIT activationRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readRequest();
    }
}
