/*
 * Builds a little-endian TIFF byte by byte in memory and writes it out in one go. The 8-byte
 * header comes first. Then, for each page, come its raw grey pixel rows, the X and Y resolution
 * rationals, and its directory of tag entries. Each directory's offset is patched into the
 * previous link: first the header's slot, then the prior page's next-directory field. The last
 * link stays 0, which ends the chain.
 */
#include "tests/fakes/TiffFixture.h"

#include <QFile>
#include <QtEndian>

namespace {
// TIFF field type codes for the entries below.
enum : quint16 { typeShort = 3, typeLong = 4, typeRational = 5 };
constexpr quint16 unitInch = 2;

void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Overwrites four bytes already in the buffer; used to fill in links reserved earlier by
// put32(out, 0).
void set32(QByteArray& out, qsizetype at, quint32 value)
{
    qToLittleEndian(value, out.data() + at);
}

// Every entry has a count of 1 with its value stored inline; for a rational, that value is the
// file offset of its 8 bytes.
void entry(QByteArray& out, quint16 tag, quint16 type, quint32 value)
{
    put16(out, tag);
    put16(out, type);
    put32(out, 1);
    put32(out, value);
}
} // namespace

QImage greyImage(int width, int height, int level)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(qRgb(level, level, level));
    return image;
}

bool writeTiff(const QString& path, const std::vector<TiffPage>& pages)
{
    // The little-endian TIFF header, followed by a zero placeholder for the first directory's
    // offset; with no pages it stays 0.
    QByteArray out("II*\0", 4);
    qsizetype nextIfdLink = out.size();
    put32(out, 0);
    for (const TiffPage& page : pages) {
        const QImage grey = page.image.convertToFormat(QImage::Format_Grayscale8);
        const auto width = quint32(grey.width());
        const auto height = quint32(grey.height());
        const auto pixelsAt = quint32(out.size());
        for (int y = 0; y < grey.height(); ++y)
            out.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
        // Keeps the offsets that follow even, since TIFF offsets must be word-aligned: a 3×3 page
        // written from offset 8 ends at 17 and is padded to 18.
        if (out.size() % 2)
            out.append('\0');
        const auto resolutionAt = quint32(out.size());
        // Each resolution is stored as numerator dpi over denominator 1, 8 bytes each, so Y lies
        // at resolutionAt + 8; both are written even when unused.
        for (int dpi : {page.dpiX, page.dpiY}) {
            put32(out, quint32(dpi));
            put32(out, 1);
        }
        set32(out, nextIfdLink, quint32(out.size()));
        const bool withResolution = page.dpiX > 0 && page.dpiY > 0;
        // 9 entries are always written, plus 3 for resolution only when both dpi values are
        // positive.
        put16(out, withResolution ? 12 : 9);
        // claimedSize changes only the width and height tags; the strip entries below still
        // describe the real pixels.
        const QSize claimed = page.claimedSize.isValid() ? page.claimedSize : grey.size();
        entry(out, 256, typeLong, quint32(claimed.width()));
        entry(out, 257, typeLong, quint32(claimed.height()));
        entry(out, 258, typeShort, 8);
        entry(out, 259, typeShort, 1);
        entry(out, 262, typeShort, 1);
        // For dataMissing, the strip offset points far past the end of any file these tests write.
        entry(out, 273, typeLong, page.dataMissing ? 0x7fffff00U : pixelsAt);
        entry(out, 277, typeShort, 1);
        // All rows go in one strip, and at one byte per pixel its length is width × height.
        entry(out, 278, typeLong, height);
        entry(out, 279, typeLong, width * height);
        if (withResolution) {
            entry(out, 282, typeRational, resolutionAt);
            entry(out, 283, typeRational, resolutionAt + 8);
            entry(out, 296, typeShort, unitInch);
        }
        // Remembers where this directory's next-link lies, so the next page can patch it.
        nextIfdLink = out.size();
        put32(out, 0);
    }
    QFile file(path);
    // True only if the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}
