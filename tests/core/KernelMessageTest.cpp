/*
 * Checks capKernelMessage. Text of up to 255 UTF-16 units comes back unchanged. Longer text is cut
 * to at most 255 units, keeping its start and end with "..." between them. A cut never leaves half
 * of a surrogate pair behind.
 */
#include "core/KernelMessage.h"

#include <gtest/gtest.h>

namespace {

TEST(KernelMessageTest, ShortTextsStayAndLongOnesKeepTheirStartAndEnd)
{
    // 255 units is the longest text the test expects to pass through untouched.
    const QString fits(255, QLatin1Char('a'));
    EXPECT_EQ(capKernelMessage(fits), fits);

    const QString message = QStringLiteral("ERROR /base/") + QString(400, QLatin1Char('x')) +
                            QStringLiteral(" was printed, but couldn't be moved or deleted. Trelvo halted");
    const QString capped = capKernelMessage(message);
    EXPECT_EQ(capped.size(), 255);
    EXPECT_TRUE(capped.startsWith(QStringLiteral("ERROR /base/xxx")));
    EXPECT_TRUE(capped.endsWith(QStringLiteral("Trelvo halted")));
    EXPECT_TRUE(capped.contains(QStringLiteral("...")));
}

TEST(KernelMessageTest, NeverSplitsACharacterOutsideTheBasicPlane)
{
    // U+1D11E takes two UTF-16 units, a high and a low surrogate, so the message is 300 pairs and
    // a cut at any odd offset would split one.
    const QString clef = QString::fromUtf16(u"\U0001D11E");
    QString message;
    while (message.size() < 600)
        message += clef;
    const QString capped = capKernelMessage(message);
    EXPECT_LE(capped.size(), 255);
    // Every high surrogate must have a low one after it and every low one a high one before it, so
    // a pair broken at the start, the end or around the ellipsis fails.
    for (qsizetype i = 0; i < capped.size(); ++i) {
        if (capped.at(i).isHighSurrogate()) {
            EXPECT_TRUE(i + 1 < capped.size() && capped.at(i + 1).isLowSurrogate()) << i;
        }
        if (capped.at(i).isLowSurrogate()) {
            EXPECT_TRUE(i > 0 && capped.at(i - 1).isHighSurrogate()) << i;
        }
    }
}

} // namespace
