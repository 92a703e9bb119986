// Spooler in memory: a list of printers, a default printer, and the bytes of every raw job.
#pragma once

#include "platform/Spooler.h"

#include <QByteArray>
#include <QMap>

#include <memory>
#include <vector>

/// One raw job as the spooler received it.
struct FakeSpoolJob {
    QString printer;
    QString title;
    QByteArray bytes;
    /// Every write as it arrived, in order.
    std::vector<QByteArray> writes;
    bool ended = false;
    bool aborted = false;
};

class FakeSpooler : public Spooler {
public:
    QStringList printerNames() const override { return m_printers; }
    bool printerExists(const QString& name) const override { return m_printers.contains(name); }
    QString defaultPrinterName() const override { return m_default; }
    /// Fails for an unknown printer.
    bool setDefaultPrinter(const QString& name) override;
    std::optional<PrinterDriverAndPort> driverAndPort(const QString& name) const override;
    std::unique_ptr<SpoolerPrinter> openPrinter(const QString& name) override;

    /// A printer; the details are what driverAndPort answers for it.
    void addPrinter(const QString& name, const PrinterDriverAndPort& details = {});
    /// Sets the default without counting it as a change made by the program.
    void presetDefault(const QString& name) { m_default = name; }
    /// Every default set through setDefaultPrinter, in order.
    const QStringList& defaultChanges() const { return m_defaultChanges; }

    const std::vector<FakeSpoolJob>& jobs() const { return m_jobs; }
    std::vector<FakeSpoolJob>& jobs() { return m_jobs; }
    int openPrinters() const { return m_openPrinters; }

    /// Failures to play, per call of that kind.
    bool failOpen = false;
    bool failStartDoc = false;
    bool failWrite = false;
    /// The write after this many successful ones fails (and every later one); -1 never.
    int writesBeforeFailure = -1;
    bool failEndDoc = false;
    bool failClose = false;
    /// driverAndPort answers nothing, as for a printer whose details cannot be read.
    bool failDriverAndPort = false;

private:
    friend class FakeSpoolerPrinter;

    QStringList m_printers;
    QMap<QString, PrinterDriverAndPort> m_details;
    QString m_default;
    QStringList m_defaultChanges;
    std::vector<FakeSpoolJob> m_jobs;
    int m_openPrinters = 0;
};
