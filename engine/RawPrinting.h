// Sends a file unchanged to the spooler, framed by the record's start and stop codes; one job per copy.
#pragma once

#include <QByteArray>
#include <QString>

class CopyHandOver;
class OpenPrintFile;
class Spooler;
class SpoolerPrinter;

class RawPrinting {
public:
    static constexpr int chunkSize = 10000;
    static constexpr int startCodesBudget = 100;
    static constexpr int stopCodesBudget = 20;

    explicit RawPrinting(Spooler& spooler);

    /// Spools copies raw jobs titled fileName from the file's start, each copy its own job. Stops at
    /// the first failure, cancelling that job; false with the reason in message. A printer that
    /// fails only to close still fails the job, with "ERROR while closing printer %s", so the
    /// report never comes without a text. When codes and file are all empty, each copy only opens
    /// and closes the printer: there is nothing to send, and the spooler refuses an empty document.
    /// handOver, when given, hears of every copy's steps; a copy it cannot record is not sent, with
    /// "ERROR print journal cannot be written, nothing sent to %s".
    bool print(OpenPrintFile& file, const QString& printerName, const QString& fileName,
               const QByteArray& startCodes, const QByteArray& stopCodes, qint32 copies, QString& message,
               CopyHandOver* handOver = nullptr);

private:
    static bool isEmpty(OpenPrintFile& file);
    /// The decoded start codes, the file's bytes and the decoded stop codes into a started
    /// document, then ends it.
    bool sendDocument(SpoolerPrinter& printer, OpenPrintFile& file, const QByteArray& start,
                      const QByteArray& stop);

    Spooler& m_spooler;
};
