// How long a printer on the network may keep us waiting before its job fails.
#pragma once

struct NetworkTimeouts {
    /// Until the printer accepts the connection.
    int connectMs = 10000;
    /// Any one wait for the printer to take more bytes or to answer; a job that stalls longer fails.
    int stallMs = 60000;
};
