// The spooler for every kind of printer a folder may name: addresses (ipp://, ipps://, socket://) go
// straight to the printer on the network, any other name to the print system's queue of that name.
#pragma once

#include "platform/Spooler.h"
#include "platform/network/NetworkTimeouts.h"

class Clock;

class RoutingSpooler : public Spooler {
public:
    RoutingSpooler(Spooler& queues, Clock& clock, NetworkTimeouts timeouts = {});

    /// The queues only: addresses are written into records, never chosen from a list.
    QStringList printerNames() const override;
    void refreshPrinters() override;
    /// An address exists when it is complete and of a supported kind; whether the printer
    /// answers is a job's business (or driverAndPort's), so a scan never waits on the network.
    bool printerExists(const QString& name) const override;
    bool passesJobsUnchanged(const QString& name) const override;
    QString defaultPrinterName() const override;
    /// An address cannot be the user's default printer.
    bool setDefaultPrinter(const QString& name) override;
    /// For an address: asks the printer itself (IPP: its make and model; AppSocket: that it
    /// accepts a connection), so none means it cannot be reached. The port is the address.
    std::optional<PrinterDriverAndPort> driverAndPort(const QString& name) const override;
    std::unique_ptr<SpoolerPrinter> openPrinter(const QString& name) override;

    /// A printer on the network keeps no job list we could ask: its jobs have no id, and a document
    /// it answered with success counts as printed.
    SpoolLookup job(const QString& printer, int id, SpoolJob& found) const override;
    SpoolLookup jobsTitled(const QString& printer, const QString& title, const QDateTime& since,
                           QList<SpoolJob>& found) const override;
    bool cancelJob(const QString& printer, int id) override;

private:
    Spooler& m_queues;
    Clock& m_clock;
    NetworkTimeouts m_timeouts;
};
