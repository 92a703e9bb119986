/*
 * Tests how the listeners of a condition monitor turn its begin and end events into report lines,
 * desktop notifications, runs of a configured alert command and a list of current problems. One
 * monitor passes each event to all four listeners. The listeners share a fake clock and settings
 * kept in a fake store, so a setting written inside a test changes what the alert listener does.
 * The report listener and the alert listener append to the same list, so a failed alert start
 * shows up among the report lines.
 */
#include "app/AlertCommand.h"
#include "app/ConditionNotifications.h"
#include "app/ConditionReports.h"
#include "app/ProblemsDisplay.h"
#include "config/HealthSettings.h"
#include "engine/ConditionMonitor.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeDesktopNotifier.h"
#include "tests/fakes/FakeProblemsView.h"
#include "tests/fakes/FakeProgramStarter.h"
#include "tests/fakes/FakeSettingsStore.h"

#include <gtest/gtest.h>

class ConditionListenersTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeSettingsStore store;
    HealthSettings settings{store};
    FakeProgramStarter starter;
    FakeDesktopNotifier notifier;
    QStringList reports;
    ConditionReports reportLines{[this](const QString& text) { reports << text; }};
    ConditionNotifications notifications{notifier};
    AlertCommand alert{settings, starter, [this](const QString& text) { reports << text; }};
    FakeProblemsView problemsView;
    ProblemsDisplay problems{problemsView};
    // The listeners are given in this order, and the third test expects the alert listener's own
    // message after the report line for the same event.
    ConditionMonitor monitor{clock, {&reportLines, &notifications, &alert, &problems}};
    const Condition stopped{ConditionKind::QueueStopped, QStringLiteral("Office"), {}, QStringLiteral("Paused by lpadmin")};
};

TEST_F(ConditionListenersTest, BeginAndEnd_ReachTheReportsAndTheDesktop_OnceEach)
{
    // Raising a condition that is already active is not a new begin: three raises and one clear
    // give one begin and one end at each listener.
    for (int i = 0; i < 3; ++i)
        monitor.raise(stopped);
    monitor.clear(ConditionKind::QueueStopped, QStringLiteral("Office"));

    EXPECT_EQ(reports, (QStringList{QStringLiteral("PROBLEM: queue Office stopped (Paused by lpadmin)"),
                                    QStringLiteral("PROBLEM ENDED: queue Office stopped")}));
    EXPECT_EQ(notifier.notifications(), (QStringList{QStringLiteral("Trelvo: problem: queue Office stopped\nPaused by lpadmin"),
                                                     QStringLiteral("Trelvo: problem ended: queue Office stopped")}));
    // No AlertCommand is stored, so the alert listener starts nothing.
    EXPECT_TRUE(starter.starts().empty()) << "no alert command set";
}

TEST_F(ConditionListenersTest, AlertCommand_GetsItsArgumentsAsWritten_AndTheConditionInItsEnvironment)
{
    // The settings read the store after the fixture built them, so this write takes effect. The
    // quoted ";" and "$(rm -rf x)" must come through as plain argv entries, so the command is
    // split on its spaces and quotes and nothing in it is expanded.
    store.writeString(QStringLiteral("AlertCommand"), QStringLiteral("/usr/local/bin/page-ops --to \"night shift\" \";\" \"$(rm -rf x)\""));
    clock.advance(3000);
    monitor.raise(stopped);
    monitor.clear(ConditionKind::QueueStopped, QStringLiteral("Office"));

    ASSERT_EQ(starter.starts().size(), 2u);
    const FakeProgramStarter::Start& began = starter.starts().front();
    EXPECT_EQ(began.argv, (QStringList{QStringLiteral("/usr/local/bin/page-ops"), QStringLiteral("--to"), QStringLiteral("night shift"), QStringLiteral(";"),
                                       QStringLiteral("$(rm -rf x)")}));
    EXPECT_EQ(began.environment.value(QStringLiteral("TRELVO_EVENT")), QStringLiteral("began"));
    EXPECT_EQ(began.environment.value(QStringLiteral("TRELVO_CONDITION")), QStringLiteral("queue_stopped"));
    EXPECT_EQ(began.environment.value(QStringLiteral("TRELVO_SUBJECT")), QStringLiteral("Office"));
    EXPECT_EQ(began.environment.value(QStringLiteral("TRELVO_DETAIL")), QStringLiteral("Paused by lpadmin"));
    EXPECT_EQ(began.environment.value(QStringLiteral("TRELVO_TEXT")), QStringLiteral("PROBLEM: queue Office stopped (Paused by lpadmin)"));
    // The begin time is the fake clock's start plus the three seconds advanced above.
    EXPECT_EQ(began.environment.value(QStringLiteral("TRELVO_SINCE")), QStringLiteral("2013-03-14T09:05:03"));
    EXPECT_EQ(starter.starts().back().environment.value(QStringLiteral("TRELVO_EVENT")), QStringLiteral("ended"));
}

TEST_F(ConditionListenersTest, AnAlertCommandThatCannotStart_IsReported)
{
    store.writeString(QStringLiteral("AlertCommand"), QStringLiteral("/nonexistent/alert"));
    // The fake starter refuses every start, so the alert listener writes a report naming the
    // command instead.
    starter.failStart = true;
    monitor.raise(stopped);
    EXPECT_EQ(reports.last(), QStringLiteral("Alert command could not be started: /nonexistent/alert"));
}

TEST_F(ConditionListenersTest, TheProblemsList_ShowsWhatHoldsNow_OldestFirst)
{
    monitor.raise(stopped);
    // The second condition begins one minute later, and the lines stay in the order in which their
    // conditions began.
    clock.advance(60000);
    // An empty detail adds no bracketed text to this condition's line.
    monitor.raise({ConditionKind::RemovalFailing, QStringLiteral("/srv/print/OFFICE/a.txt"), {}, {}});
    EXPECT_EQ(problemsView.lines(), (QStringList{QStringLiteral("2013-03-14 09:05  queue Office stopped (Paused by lpadmin)"),
                                                 QStringLiteral("2013-03-14 09:06  file /srv/print/OFFICE/a.txt printed, not removed")}));
    monitor.clear(ConditionKind::QueueStopped, QStringLiteral("Office"));
    EXPECT_EQ(problemsView.lines(), QStringList{QStringLiteral("2013-03-14 09:06  file /srv/print/OFFICE/a.txt printed, not removed")});
    monitor.clear(ConditionKind::RemovalFailing, QStringLiteral("/srv/print/OFFICE/a.txt"));
    EXPECT_TRUE(problemsView.lines().isEmpty());
    // Each raise and each clear redraws the view once: two raises plus two clears give four
    // updates.
    EXPECT_EQ(problemsView.updates(), 4);
}
