// Sends a file unchanged to the spooler, framed by the record's start and stop codes; one job per copy.
#pragma once

#include <QString>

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
    /// report never comes without a text.
    bool print(OpenPrintFile& file, const QString& printerName, const QString& fileName,
               const QString& startCodes, const QString& stopCodes, qint32 copies, QString& message);

private:
    /// Start codes, the file's bytes and stop codes into a started document, then ends it.
    bool sendDocument(SpoolerPrinter& printer, OpenPrintFile& file, const QString& startCodes,
                      const QString& stopCodes);

    Spooler& m_spooler;
};
