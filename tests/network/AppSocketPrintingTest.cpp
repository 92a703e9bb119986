// Raw files to an AppSocket printer addressed as socket://127.0.0.1:port, through the raw printing of the engine.
#include "engine/RawPrinting.h"
#include "platform/network/RoutingSpooler.h"
#include "platform/qt/QtClock.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeSpooler.h"
#include "tests/network/LocalListener.h"

#include <gtest/gtest.h>

namespace {

// Each print adds this one file to the fake file system with that test's content.
const QString fileName = QStringLiteral("/hot/label.prn");

class AppSocketPrintingTest : public ::testing::Test {
protected:
    static QString address(int port) { return QStringLiteral("socket://127.0.0.1:%1").arg(port); }

    bool print(Spooler& through, int port, const QByteArray& content, QString& message)
    {
        files.addFile(fileName, content);
        const auto file = files.openComplete(fileName);
        RawPrinting raw(through);
        // The bracketed prefix and suffix are decimal byte codes: as the first test expects, [27]@
        // arrives as ESC @ and [12] as a form feed.
        return raw.print(*file, address(port), QStringLiteral("label.prn"), QByteArrayLiteral("[27]@"),
                         QByteArrayLiteral("[12]"), 1, message);
    }

    FakeClock clock;
    FakeFileSystem files;
    FakeSpooler queues;
    // The second value, 3000 ms, is the stall time that the failure messages quote as 3 s.
    NetworkTimeouts timeouts{2000, 3000};
    /// For printers that never answer: their time-outs pass in virtual time.
    RoutingSpooler spooler{queues, clock, timeouts};
    /// For printers that do answer, in their own time.
    QtClock realClock;
    RoutingSpooler realSpooler{queues, realClock, timeouts};
};

TEST_F(AppSocketPrintingTest, ListenerReceivesTheFramedBytesExactly)
{
    QByteArray content;
    // 300000 bytes cycling through every byte value, since 7 and 256 share no factor, so zero,
    // escape and form-feed bytes also appear inside the content.
    for (int i = 0; i < 300000; ++i)
        content.append(static_cast<char>(i * 7 % 256));
    LocalListener printer(LocalListener::Mode::Receive);
    QString message;
    ASSERT_TRUE(print(realSpooler, printer.port(), content, message)) << message.toStdString();
    EXPECT_EQ(printer.received(), QByteArray("\x1b@", 2) + content + QByteArray("\x0c", 1));
    // A socket address goes straight to the listener; nothing reaches the print system's queues.
    EXPECT_TRUE(queues.jobs().empty());
}

TEST_F(AppSocketPrintingTest, APrinterNamedByItsHostNameIsFound)
{
    LocalListener printer(LocalListener::Mode::Receive);
    QString message;
    files.addFile(fileName, "label");
    const auto file = files.openComplete(fileName);
    RawPrinting raw(realSpooler);
    ASSERT_TRUE(raw.print(*file, QStringLiteral("socket://localhost:%1").arg(printer.port()),
                          QStringLiteral("label.prn"), {}, {}, 1, message))
        << message.toStdString();
    EXPECT_EQ(printer.received(), QByteArray("label"));
}

TEST_F(AppSocketPrintingTest, PrinterThatFailsTheJobWithinItsTimeOut)
{
    struct Case {
        const char* what;
        LocalListener::Mode mode;
        bool refuse;
        qsizetype size;
        const char* reason;
    };
    // A refused connection fails at once. A small job fits in the socket buffers, so the wait is
    // for a close that never comes; 50 MiB fills the buffers, so the wait is for the stalled
    // reading.
    const Case cases[] = {
        {"refused", LocalListener::Mode::AcceptOnly, true, 100, "Connection refused"},
        {"accepts a small job, never reads nor closes", LocalListener::Mode::AcceptOnly, false, 100,
         "did not finish the job within 3 s"},
        {"accepts, stops reading mid-job", LocalListener::Mode::AcceptOnly, false, 50 * 1024 * 1024,
         "took no data for 3 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalListener printer(c.mode);
        const qint64 started = clock.monotonicMs();
        QString message;
        EXPECT_FALSE(
            print(spooler, c.refuse ? LocalListener::refusingPort() : printer.port(), QByteArray(c.size, 'x'), message));
        EXPECT_TRUE(message.startsWith(QStringLiteral("ERROR while printing on socket://127.0.0.1:"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        // The wait is bounded on the clock: no more than the stall time plus one step of waiting.
        EXPECT_LE(clock.monotonicMs() - started, timeouts.stallMs + 10);
    }
}

TEST_F(AppSocketPrintingTest, AStopGivesUpAJobOnAHangingPrinterWithinTheGraceAndNotBefore)
{
    struct Case {
        const char* what;
        qsizetype size;
    };
    for (const Case c : {Case{"never closes", 100}, Case{"stops reading mid-job", 50 * 1024 * 1024}}) {
        SCOPED_TRACE(c.what);
        NetworkTimeouts stopping{2000, 60000};
        // stopRequested turns true after 1000 ms of virtual time. With a 60 s stall limit, only
        // the stop can end the job, and it must not give up before stopGraceMs has passed since
        // then.
        const qint64 stopAt = clock.monotonicMs() + 1000;
        stopping.stopRequested = [&] { return clock.monotonicMs() >= stopAt; };
        RoutingSpooler stoppingSpooler{queues, clock, stopping};
        LocalListener printer(LocalListener::Mode::AcceptOnly);
        QString message;
        EXPECT_FALSE(print(stoppingSpooler, printer.port(), QByteArray(c.size, 'x'), message));
        EXPECT_TRUE(message.contains(QStringLiteral("job given up, Trelvo is ending"))) << message.toStdString();
        const qint64 after = clock.monotonicMs() - stopAt;
        EXPECT_GE(after, stopping.stopGraceMs);
        EXPECT_LE(after, stopping.stopGraceMs + 10);
    }
}

TEST_F(AppSocketPrintingTest, AddressesAreCheckedWithoutTheNetworkAndQueuesGoToThePrintSystem)
{
    queues.addPrinter(QStringLiteral("Office"));
    EXPECT_TRUE(spooler.printerExists(QStringLiteral("socket://printer.example:9100")));
    EXPECT_TRUE(spooler.printerExists(QStringLiteral("ipp://printer.example/ipp/print")));
    EXPECT_TRUE(spooler.printerExists(QStringLiteral("Office")));
    // Rejected forms: no host, an unsupported scheme, ipp without a host, port 0, a socket address
    // with a path, and an unknown queue name.
    for (const char* bad : {"socket://", "http://printer.example/", "ipp:///ipp/print", "socket://host:0",
                            "socket://host/queue", "Nowhere"})
        EXPECT_FALSE(spooler.printerExists(QString::fromUtf8(bad))) << bad;
    // A socket address cannot become the default printer.
    EXPECT_FALSE(spooler.setDefaultPrinter(QStringLiteral("socket://printer.example")));

    QString message;
    files.addFile(fileName, "abc");
    const auto file = files.openComplete(fileName);
    RawPrinting raw(spooler);
    ASSERT_TRUE(raw.print(*file, QStringLiteral("Office"), QStringLiteral("label.prn"), {}, {}, 1, message));
    ASSERT_EQ(queues.jobs().size(), 1u);
    EXPECT_EQ(queues.jobs().front().bytes, QByteArray("abc"));
}

TEST_F(AppSocketPrintingTest, ReachabilityOfAnAppSocketPrinter)
{
    LocalListener printer(LocalListener::Mode::Receive);
    // driverAndPort reaches the printer: it gives details, with the address as port, for a
    // listening printer and nothing for a refused port.
    const auto details = realSpooler.driverAndPort(address(printer.port()));
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->port, address(printer.port()));
    EXPECT_FALSE(spooler.driverAndPort(address(LocalListener::refusingPort())).has_value());
}

} // namespace
