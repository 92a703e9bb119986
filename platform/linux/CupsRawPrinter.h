// One CUPS destination opened for raw documents: each document is one job, streamed to the scheduler.
#pragma once

#include "platform/Spooler.h"
#include "platform/linux/CupsDestinations.h"

class CupsRawPrinter : public SpoolerPrinter {
public:
    explicit CupsRawPrinter(CupsDestPtr dest);
    ~CupsRawPrinter() override;
    CupsRawPrinter(const CupsRawPrinter&) = delete;
    CupsRawPrinter& operator=(const CupsRawPrinter&) = delete;

    bool startDoc(const QString& title) override;
    bool write(QByteArrayView bytes) override;
    bool endDoc() override;
    /// Cancels the job; an unfinished document is cut off first, so nothing of it is printed.
    void abort() override;
    bool close() override;
    int jobId() const override { return m_jobId; }

private:
    void disconnect();

    CupsDestPtr m_dest;
    http_t* m_http = nullptr;
    cups_dinfo_t* m_info = nullptr;
    int m_jobId = 0;
    bool m_documentOpen = false;
};
