// Pre-wrapping of very long plain-text lines: where it breaks, and that no character is lost.
#include "engine/BreakLongLines.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

/// text cut into pieces of n characters, the last one shorter.
QStringList pieces(const QString& text, int n)
{
    // For example, "abcde" with n = 2 gives "ab", "cd", "e".
    QStringList result;
    for (qsizetype i = 0; i < text.size(); i += n)
        result.append(text.mid(i, n));
    return result;
}

TEST(BreakLongLines, ShortLinesAreLeftToTheLayout)
{
    // A line of exactly longLine characters is left whole even at 10 columns. Only lines longer
    // than longLine are pre-wrapped, and line ends and empty lines stay as they are.
    const QString text = QString(longLine, QLatin1Char('a')) + QStringLiteral("\nshort line\n\n");
    EXPECT_EQ(breakLongLines(text, 10), text);
}

TEST(BreakLongLines, LongLinesBreakAfterTheLastBlankThatFitsElseAnywhere)
{
    struct Case {
        const char* name;
        QString line;
        int columns;
        QStringList expected;
    };
    const QString word = QString(longLine, QLatin1Char('w'));
    // Without a blank, the line is cut every `columns` characters. A blank that fits stays at the
    // end of its piece. A whole run of blanks and tabs hangs at the break, even past the column
    // limit, and the next piece starts with the first non-blank.
    const Case cases[] = {
        {"no blank", QString(longLine + 5, QLatin1Char('x')), 1000,
         pieces(QString(longLine + 5, QLatin1Char('x')), 1000)},
        {"words", QStringLiteral("ab cd ef ") + word, 4,
         QStringList({QStringLiteral("ab "), QStringLiteral("cd "), QStringLiteral("ef ")})
             + pieces(word, 4)},
        {"blanks hang at the break", QStringLiteral("abcd    \tef") + word, 4,
         QStringList({QStringLiteral("abcd    \t")})
             + pieces(QStringLiteral("ef") + word, 4)},
    };
    for (const Case& c : cases) {
        // The lines around the long one must come through unchanged.
        const QString text = QStringLiteral("before\n") + c.line + QStringLiteral("\nafter");
        EXPECT_EQ(breakLongLines(text, c.columns),
                  QStringLiteral("before\n") + c.expected.join(u'\n') + QStringLiteral("\nafter"))
            << c.name;
    }
}

TEST(BreakLongLines, NoCharacterIsLostOrAdded)
{
    QString text;
    // A blank pair after every seventh number gives break points, and the copy after "\r\n" makes
    // a second long line.
    for (int i = 0; i < 20000; ++i)
        text += QString::number(i) + (i % 7 == 0 ? QStringLiteral("  ") : QString());
    text += QStringLiteral("\r\n") + text;
    const QString broken = breakLongLines(text, 97);
    // Taking out the added newlines must give back the input exactly, with its own "\r\n" treated
    // the same way on both sides.
    EXPECT_EQ(QString(broken).remove(u'\n'), QString(text).remove(u'\n'));
    // Only blanks and the carriage return may go past 97 columns, because they hang at the break.
    for (const QString& line : broken.split(u'\n'))
        EXPECT_LE(QString(line).remove(u' ').remove(u'\r').size(), 97);
}

} // namespace
