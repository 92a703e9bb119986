// The print server's printers, read once and read again only when the server reports a change.
#pragma once

#include "platform/linux/CupsDestinations.h"
#include "platform/linux/CupsPrinterChanges.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CupsPrinterList {
public:
    /// The next look-up first asks the server whether its printers changed (one request) and reads
    /// them again if they did. Until then look-ups cost no request.
    void recheck() { m_checkDue = true; }

    /// "name" for each printer and class, "name/instance" for each of the user's instances, in the
    /// print system's order (the order and spelling of the graphic printer's list).
    QStringList names();
    /// Only printers and classes, each once.
    bool contains(const QString& name);
    /// The printer's URI on the server (printer-uri-supported), what a job is addressed to.
    std::optional<QByteArray> printerUri(const QString& name);
    /// An option of the printer as the server reported it (printer-make-and-model, device-uri, ...);
    /// none when there is no such printer.
    std::optional<QString> option(const QString& name, const char* option);

private:
    const CupsDestinations& current();
    const cups_dest_t* find(const QString& name);

    std::unique_ptr<CupsDestinations> m_dests;
    CupsPrinterChanges m_changes;
    bool m_checkDue = false;
};
