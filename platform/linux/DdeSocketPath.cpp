// The socket path of a command channel, in a directory only this user can reach.
#include "platform/linux/DdeSocketPath.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string privateFallbackDirectory()
{
    const std::string dir = "/tmp/trelvo-" + std::to_string(getuid());
    mkdir(dir.c_str(), 0700);
    struct stat info {};
    if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()
        || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return dir;
}

} // namespace

std::string ddeSocketPath(const std::string& service, const std::string& topic)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime && *runtime ? std::string(runtime) : privateFallbackDirectory();
    if (dir.empty())
        return {};
    return dir + "/dde-" + service + "-" + topic;
}
