// Passes the job's printer, copies and leave-open choice to the PDF hand-off and takes over its message.
#include "handoff/PdfApplicationPrintWay.h"

#include "handoff/PdfApplicationHandOff.h"

bool PdfApplicationPrintWay::print(const PrintWayJob& job, QString& message)
{
    if (m_pdfprint.PrintPdf(job.path, job.printerName, job.copies, job.leaveOpen))
        return true;
    message = m_pdfprint.lastMessage();
    return false;
}
