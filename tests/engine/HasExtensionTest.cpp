// The extension test, including its substring quirks that decide which way a file is printed.
#include "engine/HasExtension.h"

#include <gtest/gtest.h>

namespace {
const QString bitmaps = QStringLiteral(".BMP,.TIF,.TIFF,.JPG,.JPEG,.G3N,.G3F,.GIF,.PNG");
const QString texts = QStringLiteral(".TXT,.RTF");

struct Case {
    const char* path;
    const QString& list;
    bool expected;
};

TEST(HasExtension, MatchesTheUpperCasedTextFromTheLastDot)
{
    const Case cases[] = {
        {"/base/LASER/photo.png", bitmaps, true},
        {"/base/LASER/photo.PnG", bitmaps, true},
        {"/base/LASER/photo.jp", bitmaps, true},      // a part of ".JPG" is found
        {"/base/LASER/notes.t", texts, true},         // a part of ".TXT" is found
        {"/base/LASER/scan.bmp,", bitmaps, true},     // ".BMP," is a substring of the list
        {"/base/LASER/archive.tar.gz", bitmaps, false},
        {"/base/LASER/README", bitmaps, false},        // no dot at all
        {"/base/LASER/trailing.", texts, false},       // only the dot
        {"/base/LA.SER/README", texts, false},        // the dot of a folder name brings a separator
        {"/base/LASER/image.png.txt", bitmaps, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasExtension(QString::fromUtf8(c.path), c.list), c.expected) << c.path;
}
} // namespace
