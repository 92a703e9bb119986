// Test peer that plays the PDF application: a main window of its class and the "acroview"/"control"
// command channel. It appends "started" and every command it gets to $FAKE_PDF_APP_RECORD, accepts
// them all, and exits on "[AppExit()]" or when its window is closed.
#include "platform/linux/DdeSocketPath.h"
#include "tests/peers/PeerWindow.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

void record(const std::string& line)
{
    if (const char* path = std::getenv("FAKE_PDF_APP_RECORD"))
        std::ofstream(path, std::ios::app) << line << '\n';
}

int listenOn(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    unlink(path.c_str());
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 8) != 0)
        return -1;
    return fd;
}

// Reads one command up to its zero byte and answers it; true when it was the exit command.
bool serve(int client)
{
    std::string command;
    char c = 0;
    while (recv(client, &c, 1, 0) == 1 && c != '\0')
        command.push_back(c);
    record(command);
    send(client, "1", 1, MSG_NOSIGNAL);
    close(client);
    return command == "[AppExit()]";
}

} // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    const std::string socketPath = ddeSocketPath("acroview", "control");
    if (!display || socketPath.empty())
        return 1;
    const int server = listenOn(socketPath);
    if (server < 0)
        return 1;
    PeerWindow window(display, "Fake PDF Reader", "AcrobatSDIWindow");
    record("started");

    bool running = true;
    while (running) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (window.isCloseRequest(event))
                running = false;
        }
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {server, POLLIN, 0}};
        if (running && poll(fds, 2, 100) > 0 && (fds[1].revents & POLLIN)) {
            const int client = accept(server, nullptr, nullptr);
            if (client >= 0 && serve(client))
                running = false;
        }
    }
    unlink(socketPath.c_str());
    close(server);
    return 0;
}
