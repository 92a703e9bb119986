// The raw copies' hand-over steps, journalled in the print ledger as they happen.
#pragma once

#include "engine/CopyHandOver.h"
#include "engine/PrintLedger.h"

class LedgerCopyHandOver : public CopyHandOver {
public:
    /// copies: how many copies this job hands over (the ledger's count of the file's copies begins with it).
    LedgerCopyHandOver(PrintLedger& ledger, PrintLedger::Tracked& file, QString printer, QString title, qint32 copies,
                       bool followJob);

    bool beginCopy() override;
    void jobNamed(int jobId) override;
    void copyAccepted(int jobId) override;
    void copyFailed() override;

private:
    PrintLedger& m_ledger;
    PrintLedger::Tracked& m_file;
    QString m_printer;
    QString m_title;
    qint32 m_copies;
    bool m_followJob;
};
