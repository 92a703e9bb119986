// Command channel in memory: records every conversation and answers as a test says.
#pragma once

#include "platform/DdeClient.h"

#include <functional>
#include <vector>

class FakeDdeClient : public DdeClient {
public:
    struct Call {
        QString service;
        QString topic;
        QByteArray command;
        int timeoutMs;
    };

    Result execute(const QString& service, const QString& topic, const QByteArray& command, int timeoutMs) override
    {
        m_calls.push_back({service, topic, command, timeoutMs});
        return respond ? respond(command) : Result::NotConnected;
    }

    /// The server's answer to each command; unset: nobody listens.
    std::function<Result(const QByteArray&)> respond;
    const std::vector<Call>& calls() const { return m_calls; }

private:
    std::vector<Call> m_calls;
};
