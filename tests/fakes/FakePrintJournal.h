// Print journal in memory; it can be made to refuse writes, "restarted" by handing it to a new job, and
// cut from power, which loses what was written since the last synced save.
#pragma once

#include "platform/PrintJournal.h"

#include <QMap>

class FakePrintJournal : public PrintJournal {
public:
    std::optional<JournalEntry> find(const QString& path) override;
    bool save(JournalEntry& entry, WriteDurability durability) override;
    QList<JournalEntry> unfinished() override;
    int forgetRemovedBefore(const QDateTime& time) override;
    QString problem() const override { return m_problem; }

    /// Every entry, removed ones too, by id.
    const QMap<qint64, JournalEntry>& entries() const { return m_entries; }
    /// Saves fail (and problem() says so) while set.
    void setBroken(bool broken);
    int saves() const { return m_saves; }
    /// Back to what the last synced save left on the disk.
    void powerCut() { m_entries = m_onDisk; }

private:
    QMap<qint64, JournalEntry> m_entries;
    QMap<qint64, JournalEntry> m_onDisk;
    qint64 m_nextId = 1;
    QString m_problem;
    int m_saves = 0;
};
