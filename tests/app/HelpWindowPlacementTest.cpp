/*
 * Checks that helpWindowPlace puts a help window of a given size beside a main window, inside the
 * screen's area and clear of the main window.
 */
#include "app/HelpWindowPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpWindowPlacementTest, BesideTheMainWindowOnScreenAndOffItsControls)
{
    const QRect help(0, 0, 323, 577);
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect main;
        QRect screen;
        QRect expected;
    };
    // With a 323 by 577 help window, a main window at x 400 puts it at 400 − 323 = 77. Only 307
    // pixels on the left narrow it to that width. A main window low on a 1024-high screen lifts it
    // to 1024 − 577 = 447. With no room at either side it goes above, cut to the 105 pixels over
    // the main window.
    const Case cases[] = {
        {"room on the left", {400, 100, 781, 577}, screen, {77, 100, 323, 577}},
        {"room on the right only", {0, 0, 781, 577}, screen, {781, 0, 323, 577}},
        {"design place: the left side, narrowed", {307, 335, 781, 577}, screen, {0, 335, 307, 577}},
        {"low main window: the help window stays on screen", {500, 800, 781, 200}, screen, {177, 447, 323, 577}},
        {"a panel at the top of the screen", {400, 10, 781, 577}, {0, 30, 1280, 994}, {77, 30, 323, 577}},
        {"large fonts: above, made lower", {72, 105, 781, 577}, {0, 0, 853, 682}, {72, 0, 323, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = helpWindowPlace(c.main, help, c.screen);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(c.screen.contains(placed));
        EXPECT_FALSE(placed.intersects(c.main));
    }
}

TEST(HelpWindowPlacementTest, WithNoRoomLeftItLiesAtTheScreensRightEdge)
{
    const QRect screen(0, 0, 800, 600);
    // The main window fills the screen, so the help window goes to 800 − 323 = 477 and only
    // containment is checked.
    const QRect placed = helpWindowPlace(screen, QRect(0, 0, 323, 577), screen);
    EXPECT_EQ(placed, QRect(477, 0, 323, 577));
    EXPECT_TRUE(screen.contains(placed));
}

} // namespace
