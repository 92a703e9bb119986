// A TCP connection whose every wait (connect, send, the peer's close) is bounded on the program's clock.
#pragma once

#include "platform/network/NetworkTimeouts.h"

#include <QByteArrayView>
#include <QString>

class Clock;

class TcpConnection {
public:
    TcpConnection(Clock& clock, NetworkTimeouts timeouts);
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    /// False when no address of host answered in time; errorString() tells why.
    bool connectTo(const QString& host, int port);
    /// Sends every byte; false when the peer refuses them or takes none for the stall time.
    bool sendAll(QByteArrayView bytes);
    /// Ends our side and waits until the peer has taken everything and closes: then the printer
    /// has the whole job. Whatever the peer says meanwhile is read and dropped.
    bool finish();
    /// Drops the connection with a reset, so the peer discards a job it has only in part.
    void abort();
    QString errorString() const { return m_error; }

private:
    enum class Wait { Ready, TimedOut, Stopped, Failed };
    /// Waits until the socket is ready for events, polling without blocking between sleeps on the clock.
    Wait waitFor(short events, int timeoutMs);
    void drainInput();
    bool fail(const QString& message);
    void closeSocket();

    Clock& m_clock;
    NetworkTimeouts m_timeouts;
    int m_fd = -1;
    QString m_peer;
    QString m_error;
};
