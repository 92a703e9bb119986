/*
 * Tests how the health watch turns the events of a print cycle into begin and end events on a
 * condition monitor, and into figures written to a status file. Those events are folders listed,
 * their printers named, files found and then printed or not, and directories that cannot be
 * opened. A fake clock times each cycle and the age of waiting files, and fake queue states stand
 * for what each printer queue reports. A recording listener keeps each event as one line of text.
 * Each cycle runs from cycleStarted to cycleFinished, with the folder and file calls between them,
 * as the cycle helper does.
 */
#include "app/HealthWatch.h"

#include "app/StatusFile.h"
#include "config/HealthSettings.h"
#include "engine/ConditionMonitor.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeQueueStates.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/RecordingConditionListener.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class HealthWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataDir.isValid());
        // Files are looked for under this base path. A file may wait FailingMinutes minutes before
        // it becomes a condition, as the first test shows.
        store.writeString(QStringLiteral("BaseDirectory"), QStringLiteral("/srv/print/"));
        store.writeInteger(QStringLiteral("FailingMinutes"), 5);
    }

    /// One cycle over the folders of files: each is found and then handled by outcome.
    void cycle(const QMap<QString, QStringList>& files, const std::function<bool(const QString&)>& prints,
               qint64 lengthMs = 2000)
    {
        // Each folder is listed and given the queue "Queue " plus its name. Each of its files is
        // then found and at once marked printed, or not printed with the fixed retry reason as
        // detail.
        watch.cycleStarted();
        for (auto folder = files.cbegin(); folder != files.cend(); ++folder) {
            watch.folderListed(folder.key());
            watch.folderPrinter(folder.key(), QStringLiteral("Queue ") + folder.key());
            for (const QString& name : folder.value()) {
                const QString path = QStringLiteral("/srv/print/") + folder.key() + u'/' + name;
                watch.fileFound(folder.key(), path);
                if (prints(name))
                    watch.fileDone(folder.key(), path, true);
                else
                    watch.fileNotPrinted(folder.key(), path, QStringLiteral("Print-file not yet complete. Retry in next cycle...."));
            }
        }
        // The clock moves before cycleFinished, so lengthMs becomes the cycle's length and adds to
        // the age of every file still waiting.
        clock.advance(lengthMs);
        watch.cycleFinished();
    }

    QByteArray statusText() const
    {
        QFile file(statusFile.path());
        // A missing or unreadable file gives empty text, so the contains checks fail and print it.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dataDir;
    FakeClock clock;
    FakeSettingsStore store;
    HealthSettings settings{store};
    FakeQueueStates queues;
    RecordingConditionListener heard;
    // Only the recording listener hears the monitor, so heard holds every begin and end in order.
    ConditionMonitor monitor{clock, {&heard}};
    StatusFile statusFile{dataDir.filePath(QStringLiteral("Trelvo.prom"))};
    HealthWatch watch{monitor, queues, settings, clock, statusFile};
};

TEST_F(HealthWatchTest, AFileLeftLongerThanTheSetTime_BeginsOnce_AndEndsWhenItIsPrinted)
{
    const auto never = [](const QString&) { return false; };
    queues.set(QStringLiteral("Queue OFFICE"), {});
    // Five one-minute cycles bring the clock to five minutes after big.pdf was first found, which
    // is still within the allowed time.
    for (int minute = 0; minute < 5; ++minute)
        cycle({{QStringLiteral("OFFICE"), {QStringLiteral("big.pdf")}}}, never, 60000);
    EXPECT_TRUE(heard.events().isEmpty()) << "five minutes are allowed";

    // Thirty two-second cycles carry the wait past five minutes, and the condition begins once,
    // not once per cycle.
    for (int i = 0; i < 30; ++i)
        cycle({{QStringLiteral("OFFICE"), {QStringLiteral("big.pdf")}}}, never);
    EXPECT_EQ(heard.events(), QStringList{QStringLiteral("began file /srv/print/OFFICE/big.pdf still not printed")});
    ASSERT_EQ(monitor.active().size(), 1u);
    // The condition's detail is the reason passed to fileNotPrinted.
    EXPECT_EQ(monitor.active().front().condition.detail, QStringLiteral("Print-file not yet complete. Retry in next cycle...."));

    // Printing the file ends the condition.
    cycle({{QStringLiteral("OFFICE"), {QStringLiteral("big.pdf")}}}, [](const QString&) { return true; });
    EXPECT_EQ(heard.events().last(), QStringLiteral("ended file /srv/print/OFFICE/big.pdf still not printed"));
    EXPECT_TRUE(monitor.active().empty());
}

TEST_F(HealthWatchTest, AFileThePrintJobExplainedAlready_GetsNoSecondCondition)
{
    queues.set(QStringLiteral("Queue OFFICE"), {});
    // A removal failure for this path is already active, so seven unprinted minutes add no
    // still-not-printed condition, though the file still counts as waiting.
    monitor.raise({ConditionKind::RemovalFailing, QStringLiteral("/srv/print/OFFICE/printed.txt"), {}, {}});
    for (int minute = 0; minute < 7; ++minute)
        cycle({{QStringLiteral("OFFICE"), {QStringLiteral("printed.txt")}}}, [](const QString&) { return false; }, 60000);
    EXPECT_EQ(heard.events(), QStringList{QStringLiteral("began file /srv/print/OFFICE/printed.txt printed, not removed")});
    EXPECT_EQ(watch.metrics().folders.value(QStringLiteral("OFFICE")).waiting, 1);
}

TEST_F(HealthWatchTest, AFileTakenAway_WaitsNoMore)
{
    queues.set(QStringLiteral("Queue OFFICE"), {});
    for (int minute = 0; minute < 7; ++minute)
        cycle({{QStringLiteral("OFFICE"), {QStringLiteral("stuck.txt")}}}, [](const QString&) { return false; }, 60000);
    ASSERT_EQ(heard.events().size(), 1);

    // The file is no longer listed in its folder, which ends its condition and drops it from the
    // waiting count.
    cycle({{QStringLiteral("OFFICE"), {}}}, [](const QString&) { return true; });
    EXPECT_EQ(heard.events().last(), QStringLiteral("ended file /srv/print/OFFICE/stuck.txt still not printed"));
    EXPECT_EQ(watch.metrics().folders.value(QStringLiteral("OFFICE")).waiting, 0);
}

TEST_F(HealthWatchTest, Queues_StoppedRejectingReportingOrSilent_EachBeginAndEndOnce)
{
    const auto prints = [](const QString&) { return true; };
    const QMap<QString, QStringList> folders{{QStringLiteral("OFFICE"), {QStringLiteral("a.txt")}}, {QStringLiteral("STORE"), {QStringLiteral("b.txt")}}};
    queues.set(QStringLiteral("Queue OFFICE"), {});
    queues.set(QStringLiteral("Queue STORE"), {});
    // A first cycle with files in both folders makes both queues known, and both give a plain
    // state.
    cycle(folders, prints);
    EXPECT_TRUE(heard.events().isEmpty());

    QueueState stopped;
    stopped.stopped = true;
    stopped.acceptingJobs = false;
    // The test expects "paused" to be taken as the stop itself, so only media-empty-error becomes
    // a printer condition.
    stopped.reasons = QStringList{QStringLiteral("paused"), QStringLiteral("media-empty-error")};
    stopped.message = QStringLiteral("Out of paper");
    queues.set(QStringLiteral("Queue OFFICE"), stopped);
    // A queue with no state left gives nothing when asked, which is a condition of its own.
    queues.remove(QStringLiteral("Queue STORE"));
    // Ten cycles with no folders still ask both queues, and each condition begins once.
    for (int i = 0; i < 10; ++i)
        cycle({}, prints);
    EXPECT_EQ(heard.events(), (QStringList{QStringLiteral("began queue Queue STORE gives no state"),
                                           QStringLiteral("began queue Queue OFFICE stopped"),
                                           QStringLiteral("began queue Queue OFFICE rejects jobs"),
                                           QStringLiteral("began printer Queue OFFICE reports media-empty-error")}))
        << "the queues stay watched after their folders empty; paused is the stop itself";

    heard.forget();
    // Both queues back in a plain state end all four conditions in one cycle.
    queues.set(QStringLiteral("Queue OFFICE"), {});
    queues.set(QStringLiteral("Queue STORE"), {});
    cycle({}, prints);
    EXPECT_EQ(heard.events(), (QStringList{QStringLiteral("ended queue Queue STORE gives no state"),
                                           QStringLiteral("ended queue Queue OFFICE stopped"),
                                           QStringLiteral("ended queue Queue OFFICE rejects jobs"),
                                           QStringLiteral("ended printer Queue OFFICE reports media-empty-error")}));
    // One cycle with folders, ten without and one more: 1 + 10 + 1 = 12 questions.
    EXPECT_EQ(queues.asked(QStringLiteral("Queue OFFICE")), 12) << "each queue once per cycle";
}

TEST_F(HealthWatchTest, PrintersAddressedOnTheNetworkAreNotAskedForAQueueState)
{
    // Printer names given as network addresses are never looked up as queues, so no state is asked
    // and no no-state condition begins.
    for (const QString& address : {QStringLiteral("socket://192.0.2.20:9100"), QStringLiteral("ipp://192.0.2.30/ipp/print")}) {
        watch.cycleStarted();
        watch.folderListed(QStringLiteral("LABELS"));
        watch.folderPrinter(QStringLiteral("LABELS"), address);
        clock.advance(2000);
        watch.cycleFinished();
        EXPECT_EQ(queues.asked(address), 0) << address.toStdString();
    }
    EXPECT_TRUE(heard.events().isEmpty()) << heard.events().join(u'|').toStdString();
}

TEST_F(HealthWatchTest, BaseDirectoryGone_BeginsOnce_KeepsFileConditions_AndEndsWhenItIsBack)
{
    // Seven one-minute cycles leave stuck.txt unprinted past five minutes, so its condition
    // begins. Forgetting it leaves only the later events to check.
    for (int minute = 0; minute < 7; ++minute)
        cycle({{QStringLiteral("OFFICE"), {QStringLiteral("stuck.txt")}}}, [](const QString&) { return false; }, 60000);
    heard.forget();

    // Five cycles that cannot open the base directory begin one condition. They do not end the
    // condition of stuck.txt, though the file is not found in them.
    for (int i = 0; i < 5; ++i) {
        watch.cycleStarted();
        watch.baseDirectoryUnreadable(QStringLiteral("/srv/print/"));
        watch.cycleFinished();
    }
    EXPECT_EQ(heard.events(), QStringList{QStringLiteral("began base directory /srv/print/ cannot be opened")});

    heard.forget();
    // The base directory opens again but STORE does not. The base condition ends, the folder's
    // condition begins, and stuck.txt's ends because OFFICE was not listed.
    watch.cycleStarted();
    watch.folderUnreadable(QStringLiteral("STORE"));
    watch.cycleFinished();
    EXPECT_EQ(heard.events(), (QStringList{QStringLiteral("ended base directory /srv/print/ cannot be opened"),
                                           QStringLiteral("began folder STORE cannot be opened"),
                                           QStringLiteral("ended file /srv/print/OFFICE/stuck.txt still not printed")}));
}

TEST_F(HealthWatchTest, StatusFile_HoldsTheFiguresOfTheLastCycle)
{
    queues.set(QStringLiteral("Queue OFFICE"), {});
    // In the first cycle a.txt prints and b.txt does not, so OFFICE has one print and one failed
    // attempt. EMPTY is listed with no files.
    cycle({{QStringLiteral("OFFICE"), {QStringLiteral("a.txt"), QStringLiteral("b.txt")}}, {QStringLiteral("EMPTY"), {}}}, [](const QString& name) { return name == QStringLiteral("a.txt"); });
    clock.advance(90000);
    // In the second cycle b.txt fails again and c.txt prints. That gives two prints, two failed
    // attempts and b.txt alone waiting, and the cycle lasts 1.5 s.
    cycle({{QStringLiteral("OFFICE"), {QStringLiteral("b.txt"), QStringLiteral("c.txt")}}, {QStringLiteral("EMPTY"), {}}}, [](const QString& name) { return name == QStringLiteral("c.txt"); },
          1500);

    const FolderFigures office = watch.metrics().folders.value(QStringLiteral("OFFICE"));
    EXPECT_EQ(office.waiting, 1);
    EXPECT_EQ(office.printed, 2u);
    EXPECT_EQ(office.failedAttempts, 2u);
    EXPECT_EQ(watch.metrics().lastCycleMs, 1500);

    const QByteArray text = statusText();
    EXPECT_TRUE(text.contains("trelvo_files_waiting{folder=\"OFFICE\"} 1\n")) << text.constData();
    EXPECT_TRUE(text.contains("trelvo_files_waiting{folder=\"EMPTY\"} 0\n"));
    // b.txt was found at 0 ms and the clock ends at 2000 + 90000 + 1500 = 93500 ms, written as 93
    // whole seconds.
    EXPECT_TRUE(text.contains("trelvo_oldest_waiting_file_age_seconds{folder=\"OFFICE\"} 93\n"));
    EXPECT_TRUE(text.contains("trelvo_files_printed_total{folder=\"OFFICE\"} 2\n"));
    EXPECT_TRUE(text.contains("trelvo_last_cycle_duration_seconds 1.500\n"));
    // Each cycleFinished counts, two here.
    EXPECT_TRUE(text.contains("trelvo_cycles_total 2\n"));
}
