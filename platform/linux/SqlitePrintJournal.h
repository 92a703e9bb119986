// The print journal in an SQLite file (write-ahead log); a change that must survive a power cut is synced at its commit.
#pragma once

#include "platform/PrintJournal.h"


class SqlitePrintJournal : public PrintJournal {
public:
    /// Opens (or creates) the journal at path; problem() says why when that fails.
    explicit SqlitePrintJournal(const QString& path);
    ~SqlitePrintJournal() override;
    SqlitePrintJournal(const SqlitePrintJournal&) = delete;
    SqlitePrintJournal& operator=(const SqlitePrintJournal&) = delete;

    std::optional<JournalEntry> find(const QString& path) override;
    bool save(JournalEntry& entry, WriteDurability durability) override;
    QList<JournalEntry> unfinished() override;
    int forgetRemovedBefore(const QDateTime& time) override;
    QString problem() const override { return m_problem; }

private:
    bool open();
    bool exec(const QString& statement);
    /// How the next commits reach the disk.
    bool syncCommits(WriteDurability durability);

    QString m_path;
    QString m_connection;
    QString m_problem;
    WriteDurability m_commits = WriteDurability::Synced;
};
