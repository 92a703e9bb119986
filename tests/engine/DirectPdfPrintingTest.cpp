// Direct PDF printing over the fake library: load, options once, one job per copy, stop, release.
#include "engine/DirectPdfPrinting.h"
#include "core/Kernel.h"
#include "engine/PdfModule.h"
#include "tests/fakes/FakePdfLibraryLoader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString pdfPath = QStringLiteral("/base/LASER/report.pdf");
const QString printerName = QStringLiteral("Office Laser");

// Only the fields direct PDF printing reads are set, and the rest keep their defaults.
PrintWayJob pdfJob(const QString& path, const QString& fileName, int copies)
{
    PrintWayJob job;
    job.path = path;
    job.fileName = fileName;
    job.printerName = printerName;
    job.copies = copies;
    return job;
}

// A PDF module that is ready, over a fresh fake library.
struct ReadyModule {
    // The module is readied only after the handler file exists in the start directory.
    ReadyModule()
    {
        kernel.startDirectory = startDir.path() + u'/';
        QFile(kernel.startDirectory + QStringLiteral("pdfhandler.bin")).open(QIODevice::WriteOnly);
        module.InitPdfModule();
    }
    FakePdfLibrary& library() const { return *loader.library(); }

    // The members are built in declaration order: the start directory before the kernel that names
    // it, and the kernel and loader before the module, which the printing then uses.
    QTemporaryDir startDir;
    Kernel kernel;
    FakePdfLibraryLoader loader;
    PdfModule module{kernel, loader};
    DirectPdfPrinting printing{module};
};

TEST(DirectPdfPrintingTest, PrintsOneJobPerCopyAndStopsAtTheFirstFailedCopy)
{
    struct Case {
        int copies;
        int failingCall;
        int expectedJobs;
    };
    // Entries read copies, failing call and expected jobs, where a failing call of 0 fails none. A
    // failing call k leaves k jobs, counting the failed one, because printing stops there: {3, 2,
    // 2}.
    const Case cases[] = {
        {1, 0, 1}, {2, 0, 2}, {5, 0, 5},
        // A count below one still prints once.
        {0, 0, 1}, {-3, 0, 1},
        {1, 1, 1}, {3, 1, 1}, {3, 2, 2}, {3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "copies " << c.copies << ", failing call " << c.failingCall);
        ReadyModule rig;
        ASSERT_TRUE(rig.kernel.pdfModuleReady);
        rig.library().failPrintCall(c.failingCall);

        QString message;
        const bool printed = rig.printing.print(pdfJob(pdfPath, QStringLiteral("report.pdf"), c.copies), message);

        const bool fails = c.failingCall != 0;
        EXPECT_EQ(printed, !fails);
        EXPECT_EQ(message, fails ? QStringLiteral("ERROR PDF-printout failed") : QString());
        const FakePdfLibrary& library = rig.library();
        ASSERT_EQ(library.loads().size(), 1);
        // The document is loaded once for all copies.
        EXPECT_EQ(library.loads().first(), std::make_pair(pdfPath, QString()));
        // The print options are set once per document, not once per copy.
        ASSERT_EQ(library.options().size(), 1u);
        EXPECT_EQ(library.options()[0].pageScaling, 1);
        EXPECT_EQ(library.options()[0].autoRotateCenter, 1);
        ASSERT_EQ(static_cast<int>(library.jobs().size()), c.expectedJobs);
        for (const FakePdfLibrary::Job& job : library.jobs()) {
            EXPECT_EQ(job.printerName, printerName);
            EXPECT_EQ(job.firstPage, 1);
            EXPECT_EQ(job.lastPage, 999);
            EXPECT_EQ(job.title, QStringLiteral("Trelvo report.pdf"));
            EXPECT_EQ(job.document, pdfPath);
        }
        // The document is released even when a copy fails.
        EXPECT_TRUE(library.loadedDocuments().isEmpty());
    }
}

TEST(DirectPdfPrintingTest, FileThatDoesNotLoadPrintsNothing)
{
    ReadyModule rig;
    // A document that fails to load stops the job before any options are set or any job is
    // printed.
    rig.library().refuse(pdfPath);

    QString message;
    EXPECT_FALSE(rig.printing.print(pdfJob(pdfPath, QStringLiteral("report.pdf"), 2), message));

    EXPECT_EQ(message, QStringLiteral("ERROR PDF-file couldn't be loaded"));
    EXPECT_TRUE(rig.library().options().empty());
    EXPECT_TRUE(rig.library().jobs().empty());
}

TEST(DirectPdfPrintingTest, EachJobReleasesItsDocumentSoTheNextPrintsItsOwn)
{
    ReadyModule rig;
    const QString second = QStringLiteral("/base/LASER/invoice.pdf");

    QString message;
    ASSERT_TRUE(rig.printing.print(pdfJob(pdfPath, QStringLiteral("report.pdf"), 1), message));
    ASSERT_TRUE(rig.printing.print(pdfJob(second, QStringLiteral("invoice.pdf"), 1), message));

    const FakePdfLibrary& library = rig.library();
    ASSERT_EQ(library.jobs().size(), 2u);
    EXPECT_EQ(library.jobs()[1].document, second);
    EXPECT_EQ(library.jobs()[1].title, QStringLiteral("Trelvo invoice.pdf"));
    // Each document is released after its job, so the second job prints its own document and none
    // stays loaded.
    EXPECT_TRUE(library.loadedDocuments().isEmpty());
}

} // namespace
