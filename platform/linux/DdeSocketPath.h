// Where the command channel of a service and topic listens: shared by our client and the servers we ship.
#pragma once

#include <string>

/// "$XDG_RUNTIME_DIR/dde-<service>-<topic>", or the same name in "/tmp/trelvo-<uid>" when the runtime
/// directory is not set. The fallback directory is created with mode 0700; empty when it cannot be
/// made safe (it exists but is not ours or is open to others).
std::string ddeSocketPath(const std::string& service, const std::string& topic);
