// Each raw copy is one spooler job: journalled before it is begun, when it is named and when it is accepted.
#include "engine/LedgerCopyHandOver.h"

LedgerCopyHandOver::LedgerCopyHandOver(PrintLedger& ledger, PrintLedger::Tracked& file, QString printer, QString title,
                                       qint32 copies, bool followJob)
    : m_ledger(ledger), m_file(file), m_printer(std::move(printer)), m_title(std::move(title)), m_copies(copies),
      m_followJob(followJob)
{
}

bool LedgerCopyHandOver::beginCopy()
{
    return m_ledger.beforeHandOver(m_file, m_printer, m_title, m_copies, m_followJob);
}

void LedgerCopyHandOver::jobNamed(int jobId)
{
    m_ledger.jobNamed(m_file, jobId);
}

void LedgerCopyHandOver::copyAccepted(int jobId)
{
    m_ledger.accepted(m_file, jobId);
}

void LedgerCopyHandOver::copyFailed()
{
    m_ledger.notAccepted(m_file);
}
