// Questions to the CUPS scheduler about single jobs: their state, this user's jobs by title, cancelling.
#pragma once

#include "platform/Spooler.h"

namespace CupsJobQueries {

SpoolLookup job(const QString& printer, int id, SpoolJob& found);
SpoolLookup jobsTitled(const QString& printer, const QString& title, const QDateTime& since,
                       QList<SpoolJob>& found);
bool cancel(const QString& printer, int id);

} // namespace CupsJobQueries
