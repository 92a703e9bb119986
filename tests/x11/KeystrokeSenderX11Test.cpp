#include "handoff/KeystrokeSender.h"

#include "core/MessagePump.h"
#include "platform/linux/XTestKeyboard.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "tests/x11/KeyRecorderFixture.h"
#include "tests/x11/X11Peer.h"

#include <gtest/gtest.h>

namespace {

class KeystrokeSenderX11Test : public KeyRecorderFixture {
protected:
    QtClock clock;
    QtEventPump events;
    MessagePump pump{events, clock};
    XTestKeyboard keyboard;
    KeystrokeSender sender{windows, keyboard, pump};
};

TEST_F(KeystrokeSenderX11Test, ScriptWaitsForTheTitleAndTypesIntoThatWindow)
{
    X11Peer peer(QStringLiteral("key_recorder"), {QStringLiteral("Letter - Word"), keysFile()});
    const WindowId window = peer.waitForWindow(windows);
    ASSERT_NE(window, 0u);

    ASSERT_TRUE(sender.WaitForWindowTitle(QStringLiteral("Word"), 5000));
    EXPECT_TRUE(sender.SendKeys("a<Shift+>bc<Shift->1!<Tab><F10><Alt-x><Ctl-P>", QStringLiteral("Word"), 1000));

    const QStringList expected{QStringLiteral("a"),   QStringLiteral("B"),      QStringLiteral("C"),
                               QStringLiteral("1"),   QStringLiteral("exclam"), QStringLiteral("Tab"),
                               QStringLiteral("F10"), QStringLiteral("A-x"),    QStringLiteral("C-P")};
    EXPECT_TRUE(waitUntil([&] { return keysReceived().size() >= expected.size(); }));
    EXPECT_EQ(keysReceived(), expected);
    EXPECT_TRUE(waitUntil([&] { return windows.lastActivePopup(window) != window; })); // Ctrl+P opened the dialog
}

TEST_F(KeystrokeSenderX11Test, TitleThatIsNotInFrontTypesNothing)
{
    X11Peer peer(QStringLiteral("key_recorder"), {QStringLiteral("Spreadsheet"), keysFile()});
    const WindowId window = peer.waitForWindow(windows);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(peer.waitForFocus(windows, window));

    EXPECT_FALSE(sender.SendKeys("abc", QStringLiteral("Word"), 300));
    EXPECT_TRUE(sender.SendKeys("z", QString(), 0));
    EXPECT_TRUE(waitUntil([&] { return !keysReceived().isEmpty(); }));
    EXPECT_EQ(keysReceived(), QStringList{QStringLiteral("z")});
}

} // namespace
