// Report lines on standard error: a level by what they say, one line each, and the journal's priority.
#include "app/LevelledReports.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes one report through LevelledReports into a temporary file and returns exactly the bytes
// written, so each case compares the whole output, newline included.
std::string written(bool journalPrefix, const QString& text)
{
    std::FILE* stream = std::tmpfile();
    LevelledReports(stream, journalPrefix).write(text);
    std::rewind(stream);
    std::string bytes;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream))
        bytes += static_cast<char>(c);
    std::fclose(stream);
    return bytes;
}

TEST(LevelledReportsTest, EachReportIsOneLineWithItsLevel)
{
    struct Case {
        QString report;
        std::string plain;
        std::string journal;
    };
    // In these cases, reports beginning ERROR or Couldn't are errors, PROBLEM: and the retry
    // message are warnings, and PROBLEM ENDED: and the rest are info. With the journal prefix,
    // each line starts with the syslog priority of its level: 3, 4 or 6.
    const std::vector<Case> cases{
        {QStringLiteral("PRINTED label.prn"), "info: PRINTED label.prn\n", "<6>info: PRINTED label.prn\n"},
        {QStringLiteral("ERROR while printing on Laser"), "error: ERROR while printing on Laser\n",
         "<3>error: ERROR while printing on Laser\n"},
        {QStringLiteral("Couldn't open base directory"), "error: Couldn't open base directory\n",
         "<3>error: Couldn't open base directory\n"},
        {QStringLiteral("PROBLEM: queue Laser stopped"), "warning: PROBLEM: queue Laser stopped\n",
         "<4>warning: PROBLEM: queue Laser stopped\n"},
        {QStringLiteral("PROBLEM ENDED: queue Laser stopped"), "info: PROBLEM ENDED: queue Laser stopped\n",
         "<6>info: PROBLEM ENDED: queue Laser stopped\n"},
        {QStringLiteral("Print-file not yet complete. Retry in next cycle...."),
         "warning: Print-file not yet complete. Retry in next cycle....\n",
         "<4>warning: Print-file not yet complete. Retry in next cycle....\n"},
        // A report of several lines stays one line, so the journal keeps it as one entry.
        {QStringLiteral("first\r\nsecond"), "info: first  second\n", "<6>info: first  second\n"},
        {QString(), "", ""},
    };
    // CR and LF each become one space, hence the two spaces, and an empty report writes nothing at
    // all, not even a level or newline.
    for (const Case& c : cases) {
        EXPECT_EQ(written(false, c.report), c.plain) << c.report.toStdString();
        EXPECT_EQ(written(true, c.report), c.journal) << c.report.toStdString();
    }
}

} // namespace
