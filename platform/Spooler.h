// Port: the printer spooler (the printers the system knows, the default printer, raw jobs).
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

/// What another application needs to address a printer itself.
struct PrinterDriverAndPort {
    QString driver; ///< make and model
    QString port;   ///< device URI
};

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
};

class Spooler {
public:
    virtual ~Spooler() = default;

    /// Printer names in the print system's order.
    virtual QStringList printerNames() const = 0;
    /// The printer can be opened under exactly this name.
    virtual bool printerExists(const QString& name) const = 0;
    /// The user's default printer, read afresh; empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    /// An empty name leaves the user without a default printer of their own.
    virtual bool setDefaultPrinter(const QString& name) = 0;
    /// None when the printer's details cannot be read.
    virtual std::optional<PrinterDriverAndPort> driverAndPort(const QString& name) const = 0;
    /// Null when the printer cannot be opened.
    virtual std::unique_ptr<SpoolerPrinter> openPrinter(const QString& name) = 0;
};
