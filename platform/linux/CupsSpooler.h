// The spooler on CUPS: destinations, the user's default destination, raw jobs through IPP.
#pragma once

#include "platform/Spooler.h"
#include "platform/linux/CupsPrinterList.h"

/// Talks to the scheduler cupsServer() names (the CUPS_SERVER environment variable, client.conf,
/// or the local socket). The default printer is the user's: `lpoptions -d` wins over the server's.
/// Printers are looked up in a list read once and read again only after refreshPrinters(), when
/// the server reports a change: a look-up costs no request, whatever the server's size.
class CupsSpooler : public Spooler {
public:
    /// Printers and classes by name; the user's instances as "name/instance".
    QStringList printerNames() const override;
    void refreshPrinters() override { m_printers.recheck(); }
    bool printerExists(const QString& name) const override;
    /// Asks the server for this one printer, whatever the number of its queues.
    QString defaultPrinterName() const override;
    /// Makes name the user's default destination (the lpoptions file of the user, of the system for root);
    /// an empty name removes the user's default.
    bool setDefaultPrinter(const QString& name) override;
    /// A raw queue: the scheduler names its model "Local Raw Printer".
    bool passesJobsUnchanged(const QString& name) const override;
    /// The destination's make and model and its device URI.
    std::optional<PrinterDriverAndPort> driverAndPort(const QString& name) const override;
    /// Each document becomes one job of the format "application/vnd.cups-raw", titled as startDoc says.
    std::unique_ptr<SpoolerPrinter> openPrinter(const QString& name) override;
    /// Asked over IPP (Get-Job-Attributes, Get-Jobs of this user with the scheduler's history).
    SpoolLookup job(const QString& printer, int id, SpoolJob& found) const override;
    SpoolLookup jobsTitled(const QString& printer, const QString& title, const QDateTime& since,
                           QList<SpoolJob>& found) const override;
    bool cancelJob(const QString& printer, int id) override;

private:
    mutable CupsPrinterList m_printers;
};
