// The format comes from the extension, not the content; pages are read one at a time as they print.
#include "engine/ImageLoader.h"

#include "core/HasExtension.h"

#include <QImageReader>

#include <array>
#include <utility>

namespace {
const QByteArray tiffFormat = QByteArrayLiteral("tiff");

/// The loaders in the order their extension lists are tried; the first list that holds the
/// extension decides.
QByteArray formatFor(const QString& path)
{
    static const std::array<std::pair<QLatin1StringView, QByteArray>, 5> loaders{{
        {QLatin1StringView(".BMP"), QByteArrayLiteral("bmp")},
        {QLatin1StringView(".TIF,.TIFF,.G3N,.G3F"), tiffFormat},
        {QLatin1StringView(".JPG,.JPEG"), QByteArrayLiteral("jpeg")},
        {QLatin1StringView(".PNG"), QByteArrayLiteral("png")},
        {QLatin1StringView(".GIF"), QByteArrayLiteral("gif")},
    }};
    for (const auto& [extensions, format] : loaders) {
        if (HasExtension(path, QString(extensions)))
            return format;
    }
    return {};
}

int dotsPerInch(int dotsPerMeter)
{
    return qRound(dotsPerMeter * 0.0254);
}
} // namespace

bool ImageLoader::open(const QString& path)
{
    m_path = path;
    m_image = QImage();
    m_pageCount = 0;
    m_dpiX = m_dpiY = 0;
    m_error.clear();
    m_format = formatFor(path);
    if (m_format.isEmpty()) {
        m_error = QStringLiteral("no image loader handles its extension");
        return false;
    }
    if (m_format == tiffFormat) {
        QImageReader reader(path, m_format);
        m_pageCount = qMax(reader.imageCount(), 0);
    }
    if (!loadPage(0))
        return false;
    if (m_format == tiffFormat) {
        m_dpiX = dotsPerInch(m_image.dotsPerMeterX());
        m_dpiY = dotsPerInch(m_image.dotsPerMeterY());
    }
    return true;
}

bool ImageLoader::loadPage(int index)
{
    m_image = QImage();
    QImageReader reader(m_path, m_format);
    reader.setAllocationLimit(int(maximumDecodedBytes / (1024 * 1024)));
    // A multi-page file is reached page by page; reading on while canRead() holds never ends on TIFF.
    if (index > 0 && !reader.jumpToImage(index)) {
        m_error = QStringLiteral("page %1 cannot be reached").arg(index + 1);
        return false;
    }
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > maximumDecodedBytes) {
        m_error = QStringLiteral("the image of %1 x %2 pixels is too large to print").arg(size.width()).arg(size.height());
        return false;
    }
    if (!reader.read(&m_image) || m_image.isNull()) {
        m_error = QStringLiteral("the image cannot be read (%1)").arg(reader.errorString());
        m_image = QImage();
        return false;
    }
    return true;
}
