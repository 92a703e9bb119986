// Loads the pages of an image file for printing, the loader chosen by the file's extension.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class ImageLoader {
public:
    /// Decoded images above this size are refused rather than risking the process.
    static constexpr qint64 maximumDecodedBytes = qint64(1024) * 1024 * 1024;

    /// Picks the loader and reads the first image. A TIFF or fax file also answers its page count
    /// and the first page's resolution. False with errorString() when nothing printable came out.
    bool open(const QString& path);
    /// Replaces image() with page index (from 0) of a multi-page file.
    bool loadPage(int index);

    const QImage& image() const { return m_image; }
    /// Pages of a TIFF or fax file; 0 for every other type.
    int pageCount() const { return m_pageCount; }
    /// The first page's resolution of a TIFF or fax file; 0 for every other type.
    int dpiX() const { return m_dpiX; }
    int dpiY() const { return m_dpiY; }
    QString errorString() const { return m_error; }

private:
    QString m_path;
    QByteArray m_format;
    QImage m_image;
    int m_pageCount = 0;
    int m_dpiX = 0;
    int m_dpiY = 0;
    QString m_error;
};
