// Fit, stretch, centre or natural size inside the border, turned to landscape where the image is wider.
#include "engine/BitmapPlacement.h"

#include "core/PageDots.h"
#include "core/PrinterConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
/// Cuts toward zero, held inside the 32-bit range.
qint32 truncated(double value)
{
    // Clamping before the cast keeps an out-of-range double from an undefined conversion, e.g.
    // 3e10 becomes 2147483647.
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(std::trunc(std::clamp(value, lowest, highest)));
}

// This is printer dots per image pixel, e.g. 2.0 for a 600 dpi printer and a 300 dpi image. An
// image with no stated resolution (0 or less) takes one dot per pixel.
double scaleFactor(qint32 printerDpi, int imageDpi)
{
    return imageDpi > 0 ? double(printerDpi) / imageDpi : 1.0;
}
} // namespace

BitmapPlacement BitmapPlacement::place(QSize pixels, int imageDpiX, int imageDpiY, const PrinterConfig& record)
{
    BitmapPlacement result;
    // A tiny image at a far higher resolution than the printer's still takes one dot.
    const qint32 w = qMax(1, truncated(pixels.width() * scaleFactor(record.dpiX, imageDpiX)));
    const qint32 h = qMax(1, truncated(pixels.height() * scaleFactor(record.dpiY, imageDpiY)));

    // Forced portrait wins over both forced landscape and a wide image.
    const bool landscape = !record.portraitForced() && (w > h || record.landscapeForced());
    result.orientation = landscape ? GraphicPrinter::Orientation::Landscape : GraphicPrinter::Orientation::Portrait;
    // In landscape the page's long side runs across, so the width takes the height in millimetres
    // at dpiY.
    const qint32 pageWidth = landscape ? pageDots(record.dpiY, record.heightMm) : pageDots(record.dpiX, record.widthMm);
    const qint32 pageHeight = landscape ? pageDots(record.dpiX, record.widthMm) : pageDots(record.dpiY, record.heightMm);
    result.page = QSize(pageWidth, pageHeight);

    const qint32 border = record.border;
    // This is false when the border leaves less than one dot either way; the factors below may
    // then be zero or negative.
    result.pageUsable = double(pageWidth) - 2.0 * border >= 1 && double(pageHeight) - 2.0 * border >= 1;
    const double fW = (double(pageWidth) - 2.0 * border) / w;
    const double fH = (double(pageHeight) - 2.0 * border) / h;

    qint32 right = 0;
    qint32 bottom = 0;
    // Natural size is used when the image fits with room both ways and fit-to-page is off, or
    // whenever never-scale is on, even if the image then overflows the page.
    if ((fW > 1 && fH > 1 && !record.fitsToPage()) || record.neverScaled()) {
        right = truncated(double(border) + w);
        bottom = truncated(double(border) + h);
    } else {
        // Otherwise the smaller factor wins and the proportions are kept: with fW 2 and fH 3 the
        // width is filled and the height becomes h × 2.
        if (fW == fH) {
            right = truncated(double(pageWidth) - border);
            bottom = truncated(double(pageHeight) - border);
        }
        if (fW < fH) {
            right = truncated(double(pageWidth) - border);
            bottom = truncated(border + h * fW);
        }
        if (fW > fH) {
            bottom = truncated(double(pageHeight) - border);
            right = truncated(border + w * fH);
        }
    }
    // QRect takes a width and a height, so right and bottom become sizes by taking the border off
    // again.
    result.target = QRect(border, border, truncated(double(right) - border), truncated(double(bottom) - border));
    return result;
}
