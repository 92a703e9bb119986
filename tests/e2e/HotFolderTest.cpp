// The real program, offscreen, against the test print server: files dropped into a folder come out
// of the capture queue byte for byte and are reported in the log.
#include "core/PrinterConfig.h"
#include "engine/PrinterConfigWriter.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/TrelvoUser.h"
#include "tests/fakes/CaptureQueue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// The program runs in real time; this wait only bounds how long a broken build takes to fail.
constexpr int jobArrivalMs = 30000;

class HotFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue = qEnvironmentVariable("TRELVO_CUPS_RAW_QUEUE");
        captureDir = qEnvironmentVariable("TRELVO_CUPS_CAPTURE_DIR");
        if (queue.isEmpty() || captureDir.isEmpty())
            GTEST_SKIP() << "no test print server: run through scripts/test.sh, which starts one";
        ASSERT_TRUE(user.isValid());
        ASSERT_TRUE(QDir(user.path(QStringLiteral("base"))).mkdir(folder));
        writeSettings();
        writePrinterConfig();
    }

    void TearDown() override
    {
        // Only a started program is stopped, since a test can fail before startTrelvo. The program
        // gets ten seconds to end after terminate, then is killed, and the last wait reaps it.
        if (trelvo.state() != QProcess::NotRunning) {
            trelvo.terminate();
            if (!trelvo.waitForFinished(10000))
                trelvo.kill();
            trelvo.waitForFinished();
        }
    }

    void writeSettings()
    {
        QSettings settings(user.settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("BaseDirectory"), user.path(QStringLiteral("base/")));
        settings.setValue(QStringLiteral("Frequency"), 1);
        settings.setValue(QStringLiteral("StartMinimized"), 0);
        settings.setValue(QStringLiteral("ShowIfPrinting"), 0);
        settings.setValue(QStringLiteral("PrintFileDelete"), 1);
        settings.setValue(QStringLiteral("PrintFileMoveDir"), QStringLiteral("/tmp"));
        settings.setValue(QStringLiteral("LogDate"), 1);
        settings.setValue(QStringLiteral("LogTime"), 0);
        settings.setValue(QStringLiteral("LogFileName"), 0);
        settings.setValue(QStringLiteral("LogNumberOfFiles"), 1);
        settings.setValue(QStringLiteral("LogPrinterPath"), 0);
        settings.setValue(QStringLiteral("UseAdobe"), 0);
        settings.setValue(QStringLiteral("LogMaxSize"), 100);
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }

    void writePrinterConfig()
    {
        // copies = 1 means each drop yields exactly one captured job, which the tests compare
        // against one-element lists.
        PrinterConfig config;
        config.printerName = queue;
        config.copies = 1;
        QString error;
        ASSERT_TRUE(PrinterConfigWriter::write(user.startDirectory(), folder, config, error))
            << error.toStdString();
    }

    void startTrelvo()
    {
        QProcessEnvironment env = user.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // English month names in the log, whatever the machine's language.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        // ForwardedChannels passes the program's output straight into the test's output, where a
        // failure can be read.
        trelvo.setProcessChannelMode(QProcess::ForwardedChannels);
        user.start(trelvo, env);
    }

    /// Contents of the jobs titled name in the capture queue, oldest first.
    QList<QByteArray> capturedJobs(const QString& name) const
    {
        QList<QByteArray> jobs;
        // An unreadable capture reads as empty bytes, so the comparison fails and the surrounding
        // wait keeps polling.
        for (const CapturedJob& job : ::capturedJobs(captureDir, name))
            jobs << fileBytes(job.path);
        return jobs;
    }

    /// A file name no earlier run has used, so old captures cannot answer for this one.
    static QString uniqueName(const char* stem)
    {
        // For example, stem "job" gives "job-" followed by the first 12 of the UUID's 32 hex
        // digits, then ".prn".
        return QLatin1StringView(stem) + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(12) +
               QStringLiteral(".prn");
    }

    QString logText() const
    {
        // A missing or unreadable log reads as an empty string, so waits on the log just keep
        // polling.
        return QString::fromUtf8(fileBytes(user.path(QStringLiteral("start/Trelvo.log"))));
    }

    QString dropPath(const QString& name) const
    {
        return user.path(QStringLiteral("base/") + folder + QLatin1Char('/') + name);
    }

    const QString folder = QStringLiteral("RAWQUEUE");
    QString queue;
    QString captureDir;
    TrelvoUser user{{"base"}};
    QProcess trelvo;
};

TEST_F(HotFolderTest, DroppedFileIsSpooledByteExactDeletedAndLoggedWithTheDate)
{
    startTrelvo();
    const QString name = uniqueName("job");
    // The content mixes an escape byte, a timestamp that makes each run's bytes distinct, and CR
    // LF, NUL and 0xff bytes, so any text conversion, truncation or stale capture on the way to
    // the queue breaks the comparison.
    QByteArray content("\x1b"
                       "E raw job ");
    content += QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8();
    // The explicit length of 16 is needed because the literal holds a NUL. Without it QByteArray
    // would stop at \x00 and drop the 0xff byte and the tail.
    content += QByteArray("\r\n\x00\xff binary tail", 16);
    {
        // The inner scope closes the QFile before the waits begin, so the program meets a complete
        // file.
        QFile drop(dropPath(name));
        ASSERT_TRUE(drop.open(QIODevice::WriteOnly));
        drop.write(content);
    }

    // Comparing against a one-element list demands exactly one captured job with these bytes. A
    // second copy or a partial job fails, which matches copies = 1 in the printer record.
    EXPECT_TRUE(waitFor([&] { return capturedJobs(name) == QList<QByteArray>{content}; }, jobArrivalMs))
        << "the job never reached the queue";
    // PrintFileDelete is 1 in writeSettings, so after printing the dropped file must disappear
    // from the folder.
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(dropPath(name)); }, jobArrivalMs));

    // The match must sit at the log's start or right after a CRLF and end with CRLF. Group 2 is
    // the three-letter month and group 4 the four-digit year, both checked below.
    const QRegularExpression printedLine(QStringLiteral(
        R"((^|\r\n)\d\d\.\d\d\. \d\d:\d\d ([A-Z][a-z]{2})\.(\d\d)\.(\d{4}) PRINTED 1 document\(s\)\r\n)"));
    QRegularExpressionMatch match;
    // match is assigned inside the lambda, so the successful match from the last poll is still
    // available after the wait.
    EXPECT_TRUE(waitFor([&] { return (match = printedLine.match(logText())).hasMatch(); }, jobArrivalMs))
        << logText().toStdString();
    // This guard keeps a failed wait from comparing the captures of an empty match.
    if (match.hasMatch()) {
        const QDate today = QDate::currentDate();
        // The C locale's short month name, for example "Mar" for month 3, matches the
        // LC_ALL=C.UTF-8 that startTrelvo gives the program.
        const QString month = QLocale::c().monthName(today.month(), QLocale::ShortFormat);
        EXPECT_EQ(match.captured(2), month);
        EXPECT_EQ(match.captured(4).toInt(), today.year());
    }
}

TEST_F(HotFolderTest, HandWrittenSettingsWithoutSeparatorOrArchiveFolderPrintAndArchiveInTheDataDirectory)
{
    {
        // These keys overwrite what SetUp wrote: a base directory without a trailing slash, no
        // deletion and no move folder. The block scope writes them out before the program starts.
        QSettings settings(user.settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("BaseDirectory"), user.path(QStringLiteral("base")));
        settings.setValue(QStringLiteral("PrintFileDelete"), 0);
        settings.remove(QStringLiteral("PrintFileMoveDir"));
    }
    const QString archive = user.path(QStringLiteral("start/Archive/"));
    // The archive must not exist yet, so finding the file in it later can only come from this run.
    ASSERT_FALSE(QFileInfo::exists(archive));
    startTrelvo();
    const QString name = uniqueName("kept");
    {
        QFile drop(dropPath(name));
        ASSERT_TRUE(drop.open(QIODevice::WriteOnly));
        drop.write("keep me");
    }

    EXPECT_TRUE(waitFor([&] { return capturedJobs(name) == QList<QByteArray>{"keep me"}; }, jobArrivalMs))
        << logText().toStdString();
    // With deletion off and no move folder set, the test expects the file in start/Archive/ and no
    // longer in the print folder.
    EXPECT_TRUE(waitFor([&] { return QFile::exists(archive + name); }, jobArrivalMs)) << logText().toStdString();
    EXPECT_FALSE(QFile::exists(dropPath(name)));
    EXPECT_FALSE(logText().contains(QStringLiteral("couldn't be handled"))) << logText().toStdString();
}

TEST_F(HotFolderTest, FileStillBeingWrittenIsPrintedOnlyAfterItsWriterClosesIt)
{
    // Another process holds the file open for writing until its input ends.
    const QString name = uniqueName("growing");
    QProcess writer;
    // cat's output goes into the dropped file and copies whatever the test writes to its input.
    // The file stays open for writing until that input is closed.
    writer.setStandardOutputFile(dropPath(name));
    writer.start(QStringLiteral("cat"), {});
    ASSERT_TRUE(writer.waitForStarted());
    const QByteArray first = "first half of a long document, ";
    writer.write(first);
    ASSERT_TRUE(writer.waitForBytesWritten());
    // The first half must be on disk before the program starts, so from its first cycle the
    // program sees a non-empty file that is still open.
    ASSERT_TRUE(waitFor([&] { return QFileInfo(dropPath(name)).size() == first.size(); }, 5000));

    startTrelvo();
    // A complete file beside it is printed meanwhile, so cycles do run while the writer holds its file.
    const QString complete = uniqueName("complete");
    {
        QFile drop(dropPath(complete));
        ASSERT_TRUE(drop.open(QIODevice::WriteOnly));
        drop.write("complete");
    }
    // The complete file reaching the queue shows that cycles are running while the growing file is
    // held open.
    ASSERT_TRUE(waitFor([&] { return !capturedJobs(complete).isEmpty(); }, jobArrivalMs))
        << logText().toStdString();
    // A few more cycles at one per second.
    QThread::msleep(3000);
    // After about three more one-second cycles, the open file must still be unprinted and
    // undeleted.
    EXPECT_TRUE(capturedJobs(name).isEmpty());
    EXPECT_TRUE(QFile::exists(dropPath(name)));

    const QByteArray second = "and its second half";
    writer.write(second);
    // Closing the write channel ends cat's input, so cat exits and closes the file. Only then
    // should the program print it.
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished());

    // Both halves must arrive as a single job, which proves nothing was printed from the first
    // half alone.
    EXPECT_TRUE(
        waitFor([&] { return capturedJobs(name) == QList<QByteArray>{first + second}; }, jobArrivalMs))
        << "the job never reached the queue";
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(dropPath(name)); }, jobArrivalMs));
}

} // namespace
