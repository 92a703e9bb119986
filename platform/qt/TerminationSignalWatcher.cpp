// The handlers only write a byte to a socket pair: everything else happens in the event loop.
#include "platform/qt/TerminationSignalWatcher.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a descriptor; the notifier picks the byte up in the event loop.
int signalPipe[2] = {-1, -1};
// Written by the handler and read outside it; volatile sig_atomic_t is the type a handler may
// write for that.
volatile std::sig_atomic_t terminationSeen = 0;

void onSignal(int signalNumber)
{
    // A hang-up only asks for a reload, so it never marks termination.
    if (signalNumber != SIGHUP)
        terminationSeen = 1;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // The write end is non-blocking: when the socket's buffer is full, the byte is dropped instead
    // of blocking inside the handler.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void setHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignalWatcher::TerminationSignalWatcher(HangUp hangUp, QObject* parent) : QObject(parent), m_hangUp(hangUp)
{
    // On failure no handler is installed and m_notifier stays null, so the signals keep their
    // default actions and the destructor does nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        qWarning("Cannot watch for termination signals");
        return;
    }
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignalWatcher::readSignal);
    setHandler(SIGTERM, onSignal);
    setHandler(SIGINT, onSignal);
    if (m_hangUp == HangUp::Reload)
        setHandler(SIGHUP, onSignal);
}

TerminationSignalWatcher::~TerminationSignalWatcher()
{
    if (!m_notifier)
        return;
    setHandler(SIGTERM, SIG_DFL);
    setHandler(SIGINT, SIG_DFL);
    if (m_hangUp == HangUp::Reload)
        setHandler(SIGHUP, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

bool TerminationSignalWatcher::terminationSignalled()
{
    return terminationSeen != 0;
}

void TerminationSignalWatcher::readSignal()
{
    unsigned char byte = 0;
    // One byte is read per notification; further queued bytes keep the socket readable for the
    // next one.
    if (::read(signalPipe[0], &byte, 1) != 1)
        return;
    if (byte == SIGHUP)
        Q_EMIT reloadRequested();
    else
        Q_EMIT terminationRequested(byte);
}
