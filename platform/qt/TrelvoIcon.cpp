// Painted with QPainter at run time, so no picture file can go missing.
#include "platform/qt/TrelvoIcon.h"

#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace {

QPixmap printerPixmap(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // All drawing uses a 64-unit square scaled to the pixmap: at side 16 the factor is 0.25, so
    // the back sheet's left edge at 18 lands at 4.5 pixels.
    painter.scale(side / 64.0, side / 64.0);

    // Sheet going in at the back.
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(18, 4, 28, 22));
    // Printer body.
    painter.setBrush(QColor(30, 90, 170));
    painter.drawRoundedRect(QRectF(4, 22, 56, 26), 5, 5);
    painter.setBrush(QColor(0, 200, 0));
    // With no pen the lamp is a filled dot without an outline; the next step sets the pen again.
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(50, 27, 5, 5));
    // Printed sheet coming out at the front, with lines of text.
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(14, 38, 36, 24));
    painter.setPen(QPen(QColor(30, 90, 170), 2));
    for (int y : {45, 51, 57})
        painter.drawLine(QLineF(19, y, 45, y));
    return pixmap;
}

} // namespace

QIcon trelvoIcon()
{
    QIcon icon;
    // Each size is painted on its own, so small icons are drawn at their size rather than shrunk
    // from the largest.
    for (int side : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(printerPixmap(side));
    return icon;
}

QPixmap downArrowPixmap(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath arrow;
    // Points are fractions of the size: the shaft spans 0.3 to 0.7 of the width down to half the
    // height, and the head runs from 0.05 to 0.95 down to the bottom centre; at 20x40 the shaft
    // covers x 6 to 14.
    arrow.moveTo(w * 0.3, 0);
    arrow.lineTo(w * 0.7, 0);
    arrow.lineTo(w * 0.7, h * 0.5);
    arrow.lineTo(w * 0.95, h * 0.5);
    arrow.lineTo(w * 0.5, h);
    arrow.lineTo(w * 0.05, h * 0.5);
    arrow.lineTo(w * 0.3, h * 0.5);
    arrow.closeSubpath();
    painter.setPen(QPen(QColor(0, 100, 0), 1));
    painter.setBrush(QColor(0, 180, 0));
    painter.drawPath(arrow);
    return pixmap;
}
