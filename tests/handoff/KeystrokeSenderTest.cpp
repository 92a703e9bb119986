/*
 * Tests KeystrokeSender: how key scripts are parsed, how long its waits take, and how it looks for
 * the foreground window's title. FakeKeyboard's trace writes each event as + for down or - for up,
 * followed by the two-digit hex key code, in order. Time is FakeClock's, so pauses and polling
 * show up as exact millisecond counts. showInFront sets the foreground window that the title
 * checks read.
 */
#include "handoff/KeystrokeSender.h"

#include "core/MessagePump.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeKeyboard.h"
#include "tests/fakes/FakeWindowSystem.h"

#include <gtest/gtest.h>

namespace {

class KeystrokeSenderTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
    FakeWindowSystem windows;
    FakeKeyboard keyboard;
    KeystrokeSender sender{windows, keyboard, pump};

    // The window has no class and process 0, and it becomes the foreground window.
    WindowId showInFront(const QString& title)
    {
        const WindowId window = windows.add(QString(), title);
        windows.setForeground(window);
        return window;
    }
};

TEST_F(KeystrokeSenderTest, ScriptsPlayTheirKeysInOrder)
{
    struct Case {
        QByteArray script;
        const char* keys;
    };
    // Angle-bracket tokens press named keys, held modifiers and capitals wrap their key, and any
    // other byte is typed as a character.
    const Case cases[] = {
        {"<F1>", "+70 -70"},
        {"<F10>", "+79 -79"},
        {"<F1>0", "+70 -70 +30 -30"},
        {"<F12>", "+7B -7B"},
        {"<Shift-Tab>", "+10 +09 -09 -10"},
        {"<Shift-a>", "+10 +41 -41 -10"},
        {"<Alt-F4>", "+12 +73 -73 -12"},
        {"<Alt-x>", "+12 +58 -58 -12"},
        {"<Ctl-p>", "+11 +50 -50 -11"},
        // The capital needs Shift on top of the held Ctrl.
        {"<Ctl-P>", "+11 +10 +50 -50 -10 -11"},
        // Shift stays down across the characters in between.
        {"<Shift+>abc<Shift->", "+10 +41 -41 +42 -42 +43 -43 -10"},
        {"<Tab><Ret><Esc>", "+09 -09 +0D -0D +1B -1B"},
        {"<Home><End><Up><Down><Left><Right><PgUp><PgDn><Ins><Del>",
         "+24 -24 +23 -23 +26 -26 +28 -28 +25 -25 +27 -27 +21 -21 +22 -22 +2D -2D +2E -2E"},
        {"\t\r", "+09 -09 +0D -0D"},
        // Bytes of 228 and above are the reserved codes: a with umlaut presses F1.
        {"\xE4", "+70 -70"},
        {"\xF0", "+24 -24"},
        // A stray "<" and tokens in the wrong letter case are typed literally.
        {"a<b", "+41 -41 +10 +BC -BC -10 +42 -42"},
        {"<ret>", "+10 +BC -BC -10 +52 -52 +45 -45 +54 -54 +10 +BE -BE -10"},
        {"<", "+10 +BC -BC -10"},
        // A character the layout cannot type is skipped.
        {"a\xC9z", "+41 -41 +5A -5A"},
    };
    for (const Case& c : cases) {
        // Cleared before each case, so every trace holds only that script's keys.
        keyboard.clear();
        // An empty title means no window wait; true means at least one key was typed.
        EXPECT_TRUE(sender.SendKeys(c.script, QString(), 1000)) << c.script.toStdString();
        EXPECT_EQ(keyboard.trace().toStdString(), c.keys) << c.script.toStdString();
    }
}

TEST_F(KeystrokeSenderTest, TokenModifiersUseTheirScanCodeAndCharacterModifiersNone)
{
    sender.SendKeys("<Ctl-P>", QString(), 0);
    constexpr int offset = FakeKeyboard::scanCodeOffset;
    // Keys from the token carry a scan code of key plus offset; the Shift added for the capital
    // carries 0.
    const std::vector<FakeKeyboard::Event> expected{
        {0x11, 0x11 + offset, false}, {0x10, 0, false},       {0x50, 0x50 + offset, false},
        {0x50, 0x50 + offset, true},  {0x10, 0, true},        {0x11, 0x11 + offset, true},
    };
    EXPECT_EQ(keyboard.events(), expected);
}

TEST_F(KeystrokeSenderTest, ScriptsWithoutKeysReturnFalseAfterTheirPauses)
{
    struct Case {
        QByteArray script;
        qint64 elapsedMs;
    };
    // "<>" waits 500 ms each time; "\xC9" cannot be typed and adds no wait; all four return false
    // because nothing is typed.
    for (const Case& c : {Case{"", 0}, Case{"<>", 500}, Case{"<><>", 1000}, Case{"\xC9", 0}}) {
        const qint64 start = clock.monotonicMs();
        EXPECT_FALSE(sender.SendKeys(c.script, QString(), 1000)) << c.script.toStdString();
        EXPECT_EQ(clock.monotonicMs() - start, c.elapsedMs) << c.script.toStdString();
    }
    EXPECT_TRUE(keyboard.events().empty());
}

TEST_F(KeystrokeSenderTest, PauseTokenWaitsHalfASecondBetweenKeys)
{
    std::vector<qint64> at;
    keyboard.onEvent = [&](const FakeKeyboard::Event& event) {
        if (!event.keyUp)
            at.push_back(clock.monotonicMs());
    };
    sender.SendKeys("a<>b", QString(), 0);
    // b is pressed 500 ms after a, once the pause has passed.
    EXPECT_EQ(at, (std::vector<qint64>{0, 500}));
}

TEST_F(KeystrokeSenderTest, TitleThatNeverComesMeansNothingTyped)
{
    showInFront(QStringLiteral("Editor"));
    EXPECT_FALSE(sender.SendKeys("<Ctl-p>", QStringLiteral("Word"), 1000));
    EXPECT_TRUE(keyboard.events().empty());
    // Polls every 100 ms; the one at 1100 ms is the first past the 1000 ms timeout.
    EXPECT_EQ(clock.monotonicMs(), 1100);
}

TEST_F(KeystrokeSenderTest, KeysWaitUntilTheTitleComesToTheFront)
{
    showInFront(QStringLiteral("Editor"));
    clock.at(300, [&] { showInFront(QStringLiteral("Document - Word Viewer")); });
    qint64 typedAt = -1;
    keyboard.onEvent = [&](const FakeKeyboard::Event&) {
        if (typedAt < 0)
            typedAt = clock.monotonicMs();
    };
    EXPECT_TRUE(sender.SendKeys("<Ctl-p>", QStringLiteral("Word"), 1000));
    EXPECT_EQ(typedAt, 400); // the look after the window came
}

TEST_F(KeystrokeSenderTest, WaitForWindowTitleLooksEvery100MsUntilPastTheTimeout)
{
    struct Case {
        QString text;
        int timeoutMs;
        qint64 failedAfterMs;
    };
    showInFront(QStringLiteral("Document - Word"));
    // Timeout 250 fails at 300, the first poll past it. "word" fails because the match is
    // case-sensitive, and an empty text never matches.
    for (const Case& c : {Case{QStringLiteral("Excel"), 1000, 1100}, Case{QString(), 1000, 1100},
                          Case{QStringLiteral("Excel"), 0, 100}, Case{QStringLiteral("word"), 250, 300}}) {
        const qint64 start = clock.monotonicMs();
        EXPECT_FALSE(sender.WaitForWindowTitle(c.text, c.timeoutMs)) << c.text.toStdString();
        EXPECT_EQ(clock.monotonicMs() - start, c.failedAfterMs) << c.text.toStdString();
    }
    // With the title already in front, even a zero timeout succeeds at once.
    EXPECT_TRUE(sender.WaitForWindowTitle(QStringLiteral("Word"), 0));
}

TEST_F(KeystrokeSenderTest, ForegroundTitleIsSearchedInItsFirst244Characters)
{
    EXPECT_FALSE(sender.ForegroundTitleContains(QStringLiteral("Word"))); // no foreground window
    // 240 + 4 = 244 characters fits; with 241 the final letter falls at position 245, outside the
    // part searched.
    showInFront(QString(240, u'x') + QStringLiteral("Word"));
    EXPECT_TRUE(sender.ForegroundTitleContains(QStringLiteral("Word")));
    showInFront(QString(241, u'x') + QStringLiteral("Word"));
    EXPECT_FALSE(sender.ForegroundTitleContains(QStringLiteral("Word")));
}

} // namespace
