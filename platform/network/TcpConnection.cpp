// Non-blocking sockets polled in short slices, each wait ending at its deadline.
#include "platform/network/TcpConnection.h"

#include "platform/network/Deadline.h"
#include "platform/network/HostLookup.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString endingText()
{
    return QStringLiteral("job given up, Trelvo is ending");
}

// Short enough to add little to a job, long enough not to spin.
constexpr int pollStepMs = 5;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

struct AddressList {
    ~AddressList()
    {
        if (first)
            freeaddrinfo(first);
    }
    addrinfo* first = nullptr;
};

struct Resolved {
    int code = 0;
    addrinfo* first = nullptr;
};

Resolved resolve(const QByteArray& host, const QByteArray& port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    Resolved resolved;
    resolved.code = getaddrinfo(host.constData(), port.constData(), &hints, &resolved.first);
    return resolved;
}

/// What a look-up found after nobody waited for it any more.
void forget(Resolved late)
{
    if (late.first)
        freeaddrinfo(late.first);
}

} // namespace

TcpConnection::TcpConnection(Clock& clock, NetworkTimeouts timeouts) : m_clock(clock), m_timeouts(timeouts) {}

TcpConnection::~TcpConnection()
{
    closeSocket();
}

bool TcpConnection::connectTo(const QString& host, int port)
{
    // Any socket left from an earlier call is closed first, so calling connectTo again on the same
    // object does not leak the old descriptor.
    closeSocket();
    // The peer is kept as "host:port", e.g. "printer.local:9100", and every later message names
    // it.
    m_peer = QStringLiteral("%1:%2").arg(host).arg(port);
    const QByteArray name = host.toUtf8();
    const QByteArray service = QByteArray::number(port);
    // A name server that does not answer holds the job no longer than a printer that does not.
    Deadline lookUp(m_clock, m_timeouts.connectMs, m_timeouts);
    // Stays empty when the look-up gave no result before the lookUp deadline, whether the time ran
    // out or the program stopped waiting.
    std::optional<Resolved> resolved;
    // When isNumericAddress holds, resolve runs directly on this thread. Otherwise lookUpWithin
    // bounds it by the lookUp deadline, checking every pollStepMs, and hands any result that
    // arrives too late to forget.
    if (isNumericAddress(name))
        resolved = resolve(name, service);
    else
        resolved = lookUpWithin<Resolved>(lookUp, pollStepMs, [name, service] { return resolve(name, service); },
                                          forget);
    // The message tells a stop of the program apart from a silent name server. The time is shown
    // in seconds, e.g. connectMs 5000 reads as 5.
    if (!resolved) {
        return fail(lookUp.stopped()
                        ? QStringLiteral("%1: %2").arg(m_peer, endingText())
                        : QStringLiteral("%1 cannot be found (no answer within %2 s)")
                              .arg(host)
                              .arg(m_timeouts.connectMs / 1000.0));
    }
    // The list is handed to AddressList before the code is checked, so it is freed on every return
    // below, including the error return.
    const AddressList addresses{resolved->first};
    if (resolved->code != 0)
        return fail(
            QStringLiteral("%1 cannot be found (%2)").arg(host, QString::fromLocal8Bit(gai_strerror(resolved->code))));
    QString lastError;
    // Addresses are tried in the order getaddrinfo gave, and the first that connects wins.
    // lastError keeps only the reason the last address failed.
    for (addrinfo* address = addresses.first; address; address = address->ai_next) {
        // A non-blocking socket makes connect return at once, so the wait below can be bounded.
        // SOCK_CLOEXEC keeps the descriptor out of any child process.
        m_fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
        if (m_fd < 0) {
            lastError = systemError(errno);
            continue;
        }
        if (::connect(m_fd, address->ai_addr, address->ai_addrlen) == 0)
            return true;
        // The connection is under way. Once the socket is writable, SO_ERROR says whether it
        // succeeded. Each address gets the full connectMs, so two silent addresses can hold the
        // job for twice that.
        if (errno == EINPROGRESS) {
            const Wait wait = waitFor(POLLOUT, m_timeouts.connectMs);
            int error = 0;
            socklen_t length = sizeof(error);
            if (wait == Wait::Ready && getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                return true;
            // A Failed wait with no SO_ERROR falls back to errno for its reason.
            lastError = wait == Wait::TimedOut  ? QStringLiteral("no answer within %1 s").arg(m_timeouts.connectMs / 1000.0)
                        : wait == Wait::Stopped ? endingText()
                                                : systemError(error ? error : errno);
        } else {
            lastError = systemError(errno);
        }
        // The failed socket is closed before the next address is tried, so m_fd is -1 when no
        // address succeeds.
        closeSocket();
    }
    return fail(QStringLiteral("no connection to %1 (%2)").arg(m_peer, lastError));
}

bool TcpConnection::sendAll(QByteArrayView bytes)
{
    if (m_fd < 0)
        return fail(QStringLiteral("not connected"));
    while (!bytes.isEmpty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of SIGPIPE. The
        // view advances by what was taken: offering 65536 bytes when 16384 are accepted leaves
        // 49152 for the next round.
        const ssize_t sent = ::send(m_fd, bytes.data(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes = bytes.sliced(sent);
            continue;
        }
        // EAGAIN and EWOULDBLOCK mean the send buffer is full, and EINTR means the call was
        // interrupted. All three lead to waiting and retrying, not to failure.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return fail(QStringLiteral("%1 broke the connection (%2)").arg(m_peer, systemError(errno)));
        // Whatever the peer sent meanwhile is read and dropped before waiting, so its replies do
        // not pile up unread while we wait to write.
        drainInput();
        // stallMs bounds each wait, not the whole send. A printer that takes some bytes within
        // every stallMs never times out.
        const Wait wait = waitFor(POLLOUT, m_timeouts.stallMs);
        if (wait == Wait::TimedOut)
            return fail(QStringLiteral("%1 took no data for %2 s").arg(m_peer).arg(m_timeouts.stallMs / 1000.0));
        if (wait == Wait::Stopped)
            return fail(QStringLiteral("%1: %2").arg(m_peer, endingText()));
        if (wait == Wait::Failed)
            return fail(QStringLiteral("%1 broke the connection").arg(m_peer));
    }
    return true;
}

bool TcpConnection::finish()
{
    if (m_fd < 0)
        return fail(QStringLiteral("not connected"));
    // SHUT_WR tells the peer the job has ended while our side can still read, so we can see when
    // it closes.
    if (::shutdown(m_fd, SHUT_WR) != 0)
        return fail(QStringLiteral("%1 broke the connection (%2)").arg(m_peer, systemError(errno)));
    // The deadline restarts whenever data arrives, so stallMs limits silence from the peer, not
    // the total time it takes to finish.
    Deadline stalled(m_clock, m_timeouts.stallMs, m_timeouts);
    char buffer[4096];
    while (true) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof(buffer), 0);
        // recv returning 0 means the peer closed after taking everything. The socket is then
        // closed normally, with no reset.
        if (got == 0) {
            closeSocket();
            return true;
        }
        if (got > 0) {
            stalled.restart();
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return fail(QStringLiteral("%1 broke the connection (%2)").arg(m_peer, systemError(errno)));
        // A stop is checked before plain expiry, so a shutdown is reported as such rather than as
        // a slow printer.
        if (stalled.expired() && stalled.stopped())
            return fail(QStringLiteral("%1: %2").arg(m_peer, endingText()));
        if (stalled.expired())
            return fail(QStringLiteral("%1 did not finish the job within %2 s").arg(m_peer).arg(m_timeouts.stallMs / 1000.0));
        m_clock.sleep(pollStepMs);
    }
}

void TcpConnection::abort()
{
    if (m_fd < 0)
        return;
    // Linger on with zero time makes close send a reset and discard unsent data, instead of the
    // normal orderly close.
    const linger reset{1, 0};
    setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    closeSocket();
}

TcpConnection::Wait TcpConnection::waitFor(short events, int timeoutMs)
{
    Deadline deadline(m_clock, timeoutMs, m_timeouts);
    while (true) {
        // poll is given a zero timeout and never blocks. All waiting happens in m_clock.sleep, so
        // the Deadline on the same clock decides when to stop.
        pollfd entry{m_fd, events, 0};
        const int ready = ::poll(&entry, 1, 0);
        if (ready > 0)
            return (entry.revents & events) ? Wait::Ready : Wait::Failed;
        if (ready < 0 && errno != EINTR)
            return Wait::Failed;
        if (deadline.expired())
            return deadline.stopped() ? Wait::Stopped : Wait::TimedOut;
        m_clock.sleep(pollStepMs);
    }
}

void TcpConnection::drainInput()
{
    char buffer[4096];
    // With MSG_DONTWAIT, the loop ends as soon as nothing is waiting (EAGAIN), the peer has closed
    // (0), or an error occurs.
    while (::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT) > 0) {
    }
}

bool TcpConnection::fail(const QString& message)
{
    // Every failure records its message and then resets the connection, so callers can return this
    // false directly and leave no half-open socket.
    m_error = message;
    abort();
    return false;
}

void TcpConnection::closeSocket()
{
    // Closing twice does no harm: m_fd is set to -1 after each close.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
