// Addresses are recognised by their scheme; everything else the print system answers.
#include "platform/network/RoutingSpooler.h"

#include "platform/network/AppSocketPrinter.h"
#include "platform/network/IppConnection.h"
#include "platform/network/IppPrinter.h"
#include "platform/network/PrinterUri.h"
#include "platform/network/TcpConnection.h"

RoutingSpooler::RoutingSpooler(Spooler& queues, Clock& clock, NetworkTimeouts timeouts)
    : m_queues(queues), m_clock(clock), m_timeouts(timeouts)
{
}

QStringList RoutingSpooler::printerNames() const
{
    return m_queues.printerNames();
}

void RoutingSpooler::refreshPrinters()
{
    m_queues.refreshPrinters();
}

bool RoutingSpooler::printerExists(const QString& name) const
{
    // An address exists when it parses; no connection is tried.
    if (PrinterUri::looksLikeUri(name))
        return PrinterUri::parse(name).has_value();
    return m_queues.printerExists(name);
}

// IPP addresses receive documents through their own sender, while AppSocket addresses would get
// the bytes exactly as written, so no address is reported as passing jobs unchanged.
bool RoutingSpooler::passesJobsUnchanged(const QString& name) const
{
    // An address is sent documents only where the printer takes them (IPP) and refuses them otherwise.
    return !PrinterUri::looksLikeUri(name) && m_queues.passesJobsUnchanged(name);
}

QString RoutingSpooler::defaultPrinterName() const
{
    return m_queues.defaultPrinterName();
}

bool RoutingSpooler::setDefaultPrinter(const QString& name)
{
    // An address can never become the system's default printer.
    if (PrinterUri::looksLikeUri(name))
        return false;
    return m_queues.setDefaultPrinter(name);
}

std::optional<PrinterDriverAndPort> RoutingSpooler::driverAndPort(const QString& name) const
{
    // For an address, the printer is contacted: AppSocket only has to accept a connection, IPP has
    // to describe itself. Either failure gives no result, and the port returned is the address
    // text.
    if (!PrinterUri::looksLikeUri(name))
        return m_queues.driverAndPort(name);
    const auto uri = PrinterUri::parse(name);
    if (!uri)
        return std::nullopt;
    if (uri->kind == PrinterUri::Kind::AppSocket) {
        TcpConnection connection(m_clock, m_timeouts);
        if (!connection.connectTo(uri->host, uri->port))
            return std::nullopt;
        // Dropped at once so that no byte reaches the printer.
        connection.abort();
        return PrinterDriverAndPort{QStringLiteral("AppSocket printer"), name};
    }
    IppConnection connection(m_clock, m_timeouts);
    if (!connection.open(*uri))
        return std::nullopt;
    const auto description = connection.describe();
    if (!description)
        return std::nullopt;
    // makeAndModel may be empty when the printer did not name itself.
    return PrinterDriverAndPort{description->makeAndModel, name};
}

std::unique_ptr<SpoolerPrinter> RoutingSpooler::openPrinter(const QString& name)
{
    if (!PrinterUri::looksLikeUri(name))
        return m_queues.openPrinter(name);
    auto uri = PrinterUri::parse(name);
    if (!uri)
        return nullptr;
    if (uri->kind == PrinterUri::Kind::AppSocket)
        return std::make_unique<AppSocketPrinter>(std::move(*uri), m_clock, m_timeouts);
    // Opened without a format, so the printer receives the bytes raw, in the format rawFormat
    // picks.
    return std::make_unique<IppPrinter>(std::move(*uri), m_clock, m_timeouts);
}

SpoolLookup RoutingSpooler::job(const QString& printer, int id, SpoolJob& found) const
{
    // A printer on an address keeps no job list, so job look-ups on an address find nothing and
    // cancelling one fails.
    if (PrinterUri::looksLikeUri(printer))
        return SpoolLookup::NotFound;
    return m_queues.job(printer, id, found);
}

SpoolLookup RoutingSpooler::jobsTitled(const QString& printer, const QString& title, const QDateTime& since,
                                       QList<SpoolJob>& found) const
{
    if (PrinterUri::looksLikeUri(printer))
        return SpoolLookup::NotFound;
    return m_queues.jobsTitled(printer, title, since, found);
}

bool RoutingSpooler::cancelJob(const QString& printer, int id)
{
    if (PrinterUri::looksLikeUri(printer))
        return false;
    return m_queues.cancelJob(printer, id);
}
