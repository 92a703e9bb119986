// Writes multi-page TIFF files for tests (uncompressed grey pages with their resolution), which
// Qt's own TIFF writer cannot do.
#pragma once

#include <QImage>
#include <QString>

#include <utility>
#include <vector>

struct TiffPage {
    TiffPage(QImage pageImage, int resolutionX, int resolutionY)
        : image(std::move(pageImage)), dpiX(resolutionX), dpiY(resolutionY)
    {
    }

    QImage image; ///< converted to 8-bit grey
    int dpiX = 0;
    int dpiY = 0;
    /// The page's pixels are said to lie beyond the end of the file.
    bool dataMissing = false;
    /// The size the page claims instead of its real one, when valid.
    QSize claimedSize;
};

bool writeTiff(const QString& path, const std::vector<TiffPage>& pages);

/// An image of one grey level, so that a page is known by its first pixel.
QImage greyImage(int width, int height, int level);
