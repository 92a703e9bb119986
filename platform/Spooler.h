// Port: the printer spooler (the printers the system knows, the default printer, raw jobs).
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

/// What another application needs to address a printer itself.
struct PrinterDriverAndPort {
    QString driver; ///< make and model
    QString port;   ///< device URI
};

/// Where a spooler job stands, as the print system reports it.
enum class SpoolJobState { Pending, Held, Processing, Stopped, Cancelled, Aborted, Completed };

/// A job in the spooler's list (current or kept in its history).
struct SpoolJob {
    int id = 0;
    QString title;
    QString user;
    QDateTime createdAt;
    SpoolJobState state = SpoolJobState::Pending;
    /// Documents the spooler received whole; 0 while a document is still arriving or was cut off.
    int documents = 0;

    /// The spooler holds the job's data: it will print without us.
    bool accepted() const { return documents > 0; }
};

/// The answer to a question about jobs: found, not known to the spooler, or the spooler unreachable.
enum class SpoolLookup { Found, NotFound, Unreachable };

/// One printer opened for raw jobs.
class SpoolerPrinter {
public:
    virtual ~SpoolerPrinter() = default;

    /// Starts a raw document under the given title (the job's name in the queue).
    virtual bool startDoc(const QString& title) = 0;
    virtual bool write(QByteArrayView bytes) = 0;
    virtual bool endDoc() = 0;
    /// Cancels the document begun by startDoc.
    virtual void abort() = 0;
    virtual bool close() = 0;
    /// The spooler's id of the document begun by startDoc while it is open; 0 otherwise.
    virtual int jobId() const = 0;
    /// Why the last call failed, where the printer says more than the call's result; may be empty.
    virtual QString errorString() const { return {}; }
};

class Spooler {
public:
    virtual ~Spooler() = default;

    /// Printer names in the print system's order.
    virtual QStringList printerNames() const = 0;
    /// Look-ups of printers (names, existence, details, opening) may answer from a list read earlier
    /// as long as the print system reports no change; after this call the next look-up asks it
    /// again. The scan cycle calls it once per cycle, the setup before it checks a printer.
    virtual void refreshPrinters() = 0;
    /// The printer can be opened under exactly this name.
    virtual bool printerExists(const QString& name) const = 0;
    /// The user's default printer, read afresh; empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    /// An empty name leaves the user without a default printer of their own.
    virtual bool setDefaultPrinter(const QString& name) = 0;
    /// True for a queue without a driver, which hands every job to the device unchanged: a PDF
    /// reaches it as PDF. False when it converts documents for its device, or is unknown.
    virtual bool passesJobsUnchanged(const QString& name) const = 0;
    /// None when the printer's details cannot be read.
    virtual std::optional<PrinterDriverAndPort> driverAndPort(const QString& name) const = 0;
    /// Null when the printer cannot be opened.
    virtual std::unique_ptr<SpoolerPrinter> openPrinter(const QString& name) = 0;

    /// The job with this id on the printer (also a finished one the spooler still remembers).
    virtual SpoolLookup job(const QString& printer, int id, SpoolJob& found) const = 0;
    /// This user's jobs on the printer titled exactly title and created at or after since, oldest first.
    virtual SpoolLookup jobsTitled(const QString& printer, const QString& title, const QDateTime& since,
                                   QList<SpoolJob>& found) const = 0;
    /// Cancels a job that has not finished; false when the spooler refused or cannot be reached.
    virtual bool cancelJob(const QString& printer, int id) = 0;
};
