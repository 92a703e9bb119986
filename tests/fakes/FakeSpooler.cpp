/*
 * Simulates a print spooler in memory: printers are added with driver and port details,
 * openPrinter hands out printer objects that append jobs to the spooler's list, and lookups read
 * that list back as SpoolJob values. Each printer object counts itself in m_openPrinters until it
 * is closed or destroyed. A printer object holds at most one job at a time, from startDoc until
 * endDoc or abort. Public flags such as failWrite, failClose or unreachable make the matching
 * calls fail.
 */
#include "tests/fakes/FakeSpooler.h"

/// A printer opened on the fake spooler; its jobs land in the spooler's job list.
class FakeSpoolerPrinter : public SpoolerPrinter {
public:
    FakeSpoolerPrinter(FakeSpooler& spooler, QString name) : m_spooler(spooler), m_name(std::move(name))
    {
        // Counted on creation; close or the destructor takes it back, whichever comes first, and
        // m_open stops it being taken back twice.
        ++m_spooler.m_openPrinters;
    }
    ~FakeSpoolerPrinter() override
    {
        if (m_open)
            --m_spooler.m_openPrinters;
    }

    bool startDoc(const QString& title) override
    {
        // A second startDoc while a job is open fails instead of starting another.
        if (m_spooler.failStartDoc || m_job >= 0)
            return false;
        FakeSpoolJob job;
        job.printer = m_name;
        job.title = title;
        // Job ids are 1-based positions in the spooler's list shared by all printers, so the first
        // job on any printer gets 1, the next 2.
        job.id = static_cast<int>(m_spooler.m_jobs.size()) + 1;
        job.createdAt = m_spooler.now;
        m_spooler.m_jobs.push_back(job);
        // m_job is an index into the list, not the id; -1 means no open job.
        m_job = static_cast<int>(m_spooler.m_jobs.size()) - 1;
        return true;
    }
    bool write(QByteArrayView bytes) override
    {
        // writesBeforeFailure counts the writes still allowed: at 2, two writes succeed and the
        // third fails; a negative value never runs out.
        if (m_spooler.failWrite || m_spooler.writesBeforeFailure == 0 || m_job < 0)
            return false;
        if (m_spooler.writesBeforeFailure > 0)
            --m_spooler.writesBeforeFailure;
        m_spooler.m_jobs[m_job].bytes.append(bytes);
        // Each write is also kept on its own, so tests can check how the data was split.
        m_spooler.m_jobs[m_job].writes.emplace_back(bytes.toByteArray());
        return true;
    }
    bool endDoc() override
    {
        if (m_spooler.failEndDoc || m_job < 0)
            return false;
        m_spooler.m_jobs[m_job].ended = true;
        m_job = -1;
        return true;
    }
    void abort() override
    {
        if (m_job < 0)
            return;
        m_spooler.m_jobs[m_job].aborted = true;
        m_spooler.m_jobs[m_job].state = SpoolJobState::Cancelled;
        m_job = -1;
    }
    // 0 stands for no open job, since ids start at 1.
    int jobId() const override { return m_job >= 0 ? m_spooler.m_jobs[m_job].id : 0; }
    bool close() override
    {
        if (!m_open)
            return false;
        m_open = false;
        --m_spooler.m_openPrinters;
        // The printer counts as closed even when failClose makes the result false.
        return !m_spooler.failClose;
    }

private:
    FakeSpooler& m_spooler;
    QString m_name;
    int m_job = -1;
    bool m_open = true;
};

void FakeSpooler::addPrinter(const QString& name, const PrinterDriverAndPort& details)
{
    m_printers.append(name);
    m_details[name] = details;
}

std::optional<PrinterDriverAndPort> FakeSpooler::driverAndPort(const QString& name) const
{
    if (failDriverAndPort || !printerExists(name))
        return std::nullopt;
    return m_details.value(name);
}

bool FakeSpooler::setDefaultPrinter(const QString& name)
{
    // An empty name clears the default; each accepted change is logged in order.
    if (!name.isEmpty() && !printerExists(name))
        return false;
    m_default = name;
    m_defaultChanges.append(name);
    return true;
}

std::unique_ptr<SpoolerPrinter> FakeSpooler::openPrinter(const QString& name)
{
    if (failOpen || !printerExists(name))
        return nullptr;
    return std::make_unique<FakeSpoolerPrinter>(*this, name);
}

namespace {

SpoolJob asSpoolJob(const FakeSpoolJob& job)
{
    // The user name is fixed, and the ended flag becomes 1 or 0 in the last field.
    return SpoolJob{job.id, job.title, QStringLiteral("tester"), job.createdAt, job.state, job.ended ? 1 : 0};
}

} // namespace

SpoolLookup FakeSpooler::job(const QString& printer, int id, SpoolJob& found) const
{
    if (unreachable)
        return SpoolLookup::Unreachable;
    for (const FakeSpoolJob& job : m_jobs) {
        // Forgotten jobs act as if the spooler had dropped them and are not found.
        if (job.id == id && job.printer == printer && !job.forgotten) {
            found = asSpoolJob(job);
            return SpoolLookup::Found;
        }
    }
    return SpoolLookup::NotFound;
}

SpoolLookup FakeSpooler::jobsTitled(const QString& printer, const QString& title, const QDateTime& since,
                                    QList<SpoolJob>& found) const
{
    found.clear();
    if (unreachable)
        return SpoolLookup::Unreachable;
    for (const FakeSpoolJob& job : m_jobs) {
        if (job.printer == printer && job.title == title && job.createdAt >= since && !job.forgotten)
            found.append(asSpoolJob(job));
    }
    // No matching job still reports Found with an empty list; only unreachable gives another
    // result.
    return SpoolLookup::Found;
}

bool FakeSpooler::cancelJob(const QString& printer, int id)
{
    if (unreachable)
        return false;
    for (FakeSpoolJob& job : m_jobs) {
        if (job.id == id && job.printer == printer) {
            job.cancelled = true;
            // Cancelling marks even a completed job, but a Completed state is kept.
            if (job.state != SpoolJobState::Completed)
                job.state = SpoolJobState::Cancelled;
            return true;
        }
    }
    return false;
}

int FakeSpooler::acceptedJobs(const QString& title) const
{
    int count = 0;
    for (const FakeSpoolJob& job : m_jobs) {
        // An empty title counts every ended job, whatever its title.
        if (job.ended && (title.isEmpty() || job.title == title))
            ++count;
    }
    return count;
}
