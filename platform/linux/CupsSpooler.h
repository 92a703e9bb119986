// The spooler on CUPS: destinations, the user's default destination, raw jobs through the IPP destination API.
#pragma once

#include "platform/Spooler.h"

/// Talks to the scheduler cupsServer() names (the CUPS_SERVER environment variable, client.conf,
/// or the local socket). The default printer is the user's: `lpoptions -d` wins over the server's.
class CupsSpooler : public Spooler {
public:
    QStringList printerNames() const override;
    bool printerExists(const QString& name) const override;
    QString defaultPrinterName() const override;
    /// Makes name the user's default destination (the lpoptions file of the user, of the system for root);
    /// an empty name removes the user's default.
    bool setDefaultPrinter(const QString& name) override;
    /// The destination's make and model and its device URI.
    std::optional<PrinterDriverAndPort> driverAndPort(const QString& name) const override;
    /// Each document becomes one job of the format "application/vnd.cups-raw", titled as startDoc says.
    std::unique_ptr<SpoolerPrinter> openPrinter(const QString& name) override;
    /// Asked over IPP (Get-Job-Attributes, Get-Jobs of this user with the scheduler's history).
    SpoolLookup job(const QString& printer, int id, SpoolJob& found) const override;
    SpoolLookup jobsTitled(const QString& printer, const QString& title, const QDateTime& since,
                           QList<SpoolJob>& found) const override;
    bool cancelJob(const QString& printer, int id) override;
};
