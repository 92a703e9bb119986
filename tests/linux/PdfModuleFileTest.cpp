// The real module file through the dlopen loader: what loads as a library, and which PDFs it accepts.
#include "platform/linux/DlPdfLibraryLoader.h"
#include "tests/fakes/TestPdf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

// The module is looked up in the build directory given at compile time by TRELVO_BINARY_DIR, so
// these tests need the module built beside them.
const QString modulePath = QStringLiteral(TRELVO_BINARY_DIR "/pdfhandler.bin");

// A real shared library that lacks the module's functions.
QString someOtherLibrary()
{
    // dladdr on qVersion, a function of the Qt core library this test links, gives back that
    // library's file; on failure the empty result makes the caller's assertion fail instead of
    // testing nothing.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&qVersion), &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

TEST(PdfModuleFileTest, OnlyTheModuleLoads)
{
    QTemporaryDir dir;
    // The text file carries the module's own file name, so only its content tells it apart from
    // the module.
    const QString textFile = dir.filePath(QStringLiteral("pdfhandler.bin"));
    QFile text(textFile);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is no library\n");
    text.close();
    const QString otherLibrary = someOtherLibrary();
    ASSERT_FALSE(otherLibrary.isEmpty());

    // Four paths are tried: the module, a non-library under the module's name, a real library
    // without the module's functions, and a missing file; only the first may yield a library.
    DlPdfLibraryLoader loader;
    EXPECT_NE(loader.load(modulePath), nullptr);
    EXPECT_EQ(loader.load(textFile), nullptr);
    EXPECT_EQ(loader.load(otherLibrary), nullptr);
    EXPECT_EQ(loader.load(dir.filePath(QStringLiteral("missing.bin"))), nullptr);
}

class PdfModuleDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The loader is a temporary; the library it returns is owned by m_library for the rest of
        // the test.
        m_library = DlPdfLibraryLoader().load(modulePath);
        ASSERT_NE(m_library, nullptr);
    }
    QString file(const char* name) const { return m_dir.filePath(QLatin1StringView(name)); }

    QTemporaryDir m_dir;
    std::unique_ptr<PdfLibrary> m_library;
};

TEST_F(PdfModuleDocumentTest, LoadsReadablePdfsWithoutPasswordOnly)
{
    ASSERT_TRUE(TestPdf::write(file("three.pdf"), 3));
    ASSERT_TRUE(TestPdf::encrypt(file("three.pdf"), file("locked.pdf"), QStringLiteral("user-secret")));
    // Encrypted with an empty user password, so this copy must open without one.
    ASSERT_TRUE(TestPdf::encrypt(file("three.pdf"), file("restricted.pdf"), QString()));
    ASSERT_TRUE(QFile::copy(file("three.pdf"), file("truncated.pdf")));
    ASSERT_TRUE(TestPdf::truncate(file("truncated.pdf"), 0.5));
    QFile notPdf(file("letter.pdf"));
    ASSERT_TRUE(notPdf.open(QIODevice::WriteOnly));
    notPdf.write("Dear customer,\nthis is plain text under a PDF name.\n");
    notPdf.close();
    QFile(file("empty.pdf")).open(QIODevice::WriteOnly);

    struct Case {
        const char* name;
        QString password;
        // loadFromFile's result: 1 when the document was loaded, 0 when it was refused.
        int expected;
    };
    const Case cases[] = {
        {"three.pdf", {}, 1},
        {"restricted.pdf", {}, 1},
        {"locked.pdf", {}, 0},
        {"locked.pdf", QStringLiteral("wrong"), 0},
        {"locked.pdf", QStringLiteral("user-secret"), 1},
        {"truncated.pdf", {}, 0},
        {"letter.pdf", {}, 0},
        {"empty.pdf", {}, 0},
        {"missing.pdf", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_library->loadFromFile(file(c.name), c.password), c.expected);
    }
}

TEST_F(PdfModuleDocumentTest, DocumentsAreCountedFromOneAndReleasedById)
{
    ASSERT_TRUE(TestPdf::write(file("a.pdf"), 1));
    ASSERT_EQ(m_library->loadFromFile(file("a.pdf"), QString()), 1);
    ASSERT_EQ(m_library->loadFromFile(file("a.pdf"), QString()), 1);
    // getDocumentId takes a 1-based position among loaded documents and gives a positive id, or 0
    // past the last one; the same file loaded twice counts as two documents with distinct ids.
    const int first = m_library->getDocumentId(1);
    const int second = m_library->getDocumentId(2);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(m_library->getDocumentId(3), 0);

    EXPECT_EQ(m_library->removeDocument(first), 1);
    // A second removal of the same id finds nothing and returns 0.
    EXPECT_EQ(m_library->removeDocument(first), 0);
    // Removing the first document moves the second to position 1.
    EXPECT_EQ(m_library->getDocumentId(1), second);
    EXPECT_EQ(m_library->removeDocument(second), 1);
    EXPECT_EQ(m_library->getDocumentId(1), 0);
}

TEST_F(PdfModuleDocumentTest, PrintingNeedsADocumentAndKnownOptions)
{
    ASSERT_TRUE(TestPdf::write(file("a.pdf"), 1));
    // printOptions works before any document is loaded and gives a positive value, but printing
    // with it still fails while no document is loaded.
    const int options = m_library->printOptions(1, 1, QStringLiteral("Trelvo a.pdf"));
    EXPECT_GT(options, 0);
    EXPECT_EQ(m_library->printDocument(QStringLiteral("any"), 1, 999, options), 0);

    ASSERT_EQ(m_library->loadFromFile(file("a.pdf"), QString()), 1);
    // options + 1 is a value printOptions never returned, so the print is refused even with a
    // document loaded.
    EXPECT_EQ(m_library->printDocument(QStringLiteral("any"), 1, 999, options + 1), 0);
    // Page 2 onwards of a one-page document is nothing to print.
    EXPECT_EQ(m_library->printDocument(QStringLiteral("any"), 2, 999, options), 0);
}

} // namespace
