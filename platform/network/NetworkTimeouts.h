// How long a printer on the network may keep us waiting before its job fails.
#pragma once

#include <functional>

struct NetworkTimeouts {
    NetworkTimeouts(int connect = 10000, int stall = 60000) : connectMs(connect), stallMs(stall) {}

    /// Until the printer accepts the connection.
    int connectMs;
    /// Any one wait for the printer to take more bytes or to answer; a job that stalls longer fails.
    int stallMs;
    /// The program is asked to end: a job still waiting this long after that is given up (it fails and
    /// its file stays), so the program ends within seconds even on a printer that hangs.
    std::function<bool()> stopRequested;
    int stopGraceMs = 3000;
};
