// Text and RTF files on the recording printer: one document per copy, pages, what the window
// shows meanwhile, and input that must print or fail cleanly.
#include "engine/TextPrinting.h"

#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Builds a job for one file from its path, its file name, printer "Office", a default
// PrinterConfig and the copy count. The last flag is false in every test here.
PrintWayJob jobFor(const QString& path, int copies)
{
    return {path, QFileInfo(path).fileName(), QStringLiteral("Office"), PrinterConfig(), copies, false};
}

class TextPrintingTest : public ::testing::Test {
protected:
    QString writeFile(const QString& name, const QByteArray& content) const
    {
        // WriteOnly truncates, so a second call for the same name replaces the content. The file
        // is closed and flushed when it goes out of scope, before the caller uses the returned
        // path.
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    bool print(const QString& path, int copies = 1)
    {
        // Cleared so that a message left by an earlier call cannot satisfy a later check.
        m_message.clear();
        return m_printing.print(jobFor(path, copies), m_message);
    }

    /// The text drawn on each page of each document.
    std::vector<std::vector<QString>> printedPages() const
    {
        std::vector<std::vector<QString>> documents;
        for (const auto& document : m_printer.documents()) {
            documents.emplace_back();
            for (const auto& page : document.pages) {
                // Each page must hold exactly one text drawing, and its textPage must equal the
                // page's position in its document, counting from 0.
                EXPECT_EQ(page.drawings.size(), 1U);
                EXPECT_EQ(page.drawings.front().textPage, int(documents.back().size()));
                documents.back().push_back(page.drawings.front().text);
            }
        }
        return documents;
    }

    QTemporaryDir m_dir;
    FakeClock m_clock;
    FakeMainView m_view;
    FakeGraphicPrinter m_printer;
    // Members are built in declaration order, so the printer, view and clock exist before
    // TextPrinting takes them.
    TextPrinting m_printing{m_printer, m_view, m_clock};
    QString m_message;
};

TEST_F(TextPrintingTest, EachCopyIsADocumentOfItsOwnLoadedAfresh)
{
    const QString path = writeFile(QStringLiteral("notes.txt"), "first version\n");
    std::vector<bool> shownWhilePrinting;
    // Runs on every page drawn. It records whether the print view is visible, then rewrites the
    // file, so a later copy shows the new text only if the file is loaded again.
    m_printer.onDraw = [&] {
        shownWhilePrinting.push_back(m_view.isVisible(Control::TextPrintView));
        writeFile(QStringLiteral("notes.txt"), "changed between copies\n");
    };
    // Hidden beforehand, to show that print makes the view visible while drawing and hides it
    // afterwards.
    m_view.setVisible(Control::TextPrintView, false);

    ASSERT_TRUE(print(path, 3)) << m_message.toStdString();

    ASSERT_EQ(m_printer.documents().size(), 3U);
    for (const auto& document : m_printer.documents()) {
        EXPECT_EQ(document.title, QStringLiteral("Trelvo text printout"));
        EXPECT_TRUE(document.ended);
    }
    const auto pages = printedPages();
    // Copy one holds the original text. Copy two already holds the rewrite made while copy one was
    // drawn.
    EXPECT_EQ(pages[0], std::vector<QString>{QStringLiteral("first version\n")});
    EXPECT_EQ(pages[1], std::vector<QString>{QStringLiteral("changed between copies\n")});
    EXPECT_EQ(shownWhilePrinting, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(m_view.isVisible(Control::TextPrintView));
    // After it is hidden, the view keeps the text of the last copy loaded.
    EXPECT_EQ(m_view.text(Control::TextPrintView), QStringLiteral("changed between copies\n"));
    // One 500 ms sleep per copy, recorded by the clock fake.
    EXPECT_EQ(m_clock.sleeps(), (std::vector<int>{500, 500, 500}));
}

TEST_F(TextPrintingTest, EmptyFileGivesOneBlankPagePerCopy)
{
    ASSERT_TRUE(print(writeFile(QStringLiteral("empty.txt"), {}), 2));
    // An empty file still yields one page per copy, with empty text.
    EXPECT_EQ(printedPages(), (std::vector<std::vector<QString>>{{QString()}, {QString()}}));
}

TEST_F(TextPrintingTest, ContentDecidesBetweenRtfAndPlainText)
{
    struct Case {
        const char* name;
        QByteArray content;
        QString printed;
    };
    // The choice rests on content, not on the name. RTF bytes in a .txt file are read as RTF, and
    // a .rtf file without the header prints as written. Bytes that are not valid UTF-8 are read
    // one byte per character, so 0xe9 becomes é, while valid UTF-8 is decoded.
    const Case cases[] = {
        {"letter.txt", "{\\rtf1\\ansi {\\b Dear} reader}", QStringLiteral("Dear reader")},
        {"letter.rtf", "Dear {\\b reader}", QStringLiteral("Dear {\\b reader}")},
        {"latin.txt", "caf\xe9 cr\xe8me", QStringLiteral("caf\u00e9 cr\u00e8me")},
        {"utf8.txt", "caf\xc3\xa9", QStringLiteral("caf\u00e9")},
    };
    for (const Case& c : cases) {
        // A new printer for each case, so documents() holds only this case's document.
        FakeGraphicPrinter printer;
        TextPrinting printing(printer, m_view, m_clock);
        const QString path = writeFile(QString::fromLatin1(c.name), c.content);
        QString message;
        ASSERT_TRUE(printing.print(jobFor(path, 1), message)) << c.name;
        ASSERT_EQ(printer.documents().size(), 1U) << c.name;
        EXPECT_EQ(printer.documents().front().pages.front().drawings.front().text, c.printed) << c.name;
    }
}

TEST_F(TextPrintingTest, PlainTextIsCourierNewTenPoint)
{
    QTextDocument document;
    TextPrinting::load("plain", document);
    EXPECT_EQ(document.defaultFont().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(document.defaultFont().pointSize(), 10);
    // fontconfig must resolve the name to a metric twin with fixed pitch.
    EXPECT_TRUE(QFontInfo(document.defaultFont()).fixedPitch()) << QFontInfo(document.defaultFont()).family().toStdString();
}

TEST_F(TextPrintingTest, LongTextRunsOverAsManyPagesAsItNeeds)
{
    QByteArray text;
    const int lines = 600;
    for (int line = 1; line <= lines; ++line)
        text += "line " + QByteArray::number(line) + "\n";
    ASSERT_TRUE(print(writeFile(QStringLiteral("long.txt"), text)));

    // Lines of Courier New 10 pt at the printer's resolution, on the full printable height.
    const QFontMetricsF metrics(QFont(QStringLiteral("Courier New"), 10), &m_printer.textLayoutDevice());
    const double linesPerPage = std::floor(m_printer.printablePageDots().height() / metrics.height());
    // The final newline leaves an empty last line, hence lines + 1 = 601. If 60 lines fit a page,
    // that needs ceil(601 / 60) = 11 pages, and one page more is also accepted below.
    const int expectedPages = int(std::ceil((lines + 1) / linesPerPage));
    const auto pages = printedPages();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_GE(int(pages[0].size()), expectedPages);
    EXPECT_LE(int(pages[0].size()), expectedPages + 1);
    // At least two pages, so the text really did run over.
    EXPECT_GT(pages[0].size(), 1U);
}

TEST_F(TextPrintingTest, AVeryLongLinePrintsWhollyInLittleTime)
{
    // One line without a blank: it must wrap, as nothing may fall off the page's edge.
    const QByteArray line(300000, 'x');
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(print(writeFile(QStringLiteral("line.txt"), line + "\nend\n"))) << m_message.toStdString();
    // The whole print must take under five seconds of real time.
    EXPECT_LT(timer.elapsed(), 5000);

    const QFontMetricsF metrics(QFont(QStringLiteral("Courier New"), 10), &m_printer.textLayoutDevice());
    const int perLine = int(m_printer.printablePageDots().width() / metrics.horizontalAdvance(u'x'));
    const int perPage = int(m_printer.printablePageDots().height() / metrics.height());
    // The wrapped line takes ceil(300000 / perLine) lines, and the +2 covers "end" and the empty
    // line after its newline. At 80 characters a line that is 3750 + 2 = 3752 lines.
    const int lines = int(std::ceil(double(line.size()) / perLine)) + 2;
    const auto pages = printedPages();
    ASSERT_EQ(pages.size(), 1U);
    // A line of the page's width each, none wrapped again by the layout.
    const int expectedPages = int(std::ceil(double(lines) / perPage));
    EXPECT_GE(int(pages[0].size()), expectedPages);
    EXPECT_LE(int(pages[0].size()), expectedPages + 1);
    QString printed = pages[0].front();
    // With every newline removed, the first drawing's text must equal the whole line followed by
    // "end", so wrapping adds only line breaks and drops no character.
    EXPECT_EQ(printed.remove(QLatin1Char('\n')), QString::fromLatin1(line + "end"));
}

TEST_F(TextPrintingTest, ThePreviewTakesOnlyTheLinesAndColumnsItCanShow)
{
    // A first line of 100000 'y' characters, far wider than the preview, followed by 100 short
    // lines, more than the preview shows.
    QByteArray text = QByteArray(100000, 'y') + "\n";
    for (int i = 0; i < 100; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    QTextDocument document;
    TextPrinting::load(text, document);

    const QStringList shown = TextPrinting::preview(document).split(QLatin1Char('\n'));
    // Exactly previewLines lines are shown, the first cut to previewColumns characters.
    ASSERT_EQ(shown.size(), TextPrinting::previewLines);
    EXPECT_EQ(shown.front(), QString(TextPrinting::previewColumns, QLatin1Char('y')));
    EXPECT_EQ(shown.back(), QStringLiteral("line %1").arg(TextPrinting::previewLines - 2));
}

TEST_F(TextPrintingTest, BadInputPrintsWhatCanBeReadWithoutHanging)
{
    QByteArray binary(200000, '\0');
    // A fixed seed, so the same 200000 bytes are drawn on every run.
    QRandomGenerator random(42);
    for (char& byte : binary)
        byte = char(random.bounded(256));
    const QByteArray cases[] = {
        binary,
        "{\\rtf1 {\\b unbalanced",
        "{\\rtf1 a\\" + QByteArray(1000000, 'x') + " b}",
    };
    for (const QByteArray& content : cases) {
        FakeGraphicPrinter printer;
        TextPrinting printing(printer, m_view, m_clock);
        QString message;
        // Each input must print, return true and end its single document.
        EXPECT_TRUE(printing.print(jobFor(writeFile(QStringLiteral("odd.txt"), content), 1), message));
        ASSERT_EQ(printer.documents().size(), 1U);
        EXPECT_TRUE(printer.documents().front().ended);
    }
}

TEST_F(TextPrintingTest, FailuresNameTheFileAndHideTheControl)
{
    // The file was never written, so loading fails before any document begins.
    EXPECT_FALSE(print(m_dir.filePath(QStringLiteral("gone.txt"))));
    EXPECT_TRUE(m_message.startsWith(QStringLiteral("Text gone.txt not printed: it cannot be read")))
        << m_message.toStdString();
    EXPECT_FALSE(m_view.isVisible(Control::TextPrintView));

    // The printer fake refuses to begin a document, and its reason follows the file name in the
    // message.
    m_printer.failBeginDoc(QStringLiteral("the printer Office refused the document"));
    EXPECT_FALSE(print(writeFile(QStringLiteral("notes.txt"), "text"), 2));
    EXPECT_EQ(m_message, QStringLiteral("Text notes.txt not printed: the printer Office refused the document"));
    EXPECT_FALSE(m_view.isVisible(Control::TextPrintView));
    // No document was recorded for either copy.
    EXPECT_TRUE(m_printer.documents().empty());
}
} // namespace
