/*
 * Checks decoding of bracketed decimal codes into bytes between plain characters, within a
 * character budget. A zero value, an empty bracket or a non-number ends the output. An unclosed
 * bracket leaves nothing at all, not even the text before it.
 */
#include "engine/DecodeEscCodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* source;
    int budget;
    QByteArray expected;
};

TEST(DecodeEscCodesTest, DecodesCodesAndPlainCharactersWithinTheBudget)
{
    // The budget counts source characters, and a code that starts inside it is decoded whole. [-1]
    // and [511] come out as 0xff, and a sign, leading blanks and words after the number are
    // accepted.
    const std::vector<Case> cases{
        {"", 100, ""},
        {"[27]E", 100, "\x1b\x45"},
        {"[12]", 20, "\x0c"},
        {"AB[0]CD", 100, "AB"},
        {"AB[256]CD", 100, "AB"},
        {"AB[x]CD", 100, "AB"},
        {"[]X", 100, ""},
        {"[-1]", 100, "\xff"},
        {"[255][511]", 100, "\xff\xff"},
        {"[+65]", 100, "A"},
        {"[ \t66]", 100, "B"},
        {"[27 reset]", 100, "\x1b"},
        {"[27", 100, ""},
        {"AB[27", 100, ""},
        {"[27]E[12", 100, ""},
        {"abcdefghijklmnopqrstuvwxyz0123", 20, "abcdefghijklmnopqrst"},
        // [115] starts at character 17, within the budget of 20: decoded whole, then decoding stops.
        {"[27][27][27][27][115][12]", 20, "\x1b\x1b\x1b\x1b\x73"},
        {"0123456789012345678[27]X", 20, QByteArray("0123456789012345678\x1b")},
        {"[99999999999999999999999]", 100, "\xff"},
        {"[-99999999999999999999999]A", 100, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeEscCodes(QByteArrayView(c.source), c.budget), c.expected)
            << "source \"" << c.source << "\" budget " << c.budget;
}

TEST(DecodeEscCodesTest, NothingIsDecodedWithoutBudget)
{
    // With a budget of zero, not even a plain character is read.
    EXPECT_EQ(DecodeEscCodes("[27]E", 0), QByteArray());
}

} // namespace
