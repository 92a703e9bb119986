// Entries kept in a map by id; find() looks at the newest first, as the real journal does.
#include "tests/fakes/FakePrintJournal.h"

std::optional<JournalEntry> FakePrintJournal::find(const QString& path)
{
    // Entries iterate in ascending id order, so the last match kept is the newest entry for the
    // path that is not Removed.
    std::optional<JournalEntry> newest;
    for (const JournalEntry& entry : m_entries) {
        if (entry.file.path == path && entry.state != JournalState::Removed)
            newest = entry;
    }
    return newest;
}

bool FakePrintJournal::save(JournalEntry& entry, WriteDurability durability)
{
    if (!m_problem.isEmpty())
        return false;
    // An id of 0 marks a new entry; the assigned id is written back into the caller's entry, so
    // saving it again overwrites instead of adding.
    if (entry.id == 0)
        entry.id = m_nextId++;
    m_entries.insert(entry.id, entry);
    // Only a Synced save copies the whole map to m_onDisk; other saves stay in memory and powerCut
    // loses them.
    if (durability == WriteDurability::Synced)
        m_onDisk = m_entries;
    ++m_saves;
    return true;
}

QList<JournalEntry> FakePrintJournal::unfinished()
{
    QList<JournalEntry> open;
    for (const JournalEntry& entry : m_entries) {
        if (entry.state != JournalState::Removed)
            open.append(entry);
    }
    return open;
}

int FakePrintJournal::forgetRemovedBefore(const QDateTime& time)
{
    int forgotten = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Only Removed entries strictly older than the time are dropped; erase returns the next
        // position, so the loop steps on only when nothing was erased.
        if (it->state == JournalState::Removed && it->changedAt < time) {
            it = m_entries.erase(it);
            ++forgotten;
        } else {
            ++it;
        }
    }
    return forgotten;
}

void FakePrintJournal::setBroken(bool broken)
{
    m_problem = broken ? QStringLiteral("disk full") : QString();
}
