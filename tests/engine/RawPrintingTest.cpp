/*
 * Drives RawPrinting against a fake spooler and a fake file system to pin down how a file's bytes
 * are framed and sent. The fixture registers one printer, "Laser". Its print helper stores content
 * at a fixed path, opens it and reads three bytes, then passes the handle to RawPrinting with
 * start and stop codes and a copy count. Each test reads back the fake's recorded jobs (their
 * bytes, the size of each write, their title and whether they ended or were aborted) and checks
 * that no printer is left open.
 */
#include "engine/RawPrinting.h"

#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeSpooler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

/// "ended", "aborted" or "open": how a job left the spooler.
QString stateOf(const FakeSpoolJob& job)
{
    // aborted is tested first, so a job with both flags set reads as "aborted".
    return job.aborted ? QStringLiteral("aborted") : job.ended ? QStringLiteral("ended") : QStringLiteral("open");
}

class RawPrintingTest : public ::testing::Test {
protected:
    void SetUp() override { spooler.addPrinter(QStringLiteral("Laser")); }

    bool print(const QByteArray& content, const QByteArray& start, const QByteArray& stop, int copies)
    {
        files.addFile(QStringLiteral("/base/LASER/job.prn"), content);
        const auto file = files.openComplete(QStringLiteral("/base/LASER/job.prn"));
        // The handle was read before: raw printing starts from the beginning all the same.
        char skipped[3];
        // Moves the read position three bytes in. The expected job bytes still begin with the
        // first byte of content, so RawPrinting must go back to the start of the handle itself.
        file->read(skipped, 3);
        // message is a fixture member, so a test can read the error text after a false return.
        return raw.print(*file, QStringLiteral("Laser"), QStringLiteral("job.prn"), start, stop, copies, message);
    }

    FakeFileSystem files;
    FakeSpooler spooler;
    // Members are built in declaration order, so spooler already exists when RawPrinting is given
    // it here.
    RawPrinting raw{spooler};
    QString message;
};

TEST_F(RawPrintingTest, FramesTheFileBytesWithTheDecodedCodes)
{
    struct Case {
        const char* start;
        const char* stop;
        QByteArray expected;
    };
    // Ten bytes with a zero first and 0xff last, so the file must be sent byte for byte, with no
    // stop at a zero.
    const QByteArray content("\x00\x01payload\xff", 10);
    // Bracketed decimals become single bytes: "[27]E" gives 0x1b then 'E', and "[12]" gives 0x0c.
    // "[27" without its closing bracket and "[0]" both add nothing. The 30-character stop code is
    // cut to its first 20 bytes.
    for (const Case& c : std::vector<Case>{
             {"", "", content},
             {"[27]E", "", QByteArray("\x1b\x45") + content},
             {"", "[12]", content + "\x0c"},
             {"[27", "[0]", content},
             {"[27]E", "abcdefghijklmnopqrstuvwxyz0123", QByteArray("\x1b\x45") + content + "abcdefghijklmnopqrst"},
             // Bytes of a record written on Windows are sent as stored, not as their UTF-8 form.
             {"\xe9[27]", "\xa7", QByteArray("\xe9\x1b") + content + "\xa7"},
             {"\xc3\xa9", "", QByteArray("\xc3\xa9") + content},
         }) {
        // Jobs pile up in the shared fake across iterations. Clearing them keeps index 0 pointing
        // at this case's job.
        spooler.jobs().clear();
        ASSERT_TRUE(print(content, c.start, c.stop, 1)) << c.start;
        ASSERT_EQ(spooler.jobs().size(), 1u);
        EXPECT_EQ(spooler.jobs()[0].bytes, c.expected) << c.start << " / " << c.stop;
        EXPECT_EQ(stateOf(spooler.jobs()[0]), QStringLiteral("ended"));
        EXPECT_EQ(spooler.jobs()[0].title, QStringLiteral("job.prn"));
    }
    // All seven prints closed their printer again.
    EXPECT_EQ(spooler.openPrinters(), 0);
}

TEST_F(RawPrintingTest, ReadsInChunksOfTenThousandBytes)
{
    struct Case {
        int size;
        std::vector<int> writes;
    };
    // Each write carries one read chunk of at most 10000 bytes, so 25001 bytes give 10000, 10000
    // and 5001. With empty codes no code write is made, so the list holds data writes only.
    for (const Case& c : std::vector<Case>{{1, {1}}, {9999, {9999}}, {20000, {10000, 10000}}, {25001, {10000, 10000, 5001}}}) {
        spooler.jobs().clear();
        ASSERT_TRUE(print(QByteArray(c.size, 'x'), {}, {}, 1)) << c.size;
        std::vector<int> writes;
        for (const QByteArray& w : spooler.jobs().at(0).writes)
            writes.push_back(static_cast<int>(w.size()));
        EXPECT_EQ(writes, c.writes) << c.size;
    }
}

TEST_F(RawPrintingTest, ZeroByteFileSendsOnlyTheCodes)
{
    // An empty file still makes a job: the start codes and stop codes are written back to back.
    ASSERT_TRUE(print({}, "[27]E", "[12]", 1));
    EXPECT_EQ(spooler.jobs().at(0).bytes, QByteArray("\x1b\x45\x0c"));
}

TEST_F(RawPrintingTest, NothingToSendIsPrintedWithoutADocumentOnceThePrinterOpens)
{
    // Codes that decode to nothing count as none: "[0]" ends the sequence before it starts.
    for (const char* stop : {"", "[0]"}) {
        spooler.jobs().clear();
        // With no content and no codes there is nothing to send, so neither copy starts a job, yet
        // print reports success.
        EXPECT_TRUE(print({}, {}, stop, 2)) << stop;
        EXPECT_TRUE(spooler.jobs().empty()) << stop;
        EXPECT_EQ(spooler.openPrinters(), 0);
    }

    // The printer is still opened when there is nothing to send, so a failed open turns the same
    // empty print into an error.
    spooler.failOpen = true;
    EXPECT_FALSE(print({}, {}, {}, 1));
    EXPECT_EQ(message, QStringLiteral("ERROR while trying to open printer Laser"));
}

TEST_F(RawPrintingTest, EveryCopyIsAJobOfItsOwnNamedAfterTheFile)
{
    ASSERT_TRUE(print("abc", "S", "E", 3));
    ASSERT_EQ(spooler.jobs().size(), 3u);
    for (const FakeSpoolJob& job : spooler.jobs()) {
        EXPECT_EQ(job.title, QStringLiteral("job.prn"));
        EXPECT_EQ(job.bytes, QByteArray("SabcE"));
        EXPECT_EQ(stateOf(job), QStringLiteral("ended"));
    }
}

TEST_F(RawPrintingTest, FailuresAbortTheCopyAndStopTheRest)
{
    struct Case {
        const char* name;
        std::function<void(FakeSpooler&, FakeFileSystem::Entry&)> arrange;
        QString expectedMessage;
        QStringList expectedJobs;
    };
    const QString printingError = QStringLiteral("ERROR while printing on Laser");
    // Each case breaks one step of a three-copy print of "abc" framed by "S" and "E". expectedJobs
    // lists each recorded job's final state. In the close case only one job exists for three
    // copies, so the printer is closed after each copy, and the failed close stops the other two.
    const std::vector<Case> cases{
        {"open", [](FakeSpooler& s, auto&) { s.failOpen = true; },
         QStringLiteral("ERROR while trying to open printer Laser"), {}},
        {"start document", [](FakeSpooler& s, auto&) { s.failStartDoc = true; }, printingError, {}},
        {"start codes write", [](FakeSpooler& s, auto&) { s.writesBeforeFailure = 0; }, printingError,
         {QStringLiteral("aborted")}},
        // Copy one takes three writes (codes, data, codes); the second copy's data write fails.
        {"data write of copy two", [](FakeSpooler& s, auto&) { s.writesBeforeFailure = 4; }, printingError,
         {QStringLiteral("ended"), QStringLiteral("aborted")}},
        {"read", [](FakeSpooler&, FakeFileSystem::Entry& e) { e.readFails = true; }, printingError,
         {QStringLiteral("aborted")}},
        {"end document", [](FakeSpooler& s, auto&) { s.failEndDoc = true; }, printingError, {QStringLiteral("aborted")}},
        {"close", [](FakeSpooler& s, auto&) { s.failClose = true; },
         QStringLiteral("ERROR while closing printer Laser"), {QStringLiteral("ended")}},
    };
    for (const Case& c : cases) {
        // New fakes for each case, since failure flags and recorded jobs set for one case would
        // carry into the next.
        FakeSpooler spoolerForCase;
        spoolerForCase.addPrinter(QStringLiteral("Laser"));
        FakeFileSystem filesForCase;
        FakeFileSystem::Entry& entry = filesForCase.addFile(QStringLiteral("/f"), "abc");
        c.arrange(spoolerForCase, entry);
        const auto file = filesForCase.openComplete(QStringLiteral("/f"));
        RawPrinting rawForCase(spoolerForCase);
        QString caseMessage;
        EXPECT_FALSE(rawForCase.print(*file, QStringLiteral("Laser"), QStringLiteral("f"), "S", "E", 3,
                                      caseMessage))
            << c.name;
        EXPECT_EQ(caseMessage, c.expectedMessage) << c.name;
        QStringList states;
        for (const FakeSpoolJob& job : spoolerForCase.jobs())
            states.append(stateOf(job));
        EXPECT_EQ(states, c.expectedJobs) << c.name;
        // Even after a failure, every printer that was opened is closed again.
        EXPECT_EQ(spoolerForCase.openPrinters(), 0) << c.name;
    }
}

} // namespace
