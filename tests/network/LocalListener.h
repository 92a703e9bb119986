// A TCP listener on 127.0.0.1 that plays a network printer: it takes everything, never reads, or refuses.
#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

class LocalListener {
public:
    enum class Mode {
        /// Reads until the sender closes its side, then closes too, as an AppSocket printer does.
        Receive,
        /// Accepts the connection and never reads or closes it.
        AcceptOnly,
    };

    explicit LocalListener(Mode mode);
    ~LocalListener();
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    int port() const { return m_port; }
    /// Waits for the connection to end and returns every byte received on it.
    QByteArray received();
    /// A port on 127.0.0.1 that nobody listens on, so connecting is refused.
    static int refusingPort();

private:
    int m_listenFd = -1;
    int m_port = 0;
    Mode m_mode;
    std::atomic<bool> m_stop{false};
    QByteArray m_received;
    std::thread m_thread;
};
