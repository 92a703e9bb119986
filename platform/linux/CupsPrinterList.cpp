// Reading every printer costs the server time in proportion to its queues, so it happens only when needed.
#include "platform/linux/CupsPrinterList.h"

QStringList CupsPrinterList::names()
{
    const CupsDestinations& dests = current();
    QStringList names;
    for (int i = 0; i < dests.count(); ++i) {
        const cups_dest_t* dest = dests.at(i);
        // An instance is appended after a slash, e.g. printer "Office" with instance "duplex"
        // gives "Office/duplex".
        QString name = QString::fromUtf8(dest->name);
        if (dest->instance)
            name += u'/' + QString::fromUtf8(dest->instance);
        names.append(name);
    }
    return names;
}

bool CupsPrinterList::contains(const QString& name)
{
    return find(name) != nullptr;
}

std::optional<QByteArray> CupsPrinterList::printerUri(const QString& name)
{
    const cups_dest_t* dest = find(name);
    if (!dest)
        return std::nullopt;
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    if (!uri)
        return std::nullopt;
    return QByteArray(uri);
}

std::optional<QString> CupsPrinterList::option(const QString& name, const char* option)
{
    const cups_dest_t* dest = find(name);
    if (!dest)
        return std::nullopt;
    const char* value = cupsGetOption(option, dest->num_options, dest->options);
    // A known printer without this option gives an empty string, unlike an unknown printer, which
    // gives none.
    return QString::fromUtf8(value ? value : "");
}

const CupsDestinations& CupsPrinterList::current()
{
    // The first call always reads the list; later calls ask the server only after recheck(), and
    // the flag is cleared whether or not a change was seen.
    const bool changed = !m_dests || (m_checkDue && m_changes.changedSinceLastCheck());
    m_checkDue = false;
    if (changed) {
        // watch() comes before the new reading, so a change made while the printers are being read
        // is reported by the next check.
        m_changes.watch();
        m_dests = std::make_unique<CupsDestinations>();
    }
    return *m_dests;
}

const cups_dest_t* CupsPrinterList::find(const QString& name)
{
    // An empty name answers null without reading the list.
    if (name.isEmpty())
        return nullptr;
    const QByteArray wanted = name.toUtf8();
    const CupsDestinations& dests = current();
    // With a null instance cupsGetDest matches only a destination without an instance, so the
    // "name/instance" spellings from names() are not found here.
    return cupsGetDest(wanted.constData(), nullptr, dests.count(), dests.at(0));
}
