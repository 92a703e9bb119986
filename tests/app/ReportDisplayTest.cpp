/*
 * Checks how ReportDisplay spreads a message over the log file, a fake main view and a fake
 * operation display. Before attachView every report and note is dropped. After it, a report that
 * is not empty is logged with an optional locale-formatted date and time. Every report, empty or
 * not, shows its bare text in the report list and the status bar and adds one to
 * operationDisplay.stateShown. A note only goes to the list. Before each addition the list drops
 * its first line: for a report when it holds 31 lines, and for a note when it holds 20 or more.
 */
#include "app/ReportDisplay.h"

#include "app/LogFile.h"
#include "tests/fakes/FakeOperationDisplay.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeMainView.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

class ReportDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
    }

    QByteArray logged() const
    {
        QFile file(logPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList numbered(int from, int to) const
    {
        QStringList lines;
        for (int i = from; i <= to; ++i)
            lines << QStringLiteral("line %1").arg(i);
        return lines;
    }

    QTemporaryDir dir;
    // Fields are built in declaration order, so dir exists before logPath is taken from it, and
    // logPath before log opens it.
    QString logPath = dir.filePath(QStringLiteral("Trelvo.log"));
    FakeClock clock{QDateTime(QDate(2013, 3, 4), QTime(7, 5))};
    LogFile log{logPath, clock};
    FakeMainView view;
    // A fixed US English locale makes the month name in the report date predictable.
    ReportDisplay display{log, clock, QLocale(QLocale::English, QLocale::UnitedStates)};
    FakeOperationDisplay operationDisplay;
};

TEST_F(ReportDisplayTest, ReportBeforeTheMainWindowExistsIsDroppedEntirely)
{
    display.ReportMessage(QStringLiteral("early"), 0);
    display.AddNote(QStringLiteral("early note"));
    // An early report neither reaches the log nor adds to the operation display's count.
    EXPECT_FALSE(QFile::exists(logPath));
    EXPECT_EQ(operationDisplay.stateShown, 0);

    display.attachView(view, operationDisplay);
    EXPECT_TRUE(view.items(Control::ReportList).isEmpty());
}

TEST_F(ReportDisplayTest, LogCarriesTheReportDateAndTimeAsChosenWhileListAndStatusShowTheBareText)
{
    display.attachView(view, operationDisplay);
    struct Case {
        bool date;
        bool time;
        QByteArray line;
    };
    // After the log's own stamp, the chosen date and time each follow with a trailing space, and
    // they come before the text.
    const std::vector<Case> cases{
        {false, false, "03.04. 07:05 PRINTED 1 document(s)\r\n"},
        {true, false, "03.04. 07:05 Mar.04.2013 PRINTED 1 document(s)\r\n"},
        {false, true, "03.04. 07:05 07:05 PRINTED 1 document(s)\r\n"},
        {true, true, "03.04. 07:05 Mar.04.2013 07:05 PRINTED 1 document(s)\r\n"},
    };
    for (const Case& c : cases) {
        // Removing the log makes each case read only its own line.
        QFile::remove(logPath);
        view.setChecked(Control::LogDate, c.date);
        view.setChecked(Control::LogTime, c.time);
        display.ReportMessage(QStringLiteral("PRINTED 1 document(s)"), 0);
        EXPECT_EQ(logged(), c.line) << c.date << c.time;
        EXPECT_EQ(view.items(Control::ReportList).last(), QStringLiteral("PRINTED 1 document(s)"));
        EXPECT_EQ(view.text(Control::StatusBar), QStringLiteral("PRINTED 1 document(s)"));
    }
}

TEST_F(ReportDisplayTest, ReportDateUsesTheLocaleMonthNames)
{
    ReportDisplay german(log, clock, QLocale(QLocale::German, QLocale::Germany));
    german.attachView(view, operationDisplay);
    german.ReportMessage(QStringLiteral("x"), 0);
    // The German month name holds a non-ASCII letter, so the expected line is compared as UTF-8.
    EXPECT_EQ(logged(), QStringLiteral("03.04. 07:05 März.04.2013 x\r\n").toUtf8());
}

TEST_F(ReportDisplayTest, ListKeepsItsLengthDownBeforeEachLine)
{
    display.attachView(view, operationDisplay);
    struct Case {
        const char* what;
        int before;
        bool note;
        QStringList after;
    };
    // A report drops a line only once 31 lines are there, and a note once 20 are there. A note on
    // 31 lines drops just one line, so the list stays at 31.
    const std::vector<Case> cases{
        {"report on 30 lines", 30, false, numbered(1, 30) << QStringLiteral("new")},
        {"report on 31 lines", 31, false, numbered(2, 31) << QStringLiteral("new")},
        {"note on 19 lines", 19, true, numbered(1, 19) << QStringLiteral("new")},
        {"note on 20 lines", 20, true, numbered(2, 20) << QStringLiteral("new")},
        {"note on 31 report lines", 31, true, numbered(2, 31) << QStringLiteral("new")},
    };
    for (const Case& c : cases) {
        view.setItems(Control::ReportList, numbered(1, c.before));
        if (c.note)
            display.AddNote(QStringLiteral("new"));
        else
            display.ReportMessage(QStringLiteral("new"), 0);
        EXPECT_EQ(view.items(Control::ReportList), c.after) << c.what;
    }
}

TEST_F(ReportDisplayTest, FortyReportsLeaveTheLastThirtyOne)
{
    display.attachView(view, operationDisplay);
    for (int i = 1; i <= 40; ++i)
        display.ReportMessage(QStringLiteral("line %1").arg(i), 0);
    EXPECT_EQ(view.items(Control::ReportList), numbered(10, 40));
    EXPECT_EQ(operationDisplay.stateShown, 40);
}

TEST_F(ReportDisplayTest, NonZeroCodeReplacesTheLastLine)
{
    display.attachView(view, operationDisplay);
    view.setItems(Control::ReportList, numbered(1, 31));
    // A non-zero code overwrites the last line without trimming, so 31 lines stay 31.
    display.ReportMessage(QStringLiteral("replaced"), 1);
    EXPECT_EQ(view.items(Control::ReportList), numbered(1, 30) << QStringLiteral("replaced"));
}

TEST_F(ReportDisplayTest, EmptyReportIsNotLoggedButAddsAnEmptyLineAndClearsTheStatusBar)
{
    display.attachView(view, operationDisplay);
    display.ReportMessage(QStringLiteral("before"), 0);
    QFile::remove(logPath);
    display.ReportMessage(QString(), 0);
    EXPECT_FALSE(QFile::exists(logPath));
    // The empty report still adds a line and counts in stateShown, which becomes 2.
    EXPECT_EQ(view.items(Control::ReportList), (QStringList{QStringLiteral("before"), QString()}));
    EXPECT_EQ(view.text(Control::StatusBar), QString());
    EXPECT_EQ(operationDisplay.stateShown, 2);
}

TEST_F(ReportDisplayTest, NoteIsListedOnlyNeitherLoggedNorShownInTheStatusBar)
{
    display.attachView(view, operationDisplay);
    display.ReportMessage(QStringLiteral("report"), 0);
    QFile::remove(logPath);
    display.AddNote(QStringLiteral("note"));
    EXPECT_FALSE(QFile::exists(logPath));
    EXPECT_EQ(view.items(Control::ReportList),
              (QStringList{QStringLiteral("report"), QStringLiteral("note")}));
    EXPECT_EQ(view.text(Control::StatusBar), QStringLiteral("report"));
    // The count stays at 1 because a note does not touch the operation display.
    EXPECT_EQ(operationDisplay.stateShown, 1);
}

TEST_F(ReportDisplayTest, MultiLineReportTakesOneListLinePerLine)
{
    display.attachView(view, operationDisplay);
    view.setItems(Control::ReportList, numbered(1, 31));
    display.ReportMessage(QStringLiteral("first\nsecond"), 0);
    // The list is trimmed once before the report, from 31 lines to 30, and then takes both lines,
    // giving 32.
    EXPECT_EQ(view.items(Control::ReportList), numbered(2, 31)
                                                   << QStringLiteral("first") << QStringLiteral("second"));
}

} // namespace
