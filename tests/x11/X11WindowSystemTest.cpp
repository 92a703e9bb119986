#include "platform/linux/X11WindowSystem.h"
#include "platform/linux/XTestKeyboard.h"
#include "tests/x11/KeyRecorderFixture.h"
#include "tests/x11/X11Peer.h"

#include <gtest/gtest.h>

namespace {

using X11WindowSystemTest = KeyRecorderFixture;

TEST_F(X11WindowSystemTest, PeerWindowIsListedWithItsTitleClassAndProcess)
{
    const QString title = QStringLiteral("Brief \u00e4 \u2013 Word");
    X11Peer peer(QStringLiteral("key_recorder"), {title, keysFile()});
    ASSERT_TRUE(peer.started());
    const WindowId window = peer.waitForWindow(windows);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(peer.waitForFocus(windows, window));

    EXPECT_EQ(windows.title(window), title);
    EXPECT_EQ(windows.findByClass(QStringLiteral("keyrecorder")), window);
    EXPECT_EQ(windows.findByClass(QStringLiteral("NoSuchClass")), 0u);
    EXPECT_EQ(windows.lastActivePopup(window), window);

    // The newest window is in front.
    X11Peer second(QStringLiteral("key_recorder"), {QStringLiteral("Second"), dir.filePath(QStringLiteral("k2"))});
    const WindowId front = second.waitForWindow(windows);
    ASSERT_NE(front, 0u);
    ASSERT_TRUE(second.waitForFocus(windows, front));
    const QList<WindowId> order = windows.topLevelWindows();
    EXPECT_LT(order.indexOf(front), order.indexOf(window));
}

TEST_F(X11WindowSystemTest, MinimisedWindowStaysVisibleAndCloseEndsTheProgram)
{
    X11Peer peer(QStringLiteral("key_recorder"), {QStringLiteral("Minimise me"), keysFile()});
    const WindowId window = peer.waitForWindow(windows);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(peer.waitForFocus(windows, window));

    windows.minimizeNoActivate(window);
    EXPECT_TRUE(waitUntil([&] { return windows.foregroundWindow() != window; }));
    EXPECT_TRUE(windows.isVisible(window)); // minimised, not hidden
    EXPECT_TRUE(windows.topLevelWindows().contains(window));

    windows.close(window);
    EXPECT_TRUE(peer.waitForExit());
    EXPECT_TRUE(waitUntil([&] { return !windows.topLevelWindows().contains(window); }));
}

TEST_F(X11WindowSystemTest, KeystrokesReachTheFocusedWindowAndCtrlPOpensItsDialog)
{
    X11Peer peer(QStringLiteral("key_recorder"), {QStringLiteral("Keys"), keysFile()});
    const WindowId window = peer.waitForWindow(windows);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(peer.waitForFocus(windows, window));

    XTestKeyboard keyboard;
    const auto type = [&](int virtualKey, int shiftState) {
        if (shiftState & Keyboard::ShiftBit)
            keyboard.keyEvent(Keyboard::vkShift, 0, false);
        keyboard.keyEvent(virtualKey, keyboard.scanCode(virtualKey), false);
        keyboard.keyEvent(virtualKey, keyboard.scanCode(virtualKey), true);
        if (shiftState & Keyboard::ShiftBit)
            keyboard.keyEvent(Keyboard::vkShift, 0, true);
    };
    for (const char c : std::string("aZ<")) {
        const auto scan = keyboard.scanCharacter(static_cast<unsigned char>(c));
        ASSERT_TRUE(scan) << c;
        type(scan->virtualKey, scan->shiftState);
    }
    type(0x09, 0); // Tab
    type(0x73, 0); // F4
    EXPECT_FALSE(keyboard.scanCharacter(0xC9)); // not on the US layout
    EXPECT_FALSE(keyboard.scanCharacter('\t'));
    ASSERT_TRUE(waitUntil([&] { return keysReceived().size() == 5; }));
    EXPECT_EQ(keysReceived(), (QStringList{QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("less"),
                                           QStringLiteral("Tab"), QStringLiteral("F4")}));

    keyboard.keyEvent(Keyboard::vkControl, 0, false);
    type('P', 0);
    keyboard.keyEvent(Keyboard::vkControl, 0, true);
    WindowId dialog = 0;
    EXPECT_TRUE(waitUntil([&] { return (dialog = windows.lastActivePopup(window)) != window; }));
    EXPECT_EQ(windows.title(dialog), QStringLiteral("Print"));
    EXPECT_EQ(keysReceived().value(5), QStringLiteral("C-p"));
}

} // namespace
