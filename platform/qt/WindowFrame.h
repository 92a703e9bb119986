// Frame rectangles of top-level windows, also before the window manager has framed a window.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

/// The decoration around the window: its own once the window manager has framed it; until then that
/// of reference (a window of this program on screen, framed alike), or none without one.
QMargins frameMarginsOf(const QWidget& window, const QWidget* reference);
/// The window's frame in screen pixels: what settings store and a placement measures.
QRect frameRectOf(const QWidget& window, const QWidget* reference);
/// Places the window so that its frame covers frame; the client area gets what the decoration leaves.
/// A window of fixed size only moves.
void setFrameRect(QWidget& window, const QRect& frame, const QWidget* reference);
