/*
 * Exercises the SQLite print journal on a file in a temporary directory: every field surviving a
 * reopen, a write that is not synced surviving a process that dies, removed entries being hidden
 * and aged out, and a journal file that cannot be opened. printing() builds one fully filled entry
 * stamped at noon, which each test then varies. The first save of an entry gives it an id; saving
 * it again with that id stores the changes.
 */
#include "platform/linux/SqlitePrintJournal.h"

#include <QTemporaryDir>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

const QDateTime noon(QDate(2026, 5, 4), QTime(12, 0), Qt::UTC);

JournalEntry printing(const QString& path)
{
    JournalEntry entry;
    entry.file = FileIdentity{path, 2049, 1234567, 209715200, 1700000000123456789};
    entry.printer = QStringLiteral("Laser 2");
    entry.title = QStringLiteral("report.prn");
    entry.copies = 3;
    entry.handingOverSince = noon;
    entry.changedAt = noon;
    return entry;
}

TEST(SqlitePrintJournalTest, EveryFieldSurvivesAReopen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Trelvo.journal"));
    JournalEntry saved = printing(QStringLiteral("/base/LASER/report.prn"));
    {
        SqlitePrintJournal journal(file);
        ASSERT_TRUE(journal.problem().isEmpty()) << journal.problem().toStdString();
        ASSERT_TRUE(journal.save(saved, WriteDurability::Synced));
        // save writes the new id back into the entry, so the second save below updates the same
        // entry.
        EXPECT_GT(saved.id, 0);
        saved.acceptedJobs = {17, 18};
        saved.pendingJobId = 19;
        saved.followJob = true;
        ASSERT_TRUE(journal.save(saved, WriteDurability::Synced));
    }
    SqlitePrintJournal reopened(file);
    const std::optional<JournalEntry> found = reopened.find(saved.file.path);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, saved.id);
    EXPECT_EQ(found->file, saved.file);
    EXPECT_EQ(found->printer, saved.printer);
    EXPECT_EQ(found->title, saved.title);
    EXPECT_EQ(found->copies, 3);
    EXPECT_EQ(found->acceptedJobs, (QList<int>{17, 18}));
    EXPECT_EQ(found->handingOverSince, noon);
    EXPECT_EQ(found->pendingJobId, 19);
    // state is never set in printing(), so Printing is what a default JournalEntry holds.
    EXPECT_EQ(found->state, JournalState::Printing);
    EXPECT_TRUE(found->followJob);
    EXPECT_EQ(found->changedAt, noon);
}

TEST(SqlitePrintJournalTest, AChangeNotWaitedForSurvivesAKill)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Trelvo.journal"));
    const QString path = QStringLiteral("/base/LASER/report.prn");
    // The process ends without closing anything, as under SIGKILL.
    EXPECT_EXIT(
        {
            SqlitePrintJournal journal(file);
            JournalEntry entry = printing(path);
            journal.save(entry, WriteDurability::Synced);
            entry.pendingJobId = 19;
            const bool written = journal.save(entry, WriteDurability::Written);
            std::_Exit(written ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    SqlitePrintJournal reopened(file);
    std::optional<JournalEntry> found = reopened.find(path);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pendingJobId, 19);
}

TEST(SqlitePrintJournalTest, RemovedEntriesAreNotFoundAndAgeOut)
{
    QTemporaryDir dir;
    SqlitePrintJournal journal(dir.filePath(QStringLiteral("Trelvo.journal")));
    JournalEntry old = printing(QStringLiteral("/base/LASER/a.prn"));
    old.state = JournalState::Removed;
    JournalEntry recent = printing(QStringLiteral("/base/LASER/a.prn"));
    recent.state = JournalState::Removed;
    recent.changedAt = noon.addDays(3);
    JournalEntry open = printing(QStringLiteral("/base/LASER/b.prn"));
    open.state = JournalState::Printed;
    // old and recent share a path but each has no id yet, so they are stored as two entries, each
    // forgotten on its own below.
    for (JournalEntry* entry : {&old, &recent, &open})
        ASSERT_TRUE(journal.save(*entry, WriteDurability::Synced));

    // Both entries for a.prn are Removed, so find returns nothing for that path.
    EXPECT_FALSE(journal.find(QStringLiteral("/base/LASER/a.prn")));
    // The Printed entry still counts as unfinished, while the Removed ones do not.
    ASSERT_EQ(journal.unfinished().size(), 1);
    EXPECT_EQ(journal.unfinished().first().file.path, QStringLiteral("/base/LASER/b.prn"));
    // noon plus one day drops only old (changed at noon); recent, changed three days after noon,
    // goes only with the cutoff at four days.
    EXPECT_EQ(journal.forgetRemovedBefore(noon.addDays(1)), 1);
    EXPECT_EQ(journal.forgetRemovedBefore(noon.addDays(1)), 0);
    EXPECT_EQ(journal.forgetRemovedBefore(noon.addDays(4)), 1);
    EXPECT_EQ(journal.unfinished().size(), 1);
}

TEST(SqlitePrintJournalTest, AJournalThatCannotBeOpenedSaysWhy)
{
    // The parent folder does not exist, so opening fails, problem() explains it and every save is
    // refused.
    SqlitePrintJournal journal(QStringLiteral("/nonexistent-folder/Trelvo.journal"));
    EXPECT_FALSE(journal.problem().isEmpty());
    JournalEntry entry = printing(QStringLiteral("/base/LASER/a.prn"));
    EXPECT_FALSE(journal.save(entry, WriteDurability::Synced));
}

} // namespace
