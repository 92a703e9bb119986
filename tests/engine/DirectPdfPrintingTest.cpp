// Direct PDF printing over the fake library: load, options once, one job per copy, stop, release.
#include "engine/DirectPdfPrinting.h"
#include "engine/Kernel.h"
#include "engine/PdfModule.h"
#include "tests/fakes/FakePdfLibraryLoader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString pdfPath = QStringLiteral("/base/LASER/report.pdf");
const QString printerName = QStringLiteral("Office Laser");

// A kernel whose PDF module is ready, over a fresh fake library.
struct ReadyModule {
    ReadyModule()
    {
        kernel.StartDirectory = startDir.path() + u'/';
        QFile(kernel.StartDirectory + QStringLiteral("pdfhandler.bin")).open(QIODevice::WriteOnly);
        module.InitPdfModule();
    }
    FakePdfLibrary& library() const { return *loader.library(); }

    QTemporaryDir startDir;
    C_Kernel kernel;
    FakePdfLibraryLoader loader;
    PdfModule module{kernel, loader};
    DirectPdfPrinting printing{kernel, module};
};

TEST(DirectPdfPrintingTest, PrintsOneJobPerCopyAndStopsAtTheFirstFailedCopy)
{
    struct Case {
        int copies;
        int failingCall;
        int expectedJobs;
    };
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

        const bool printed = rig.printing.print(pdfPath, QStringLiteral("report.pdf"), printerName, c.copies);

        const bool fails = c.failingCall != 0;
        EXPECT_EQ(printed, !fails);
        EXPECT_EQ(rig.kernel.kernelMessage, fails ? QStringLiteral("ERROR PDF-printout failed") : QString());
        const FakePdfLibrary& library = rig.library();
        ASSERT_EQ(library.loads().size(), 1);
        EXPECT_EQ(library.loads().first(), std::make_pair(pdfPath, QString()));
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
        EXPECT_TRUE(library.loadedDocuments().isEmpty());
    }
}

TEST(DirectPdfPrintingTest, FileThatDoesNotLoadPrintsNothing)
{
    ReadyModule rig;
    rig.library().refuse(pdfPath);

    EXPECT_FALSE(rig.printing.print(pdfPath, QStringLiteral("report.pdf"), printerName, 2));

    EXPECT_EQ(rig.kernel.kernelMessage, QStringLiteral("ERROR PDF-file couldn't be loaded"));
    EXPECT_TRUE(rig.library().options().empty());
    EXPECT_TRUE(rig.library().jobs().empty());
}

TEST(DirectPdfPrintingTest, EachJobReleasesItsDocumentSoTheNextPrintsItsOwn)
{
    ReadyModule rig;
    const QString second = QStringLiteral("/base/LASER/invoice.pdf");

    ASSERT_TRUE(rig.printing.print(pdfPath, QStringLiteral("report.pdf"), printerName, 1));
    ASSERT_TRUE(rig.printing.print(second, QStringLiteral("invoice.pdf"), printerName, 1));

    const FakePdfLibrary& library = rig.library();
    ASSERT_EQ(library.jobs().size(), 2u);
    EXPECT_EQ(library.jobs()[1].document, second);
    EXPECT_EQ(library.jobs()[1].title, QStringLiteral("Trelvo invoice.pdf"));
    EXPECT_TRUE(library.loadedDocuments().isEmpty());
}

} // namespace
