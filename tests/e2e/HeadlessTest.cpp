// The real program as a service runs it: no display at all and nothing named for Qt, set up with the
// administration commands, reloaded with SIGHUP, stopped with SIGTERM in the middle of its work.
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/TrelvoUser.h"
#include "tests/fakes/CaptureQueue.h"
#include "tests/fakes/TestPdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The program and the PDF module are taken from the build directory.
const QString program = QStringLiteral(TRELVO_BINARY_DIR "/app/trelvo");
const QString builtModule = QStringLiteral(TRELVO_BINARY_DIR "/pdfhandler.bin");
// The program runs in real time; this bound only decides how long a broken build takes to fail.
constexpr int jobArrivalMs = 60000;
// stopBudgetMs is the limit for ending after SIGTERM, checked in both tests.
constexpr int stopBudgetMs = 5000;

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skips unless the capture queues are configured, as in PrintJobCupsFixture.
        queues = CaptureQueues::fromEnvironment();
        if (!queues.complete())
            GTEST_SKIP() << "no CUPS capture queues: run through scripts/test.sh";
        ASSERT_TRUE(user.isValid());
        // The base directory is created before it is configured, so the command gets an existing
        // path.
        ASSERT_TRUE(QDir().mkpath(user.path(QStringLiteral("start/base"))));
        command({QStringLiteral("config"), QStringLiteral("set"), QStringLiteral("base-directory"),
                 user.path(QStringLiteral("start/base"))});
        command({QStringLiteral("config"), QStringLiteral("set"), QStringLiteral("frequency"), QStringLiteral("1")});
        command({QStringLiteral("config"), QStringLiteral("set"), QStringLiteral("log-file-name"), QStringLiteral("1")});
    }

    void TearDown() override
    {
        // A program still running after a failed test is killed, so it cannot go on printing into
        // later tests.
        if (trelvo.state() != QProcess::NotRunning) {
            trelvo.kill();
            trelvo.waitForFinished();
        }
    }

    /// An administration command in the start directory, as the operator types it.
    void command(const QStringList& arguments)
    {
        // Each command runs with the test user's environment and the start directory as working
        // directory. It must exit 0 within 30 s, and its standard error is shown on failure.
        QProcess process;
        process.setProcessEnvironment(user.environment());
        process.setWorkingDirectory(user.startDirectory());
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0) << arguments.join(u' ').toStdString() << ": "
                                         << process.readAllStandardError().toStdString();
    }

    void addFolder(const QString& name, const QString& base = QStringLiteral("start/base/"))
    {
        ASSERT_TRUE(QDir().mkpath(user.path(base + name)));
        // Each folder added this way prints to the raw capture queue.
        command({QStringLiteral("folder"), QStringLiteral("add"), name, QStringLiteral("--printer"), queues.raw});
    }

    void start()
    {
        user.start(trelvo);
        ASSERT_TRUE(trelvo.waitForStarted(5000));
    }

    /// Writes the file under another name first, so the program never meets it half written.
    QString drop(const QString& relative, const QByteArray& bytes) const
    {
        const QString target = user.path(relative);
        const QString draft = user.path(QStringLiteral("start/draft-") + QUuid::createUuid().toString(QUuid::Id128));
        QFile file(draft);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        file.close();
        // The rename makes the whole file appear at once; either failure yields an empty string.
        return QFile::rename(draft, target) ? target : QString();
    }

    static QString unique(const QString& stem)
    {
        // For example unique("late-") gives "late-" followed by 10 hex digits.
        return stem + QUuid::createUuid().toString(QUuid::Id128).left(10);
    }

    /// Sends SIGTERM and returns how long the program took to end, or -1 when it did not within 30 s.
    qint64 stopAndTime()
    {
        QElapsedTimer timer;
        timer.start();
        ::kill(static_cast<pid_t>(trelvo.processId()), SIGTERM);
        if (!trelvo.waitForFinished(30000))
            return -1;
        return timer.elapsed();
    }

    /// Standard error so far.
    QString said()
    {
        // Up to 10 ms are allowed for new output. m_said accumulates, so every call returns all
        // standard error so far.
        trelvo.waitForReadyRead(10);
        return QString::fromUtf8(m_said += trelvo.readAllStandardError());
    }

    CaptureQueues queues;
    TrelvoUser user;
    QProcess trelvo;

private:
    QByteArray m_said;
};

TEST_F(HeadlessTest, WithoutADisplayRawPngAndPdfArePrintedAndAReloadTakesInANewBaseDirectory)
{
    addFolder(QStringLiteral("LABELS"));
    // The module is copied into the start directory under the name pdfhandler.bin.
    ASSERT_TRUE(QFile::copy(builtModule, user.startDirectory() + QStringLiteral("pdfhandler.bin")));
    start();

    const QString rawName = unique(QStringLiteral("label-")) + QStringLiteral(".prn");
    const QByteArray raw = QByteArrayLiteral("\x1b@LABEL 1\n\f");
    ASSERT_FALSE(drop(QStringLiteral("start/base/LABELS/") + rawName, raw).isEmpty());
    const QString pngName = unique(QStringLiteral("photo-")) + QStringLiteral(".png");
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The PNG, like the PDF below, is written outside the print folder and renamed in, so it is
    // never seen half written.
    ASSERT_TRUE(picture.save(user.path(QStringLiteral("start/") + pngName)));
    ASSERT_TRUE(QFile::rename(user.path(QStringLiteral("start/") + pngName),
                              user.path(QStringLiteral("start/base/LABELS/") + pngName)));
    const QString pdfName = unique(QStringLiteral("invoice-")) + QStringLiteral(".pdf");
    ASSERT_TRUE(TestPdf::write(user.path(QStringLiteral("start/") + pdfName), 2));
    const QByteArray pdf = fileBytes(user.path(QStringLiteral("start/") + pdfName));
    ASSERT_TRUE(QFile::rename(user.path(QStringLiteral("start/") + pdfName),
                              user.path(QStringLiteral("start/base/LABELS/") + pdfName)));

    const QList<CapturedJob> rawJobs = waitForJobs(queues.captureDir, rawName, 1);
    const QList<CapturedJob> pngJobs =
        waitForJobs(queues.captureDir, QStringLiteral("Trelvo bitmap printout: ") + pngName, 1);
    const QList<CapturedJob> pdfJobs = waitForJobs(queues.captureDir, QStringLiteral("Trelvo ") + pdfName, 1);
    ASSERT_EQ(rawJobs.size(), 1) << said().toStdString();
    EXPECT_EQ(capturedBytes(rawJobs.first()), raw);
    ASSERT_EQ(pngJobs.size(), 1) << said().toStdString();
    EXPECT_EQ(pdfInfo(pngJobs.first().path).pages, 1);
    ASSERT_EQ(pdfJobs.size(), 1) << said().toStdString();
    // The captured job must equal the source PDF byte for byte.
    EXPECT_EQ(capturedBytes(pdfJobs.first()), pdf);
    // Waits until the program logs the PDF as printed, then expects the raw file's line too.
    ASSERT_TRUE(waitFor([&] { return said().contains(QStringLiteral("info: PRINTED ") + pdfName); }, jobArrivalMs))
        << said().toStdString();
    EXPECT_TRUE(said().contains(QStringLiteral("info: PRINTED ") + rawName));

    // Set up meanwhile with the commands, taken in only by the reload.
    ASSERT_TRUE(QDir().mkpath(user.path(QStringLiteral("start/other"))));
    // The base directory is changed while the program runs.
    command({QStringLiteral("config"), QStringLiteral("set"), QStringLiteral("base-directory"),
             user.path(QStringLiteral("start/other"))});
    addFolder(QStringLiteral("LATE"), QStringLiteral("start/other/"));
    const QString lateName = unique(QStringLiteral("late-")) + QStringLiteral(".prn");
    ASSERT_FALSE(drop(QStringLiteral("start/other/LATE/") + lateName, "LATE").isEmpty());
    // Three seconds pass, giving the running program time for several scans, before checking that
    // it has not yet taken in the new setup.
    QThread::msleep(3000);
    EXPECT_TRUE(capturedJobs(queues.captureDir, lateName).isEmpty()) << "printed before the reload";
    ::kill(static_cast<pid_t>(trelvo.processId()), SIGHUP);
    const QList<CapturedJob> lateJobs = waitForJobs(queues.captureDir, lateName, 1);
    ASSERT_EQ(lateJobs.size(), 1) << said().toStdString();
    EXPECT_EQ(capturedBytes(lateJobs.first()), QByteArray("LATE"));

    EXPECT_LT(stopAndTime(), stopBudgetMs);
    EXPECT_EQ(trelvo.exitCode(), 0);
    // The log is written as Trelvo.log in the start directory.
    const QString log = QString::fromUtf8(fileBytes(user.path(QStringLiteral("start/Trelvo.log"))));
    EXPECT_TRUE(log.contains(QStringLiteral("PRINTED ") + lateName)) << log.toStdString();
}

TEST_F(HeadlessTest, SigtermInTheMiddleOfTheWorkEndsWithinFiveSecondsAndEveryFileIsPrintedOrUntouched)
{
    // A large job first, then one small file in each of 200 folders.
    constexpr int folders = 200;
    QMap<QString, QByteArray> dropped;
    addFolder(QStringLiteral("A000"));
    const QString bigName = unique(QStringLiteral("big-")) + QStringLiteral(".prn");
    // The 30 MiB file keeps the first part of the cycle busy.
    QByteArray big(30 * 1024 * 1024, 'x');
    dropped[drop(QStringLiteral("start/base/A000/") + bigName, big)] = big;
    for (int i = 1; i < folders; ++i) {
        // Folders F001 to F199 plus A000 make the 200 folders.
        const QString folder = QStringLiteral("F%1").arg(i, 3, 10, QLatin1Char('0'));
        ASSERT_TRUE(QDir().mkpath(user.path(QStringLiteral("start/base/") + folder)));
        // Each new folder gets a copy of A000's configuration file under its own name, instead of
        // 199 folder add commands.
        ASSERT_TRUE(QFile::copy(user.path(QStringLiteral("start/PrinterConfigs/A000.tcf")),
                                user.path(QStringLiteral("start/PrinterConfigs/") + folder + QStringLiteral(".tcf"))));
        const QString name = unique(QStringLiteral("small-")) + QStringLiteral(".prn");
        const QByteArray bytes = name.toUtf8() + "\n";
        dropped[drop(QStringLiteral("start/base/") + folder + u'/' + name, bytes)] = bytes;
    }
    // drop returns an empty path on failure, so an empty key means a file was never dropped.
    ASSERT_FALSE(dropped.contains(QString()));
    start();

    // Stopped while the cycle is well under way: after the big job and a few small ones.
    ASSERT_TRUE(waitFor(
        [&] {
            // A dropped file that is gone from disk counts as printed; four gone means the cycle
            // is under way.
            int printed = 0;
            for (const QString& path : dropped.keys())
                printed += QFile::exists(path) ? 0 : 1;
            return printed >= 4;
        },
        jobArrivalMs))
        << said().toStdString();
    const qint64 took = stopAndTime();
    // stopAndTime returns -1 when the program is still running after 30 s.
    EXPECT_GE(took, 0) << "still running 30 s after SIGTERM";
    EXPECT_LT(took, stopBudgetMs);
    EXPECT_EQ(trelvo.exitCode(), 0);

    int printed = 0;
    int untouched = 0;
    for (auto it = dropped.cbegin(); it != dropped.cend(); ++it) {
        const QString name = QFileInfo(it.key()).fileName();
        // A file still present must have no job and its original bytes.
        if (QFile::exists(it.key())) {
            const QList<CapturedJob> jobs = capturedJobs(queues.captureDir, name);
            EXPECT_TRUE(jobs.isEmpty()) << name.toStdString() << " printed and still there";
            EXPECT_EQ(fileBytes(it.key()), it.value()) << name.toStdString();
            ++untouched;
        } else {
            // The print server writes a job out after it has accepted it, and Trelvo may be gone by then.
            const QList<CapturedJob> jobs = waitForJobs(queues.captureDir, name, 1);
            ASSERT_EQ(jobs.size(), 1) << name.toStdString() << " gone without its print-out";
            EXPECT_EQ(capturedBytes(jobs.first()).size(), it.value().size()) << name.toStdString();
            ++printed;
        }
    }
    // Each of the 200 files must be either printed or untouched.
    EXPECT_EQ(printed + untouched, folders);
    // At least one untouched file shows the stop landed mid-cycle.
    EXPECT_GT(untouched, 0) << "the stop came after the whole cycle";
    // The summary line reports the stop time and how much was printed.
    std::printf("stopped in %lld ms with %d of %d files printed\n", static_cast<long long>(took), printed, folders);
}

} // namespace
