// Destinations come from one printer list per change; raw jobs on their own connection to the configured server.
#include "platform/linux/CupsSpooler.h"

#include "platform/linux/CupsDestinations.h"
#include "platform/linux/CupsJobQueries.h"
#include "platform/linux/CupsRawPrinter.h"

QStringList CupsSpooler::printerNames() const
{
    return m_printers.names();
}

bool CupsSpooler::printerExists(const QString& name) const
{
    return m_printers.contains(name);
}

QString CupsSpooler::defaultPrinterName() const
{
    // The user's choice from the lpoptions files, else the server's; one request either way.
    const CupsDestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    return dest ? QString::fromUtf8(dest->name) : QString();
}

bool CupsSpooler::setDefaultPrinter(const QString& name)
{
    CupsDestinations dests;
    const QByteArray wanted = name.toUtf8();
    // No name: the user has no default of their own, so the server's (if any) applies again.
    cups_dest_t* chosen = nullptr;
    if (!wanted.isEmpty()) {
        chosen = cupsGetDest(wanted.constData(), nullptr, dests.count(), dests.at(0));
        if (!chosen)
            return false;
    }
    for (int i = 0; i < dests.count(); ++i)
        dests.at(i)->is_default = dests.at(i) == chosen;
    return dests.save();
}

bool CupsSpooler::passesJobsUnchanged(const QString& name) const
{
    const auto details = driverAndPort(name);
    return details && details->driver == QLatin1StringView("Local Raw Printer");
}

std::optional<PrinterDriverAndPort> CupsSpooler::driverAndPort(const QString& name) const
{
    const std::optional<QString> model = m_printers.option(name, "printer-make-and-model");
    const std::optional<QString> uri = m_printers.option(name, "device-uri");
    if (!model || !uri)
        return std::nullopt;
    return PrinterDriverAndPort{*model, *uri};
}

std::unique_ptr<SpoolerPrinter> CupsSpooler::openPrinter(const QString& name)
{
    std::optional<QByteArray> uri = m_printers.printerUri(name);
    if (!uri)
        return nullptr;
    return std::make_unique<CupsRawPrinter>(std::move(*uri));
}

SpoolLookup CupsSpooler::job(const QString& printer, int id, SpoolJob& found) const
{
    return CupsJobQueries::job(printer, id, found);
}

SpoolLookup CupsSpooler::jobsTitled(const QString& printer, const QString& title, const QDateTime& since,
                                    QList<SpoolJob>& found) const
{
    return CupsJobQueries::jobsTitled(printer, title, since, found);
}

bool CupsSpooler::cancelJob(const QString& printer, int id)
{
    return CupsJobQueries::cancel(printer, id);
}
