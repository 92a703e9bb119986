// The administration commands against fakes and real record files: the window's record format both
// ways, every refusal, the settings with the setup's ranges, and a check that names what is broken.
#include "app/CommandLine.h"
#include "config/PrinterSetup.h"
#include "core/ControlHandlers.h"
#include "core/Kernel.h"
#include "engine/ReadPrinterConfig.h"
#include "tests/fakes/FakeOperationDisplay.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/FakeSpooler.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder with start and base subfolders, a base directory setting
// pointing at base, and the printers Office and Laser known to both the fake spooler and the fake
// graphic printer.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // An ASSERT in SetUp stops the test before its body when the folders cannot be made.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("start")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base")));
        // filePath keeps the trailing slash, so m_base + name and the record paths need no added
        // separator.
        m_start = m_dir.filePath(QStringLiteral("start/"));
        m_base = m_dir.filePath(QStringLiteral("base/"));
        m_settings.writeString(QStringLiteral("BaseDirectory"), m_base);
        for (const QString& name : {QStringLiteral("Office"), QStringLiteral("Laser")})
            m_spooler.addPrinter(name);
        m_graphic.setPrinters({QStringLiteral("Office"), QStringLiteral("Laser")});
        // The page measure written into new records; the first and third values come back as
        // widthMm 203 and dpiX 600.
        m_graphic.setMeasure({203, 290, 600, 600});
    }

    // Clears the captured text and runs one command. The streams live only for this call, and
    // destroying them flushes them into m_outText and m_errText before the test reads them.
    int run(const QStringList& words)
    {
        m_outText.clear();
        m_errText.clear();
        QTextStream out(&m_outText);
        QTextStream err(&m_errText);
        CommandContext context{m_settings, m_spooler, m_graphic, m_start, out, err};
        return CommandLine(context).run(words);
    }

    // Returns an empty array when the record cannot be opened, so comparisons fail instead of the
    // test stopping.
    QByteArray recordBytes(const QString& folder) const
    {
        QFile file(printerConfigPath(m_start, folder));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_start;
    QString m_base;
    FakeSettingsStore m_settings;
    FakeSpooler m_spooler;
    FakeGraphicPrinter m_graphic;
    QString m_outText;
    QString m_errText;
};

/// The printer setup tab on a fake window, to load and save records as the window does.
class WindowSetup {
public:
    // Gives the setup the fake view, kernel, clock and display, plus a callback that ignores its
    // text; the start directory and base directory field are set afterwards, before any load.
    WindowSetup(const QString& start, const QString& base, FakeSpooler& spooler, FakeGraphicPrinter& graphic)
        : m_setup(m_view, m_kernel, spooler, graphic, m_clock, [](const QString&) {}, m_display)
    {
        m_kernel.startDirectory = start;
        m_view.setText(Control::BaseDirectory, base);
        // Routes each change the fake view reports through the handlers the setup registers next,
        // as the real window's controls do.
        m_view.onChange = [this](Control control) { m_handlers.dispatch(ControlHandlers::Event::Changed, control); };
        m_setup.registerHandlers(m_handlers);
        // Fills the printer list from the graphic printer, so it holds the same names a record may
        // refer to.
        m_view.setItems(Control::PrinterList, graphic.printers());
    }
    void loadAndSave(const QString& folder)
    {
        m_view.setText(Control::PrinterFolder, folder);
        // Loading and then saving sends the record through the window's fields and back to the
        // file.
        m_setup.LoadPrinterConfig();
        m_setup.SavePrinterConfig();
    }
    FakeMainView& view() { return m_view; }
    PrinterSetup& setup() { return m_setup; }

private:
    FakeMainView m_view;
    Kernel m_kernel;
    FakeClock m_clock;
    ControlHandlers m_handlers;
    FakeOperationDisplay m_display;
    // Declared last: members are built in declaration order, and m_setup's initialiser needs the
    // view, kernel, clock and display to exist already.
    PrinterSetup m_setup;
};

TEST_F(CommandLineTest, RecordsRoundTripWithTheWindowBothWays)
{
    // Adds LABELS with every option set, so each field of the record is exercised.
    ASSERT_EQ(run({QStringLiteral("folder"), QStringLiteral("add"), QStringLiteral("LABELS"), QStringLiteral("--printer"),
                   QStringLiteral("Laser"), QStringLiteral("--copies"), QStringLiteral("3"),
                   QStringLiteral("--start-codes"), QStringLiteral("<ESC>E"), QStringLiteral("--stop-codes"),
                   QStringLiteral("<FF>"), QStringLiteral("--fit"), QStringLiteral("--landscape"),
                   QStringLiteral("--border"), QStringLiteral("20"), QStringLiteral("--ask-copies"),
                   QStringLiteral("--countdown"), QStringLiteral("15"), QStringLiteral("--follow-job")}),
              ExitCode::ok)
        << m_errText.toStdString();
    // Adding also creates the folder below the base directory.
    EXPECT_TRUE(QDir(m_base + QStringLiteral("LABELS")).exists());
    const QByteArray written = recordBytes(QStringLiteral("LABELS"));
    // Both writers give 512-byte records here.
    ASSERT_EQ(written.size(), 512);

    // The window loads the record and saves it unchanged.
    WindowSetup window(m_start, m_base, m_spooler, m_graphic);
    window.loadAndSave(QStringLiteral("LABELS"));
    // Byte equality shows that loading and saving in the window loses and changes nothing.
    EXPECT_EQ(recordBytes(QStringLiteral("LABELS")), written);
    // The loaded fields show the values the command stored.
    EXPECT_EQ(window.view().text(Control::StartCodes), QStringLiteral("<ESC>E"));
    EXPECT_EQ(window.view().value(Control::Copies), 3);
    EXPECT_TRUE(window.view().isChecked(Control::FollowJob));

    // A record the window made is listed, and written again from the command line byte for byte.
    window.view().setText(Control::PrinterFolder, QStringLiteral("OFFICE"));
    window.view().setText(Control::PrinterPath, QStringLiteral("Office"));
    window.view().setValue(Control::Copies, 2);
    window.view().setValue(Control::Border, 0);
    window.view().setValue(Control::CopiesAutoStartSeconds, 10);
    window.view().setText(Control::StartCodes, QString());
    window.view().setText(Control::StopCodes, QString());
    window.view().setChecked(Control::FitToPage, false);
    window.view().setChecked(Control::ForceLandscape, false);
    window.view().setChecked(Control::AskForCopies, false);
    window.view().setChecked(Control::FollowJob, false);
    window.view().setChecked(Control::NeverScale, true);
    window.view().setChecked(Control::ForcePortrait, true);
    window.setup().CheckPrinterAccess();
    window.setup().SavePrinterConfig();
    const QByteArray fromWindow = recordBytes(QStringLiteral("OFFICE"));
    ASSERT_EQ(fromWindow.size(), 512);
    // --replace is needed because the window has just written OFFICE.
    ASSERT_EQ(run({QStringLiteral("folder"), QStringLiteral("add"), QStringLiteral("OFFICE"), QStringLiteral("--printer"),
                   QStringLiteral("Office"), QStringLiteral("--copies"), QStringLiteral("2"),
                   QStringLiteral("--never-scale"), QStringLiteral("--portrait"), QStringLiteral("--replace")}),
              ExitCode::ok)
        << m_errText.toStdString();
    EXPECT_EQ(recordBytes(QStringLiteral("OFFICE")), fromWindow);

    ASSERT_EQ(run({QStringLiteral("folder"), QStringLiteral("list"), QStringLiteral("--json")}), ExitCode::ok);
    // fromJson yields an empty array on unparsable output, so the size check also catches bad
    // JSON.
    const QJsonArray listed = QJsonDocument::fromJson(m_outText.toUtf8()).array();
    // Two records, with LABELS listed first and OFFICE second.
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0)[QStringLiteral("folder")].toString(), QStringLiteral("LABELS"));
    EXPECT_EQ(listed.at(0)[QStringLiteral("copies")].toInt(), 3);
    EXPECT_TRUE(listed.at(0)[QStringLiteral("askForCopies")].toBool());
    EXPECT_TRUE(listed.at(0)[QStringLiteral("followJob")].toBool());
    EXPECT_FALSE(listed.at(1)[QStringLiteral("followJob")].toBool());
    EXPECT_EQ(listed.at(1)[QStringLiteral("printer")].toString(), QStringLiteral("Office"));
    // Office is in the fake spooler, so its state reads queue known.
    EXPECT_EQ(listed.at(1)[QStringLiteral("state")].toString(), QStringLiteral("queue known"));

    ASSERT_EQ(run({QStringLiteral("folder"), QStringLiteral("remove"), QStringLiteral("LABELS")}), ExitCode::ok);
    // Removing deletes the record only; the folder below the base directory stays.
    EXPECT_FALSE(QFile::exists(printerConfigPath(m_start, QStringLiteral("LABELS"))));
    EXPECT_TRUE(QDir(m_base + QStringLiteral("LABELS")).exists());
    // A second removal finds no record and fails, which is an error of state rather than of the
    // words given.
    EXPECT_EQ(run({QStringLiteral("folder"), QStringLiteral("remove"), QStringLiteral("LABELS")}), ExitCode::failed);
}

TEST_F(CommandLineTest, AddressIsAcceptedAndLaidOutOnTheGraphicPrintersPage)
{
    // The address has to be known to the spooler for add to accept it.
    m_spooler.addPrinter(QStringLiteral("ipp://printer.example/ipp/print"));
    ASSERT_EQ(run({QStringLiteral("folder"), QStringLiteral("add"), QStringLiteral("NET"), QStringLiteral("--printer"),
                   QStringLiteral("ipp://printer.example/ipp/print")}),
              ExitCode::ok);
    // A bare Kernel reads the record as the running program would, from the start directory.
    Kernel reader;
    reader.startDirectory = m_start;
    ASSERT_TRUE(ReadPrinterConfig(reader, QStringLiteral("NET")));
    EXPECT_EQ(reader.current.printerName, QStringLiteral("ipp://printer.example/ipp/print"));
    // The graphic printer was pointed at the address to measure its page, and the record holds
    // that measure.
    EXPECT_EQ(m_graphic.printerAddress(), QStringLiteral("ipp://printer.example/ipp/print"));
    EXPECT_EQ(reader.current.widthMm, 203);
    EXPECT_EQ(reader.current.dpiX, 600);
}

TEST_F(CommandLineTest, RefusalsChangeNothing)
{
    // A base folder that already exists does not stop add; TAKEN then has a record for the case
    // that needs --replace.
    ASSERT_TRUE(QDir(m_base).mkdir(QStringLiteral("TAKEN")));
    ASSERT_EQ(run({QStringLiteral("folder"), QStringLiteral("add"), QStringLiteral("TAKEN"), QStringLiteral("--printer"),
                   QStringLiteral("Office")}),
              ExitCode::ok);
    struct Case {
        QStringList words;
        const char* reason;
    };
    // A start code string of 100 characters, which add refuses as too long.
    const QString tooLong(100, u'x');
    // The words after folder add, and a piece of the message each refusal must give.
    const Case cases[] = {
        {{QStringLiteral("NEW")}, "--printer"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer"), QStringLiteral("Nowhere")}, "no printer Nowhere"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer"), QStringLiteral("http://x/")}, "not a printer address"},
        {{QStringLiteral("a/b"), QStringLiteral("--printer"), QStringLiteral("Office")}, "not a valid folder name"},
        {{QStringLiteral(".."), QStringLiteral("--printer"), QStringLiteral("Office")}, "not a valid folder name"},
        {{QStringLiteral("A.B"), QStringLiteral("--printer"), QStringLiteral("Office")}, "holds a dot"},
        {{QStringLiteral("TAKEN"), QStringLiteral("--printer"), QStringLiteral("Office")}, "--replace"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer"), QStringLiteral("Office"), QStringLiteral("--copies"),
          QStringLiteral("0")},
         "--copies must be a whole number from 1 to 100"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer"), QStringLiteral("Office"), QStringLiteral("--copies"),
          QStringLiteral("many")},
         "--copies"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer"), QStringLiteral("Office"), QStringLiteral("--countdown"),
          QStringLiteral("100")},
         "--countdown"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer"), QStringLiteral("Office"), QStringLiteral("--border"),
          QStringLiteral("-1")},
         "--border"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer"), QStringLiteral("Office"), QStringLiteral("--fit"),
          QStringLiteral("--never-scale")},
         "exclude each other"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer"), QStringLiteral("Office"), QStringLiteral("--landscape"),
          QStringLiteral("--portrait")},
         "exclude each other"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer"), QStringLiteral("Office"), QStringLiteral("--start-codes"),
          tooLong},
         "too long"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer"), QStringLiteral("Office"), QStringLiteral("--colour")},
         "unknown option --colour"},
        {{QStringLiteral("NEW"), QStringLiteral("--printer")}, "--printer needs a value"},
    };
    // A snapshot of TAKEN, to show that the refused attempt to overwrite it left the record as it
    // was.
    const QByteArray taken = recordBytes(QStringLiteral("TAKEN"));
    for (const Case& c : cases) {
        // Names the failing case by its words.
        SCOPED_TRACE(c.words.join(u' ').toStdString());
        // Every refusal exits with the usage code and says nothing changed.
        EXPECT_EQ(run(QStringList{QStringLiteral("folder"), QStringLiteral("add")} + c.words), ExitCode::usage);
        EXPECT_TRUE(m_errText.contains(QString::fromUtf8(c.reason))) << m_errText.toStdString();
        EXPECT_TRUE(m_errText.contains(QStringLiteral("nothing changed")));
    }
    // Records live as <folder>.tcf in PrinterConfigs below the start directory, and only TAKEN's
    // is there.
    EXPECT_EQ(QDir(m_start + QStringLiteral("PrinterConfigs")).entryList(QDir::Files), QStringList{QStringLiteral("TAKEN.tcf")});
    EXPECT_EQ(recordBytes(QStringLiteral("TAKEN")), taken);
    EXPECT_FALSE(QDir(m_base + QStringLiteral("NEW")).exists());

    // Without a base directory setting, add is refused as a usage error.
    m_settings.values().remove(QStringLiteral("BaseDirectory"));
    EXPECT_EQ(run({QStringLiteral("folder"), QStringLiteral("add"), QStringLiteral("NEW"), QStringLiteral("--printer"),
                   QStringLiteral("Office")}),
              ExitCode::usage);
    EXPECT_TRUE(m_errText.contains(QStringLiteral("base directory")));
    // An unknown command is a usage error too.
    EXPECT_EQ(run({QStringLiteral("frobnicate")}), ExitCode::usage);
}

TEST_F(CommandLineTest, SettingsWithTheSetupsRangesAndExclusions)
{
    struct Case {
        QString key;
        QString value;
        int exit;
        QString shown;
    };
    // A real folder, accepted both as base directory and as archive, and shown with a slash
    // appended.
    const QString archive = m_dir.filePath(QStringLiteral("archive"));
    ASSERT_TRUE(QDir().mkpath(archive));
    // Each value is set and then read back, and shown is what get prints afterwards, so a refused
    // set keeps the earlier value: frequency 0 still shows 5, and log-max-size 99 shows empty
    // because it was never set.
    const Case cases[] = {
        {QStringLiteral("frequency"), QStringLiteral("5"), ExitCode::ok, QStringLiteral("5")},
        {QStringLiteral("frequency"), QStringLiteral("0"), ExitCode::usage, QStringLiteral("5")},
        {QStringLiteral("frequency"), QStringLiteral("10000"), ExitCode::usage, QStringLiteral("5")},
        {QStringLiteral("log-max-size"), QStringLiteral("99"), ExitCode::usage, QString()},
        {QStringLiteral("log-max-size"), QStringLiteral("2000"), ExitCode::ok, QStringLiteral("2000")},
        {QStringLiteral("base-directory"), m_dir.filePath(QStringLiteral("missing")), ExitCode::usage, m_base},
        {QStringLiteral("base-directory"), archive, ExitCode::ok, archive + u'/'},
        {QStringLiteral("archive"), QStringLiteral("/nowhere/at/all"), ExitCode::usage, QString()},
        {QStringLiteral("archive"), archive, ExitCode::ok, archive + u'/'},
        {QStringLiteral("archive"), QStringLiteral("delete"), ExitCode::ok, QStringLiteral("delete")},
        {QStringLiteral("log-date"), QStringLiteral("maybe"), ExitCode::usage, QString()},
        {QStringLiteral("log-date"), QStringLiteral("on"), ExitCode::ok, QStringLiteral("on")},
        {QStringLiteral("failing-minutes"), QStringLiteral("0"), ExitCode::usage, QString()},
        {QStringLiteral("failing-minutes"), QStringLiteral("30"), ExitCode::ok, QStringLiteral("30")},
        {QStringLiteral("alert-command"), QStringLiteral("/nowhere/page-me \"print room\""), ExitCode::usage, QString()},
        {QStringLiteral("alert-command"), QStringLiteral("/bin/echo \"print room\" 2"), ExitCode::ok,
         QStringLiteral("/bin/echo \"print room\" 2")},
        {QStringLiteral("alert-command"), QString(), ExitCode::ok, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.key + u' ' + c.value).toStdString());
        // A refusal's message is printed when the exit code differs.
        EXPECT_EQ(run({QStringLiteral("config"), QStringLiteral("set"), c.key, c.value}), c.exit) << m_errText.toStdString();
        ASSERT_EQ(run({QStringLiteral("config"), QStringLiteral("get"), c.key}), ExitCode::ok);
        // get prints the value followed by one newline.
        EXPECT_EQ(m_outText, c.shown + u'\n');
    }
    // Setting archive to delete, the last archive case, is stored as PrintFileDelete 1.
    EXPECT_EQ(m_settings.values().value(QStringLiteral("PrintFileDelete")).toInt(), 1);

    // The log options exclude one another as their check boxes do.
    run({QStringLiteral("config"), QStringLiteral("set"), QStringLiteral("log-file-name"), QStringLiteral("on")});
    run({QStringLiteral("config"), QStringLiteral("set"), QStringLiteral("log-printer-path"), QStringLiteral("on")});
    run({QStringLiteral("config"), QStringLiteral("set"), QStringLiteral("log-number-of-files"), QStringLiteral("on")});
    ASSERT_EQ(run({QStringLiteral("config"), QStringLiteral("get"), QStringLiteral("--json")}), ExitCode::ok);
    const QJsonObject all = QJsonDocument::fromJson(m_outText.toUtf8()).object();
    EXPECT_EQ(all[QStringLiteral("log-file-name")].toString(), QStringLiteral("off"));
    EXPECT_EQ(all[QStringLiteral("log-printer-path")].toString(), QStringLiteral("off"));
    EXPECT_EQ(all[QStringLiteral("log-number-of-files")].toString(), QStringLiteral("on"));
    // log-time was never set and comes out as null in the JSON.
    EXPECT_TRUE(all[QStringLiteral("log-time")].isNull());

    // An unknown key and a set without a value are both usage errors.
    EXPECT_EQ(run({QStringLiteral("config"), QStringLiteral("get"), QStringLiteral("colour")}), ExitCode::usage);
    EXPECT_EQ(run({QStringLiteral("config"), QStringLiteral("set"), QStringLiteral("frequency")}), ExitCode::usage);
}

TEST_F(CommandLineTest, CheckNamesWhatIsBroken)
{
    // Known to the spooler so that NET can be added; it is kept when the spooler is replaced
    // below.
    m_spooler.addPrinter(QStringLiteral("socket://10.1.2.3:9100"));
    ASSERT_EQ(run({QStringLiteral("folder"), QStringLiteral("add"), QStringLiteral("GOOD"), QStringLiteral("--printer"),
                   QStringLiteral("Office")}),
              ExitCode::ok);
    // The output is printed when the check fails, to show which line broke it.
    ASSERT_EQ(run({QStringLiteral("check")}), ExitCode::ok) << m_outText.toStdString();
    // Each line starts with a status padded to a fixed width, here ok followed by four spaces.
    EXPECT_TRUE(m_outText.contains(QStringLiteral("ok    folder GOOD -> Office")));

    ASSERT_EQ(run({QStringLiteral("folder"), QStringLiteral("add"), QStringLiteral("NET"), QStringLiteral("--printer"),
                   QStringLiteral("socket://10.1.2.3:9100")}),
              ExitCode::ok);
    ASSERT_EQ(run({QStringLiteral("folder"), QStringLiteral("add"), QStringLiteral("GONE"), QStringLiteral("--printer"),
                   QStringLiteral("Laser")}),
              ExitCode::ok);
    // NORECORD is a base folder without a record; GOOD keeps its record but loses its folder.
    ASSERT_TRUE(QDir(m_base).mkdir(QStringLiteral("NORECORD")));
    ASSERT_TRUE(QDir(m_base).rmdir(QStringLiteral("GOOD")));
    // A fresh spooler without Laser, so GONE's printer is missing; failDriverAndPort makes the
    // network printer not answer.
    m_spooler = FakeSpooler{};
    m_spooler.addPrinter(QStringLiteral("Office"));
    m_spooler.addPrinter(QStringLiteral("socket://10.1.2.3:9100"));
    m_spooler.failDriverAndPort = true;

    // With problems found, check exits with failed.
    ASSERT_EQ(run({QStringLiteral("check"), QStringLiteral("--json")}), ExitCode::failed);
    const QJsonObject result = QJsonDocument::fromJson(m_outText.toUtf8()).object();
    EXPECT_FALSE(result[QStringLiteral("ok")].toBool());
    const QString problems = result[QStringLiteral("problems")].toVariant().toStringList().join(u'\n');
    // Each fragment names one broken thing: the folder GOOD, the record for NORECORD, the missing
    // Laser and the silent network printer.
    for (const char* expected : {"folder GOOD: ", "folder NORECORD: its printer record", "printer Laser: the print system has no printer Laser",
                                 "printer socket://10.1.2.3:9100 does not answer"})
        EXPECT_TRUE(problems.contains(QString::fromUtf8(expected))) << expected << "\n" << problems.toStdString();

    // A base directory that does not exist makes check fail and report it with FAIL.
    m_settings.writeString(QStringLiteral("BaseDirectory"), m_dir.filePath(QStringLiteral("unmounted/")));
    EXPECT_EQ(run({QStringLiteral("check")}), ExitCode::failed);
    EXPECT_TRUE(m_outText.contains(QStringLiteral("FAIL  base directory"))) << m_outText.toStdString();
}

} // namespace
