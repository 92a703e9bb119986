// Print journal in memory; it can be made to refuse writes, and "restarted" by handing it to a new job.
#pragma once

#include "platform/PrintJournal.h"

#include <QMap>

class FakePrintJournal : public PrintJournal {
public:
    std::optional<JournalEntry> find(const QString& path) override;
    bool save(JournalEntry& entry) override;
    QList<JournalEntry> unfinished() override;
    int forgetRemovedBefore(const QDateTime& time) override;
    QString problem() const override { return m_problem; }

    /// Every entry, removed ones too, by id.
    const QMap<qint64, JournalEntry>& entries() const { return m_entries; }
    /// Saves fail (and problem() says so) while set.
    void setBroken(bool broken);
    int saves() const { return m_saves; }

private:
    QMap<qint64, JournalEntry> m_entries;
    qint64 m_nextId = 1;
    QString m_problem;
    int m_saves = 0;
};
