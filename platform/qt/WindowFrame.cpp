// Frame rectangles of top-level windows. Qt knows a window's decoration only once the window manager
// has framed it; a size stored as a frame and applied to a window not yet framed would otherwise
// become its client size and grow it by the title bar.
#include "platform/qt/WindowFrame.h"

#include <QWidget>

namespace {
QMargins marginsBetween(const QRect& frame, const QRect& client)
{
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}
} // namespace

QMargins frameMarginsOf(const QWidget& window, const QWidget* reference)
{
    const QMargins own = marginsBetween(window.frameGeometry(), window.geometry());
    if (!own.isNull() || !reference || reference == &window)
        return own;
    return marginsBetween(reference->frameGeometry(), reference->geometry());
}

QRect frameRectOf(const QWidget& window, const QWidget* reference)
{
    return {window.pos(), window.size().grownBy(frameMarginsOf(window, reference))};
}

void setFrameRect(QWidget& window, const QRect& frame, const QWidget* reference)
{
    const QSize client = frame.size().shrunkBy(frameMarginsOf(window, reference));
    window.move(frame.topLeft());
    if (client != window.size() && window.minimumSize() != window.maximumSize())
        window.resize(client);
}
