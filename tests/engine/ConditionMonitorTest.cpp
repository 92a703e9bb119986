/*
 * Checks the condition monitor over a fake clock with two recording listeners. A condition begins
 * once however often it is raised and ends once however often it is cleared, and both listeners
 * hear the same events. Identity is kind, subject and reason; detail is kept but never decides
 * whether a condition is new. reconcile ends only the conditions of the given kind that the new
 * list no longer holds. The texts for beginning and ending name the condition the same way.
 */
#include "engine/ConditionMonitor.h"
#include "engine/HealthConditionText.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/RecordingConditionListener.h"

#include <gtest/gtest.h>

namespace {
Condition queueStopped(const QString& queue)
{
    // The reason is empty and the detail is fixed, so two calls for one queue are the same
    // condition.
    return {ConditionKind::QueueStopped, queue, {}, QStringLiteral("paused by the administrator")};
}

Condition printerReports(const QString& queue, const QString& reason)
{
    // The printer's reason is part of the identity, so each reason is a separate condition.
    return {ConditionKind::PrinterProblem, queue, reason, {}};
}
} // namespace

class ConditionMonitorTest : public ::testing::Test {
protected:
    FakeClock clock;
    RecordingConditionListener first;
    RecordingConditionListener second;
    // Both listeners are registered in a list, so every event has to reach each one.
    ConditionMonitor monitor{clock, {&first, &second}};
};

TEST_F(ConditionMonitorTest, ACondition_RaisedEveryCycle_BeginsOnceAndEndsOnce)
{
    // Thirty raises over 60 s of clock time must give only one "began".
    for (int cycle = 0; cycle < 30; ++cycle) {
        monitor.raise(queueStopped(QStringLiteral("Office")));
        clock.advance(2000);
    }
    monitor.clear(ConditionKind::QueueStopped, QStringLiteral("Office"));
    // The second clear finds nothing active and must report nothing.
    monitor.clear(ConditionKind::QueueStopped, QStringLiteral("Office"));

    const QStringList expected{QStringLiteral("began queue Office stopped"), QStringLiteral("ended queue Office stopped")};
    EXPECT_EQ(first.events(), expected);
    EXPECT_EQ(second.events(), expected);
    EXPECT_TRUE(monitor.active().empty());
}

TEST_F(ConditionMonitorTest, Identity_IsKindSubjectAndReason_NotDetail)
{
    monitor.raise(queueStopped(QStringLiteral("Office")));
    Condition sameWithOtherDetail = queueStopped(QStringLiteral("Office"));
    sameWithOtherDetail.detail = QStringLiteral("other words");
    // This raise differs only in detail and begins nothing, so six raises give five beginnings.
    monitor.raise(sameWithOtherDetail);
    monitor.raise(queueStopped(QStringLiteral("Store")));
    monitor.raise({ConditionKind::QueueRejecting, QStringLiteral("Office"), {}, {}});
    monitor.raise(printerReports(QStringLiteral("Office"), QStringLiteral("media-empty")));
    monitor.raise(printerReports(QStringLiteral("Office"), QStringLiteral("offline")));

    EXPECT_EQ(first.events(), (QStringList{QStringLiteral("began queue Office stopped"), QStringLiteral("began queue Store stopped"),
                                           QStringLiteral("began queue Office rejects jobs"),
                                           QStringLiteral("began printer Office reports media-empty"),
                                           QStringLiteral("began printer Office reports offline")}));

    monitor.clear(ConditionKind::PrinterProblem, QStringLiteral("Office"), QStringLiteral("offline"));
    EXPECT_EQ(first.events().last(), QStringLiteral("ended printer Office reports offline"));
    // The two queue conditions, the rejecting one and media-empty are left.
    EXPECT_EQ(monitor.active().size(), 4u);
}

TEST_F(ConditionMonitorTest, TheBeginningKeepsItsTime)
{
    clock.advance(60000);
    monitor.raise(queueStopped(QStringLiteral("Office")));
    clock.advance(60000);
    monitor.raise(queueStopped(QStringLiteral("Office")));

    ASSERT_EQ(monitor.active().size(), 1u);
    // since is the time of the first raise, one minute after the clock's start. The second raise,
    // a minute later, changes neither the time nor the detail.
    EXPECT_EQ(monitor.active().front().since, QDateTime(QDate(2013, 3, 14), QTime(9, 6)));
    EXPECT_EQ(monitor.active().front().condition.detail, QStringLiteral("paused by the administrator"));
}

TEST_F(ConditionMonitorTest, Reconcile_EndsWhatNoLongerHolds_OnlyOfThatKind)
{
    monitor.raise(queueStopped(QStringLiteral("Office")));
    monitor.reconcile(ConditionKind::PrinterProblem,
                      {printerReports(QStringLiteral("Office"), QStringLiteral("media-empty")), printerReports(QStringLiteral("Store"), QStringLiteral("offline"))});
    // forget clears what the listener has recorded, so the checks below see only the second
    // reconcile.
    first.forget();

    // Store offline is held again and begins nothing. Office media-empty is missing and ends.
    // toner-low is new and begins.
    monitor.reconcile(ConditionKind::PrinterProblem,
                      {printerReports(QStringLiteral("Store"), QStringLiteral("offline")), printerReports(QStringLiteral("Store"), QStringLiteral("toner-low"))});
    EXPECT_EQ(first.events(), (QStringList{QStringLiteral("ended printer Office reports media-empty"),
                                           QStringLiteral("began printer Store reports toner-low")}));

    first.forget();
    // An empty list ends every condition of that kind, but leaves the queue condition raised
    // earlier.
    monitor.reconcile(ConditionKind::PrinterProblem, {});
    EXPECT_EQ(first.events(), (QStringList{QStringLiteral("ended printer Store reports offline"),
                                           QStringLiteral("ended printer Store reports toner-low")}));
    ASSERT_EQ(monitor.active().size(), 1u);
    EXPECT_EQ(monitor.active().front().condition.kind, ConditionKind::QueueStopped);
}

TEST(HealthConditionTextTest, BeginAndEndNameTheSameThing)
{
    const Condition removal{ConditionKind::RemovalFailing, QStringLiteral("/base/OFFICE/a.txt"), {}, QStringLiteral("Permission denied")};
    // The beginning text carries the detail in parentheses, and the ending text leaves it out.
    EXPECT_EQ(conditionBeganText(removal), QStringLiteral("PROBLEM: file /base/OFFICE/a.txt printed, not removed (Permission denied)"));
    EXPECT_EQ(conditionEndedText(removal), QStringLiteral("PROBLEM ENDED: file /base/OFFICE/a.txt printed, not removed"));
    const Condition percent{ConditionKind::PrinterProblem, QStringLiteral("Q%2"), QStringLiteral("offline"), {}};
    // The percent sign in the subject comes through literally and is not taken as a placeholder.
    EXPECT_EQ(conditionDescription(percent), QStringLiteral("printer Q%2 reports offline"));
    EXPECT_EQ(conditionKindName(ConditionKind::QueueStopped), QStringLiteral("queue_stopped"));
}
