/*
 * A TCP listener on a kernel-chosen loopback port that serves exactly one connection on a
 * background thread. The thread polls every 20 ms until a client arrives or m_stop is set, then
 * either reads until the sender closes into m_received or holds the connection open until m_stop.
 * The destructor sets m_stop and joins, and received() joins before reading, so m_received is read
 * only after the thread stopped writing it.
 */
#include "tests/network/LocalListener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back into
// port.
int boundSocket(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

LocalListener::LocalListener(Mode mode) : m_mode(mode)
{
    m_listenFd = boundSocket(m_port);
    // A backlog of 4 lets connections wait in the queue before the thread accepts the first one.
    listen(m_listenFd, 4);
    m_thread = std::thread([this] {
        pollfd waiting{m_listenFd, POLLIN, 0};
        // The 20 ms poll lets the thread notice m_stop when no client ever connects.
        while (!m_stop && poll(&waiting, 1, 20) == 0) {
        }
        if (m_stop)
            return;
        const int client = accept(m_listenFd, nullptr, nullptr);
        if (m_mode == Mode::Receive) {
            char buffer[4096];
            ssize_t got = 0;
            while ((got = recv(client, buffer, sizeof(buffer), 0)) > 0)
                m_received.append(buffer, got);
        } else {
            while (!m_stop)
                usleep(10000);
        }
        close(client);
    });
}

LocalListener::~LocalListener()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    close(m_listenFd);
}

QByteArray LocalListener::received()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_received;
}

// The socket is bound but never listens and is closed at once, so the port was just free and a
// connection to it is refused.
int LocalListener::refusingPort()
{
    int port = 0;
    close(boundSocket(port));
    return port;
}
