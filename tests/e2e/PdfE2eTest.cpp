// The real program with a PDF dropped into a print folder: printed through pdfhandler.bin from its start
// directory, or, with no module there, the start-up message in Trelvo.log and the PDF application hand-off.
#include "core/PrinterConfig.h"
#include "engine/PrinterConfigWriter.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/TrelvoUser.h"
#include "tests/fakes/CaptureQueue.h"
#include "tests/fakes/TestPdf.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

const QString builtModule = QStringLiteral(TRELVO_BINARY_DIR "/pdfhandler.bin");

/// A user whose Trelvo runs in its own start directory with one print folder on the raw capture queue.
class PdfUser : public TrelvoUser {
public:
    explicit PdfUser(const QString& queue) : TrelvoUser({"start/base/LASER"})
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("BaseDirectory"), path(QStringLiteral("start/base/")));
        settings.setValue(QStringLiteral("Frequency"), 1);
        settings.setValue(QStringLiteral("PrintFileDelete"), 1);
        settings.setValue(QStringLiteral("UseAdobe"), 0);
        PrinterConfig record;
        record.printerName = queue;
        record.copies = 2;
        QString error;
        m_recordWritten =
            PrinterConfigWriter::write(startDirectory(), QStringLiteral("LASER"), record, error);
    }

    bool recordWritten() const { return m_recordWritten; }

    /// Writes a PDF under another name first, so the program never meets it half written.
    QString dropPdf(const QString& name, int pages) const
    {
        const QString target = path(QStringLiteral("start/base/LASER/") + name);
        const QString draft = path(QStringLiteral("start/") + name + QStringLiteral(".draft"));
        return TestPdf::write(draft, pages) && QFile::rename(draft, target) ? target : QString();
    }

    QString log() const { return QString::fromUtf8(fileBytes(path(QStringLiteral("start/Trelvo.log")))); }

private:
    bool m_recordWritten = false;
};

void terminate(QProcess& process)
{
    EXPECT_TRUE(terminateProgram(process)) << "still running after SIGTERM";
}

class PdfE2eTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        queues = CaptureQueues::fromEnvironment();
        if (!queues.complete())
            GTEST_SKIP() << "no CUPS capture queues: run through scripts/test.sh";
    }

    QString newPdfName() const
    {
        return QStringLiteral("e2e-") + QUuid::createUuid().toString(QUuid::Id128).left(12) +
               QStringLiteral(".pdf");
    }

    CaptureQueues queues;
};

TEST_F(PdfE2eTest, ModuleInTheStartDirectoryPrintsEachCopyAndTheFileGoes)
{
    PdfUser user(queues.raw);
    ASSERT_TRUE(user.recordWritten());
    ASSERT_TRUE(QFile::copy(builtModule, user.startDirectory() + QStringLiteral("pdfhandler.bin")));
    const QString name = newPdfName();
    const QString pdf = user.dropPdf(name, 3);
    ASSERT_FALSE(pdf.isEmpty());
    const QByteArray original = fileBytes(pdf);

    QProcess trelvo;
    user.start(trelvo);
    ASSERT_TRUE(trelvo.waitForStarted(5000));
    const QList<CapturedJob> jobs = waitForJobs(queues.captureDir, QStringLiteral("Trelvo ") + name, 2);
    const bool removed = waitFor([&] { return !QFile::exists(pdf); }, 20000);
    terminate(trelvo);

    ASSERT_EQ(jobs.size(), 2) << user.log().toStdString();
    for (const CapturedJob& job : jobs)
        EXPECT_EQ(capturedBytes(job), original);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(user.log().contains(QStringLiteral("ERROR"))) << user.log().toStdString();
}

TEST_F(PdfE2eTest, WithoutTheModuleTheStartReportsItsFullPathAndPdfsGoToTheHandOff)
{
    PdfUser user(queues.raw);
    ASSERT_TRUE(user.recordWritten());
    const QString name = newPdfName();
    const QString pdf = user.dropPdf(name, 1);
    ASSERT_FALSE(pdf.isEmpty());
    const QString message =
        QStringLiteral("ERROR DLL %1pdfhandler.bin couldn't be found").arg(user.startDirectory());

    // The window's run: without one the hand-off would not be tried at all.
    QProcessEnvironment environment = user.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess trelvo;
    user.start(trelvo, environment);
    ASSERT_TRUE(trelvo.waitForStarted(5000));
    const bool reported = waitFor([&] { return user.log().contains(message); }, 20000);
    // No PDF application is installed here, so the hand-off reports its own failure.
    const bool handedOff = waitFor(
        [&] { return user.log().contains(QStringLiteral("Adobe Acrobat/Reader couldn't be started")); },
        30000);
    terminate(trelvo);

    EXPECT_TRUE(reported) << user.log().toStdString();
    EXPECT_TRUE(handedOff) << user.log().toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(user.log().count(message), 1);
    EXPECT_TRUE(capturedJobs(queues.captureDir, QStringLiteral("Trelvo ") + name).isEmpty());
}

} // namespace
