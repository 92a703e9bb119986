// The blinking notice: its text comes and goes while the label stays shown.
#include "platform/qt/LabelBlinker.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

TEST(LabelBlinkerTest, BlinksOnlyWhileShownAndNeverHidesTheLabel)
{
    QLabel label(QStringLiteral("Please define the Trelvo base directory first !"));
    label.hide();
    auto* blinker = new LabelBlinker(label, 30, 60);
    QTest::qWait(120);
    EXPECT_TRUE(blinker->textShown()) << "a hidden label does not blink";

    label.show();
    // Measure how long the text stays out once it went out.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !blinker->textShown(); }, 1000));
    const qint64 wentOut = clock.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return blinker->textShown(); }, 1000));
    EXPECT_GE(clock.elapsed() - wentOut, 50) << "the text stays out for the longer phase";
    EXPECT_FALSE(label.isHidden());

    label.hide();
    EXPECT_TRUE(blinker->textShown()) << "hiding ends a blink with the text drawn";
    QTest::qWait(120);
    EXPECT_TRUE(blinker->textShown());
}
