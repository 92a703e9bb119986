// Report lines for a service manager's journal: one line each on a stream, with its level.
#pragma once

#include <QString>

#include <cstdio>

class LevelledReports {
public:
    /// With journalPrefix, each line starts with the syslog priority ("<3>") that the journal reads.
    LevelledReports(std::FILE* stream, bool journalPrefix);

    void write(const QString& text);

    /// "error", "warning" or "info", from what the report says.
    static QString levelOf(const QString& text);

private:
    std::FILE* m_stream;
    bool m_journalPrefix;
};
