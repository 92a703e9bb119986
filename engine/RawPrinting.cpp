// Raw jobs: the printer receives the file's bytes as they are.
#include "engine/RawPrinting.h"

#include "engine/CopyHandOver.h"
#include "engine/DecodeEscCodes.h"
#include "platform/FileSystem.h"
#include "platform/Spooler.h"

#include <vector>

namespace {

// An empty sequence counts as sent without calling write.
bool writeSequence(SpoolerPrinter& printer, const QByteArray& sequence)
{
    return sequence.isEmpty() || printer.write(sequence);
}

} // namespace

RawPrinting::RawPrinting(Spooler& spooler) : m_spooler(spooler) {}

bool RawPrinting::print(OpenPrintFile& file, const QString& printerName, const QString& fileName,
                        const QByteArray& startCodes, const QByteArray& stopCodes, qint32 copies, QString& message,
                        CopyHandOver* handOver)
{
    // The codes are decoded once, before the loop, so every copy sends the same bytes.
    const QByteArray start = DecodeEscCodes(startCodes, startCodesBudget);
    const QByteArray stop = DecodeEscCodes(stopCodes, stopCodesBudget);
    // The spooler refuses a document without a single byte; sending nothing needs no document, so
    // such a copy is done once its printer opened.
    const bool nothingToSend = start.isEmpty() && stop.isEmpty() && isEmpty(file);
    bool failed = false;
    // Once failed is set, the loop condition ends the loop. With copies of zero or less nothing is
    // sent and the result is true.
    for (; copies > 0 && !failed; --copies) {
        if (handOver && !handOver->beginCopy()) {
            message = QStringLiteral("ERROR print journal cannot be written, nothing sent to %1").arg(printerName);
            failed = true;
            continue;
        }
        // The printer is opened afresh for each copy, so each copy becomes a job of its own.
        const std::unique_ptr<SpoolerPrinter> printer = m_spooler.openPrinter(printerName);
        if (!printer) {
            message = QStringLiteral("ERROR while trying to open printer %1").arg(printerName);
            failed = true;
            if (handOver)
                handOver->copyFailed();
            continue;
        }
        // With nothing to send no document is started and jobId stays 0. Such a copy is reported
        // to handOver as accepted with job 0.
        const bool started = !nothingToSend && printer->startDoc(fileName);
        const int jobId = started ? printer->jobId() : 0;
        if (started && handOver)
            handOver->jobNamed(jobId);
        if (!nothingToSend && (!started || !sendDocument(*printer, file, start, stop))) {
            // The spooler's error text is read before abort and is added to the message only when
            // it is not empty.
            const QString reason = printer->errorString();
            printer->abort();
            message = QStringLiteral("ERROR while printing on %1").arg(printerName);
            if (!reason.isEmpty())
                message += QStringLiteral(": ") + reason;
            failed = true;
        }
        if (handOver) {
            // Accepted means the spooler holds the whole document, whatever the close says.
            if (failed)
                handOver->copyFailed();
            else
                handOver->copyAccepted(jobId);
        }
        // close runs for every printer that opened, including one whose job failed and was
        // aborted. Its result changes the outcome only when the copy had succeeded so far.
        if (!printer->close() && !failed) {
            // Everything was spooled, but the failure still keeps the file for the next cycle.
            message = QStringLiteral("ERROR while closing printer %1").arg(printerName);
            failed = true;
        }
    }
    return !failed;
}

bool RawPrinting::isEmpty(OpenPrintFile& file)
{
    char byte = 0;
    // A failed seek or a read returning -1 counts as not empty. The copy then goes through
    // sendDocument, whose own seek or read reports the failure.
    return file.seekToStart() && file.read(&byte, 1) == 0;
}

bool RawPrinting::sendDocument(SpoolerPrinter& printer, OpenPrintFile& file, const QByteArray& start,
                               const QByteArray& stop)
{
    if (!writeSequence(printer, start))
        return false;
    // Rewinding here makes every copy start from the file's first byte, whatever an earlier copy
    // or isEmpty has read.
    if (!file.seekToStart())
        return false;
    std::vector<char> chunk(chunkSize);
    qint64 read = 0;
    do {
        read = file.read(chunk.data(), chunkSize);
        if (read < 0 || (read > 0 && !printer.write(QByteArrayView(chunk.data(), read))))
            return false;
    } while (read == chunkSize);
    if (!writeSequence(printer, stop))
        return false;
    // The stop codes go out before endDoc, so they belong to the same job.
    return printer.endDoc();
}
