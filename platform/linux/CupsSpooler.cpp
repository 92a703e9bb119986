#include "platform/linux/CupsSpooler.h"

#include "platform/linux/CupsDestinations.h"
#include "platform/linux/CupsJobQueries.h"
#include "platform/linux/CupsRawPrinter.h"

QStringList CupsSpooler::printerNames() const
{
    const CupsDestinations dests;
    QStringList names;
    for (int i = 0; i < dests.count(); ++i) {
        const QString name = QString::fromUtf8(dests.at(i)->name);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

bool CupsSpooler::printerExists(const QString& name) const
{
    return cupsNamedDestination(name) != nullptr;
}

QString CupsSpooler::defaultPrinterName() const
{
    const CupsDestinations dests;
    const cups_dest_t* dest = dests.userDefault();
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

std::optional<PrinterDriverAndPort> CupsSpooler::driverAndPort(const QString& name) const
{
    const CupsDestPtr dest = cupsNamedDestination(name);
    if (!dest)
        return std::nullopt;
    const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    return PrinterDriverAndPort{QString::fromUtf8(model ? model : ""), QString::fromUtf8(uri ? uri : "")};
}

std::unique_ptr<SpoolerPrinter> CupsSpooler::openPrinter(const QString& name)
{
    CupsDestPtr dest = cupsNamedDestination(name);
    if (!dest)
        return nullptr;
    return std::make_unique<CupsRawPrinter>(std::move(dest));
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
