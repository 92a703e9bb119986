// Spooler in memory: a list of printers, a default printer, and the bytes of every raw job.
#pragma once

#include "platform/Spooler.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>

#include <memory>
#include <vector>

/// One raw job as the spooler received it.
struct FakeSpoolJob {
    QString printer;
    QString title;
    QByteArray bytes;
    /// Every write as it arrived, in order.
    std::vector<QByteArray> writes;
    bool ended = false;
    bool aborted = false;
    int id = 0;
    QDateTime createdAt;
    /// What job() reports; Pending until the test moves it on. endDoc makes it accepted.
    SpoolJobState state = SpoolJobState::Pending;
    bool cancelled = false;
    /// The spooler no longer remembers the job (history purged).
    bool forgotten = false;
};

class FakeSpooler : public Spooler {
public:
    QStringList printerNames() const override { return m_printers; }
    void refreshPrinters() override { ++m_refreshes; }
    bool printerExists(const QString& name) const override { return m_printers.contains(name); }
    QString defaultPrinterName() const override { return m_default; }
    /// Fails for an unknown printer.
    bool setDefaultPrinter(const QString& name) override;
    bool passesJobsUnchanged(const QString& name) const override { return m_rawQueues.contains(name); }
    std::optional<PrinterDriverAndPort> driverAndPort(const QString& name) const override;
    std::unique_ptr<SpoolerPrinter> openPrinter(const QString& name) override;
    SpoolLookup job(const QString& printer, int id, SpoolJob& found) const override;
    SpoolLookup jobsTitled(const QString& printer, const QString& title, const QDateTime& since,
                           QList<SpoolJob>& found) const override;
    bool cancelJob(const QString& printer, int id) override;

    /// A printer; the details are what driverAndPort answers for it.
    void addPrinter(const QString& name, const PrinterDriverAndPort& details = {});
    /// The printer's queue has no driver.
    void markRawQueue(const QString& name) { m_rawQueues.append(name); }
    /// Sets the default without counting it as a change made by the program.
    void presetDefault(const QString& name) { m_default = name; }
    /// Every default set through setDefaultPrinter, in order.
    const QStringList& defaultChanges() const { return m_defaultChanges; }

    const std::vector<FakeSpoolJob>& jobs() const { return m_jobs; }
    std::vector<FakeSpoolJob>& jobs() { return m_jobs; }
    int openPrinters() const { return m_openPrinters; }
    int refreshes() const { return m_refreshes; }

    /// Failures to play, per call of that kind.
    bool failOpen = false;
    bool failStartDoc = false;
    bool failWrite = false;
    /// The write after this many successful ones fails (and every later one); -1 never.
    int writesBeforeFailure = -1;
    bool failEndDoc = false;
    bool failClose = false;
    /// driverAndPort answers nothing, as for a printer whose details cannot be read.
    bool failDriverAndPort = false;
    /// Job questions and cancels find no scheduler.
    bool unreachable = false;
    /// Creation time of the next jobs (set it from the test's clock).
    QDateTime now = QDateTime(QDate(2013, 3, 14), QTime(9, 5), Qt::UTC);
    /// Jobs that reached the spooler whole (titled title, when given): what comes out of the printer.
    int acceptedJobs(const QString& title = {}) const;

private:
    friend class FakeSpoolerPrinter;

    QStringList m_printers;
    QMap<QString, PrinterDriverAndPort> m_details;
    QStringList m_rawQueues;
    QString m_default;
    QStringList m_defaultChanges;
    std::vector<FakeSpoolJob> m_jobs;
    int m_openPrinters = 0;
    int m_refreshes = 0;
};
