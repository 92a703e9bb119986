// Passes the job's copies and leave-open choice to the document hand-off and takes over its message.
#include "handoff/DocumentPrintWay.h"

#include "handoff/DocumentHandOff.h"

bool DocumentPrintWay::printsOnDefaultPrinterOnly(const QString& path) const
{
    return !m_docprint.canPrintTo(path);
}

bool DocumentPrintWay::print(const PrintWayJob& job, QString& message)
{
    if (m_docprint.PrintDoc(job.path, job.copies, job.leaveOpen, job.printerName))
        return true;
    message = m_docprint.lastMessage();
    return false;
}
