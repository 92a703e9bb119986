// Port: the command channel to a running application (service and topic, one command per conversation).
#pragma once

#include <QByteArray>
#include <QString>

/// On Linux the channel is a Unix-domain stream socket per service and topic, named
/// "dde-<service>-<topic>" in $XDG_RUNTIME_DIR (or in /tmp/trelvo-<uid>, created with mode 0700,
/// when that is not set). One conversation = one connection:
///   client -> server: the command's bytes followed by one zero byte;
///   server -> client: one byte, '1' when the command was accepted, '0' when it was refused;
///   then both sides close.
/// No server listening means no conversation.
class DdeClient {
public:
    enum class Result { NotConnected, Accepted, Refused, TimedOut };

    virtual ~DdeClient() = default;

    /// Connects, sends the command and waits up to timeoutMs for the server's answer.
    virtual Result execute(const QString& service, const QString& topic, const QByteArray& command,
                           int timeoutMs) = 0;
};
