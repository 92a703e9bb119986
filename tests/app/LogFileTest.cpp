/*
 * Checks LogFile against a fake clock held at 07:05 and a temporary folder that serves as the
 * working directory. Each AddLine opens the log, writes the clock stamp, the text and CR LF, and
 * closes the file again unless it was opened from outside. LogFile counts a text line feed as one
 * byte and does not count the closing CR LF. Once the existing size plus the new line reaches the
 * limit, the first half-limit bytes are dropped before the line is appended. Other tests check
 * that a stale or blocked scratch file never corrupts the log, and that an unreachable log loses
 * the line without an error.
 */
#include "app/LogFile.h"

#include "tests/fakes/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// An unopenable or missing file reads as empty, so a test that expects no log compares against an
// empty array and does not fail inside the helper.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE here only leaves this void helper on failure; the calling test carries on and then
// fails on its own expectations.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

/// Distinct bytes at every offset, so a cut in the wrong place shows.
QByteArray pattern(int length)
{
    QByteArray bytes;
    // Because 7 and 26 share no factor, the letters repeat only every 26 bytes: offsets 0, 1 and 2
    // give A, H and O, so a cut moved by one byte changes the compared content.
    for (int i = 0; i < length; ++i)
        bytes.append(static_cast<char>('A' + (i * 7) % 26));
    return bytes;
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The scratch file of the shortening lies in the working directory.
        previousDirectory = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    // Restoring the old directory keeps later tests from running inside a folder that
    // QTemporaryDir deletes.
    void TearDown() override { QDir::setCurrent(previousDirectory); }

    QString logPath() const { return dir.filePath(QStringLiteral("Trelvo.log")); }
    // The scratch file lies beside the log because SetUp made the temporary folder the working
    // directory.
    QString tempPath() const { return dir.filePath(QStringLiteral("Logfile.tmp")); }

    QTemporaryDir dir;
    QString previousDirectory;
    FakeClock clock{QDateTime(QDate(2013, 3, 4), QTime(7, 5))};
};

// This is the 13-byte prefix, trailing space included, that the clock's start time produces on
// every line.
const QByteArray stamp = "03.04. 07:05 ";

TEST_F(LogFileTest, FirstLineCreatesTheFileAndEachLineIsStampedAndClosed)
{
    LogFile log(logPath(), clock);
    log.AddLine(QStringLiteral("first"));
    EXPECT_FALSE(log.isOpen());
    // advance takes milliseconds; 3 h 1 min added to 07:05 gives the 10:06 stamp that is expected
    // below.
    clock.advance(3 * 3600 * 1000 + 60 * 1000);
    log.AddLine(QStringLiteral("second"));
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(readAll(logPath()), stamp + "first\r\n" + "03.04. 10:06 second\r\n");
}

TEST_F(LogFileTest, LineFeedInTextIsWrittenAsCrLfAndCountedAsOneByte)
{
    LogFile log(logPath(), clock);
    log.setMaxSize(100000);
    log.AddLine(QStringLiteral("a\nb"));
    EXPECT_EQ(readAll(logPath()), stamp + "a\r\nb\r\n");
    // The counted size is 13 + 3 = 16, while the file holds 19 bytes: the inner line feed counts
    // as one byte and the closing CR LF is not counted.
    EXPECT_EQ(log.size(), stamp.size() + 3);
}

TEST_F(LogFileTest, EmptyTextWritesABareLineEnd)
{
    LogFile log(logPath(), clock);
    log.AddLine(QString());
    EXPECT_EQ(readAll(logPath()), QByteArray("\r\n"));
}

TEST_F(LogFileTest, KeepsTheBytesFromHalfTheLimitOnWhenTheLimitIsReached)
{
    const QByteArray line = stamp + "x"; // 14 bytes counted, 16 on disk
    struct Case {
        const char* what;
        int existing;
        qint32 maxSize;
        bool shortened;
    };
    // A line counts 14 bytes, so 85 existing bytes give 99 and stay below 100, while 86 give
    // exactly 100 and trigger the cut; a limit of 0 disables shortening.
    const std::vector<Case> cases{
        {"one byte below the limit", 85, 100, false},
        {"exactly at the limit", 86, 100, true},
        {"far beyond the limit", 5000, 100, true},
        {"odd limit rounds the cut down", 86, 99, true},
        {"no limit", 200000, 0, false},
        {"99990 bytes at 100000 keep their last 49990", 99990, 100000, true},
    };
    for (const Case& c : cases) {
        const QByteArray old = pattern(c.existing);
        writeAll(logPath(), old);
        // Clearing the scratch file keeps a file left by the previous case from affecting this
        // one.
        QFile::remove(tempPath());
        LogFile log(logPath(), clock);
        log.setMaxSize(c.maxSize);
        log.AddLine(QStringLiteral("x"));
        // A shortened log keeps the old bytes from maxSize / 2 on. A limit of 99 cuts at offset
        // 49, so 86 old bytes leave 37, followed by the 16-byte line on disk.
        const QByteArray expected = (c.shortened ? old.mid(c.maxSize / 2) : old) + line + "\r\n";
        EXPECT_EQ(readAll(logPath()), expected) << c.what;
        EXPECT_FALSE(log.isOpen()) << c.what;
    }
}

TEST_F(LogFileTest, LoweredLimitCutsHalfTheLimitAtEveryLineUntilBelowIt)
{
    writeAll(logPath(), pattern(1000));
    LogFile log(logPath(), clock);
    log.setMaxSize(400);
    // Each line is 15 bytes counted and 17 on disk; every line cuts 200 bytes while the file is too long.
    const std::vector<qint64> lengths{817, 634, 451, 268, 285};
    // Trace: 1000 + 15 reaches 400, so 200 bytes go and 800 + 17 = 817 are left. The next three
    // lines give 634, 451 and 268. Then 268 + 15 = 283 stays below 400, so the last line only
    // appends and leaves 285.
    for (qint64 expected : lengths) {
        log.AddLine(QStringLiteral("ab"));
        EXPECT_EQ(QFileInfo(logPath()).size(), expected);
    }
}

TEST_F(LogFileTest, StaleScratchFileLongerThanTheKeptPartLeavesNothingBehindInTheLog)
{
    const QByteArray old = pattern(1000);
    writeAll(logPath(), old);
    // The stale scratch file is far longer than the 500 kept bytes; the expectation shows that
    // none of its 'z' bytes reach the log.
    writeAll(tempPath(), QByteArray(5000, 'z'));
    LogFile log(logPath(), clock);
    log.setMaxSize(1000);
    log.AddLine(QStringLiteral("new"));
    EXPECT_EQ(readAll(logPath()), old.mid(500) + stamp + "new\r\n");
}

TEST_F(LogFileTest, ScratchFileThatCannotBeCreatedLeavesTheLogWholeAndRetriesAtTheNextLine)
{
    const QByteArray old = pattern(1000);
    writeAll(logPath(), old);
    // A folder with the scratch file's name makes the scratch file impossible to create; the log
    // must then stay whole and only gain the new line.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Logfile.tmp")));
    LogFile log(logPath(), clock);
    log.setMaxSize(1000);
    log.AddLine(QStringLiteral("kept"));
    EXPECT_EQ(readAll(logPath()), old + stamp + "kept\r\n");

    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("Logfile.tmp")));
    log.AddLine(QStringLiteral("cut"));
    // With the folder gone, the next line cuts again: 1014 counted bytes plus 16 reach 1000, so
    // the first 500 bytes of the grown log are dropped.
    EXPECT_EQ(readAll(logPath()), (old + stamp + "kept\r\n").mid(500) + stamp + "cut\r\n");
}

TEST_F(LogFileTest, LogThatCannotBeOpenedLosesTheLineSilently)
{
    const QString missingFolder = dir.filePath(QStringLiteral("missing/Trelvo.log"));
    // The log's folder does not exist, and AddLine neither creates it nor leaves the log open.
    LogFile log(missingFolder, clock);
    log.AddLine(QStringLiteral("lost"));
    EXPECT_FALSE(log.isOpen());
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
}

TEST_F(LogFileTest, LogOpenedFromOutsideStaysOpenAcrossAShortening)
{
    writeAll(logPath(), pattern(300));
    LogFile log(logPath(), clock);
    log.setMaxSize(200);
    log.Open();
    ASSERT_TRUE(log.isOpen());
    // Open reports the existing 300 bytes as the size; 300 + 14 reaches the 200 limit, so the
    // first 100 bytes are cut.
    EXPECT_EQ(log.size(), 300);
    log.AddLine(QStringLiteral("x"));
    // A log opened by the caller stays open after the shortening; the test reads the file only
    // after Close.
    EXPECT_TRUE(log.isOpen());
    log.Close();
    EXPECT_EQ(readAll(logPath()), pattern(300).mid(100) + stamp + "x\r\n");
}

TEST_F(LogFileTest, LongPathIsKeptWhole)
{
    QString folder = dir.path();
    // Each step adds 26 characters until the folder path has at least 300 characters; logPath must
    // return the full path unchanged.
    while (folder.size() < 300)
        folder += QStringLiteral("/a-rather-long-folder-name");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Trelvo.log");
    LogFile log(path, clock);
    log.AddLine(QStringLiteral("deep"));
    EXPECT_EQ(log.logPath(), path);
    EXPECT_EQ(readAll(path), stamp + "deep\r\n");
}

} // namespace
