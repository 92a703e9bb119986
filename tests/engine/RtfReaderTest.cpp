// The RTF reader on what word processors write, and on damaged input that must not hang or crash.
#include "engine/RtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {
// Fills the caller's document rather than a local one, so a test can inspect its formats after
// reading the text.
QString readText(const QByteArray& rtf, QTextDocument& document)
{
    RtfReader::read(rtf, document);
    return document.toPlainText();
}

/// The character format of the first character of text in the document.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text)
{
    // Only the first match counts. If text is absent, at is -1: the expectation fails and the
    // cursor is placed at 0.
    const qsizetype at = document.toPlainText().indexOf(text);
    EXPECT_GE(at, 0) << text.toStdString();
    // QTextCursor needs a non-const document. This cursor only reads.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // QTextCursor::charFormat gives the format of the character just before the position, so at +
    // 1 lands on the first character of text.
    cursor.setPosition(int(at) + 1);
    return cursor.charFormat();
}

TEST(RtfReader, RecognisesRtfByItsFirstBytes)
{
    // Only input that starts with "{\rtf" at byte zero counts. A leading space, a shortened
    // keyword or empty input is refused.
    EXPECT_TRUE(RtfReader::isRtf("{\\rtf1\\ansi hello}"));
    EXPECT_FALSE(RtfReader::isRtf(" {\\rtf1 hello}"));
    EXPECT_FALSE(RtfReader::isRtf("{\\rt hello}"));
    EXPECT_FALSE(RtfReader::isRtf(""));
}

TEST(RtfReader, ReadsTheTextOfRealWorldSnippets)
{
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"editor output with tables before the text",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
         "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
         "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 "
         "Hello \\b bold\\b0  and \\cf1 red\\cf0 .\\par\r\n\\f1 Arial line\\par\r\n}",
         QStringLiteral("Hello bold and red.\nArial line\n")},
        {"office suite output: alternative font names, list bullets, unicode with fallback bytes",
         "{\\rtf1\\ansi\\deff3\\adeflang1025\r\n{\\fonttbl{\\f3\\froman\\fprq2\\fcharset0 Liberation Serif"
         "{\\*\\falt Times New Roman};}{\\f5\\fnil\\fprq0\\fcharset2 OpenSymbol{\\*\\falt Arial Unicode MS};}}\r\n"
         "{\\listtext\\pard\\plain \\rtlch\\af5 \\ltrch\\hich\\af5\\loch\\f5\\dbch\\af5 \\u8226\\'95\\tab}first item\\par "
         "\\u26085\\'3f\\u26412\\'3f}",
         QStringLiteral("\u2022\tfirst item\n\u65e5\u672c")},
        {"escaped braces and backslash", "{\\rtf1 a\\\\b\\{c\\}d}", QStringLiteral("a\\b{c}d")},
        {"code page bytes", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'93q\\'94}", QStringLiteral("caf\u00e9 \u201cq\u201d")},
        {"unicode with fallback, surrogate pair", "{\\rtf1\\uc1 \\u8364?\\u-10179?\\u-8704? x}",
         QStringLiteral("\u20ac\U0001F600 x")},
        {"fallback lengths of 2 and 0", "{\\rtf1\\uc2\\u228 ae\\uc0\\u246 x}", QStringLiteral("\u00e4\u00f6x")},
        {"fallback counts a code page byte as one", "{\\rtf1\\u8220\\'93a}", QStringLiteral("\u201ca")},
        {"destinations that are not text",
         "{\\rtf1{\\*\\unknown hidden}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}{\\header head}"
         "{\\footer foot}{\\pict\\pngblip 89504e47}shown}",
         QStringLiteral("shown")},
        {"field shows its result", "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}.}",
         QStringLiteral("see link.")},
        {"line, tab, page and special characters", "{\\rtf1 a\\line b\\tab c\\emdash\\bullet\\~\\page d}",
         QStringLiteral("a\nb\tc\u2014\u2022 \nd")},
        {"binary data is passed over", "{\\rtf1 a{\\*\\blob\\bin4 {}\\\\}b}", QStringLiteral("ab")},
        {"double-byte font charset", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'93\\'fa\\'96\\'7b}",
         QStringLiteral("\u65e5\u672c")},
        {"table cells and rows", "{\\rtf1\\trowd\\cellx1000\\cellx2000 A\\cell B\\cell\\row after}",
         QStringLiteral("A\tB\t\nafter")},
        {"line breaks in the source are not text", "{\\rtf1 one\r\ntwo\\\r\nthree}", QStringLiteral("onetwo\nthree")},
    };
    // \bin4 skips exactly four raw bytes, '{', '}' and two backslashes, which would otherwise open
    // a group and upset the braces. A backslash before a source line break becomes a paragraph
    // break, while a bare CR LF is dropped.
    for (const Case& c : cases) {
        QTextDocument document;
        // A new document for each case, so no text or format carries over.
        EXPECT_EQ(readText(c.rtf, document), c.text) << c.name;
    }
}

TEST(RtfReader, KeepsCharacterAndParagraphFormatting)
{
    QTextDocument document;
    // \fs counts half points, so \fs40 gives 20 pt and \fs24 gives 12 pt. \li counts twips, 1440
    // to the inch.
    readText("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
             "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
             "\\pard\\qc\\fs40 Title\\par"
             "\\pard\\li720\\fs24 plain {\\b bold} {\\i italic} {\\ul under}{\\ulnone  no} {\\cf1 red} {\\f1 sans}"
             " {\\super up}\\b  on\\b0  off\\par"
             "\\pard\\page After break\\par}",
             document);

    EXPECT_DOUBLE_EQ(formatOf(document, QStringLiteral("Title")).fontPointSize(), 20);
    // \qc centres the first paragraph. The next \pard resets it, which is why block 1 is left
    // aligned again.
    EXPECT_EQ(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    const QTextBlockFormat indented = document.findBlockByNumber(1).blockFormat();
    EXPECT_EQ(indented.alignment(), Qt::AlignLeft);
    // Half an inch at 96 units to the inch gives 48.
    EXPECT_DOUBLE_EQ(indented.leftMargin(), 48); // 720 twips = half an inch

    // \deff0 makes font 0, Times New Roman, the font for text without an \f of its own.
    EXPECT_EQ(formatOf(document, QStringLiteral("plain")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Times New Roman")});
    EXPECT_DOUBLE_EQ(formatOf(document, QStringLiteral("plain")).fontPointSize(), 12);
    EXPECT_EQ(formatOf(document, QStringLiteral("plain")).fontWeight(), QFont::Normal);
    EXPECT_EQ(formatOf(document, QStringLiteral("bold")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(document, QStringLiteral("italic")).fontItalic());
    EXPECT_TRUE(formatOf(document, QStringLiteral("under")).fontUnderline());
    EXPECT_FALSE(formatOf(document, QStringLiteral("no")).fontUnderline());
    EXPECT_EQ(formatOf(document, QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(document, QStringLiteral("sans")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(formatOf(document, QStringLiteral("up")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // \b and \b0 without braces switch bold on and off for the text that follows them in the same
    // paragraph.
    EXPECT_EQ(formatOf(document, QStringLiteral("on")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(document, QStringLiteral("off")).fontWeight(), QFont::Normal);
    // A group's formatting ends with the group.
    EXPECT_EQ(formatOf(document, QStringLiteral("italic")).fontWeight(), QFont::Normal);

    const QTextBlock broken = document.find(QStringLiteral("After break")).block();
    ASSERT_TRUE(broken.isValid());
    // \page sets the break on the block after it, not on the one before.
    EXPECT_EQ(broken.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(broken.previous().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
}

TEST(RtfReader, DamagedInputGivesWhatCanBeRead)
{
    // 100000 opening braces before "deep" and as many closing ones after: the reader must get
    // through that nesting and still return the text.
    const QByteArray nested = QByteArray(100000, '{') + "deep" + QByteArray(100000, '}');
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"missing closing braces", "{\\rtf1 {\\b open", QStringLiteral("open")},
        {"text after the document ends", "{\\rtf1 x}}}more", QStringLiteral("x")},
        {"huge control word", "{\\rtf1 a\\" + QByteArray(100000, 'z') + " b}", QStringLiteral("ab")},
        {"huge parameter", "{\\rtf1\\fs99999999999999999999 a\\u-99999999999 b\\bin99999999999}",
         QStringLiteral("a\ufffd")},
        {"deep nesting", "{\\rtf1 " + nested + "}", QStringLiteral("deep")},
        {"lone backslash at the end", "{\\rtf1 a\\", QStringLiteral("a")},
        {"broken hex byte", "{\\rtf1 a\\'zq}", QStringLiteral("azq")},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        EXPECT_EQ(readText(c.rtf, document), c.text) << c.name;
    }
}
} // namespace
