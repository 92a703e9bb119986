// Reads the finished PDF in chunks into one IPP job, bounded by the network time-outs.
#include "platform/network/NetworkPdfSender.h"

#include <QIODevice>

#include <array>

NetworkPdfSender::NetworkPdfSender(Clock& clock, NetworkTimeouts timeouts) : m_clock(clock), m_timeouts(timeouts) {}

bool NetworkPdfSender::send(const QString& address, QIODevice& pdf, const QString& title,
                            std::optional<IppPageOptions> pages, QString& error)
{
    auto uri = PrinterUri::parse(address);
    // An unparseable address fails before any connection is made.
    if (!uri) {
        error = QStringLiteral("%1 is not a printer address").arg(address);
        return false;
    }
    // AppSocket addresses are refused, since the document must go out as an IPP job of type
    // application/pdf.
    if (uri->kind != PrinterUri::Kind::Ipp) {
        error = QStringLiteral("%1 takes raw files only; documents need an ipp:// or ipps:// printer").arg(address);
        return false;
    }
    IppPrinter printer(std::move(*uri), m_clock, m_timeouts, QByteArrayLiteral("application/pdf"), pages);
    // The device is rewound after the job starts. If the rewind fails, the started job is aborted
    // below.
    bool sent = printer.startDoc(title) && pdf.seek(0);
    std::array<char, 65536> buffer{};
    while (sent) {
        // read returns 0 at the end and -1 on error. An error clears sent, which stops the loop
        // and fails the job.
        const qint64 read = pdf.read(buffer.data(), buffer.size());
        if (read == 0)
            break;
        sent = read > 0 && printer.write(QByteArrayView(buffer.data(), read));
    }
    sent = sent && printer.endDoc();
    if (!sent) {
        // The error is read before abort closes the connection.
        error = printer.errorString();
        printer.abort();
    }
    return sent;
}
