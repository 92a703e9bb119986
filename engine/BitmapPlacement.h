// Where an image page lands on the printer page: its orientation and rectangle in printer dots.
#pragma once

#include "platform/GraphicPrinter.h"

#include <QRect>
#include <QSize>

struct PrinterConfig;

struct BitmapPlacement {
    GraphicPrinter::Orientation orientation = GraphicPrinter::Orientation::Portrait;
    /// The page size in dots for that orientation, from the record.
    QSize page;
    QRect target;
    /// The page inside the border holds at least one dot; otherwise target means nothing.
    bool pageUsable = false;

    /// pixels at imageDpiX × imageDpiY (0 for one pixel per printer dot), placed by the record.
    static BitmapPlacement place(QSize pixels, int imageDpiX, int imageDpiY, const PrinterConfig& record);
};
