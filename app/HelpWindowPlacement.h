// Where the help window goes: beside the main window, inside the screen, off the main window's controls.
#pragma once

#include <QRect>

/// The help window's frame for a main window frame on a screen (its area free of panels). It keeps its
/// size on the left of the main window when that side has room, else on the right, with the main
/// window's top edge; where neither side has room it takes the roomier side, narrowed to fit; where
/// that is too narrow to read, the roomier space above or below, made lower. Only where no space is
/// left at all does it lie over the main window, at the screen's right edge.
QRect helpWindowPlace(const QRect& main, const QRect& help, const QRect& screen);
