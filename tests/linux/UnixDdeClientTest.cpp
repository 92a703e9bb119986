/*
 * Tests the client that sends a bracketed command over a Unix stream socket, at the path
 * ddeSocketPath builds from XDG_RUNTIME_DIR, the service and the topic. The fixture points
 * XDG_RUNTIME_DIR at a fresh temporary directory and, afterwards, restores the old value or unsets
 * the variable if it had none. OneShotServer binds that path and, on its own thread, takes one
 * connection, collects bytes up to the zero byte, sleeps, then writes a single answer byte. Its
 * destructor joins that thread, so it blocks until a client has connected.
 */
#include "platform/linux/DdeSocketPath.h"
#include "platform/linux/UnixDdeClient.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// A one-conversation server: reads the command up to its zero byte, waits, then answers.
class OneShotServer {
public:
    OneShotServer(const std::string& path, char answer, int delayMs)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // address is zero-filled and at most size minus one bytes are copied, so sun_path stays
        // zero-terminated; a longer path is cut short.
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_fd, 1);
        m_thread = std::thread([this, answer, delayMs] {
            const int client = accept(m_fd, nullptr, nullptr);
            char c = 0;
            while (recv(client, &c, 1, 0) == 1 && c != '\0')
                m_received.push_back(c);
            // Stays false when the client closed before sending the zero byte.
            m_sawTerminator = c == '\0';
            usleep(static_cast<useconds_t>(delayMs) * 1000);
            // MSG_NOSIGNAL turns a write to a client that already hung up, as in the time-out
            // test, into an error instead of a SIGPIPE that would end the test process.
            send(client, &answer, 1, MSG_NOSIGNAL);
            close(client);
        });
    }
    ~OneShotServer()
    {
        m_thread.join();
        close(m_fd);
    }
    const std::string& received() const { return m_received; }
    bool sawTerminator() const { return m_sawTerminator; }

private:
    int m_fd = -1;
    std::thread m_thread;
    std::string m_received;
    bool m_sawTerminator = false;
};

class UnixDdeClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    void TearDown() override { saved.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", saved); }

    QTemporaryDir runtime;
    QByteArray saved;
    UnixDdeClient client;
    const QString service = QStringLiteral("acroview");
    const QString topic = QStringLiteral("control");
};

TEST_F(UnixDdeClientTest, NobodyListeningMeansNoConversation)
{
    // The socket is named dde-<service>-<topic> inside the runtime directory.
    EXPECT_EQ(ddeSocketPath("acroview", "control"), runtime.path().toStdString() + "/dde-acroview-control");
    EXPECT_EQ(client.execute(service, topic, "[AppExit()]", 1000), DdeClient::Result::NotConnected);
}

TEST_F(UnixDdeClientTest, CommandGoesOutWithItsZeroByteAndTheAnswerComesBack)
{
    struct Case {
        char answer;
        DdeClient::Result result;
    };
    const QByteArray command = "[FilePrintSilent(\"/tmp/a b.pdf\")]";
    // Answer byte '1' must map to Accepted and '0' to Refused.
    for (const Case c : {Case{'1', DdeClient::Result::Accepted}, Case{'0', DdeClient::Result::Refused}}) {
        const std::string path = ddeSocketPath("acroview", "control");
        {
            OneShotServer server(path, c.answer, 0);
            EXPECT_EQ(client.execute(service, topic, command, 5000), c.result);
            EXPECT_EQ(server.received(), command.toStdString());
            EXPECT_TRUE(server.sawTerminator());
        }
        // The bound socket file outlives the server, so it is unlinked before the next case binds
        // the same path.
        unlink(path.c_str());
    }
}

TEST_F(UnixDdeClientTest, SlowAnswerTimesOut)
{
    // The server answers after 600 ms against a 200 ms client time-out; the elapsed time under 550
    // ms shows the client gave up instead of waiting for the answer.
    OneShotServer server(ddeSocketPath("acroview", "control"), '1', 600);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(client.execute(service, topic, "[AppExit()]", 200), DdeClient::Result::TimedOut);
    EXPECT_LT(timer.elapsed(), 550);
}

} // namespace
