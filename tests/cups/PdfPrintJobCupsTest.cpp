// PDF files from the print folder: through the real module to the capture queue, or to the hand-off
// when the module is missing or unusable.
#include "engine/DirectPdfPrinting.h"
#include "engine/PdfModule.h"
#include "engine/PrintJob.h"
#include "core/PrintWay.h"
#include "platform/linux/DlPdfLibraryLoader.h"
#include "tests/cups/PrintJobCupsFixture.h"
#include "tests/fakes/ExactlyOnceFakes.h"
#include "tests/fakes/TestPdf.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The PDF application as the print job sees it.
class RecordingHandOff : public PrintWay {
public:
    // The hand-off always succeeds and never writes the message. A test sees whether it was used
    // only through the recorded paths.
    bool print(const PrintWayJob& job, QString&) override
    {
        paths.push_back(job.path);
        return true;
    }
    std::vector<QString> paths;
};

// The fixture adds the real PDF module, loaded through DlPdfLibraryLoader, on top of
// PrintJobCupsFixture. Base members such as kernel are constructed first, so the module can hold
// it.
class PdfPrintJobCupsTest : public PrintJobCupsFixture {
protected:
    /// Starts the module from startDirectory, as the first tick does.
    bool startModule(const QString& startDirectory)
    {
        // startDirectory must be set before InitPdfModule, because the module is looked up from
        // it.
        kernel.startDirectory = startDirectory;
        return module.InitPdfModule();
    }

    QString newFileName(const char* stem) const
    {
        // newFileName("invoice") yields "invoice-<12 hex digits>.pdf".
        return QString::fromUtf8(stem) + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(12) +
               QStringLiteral(".pdf");
    }

    bool printFile(const QString& fileName)
    {
        // A new PrintJob is built per call. The direct PDF way sits in the third slot of PrintWays
        // and the hand-off in the fourth; the other slots are null.
        PrintJob job(files, spooler, printer, view, pump, clock, copiesQuery,
                     PrintWays{nullptr, nullptr, &directPdf, &handOff, nullptr}, exactlyOnce.display, exactlyOnce.ledger,
                     exactlyOnce.board);
        return job.PrintFile(kernel, folder.filePath(fileName), record, fileName);
    }

    DlPdfLibraryLoader loader;
    PdfModule module{kernel, loader};
    DirectPdfPrinting directPdf{module};
    RecordingHandOff handOff;
};

TEST_F(PdfPrintJobCupsTest, PrintedPdfIsOneJobPerCopyAndLeavesTheFolder)
{
    // The start directory ends with a slash; the module path is appended to it directly.
    ASSERT_TRUE(startModule(QStringLiteral(TRELVO_BINARY_DIR "/")));
    const QString name = newFileName("invoice");
    ASSERT_TRUE(TestPdf::write(folder.filePath(name), 3));
    record.copies = 2;

    ASSERT_TRUE(printFile(name)) << kernel.kernelMessage.toStdString();

    // Two copies must arrive as two captured jobs titled "Trelvo " plus the file name.
    EXPECT_EQ(waitForJobs(queues.captureDir, QStringLiteral("Trelvo ") + name, 2).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(name)));
    // An empty path list shows the hand-off was never used while the module worked.
    EXPECT_TRUE(handOff.paths.empty());
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(PdfPrintJobCupsTest, PdfThatDoesNotLoadStaysAndIsReportedInEveryCycle)
{
    ASSERT_TRUE(startModule(QStringLiteral(TRELVO_BINARY_DIR "/")));
    const QString source = folder.filePath(QStringLiteral("source.pdf.part"));
    ASSERT_TRUE(TestPdf::write(source, 2));
    struct Case {
        const char* stem;
        std::function<bool(const QString&)> make;
    };
    const Case cases[] = {
        {"password", [&](const QString& path) { return TestPdf::encrypt(source, path, QStringLiteral("secret")); }},
        {"truncated", [&](const QString& path) { return QFile::copy(source, path) && TestPdf::truncate(path, 0.7); }},
        {"not-a-pdf",
         [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write("%!PS-Adobe-3.0\nshowpage\n") > 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const QString name = newFileName(c.stem);
        ASSERT_TRUE(c.make(folder.filePath(name)));
        // Reports are cleared for each case so the exact two-message list can be compared.
        reports.clear();

        // The two calls stand for two scan cycles; each must fail and report once, and the file
        // must stay for the next cycle.
        EXPECT_FALSE(printFile(name));
        EXPECT_FALSE(printFile(name));

        const QString message = QStringLiteral("ERROR PDF-file couldn't be loaded");
        EXPECT_EQ(reports, QStringList({message, message}));
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(name)));
        EXPECT_TRUE(handOff.paths.empty());
    }
}

TEST_F(PdfPrintJobCupsTest, WithoutAUsableModulePdfsGoToTheHandOff)
{
    QTemporaryDir emptyStart;
    QTemporaryDir textStart;
    // The file bears the module's name but holds text, so loading it must fail after the file is
    // found.
    QFile text(textStart.filePath(QStringLiteral("pdfhandler.bin")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("not a library\n") > 0);
    text.close();
    struct Case {
        const char* name;
        QString startDirectory;
        QString message;
    };
    const Case cases[] = {
        {"missing", emptyStart.path() + u'/',
         QStringLiteral("ERROR DLL %1/pdfhandler.bin couldn't be found").arg(emptyStart.path())},
        {"not a library", textStart.path() + u'/', QStringLiteral("ERROR PDF module couldn't be initialized")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own Kernel and module, so neither start directory nor reports leak
        // between cases or touch the fixture's module.
        Kernel kernelAtStart;
        kernelAtStart.startDirectory = c.startDirectory;
        kernelAtStart.reportCallback = [this](const QString& message, int) { reports.append(message); };
        PdfModule moduleAtStart(kernelAtStart, loader);
        DirectPdfPrinting directAtStart(moduleAtStart);
        handOff.paths.clear();
        reports.clear();

        // The module fails at start, as it would on the first tick.
        EXPECT_FALSE(moduleAtStart.InitPdfModule());
        const QString name = newFileName("handed-off");
        ASSERT_TRUE(TestPdf::write(folder.filePath(name), 1));
        PrintJob job(files, spooler, printer, view, pump, clock, copiesQuery,
                     PrintWays{nullptr, nullptr, &directAtStart, &handOff, nullptr}, exactlyOnce.display,
                     exactlyOnce.ledger, exactlyOnce.board);
        // A PDF handed off counts as a success for PrintFile.
        EXPECT_TRUE(job.PrintFile(kernelAtStart, folder.filePath(name), record, name));

        EXPECT_EQ(reports, QStringList{c.message});
        EXPECT_EQ(handOff.paths, std::vector<QString>{folder.filePath(name)});
        // Nothing may reach the capture queue, since the PDF went only to the hand-off.
        EXPECT_TRUE(capturedJobs(queues.captureDir, QStringLiteral("Trelvo ") + name).isEmpty());
    }
}

} // namespace
