#include "platform/qt/SingleInstanceGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

namespace {
const QByteArray showRequest = QByteArrayLiteral("show\n");
constexpr int connectRetryMs = 100;
} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& directory, const QString& name, QObject* parent)
    : QObject(parent), m_socketPath(QDir(directory).filePath(name + QStringLiteral(".socket"))),
      m_lock(QDir(directory).filePath(name + QStringLiteral(".lock")))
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
