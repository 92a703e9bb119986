// InitPdfModule: the module file, the loader's verdict, the reports and the once-only decision.
#include "core/Kernel.h"
#include "engine/PdfModule.h"
#include "tests/fakes/FakePdfLibraryLoader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fixture gives each test a temporary start directory, a kernel whose report callback collects
// messages, and a module wired to a fake loader. m_module is built from m_kernel and m_loader, so
// they are declared before it; members are initialised in declaration order.
class PdfModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_startDir.isValid());
        // The trailing slash is needed because module paths are built by appending the file name
        // directly, as modulePath does.
        m_kernel.startDirectory = m_startDir.path() + u'/';
        m_kernel.reportCallback = [this](const QString& message, int) { m_reports.append(message); };
    }

    QString modulePath() const { return m_kernel.startDirectory + QStringLiteral("pdfhandler.bin"); }
    void placeModuleFile()
    {
        QFile file(modulePath());
        // An empty file is enough here: the fake loader, not the file's content, decides whether
        // loading succeeds.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_startDir;
    Kernel m_kernel;
    FakePdfLibraryLoader m_loader;
    PdfModule m_module{m_kernel, m_loader};
    QStringList m_reports;
};

TEST_F(PdfModuleTest, LoadsTheModuleFromTheStartDirectoryOnce)
{
    placeModuleFile();

    EXPECT_TRUE(m_module.InitPdfModule());
    // The second call must reuse the first verdict, which the single path recorded by the loader
    // below confirms.
    EXPECT_TRUE(m_module.InitPdfModule());

    EXPECT_TRUE(m_kernel.pdfModuleReady);
    EXPECT_EQ(m_module.state(), PdfModule::State::Ready);
    EXPECT_EQ(m_loader.paths(), QStringList{modulePath()});
    EXPECT_EQ(m_module.library(), m_loader.library());
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(PdfModuleTest, UnusableModuleIsReportedOnceAndStaysUnavailable)
{
    struct Case {
        const char* name;
        bool fileExists;
        bool loads;
        // Whether the loader should have been given the path; when the file is missing it is never
        // asked.
        bool loaderAsked;
    };
    const Case cases[] = {
        {"file missing", false, true, false},
        {"not a library or a function missing", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir startDir;
        Kernel kernel;
        kernel.startDirectory = startDir.path() + u'/';
        QStringList reports;
        kernel.reportCallback = [&reports](const QString& message, int code) {
            // Failure reports from the module carry code 0.
            EXPECT_EQ(code, 0);
            reports.append(message);
        };
        const QString path = kernel.startDirectory + QStringLiteral("pdfhandler.bin");
        if (c.fileExists) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        FakePdfLibraryLoader loader;
        loader.setSucceeds(c.loads);
        PdfModule module(kernel, loader);

        EXPECT_FALSE(module.InitPdfModule());
        // Not even a module placed meanwhile is tried again.
        loader.setSucceeds(true);
        // The file is now present and the loader would succeed, yet the second call still fails,
        // so the first failed verdict is final for this module object.
        QFile(path).open(QIODevice::WriteOnly);
        EXPECT_FALSE(module.InitPdfModule());

        // A file that exists but cannot be used gives the generic message, while a missing file
        // gives the message naming the full path; the same text also becomes the kernel message.
        const QString expected = c.fileExists ? QStringLiteral("ERROR PDF module couldn't be initialized")
                                              : QStringLiteral("ERROR DLL %1 couldn't be found").arg(path);
        EXPECT_EQ(reports, QStringList{expected});
        EXPECT_EQ(kernel.kernelMessage, expected);
        EXPECT_FALSE(kernel.pdfModuleReady);
        EXPECT_EQ(module.state(), PdfModule::State::Unavailable);
        EXPECT_EQ(module.library(), nullptr);
        EXPECT_EQ(loader.paths(), c.loaderAsked ? QStringList{path} : QStringList{});
    }
}

TEST_F(PdfModuleTest, DirectPrintingOffAtStartLeavesTheModuleUnloadedForTheRun)
{
    placeModuleFile();
    // With direct PDF printing off at the first call the loader is never asked, and turning the
    // setting on afterwards does not revive the module.
    m_kernel.directPdfPrinting = false;

    EXPECT_FALSE(m_module.InitPdfModule());
    m_kernel.directPdfPrinting = true;
    EXPECT_FALSE(m_module.InitPdfModule());

    EXPECT_TRUE(m_loader.paths().isEmpty());
    EXPECT_FALSE(m_kernel.pdfModuleReady);
    EXPECT_EQ(m_module.state(), PdfModule::State::Unavailable);
    EXPECT_TRUE(m_reports.isEmpty());
}

} // namespace
