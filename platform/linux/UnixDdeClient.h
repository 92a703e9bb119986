// The command channel over a Unix-domain socket per service and topic (wire format in DdeClient.h).
#pragma once

#include "platform/DdeClient.h"

class UnixDdeClient : public DdeClient {
public:
    Result execute(const QString& service, const QString& topic, const QByteArray& command, int timeoutMs) override;
};
