// Fails every file: the hand-off needs a desktop session, which a run without a window does not have.
#include "engine/DesktopOnlyPrintWay.h"

bool DesktopOnlyPrintWay::print(const PrintWayJob& job, QString& message)
{
    if (m_reported.contains(job.path))
        return false;
    m_reported.insert(job.path);
    message = QStringLiteral("ERROR %1 needs a desktop session: printing through %2 is not possible without one; "
                             "the file is kept")
                  .arg(job.fileName, m_application);
    return false;
}
