// Table "entries", one row per print file version; states and times stored so that sqlite3 can show them.
#include "platform/linux/SqlitePrintJournal.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <atomic>

namespace {

const QStringList stateNames = {QStringLiteral("printing"), QStringLiteral("printed"),
                                QStringLiteral("job-failed"), QStringLiteral("removed")};

const QString columns = QStringLiteral(
    "id, path, device, inode, size, modified_ns, printer, title, copies, accepted_jobs, "
    "handing_over_since, pending_job, state, follow_job, changed_at");

QString connectionName()
{
    static std::atomic<int> next{0};
    return QStringLiteral("trelvo-journal-%1").arg(next++);
}

QString stateName(JournalState state)
{
    return stateNames.at(static_cast<int>(state));
}

QVariant timeValue(const QDateTime& time)
{
    return time.isValid() ? QVariant(time.toMSecsSinceEpoch()) : QVariant(QMetaType::fromType<qint64>());
}

QDateTime timeOf(const QVariant& value)
{
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

QString jobList(const QList<int>& jobs)
{
    QStringList texts;
    for (int job : jobs)
        texts.append(QString::number(job));
    return texts.join(QLatin1Char(','));
}

QList<int> jobsOf(const QString& text)
{
    QList<int> jobs;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        jobs.append(part.toInt());
    return jobs;
}

JournalEntry entryOf(const QSqlQuery& row)
{
    JournalEntry entry;
    entry.id = row.value(0).toLongLong();
    entry.file = FileIdentity{row.value(1).toString(), row.value(2).toULongLong(), row.value(3).toULongLong(),
                              row.value(4).toLongLong(), row.value(5).toLongLong()};
    entry.printer = row.value(6).toString();
    entry.title = row.value(7).toString();
    entry.copies = row.value(8).toInt();
    entry.acceptedJobs = jobsOf(row.value(9).toString());
    entry.handingOverSince = timeOf(row.value(10));
    entry.pendingJobId = row.value(11).toInt();
    entry.state = static_cast<JournalState>(qMax(0, stateNames.indexOf(row.value(12).toString())));
    entry.followJob = row.value(13).toBool();
    entry.changedAt = timeOf(row.value(14));
    return entry;
}

} // namespace

SqlitePrintJournal::SqlitePrintJournal(const QString& path) : m_path(path), m_connection(connectionName())
{
    open();
}

SqlitePrintJournal::~SqlitePrintJournal()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool SqlitePrintJournal::open()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid()) {
        m_problem = QStringLiteral("the SQLite driver of Qt is missing (package libqt6sql6-sqlite)");
        return false;
    }
    db.setDatabaseName(m_path);
    if (!db.open()) {
        m_problem = db.lastError().text();
        return false;
    }
    // Synced commits sync the log; in between, commits are only written. A later synced commit
    // makes them durable too, as the log is replayed in order.
    return exec(QStringLiteral("PRAGMA journal_mode=WAL")) && exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
           exec(QStringLiteral("CREATE TABLE IF NOT EXISTS entries ("
                               "id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL, device INTEGER, "
                               "inode INTEGER, size INTEGER, modified_ns INTEGER, printer TEXT, title TEXT, "
                               "copies INTEGER, accepted_jobs TEXT, handing_over_since INTEGER, "
                               "pending_job INTEGER, state TEXT NOT NULL, follow_job INTEGER, changed_at INTEGER)")) &&
           exec(QStringLiteral("CREATE INDEX IF NOT EXISTS entries_by_path ON entries(path, state)"));
}

bool SqlitePrintJournal::exec(const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (query.exec(statement))
        return true;
    m_problem = query.lastError().text();
    return false;
}

std::optional<JournalEntry> SqlitePrintJournal::find(const QString& path)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT %1 FROM entries WHERE path = ? AND state <> 'removed' "
                                 "ORDER BY id DESC LIMIT 1")
                      .arg(columns));
    query.addBindValue(path);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return entryOf(query);
}

bool SqlitePrintJournal::syncCommits(WriteDurability durability)
{
    if (durability == m_commits)
        return true;
    const bool set = exec(durability == WriteDurability::Synced ? QStringLiteral("PRAGMA synchronous=FULL")
                                                                : QStringLiteral("PRAGMA synchronous=NORMAL"));
    if (set)
        m_commits = durability;
    return set;
}

bool SqlitePrintJournal::save(JournalEntry& entry, WriteDurability durability)
{
    if (!syncCommits(durability))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    const bool isNew = entry.id == 0;
    query.prepare(isNew ? QStringLiteral("INSERT INTO entries (path, device, inode, size, modified_ns, printer, "
                                         "title, copies, accepted_jobs, handing_over_since, pending_job, state, "
                                         "follow_job, changed_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                        : QStringLiteral("UPDATE entries SET path=?, device=?, inode=?, size=?, modified_ns=?, "
                                         "printer=?, title=?, copies=?, accepted_jobs=?, handing_over_since=?, "
                                         "pending_job=?, state=?, follow_job=?, changed_at=? WHERE id=?"));
    for (const QVariant& value :
         {QVariant(entry.file.path), QVariant(entry.file.device), QVariant(entry.file.inode), QVariant(entry.file.size),
          QVariant(entry.file.modifiedNs), QVariant(entry.printer), QVariant(entry.title), QVariant(entry.copies),
          QVariant(jobList(entry.acceptedJobs)), timeValue(entry.handingOverSince), QVariant(entry.pendingJobId),
          QVariant(stateName(entry.state)), QVariant(entry.followJob ? 1 : 0), timeValue(entry.changedAt)})
        query.addBindValue(value);
    if (!isNew)
        query.addBindValue(entry.id);
    if (!query.exec()) {
        m_problem = query.lastError().text();
        return false;
    }
    if (isNew)
        entry.id = query.lastInsertId().toLongLong();
    m_problem.clear();
    return true;
}

QList<JournalEntry> SqlitePrintJournal::unfinished()
{
    QList<JournalEntry> entries;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("SELECT %1 FROM entries WHERE state <> 'removed' ORDER BY id").arg(columns)))
        return entries;
    while (query.next())
        entries.append(entryOf(query));
    return entries;
}

int SqlitePrintJournal::forgetRemovedBefore(const QDateTime& time)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("DELETE FROM entries WHERE state = 'removed' AND changed_at < ?"));
    query.addBindValue(time.toMSecsSinceEpoch());
    return query.exec() ? query.numRowsAffected() : 0;
}
