// One connection per command: send it with its zero byte, wait for the one-byte answer.
#include "platform/linux/UnixDdeClient.h"

#include "platform/linux/DdeSocketPath.h"

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class Socket {
public:
    Socket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits for the socket to become ready for the events, within what is left of the time-out.
bool waitFor(int fd, short events, const QElapsedTimer& timer, int timeoutMs)
{
    for (;;) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return false;
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

DdeClient::Result UnixDdeClient::execute(const QString& service, const QString& topic, const QByteArray& command,
                                         int timeoutMs)
{
    const std::string path = ddeSocketPath(service.toStdString(), topic.toStdString());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return Result::NotConnected;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    Socket socket;
    if (socket.fd() < 0
        || ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return Result::NotConnected;

    QElapsedTimer timer;
    timer.start();
    QByteArray request = command;
    request.append('\0');
    qsizetype sent = 0;
    while (sent < request.size()) {
        if (!waitFor(socket.fd(), POLLOUT, timer, timeoutMs))
            return Result::TimedOut;
        const ssize_t written = ::send(socket.fd(), request.constData() + sent,
                                       static_cast<size_t>(request.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return Result::Refused;
        if (written > 0)
            sent += written;
    }
    for (;;) {
        if (!waitFor(socket.fd(), POLLIN, timer, timeoutMs))
            return Result::TimedOut;
        char answer = 0;
        const ssize_t got = ::recv(socket.fd(), &answer, 1, 0);
        if (got == 1)
            return answer == '1' ? Result::Accepted : Result::Refused;
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return Result::Refused; // closed without an answer
    }
}
