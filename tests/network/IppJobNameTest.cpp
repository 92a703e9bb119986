#include "platform/network/IppJobName.h"

#include <gtest/gtest.h>

namespace {

TEST(IppJobNameTest, CutsToTheLastWholeCharacterWithin255Octets)
{
    struct Case {
        QString title;
        qsizetype octets;
    };
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // four octets
    const Case cases[] = {
        {QString(255, u'a'), 255},
        {QString(300, u'a'), 255},
        {QString(200, QChar(0x0436)), 254},             // two octets each: 127 whole letters
        {QString(100, QChar(0x20AC)), 255},             // three octets each: 85 whole signs
        {u'a' + QString(100, QChar(0x20AC)), 253},      // the 85th sign would end at 256
        {QString(2, u'a') + clef.repeated(70), 254},   // 2 + 63 × 4
    };
    for (const Case& c : cases) {
        const QByteArray name = ippJobName(c.title);
        EXPECT_EQ(name.size(), c.octets) << c.title.toStdString();
        EXPECT_TRUE(c.title.startsWith(QString::fromUtf8(name))) << c.title.toStdString();
    }
}

} // namespace
