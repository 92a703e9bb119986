// Where the help window goes: beside the main window, inside the screen, off the main window's controls.
#include "app/HelpWindowPlacement.h"

#include <algorithm>

namespace {
constexpr int gap = 5;
/// Narrower or lower than this, the help text is no longer worth reading.
constexpr int narrowest = 200;
constexpr int lowest = 100;

/// Keeps a span [start, start + length) inside [low, high), the start winning where it cannot fit.
int within(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}
} // namespace

QRect helpWindowPlace(const QRect& main, const QRect& help, const QRect& screen)
{
    const int width = std::min(help.width(), screen.width());
    const int height = std::min(help.height(), screen.height());
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    const int mainRight = main.left() + main.width();
    const int mainBottom = main.top() + main.height();
    const auto beside = [&](int left, int besideWidth) {
        return QRect(left, within(main.top(), height, screen.top(), screenBottom), besideWidth, height);
    };

    const int roomLeft = main.left() - screen.left();
    const int roomRight = screenRight - mainRight;
    if (roomLeft >= width + gap)
        return beside(main.left() - width, width);
    if (roomRight >= width)
        return beside(mainRight, width);
    const int roomSide = std::max(roomLeft, roomRight);
    if (roomSide >= narrowest)
        return roomLeft >= roomRight ? beside(main.left() - roomSide, roomSide) : beside(mainRight, roomSide);

    const int roomAbove = main.top() - screen.top();
    const int roomBelow = screenBottom - mainBottom;
    const int roomLevel = std::min(height, std::max(roomAbove, roomBelow));
    if (roomLevel >= lowest) {
        const int left = within(main.left(), width, screen.left(), screenRight);
        const int top = roomBelow >= roomAbove ? mainBottom : main.top() - roomLevel;
        return {left, top, width, roomLevel};
    }
    return beside(screenRight - width, width);
}
