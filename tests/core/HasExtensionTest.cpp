// The extension test, including its substring quirks that decide which way a file is printed.
#include "core/HasExtension.h"

#include <gtest/gtest.h>

#include <QLocale>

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

TEST(HasExtension, IgnoresTheLocalesCaseRules)
{
    // Turkish upper-cases "i" to a dotted capital, which no list holds.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const Case cases[] = {
        {"/base/LASER/scan.tif", bitmaps, true},
        {"/base/LASER/notes.txt", texts, true},
        {"/base/LASER/scan.t\u0131f", bitmaps, false}, // a dotless "ı" is no ASCII "i"
        {"/base/LASER/scan.T\u0130F", bitmaps, false}, // nor is a dotted capital "İ"
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasExtension(QString::fromUtf8(c.path), c.list), c.expected) << c.path;
    QLocale::setDefault(previous);
}
} // namespace
