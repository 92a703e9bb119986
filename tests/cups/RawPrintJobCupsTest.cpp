// A raw print job from the print folder to the capture queue: real files, real spooler.
#include "engine/PrintJob.h"
#include "tests/fakes/ExactlyOnceFakes.h"
#include "tests/cups/PrintJobCupsFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// fileName holds the most recent dropFile name. It is both the job name passed to PrintFile and
// the title used to find captures.
class RawPrintJobCupsTest : public PrintJobCupsFixture {
protected:
    /// A new file without extension, so it goes the raw way.
    QString dropFile(const QByteArray& content)
    {
        // For example "raw-" followed by 12 hex digits, with no extension.
        fileName = QStringLiteral("raw-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        QFile file(folder.filePath(fileName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        return folder.filePath(fileName);
    }

    // Call this only after dropFile, since it passes that drop's name.
    bool printFile(const QString& path) { return job.PrintFile(kernel, path, record, fileName); }

    QString fileName;
    PrintJob job{files, spooler, printer, view, pump, clock, copiesQuery, PrintWays{}, exactlyOnce.display, exactlyOnce.ledger,
                 exactlyOnce.board};
};

TEST_F(RawPrintJobCupsTest, EachCopyArrivesAsTheFileFramedByTheCodes)
{
    QByteArray content;
    // The bytes (i * 7) % 256 cover every byte value, including 0x1b and 0x0c, inside the file
    // itself.
    for (int i = 0; i < 25000; ++i)
        content.append(static_cast<char>((i * 7) % 256));
    const QString path = dropFile(content);
    // As the expected bytes show, a bracketed decimal becomes that byte and other characters stay
    // literal: "[27]E" gives 0x1b 0x45 and "[12]" gives 0x0c.
    record.startCodes = "[27]E";
    record.stopCodes = "[12]";
    record.copies = 2;

    ASSERT_TRUE(printFile(path)) << kernel.kernelMessage.toStdString();

    const QList<CapturedJob> jobs = waitForJobs(queues.captureDir, fileName, 2);
    ASSERT_EQ(jobs.size(), 2);
    // Each copy is its own job, with its own id.
    EXPECT_NE(jobs[0].jobId, jobs[1].jobId);
    for (const CapturedJob& captured : jobs)
        EXPECT_EQ(capturedBytes(captured), QByteArray("\x1b\x45") + content + QByteArray("\x0c"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(RawPrintJobCupsTest, AnEmptyFileWithoutCodesIsPrintedAndGoneWithoutAJob)
{
    const QString path = dropFile({});
    record.copies = 2;

    // An empty file without codes must still succeed, leave the folder and report nothing.
    ASSERT_TRUE(printFile(path)) << kernel.kernelMessage.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(reports.isEmpty());

    // With a stop code the same file is a job of one byte.
    const QString framed = dropFile({});
    record.copies = 1;
    record.stopCodes = "[12]";
    ASSERT_TRUE(printFile(framed)) << kernel.kernelMessage.toStdString();
    // fileName now names the second drop, so only the framed job is found.
    const QList<CapturedJob> jobs = waitForJobs(queues.captureDir, fileName, 1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(capturedBytes(jobs[0]), QByteArray("\x0c"));
}

TEST_F(RawPrintJobCupsTest, AnUnknownPrinterKeepsTheFileAndReportsIt)
{
    const QString path = dropFile("data");
    // The random suffix makes sure no queue of that name exists.
    record.printerName = QStringLiteral("no-such-queue-") + QUuid::createUuid().toString(QUuid::Id128).left(8);

    EXPECT_FALSE(printFile(path));
    EXPECT_EQ(reports, QStringList{QStringLiteral("The target printer %1 is currently not defined").arg(record.printerName)});
    EXPECT_TRUE(QFileInfo::exists(path));
    // No job may be captured under the file's name, since the unknown printer is found before
    // anything is sent.
    EXPECT_TRUE(capturedJobs(queues.captureDir, fileName).isEmpty());
}

} // namespace
