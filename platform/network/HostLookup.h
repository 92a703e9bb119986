// Name look-ups that a silent name server cannot hold up: each runs on a thread of its own while the
// caller waits on the program's clock, until the look-up returns, the deadline passes or a stop comes.
#pragma once

#include "platform/network/Deadline.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

/// An address written out in digits (IPv4 or IPv6): it needs no name server.
bool isNumericAddress(const QByteArray& host);

/// Runs lookUp on a thread of its own and waits for its result, looking every stepMs. When the
/// deadline expires first the thread is left to finish alone, and discard gets what it finds then.
template <typename Result>
std::optional<Result> lookUpWithin(Deadline& deadline, int stepMs, std::function<Result()> lookUp,
                                   std::function<void(Result)> discard)
{
    struct Shared {
        std::mutex mutex;
        std::optional<Result> result;
        bool abandoned = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, lookUp = std::move(lookUp), discard = std::move(discard)] {
        Result found = lookUp();
        std::unique_lock lock(shared->mutex);
        if (shared->abandoned) {
            lock.unlock();
            discard(std::move(found));
            return;
        }
        shared->result = std::move(found);
    }).detach();

    while (true) {
        {
            std::lock_guard lock(shared->mutex);
            if (shared->result)
                return std::move(shared->result);
            if (deadline.expired()) {
                shared->abandoned = true;
                return std::nullopt;
            }
        }
        deadline.clock().sleep(stepMs);
    }
}
