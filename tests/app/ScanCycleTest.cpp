/*
 * Drives ScanCycle::CheckPrintFolders over a real temporary base directory, with every other
 * collaborator faked: a virtual clock, an event pump, a spooler, a copies dialog, queue states and
 * a scripted print job. runCycle builds a fresh ScanCycle on each call, so tests that must carry
 * state between cycles build one cycle object themselves. The print job callback checks what the
 * view shows at the moment of printing and records each path relative to the base. It then keeps
 * the file for names in failing, answers the copies dialog with abort for names in aborted, or
 * removes the file as printed. Printer records live under a separate start directory, so they stay
 * in place when a test points the base elsewhere.
 */
#include "app/ScanCycle.h"

#include "app/HealthWatch.h"
#include "app/StatusFile.h"
#include "config/HealthSettings.h"
#include "engine/ConditionMonitor.h"

#include "engine/FilePrinter.h"
#include "core/Kernel.h"
#include "engine/PrinterConfigWriter.h"
#include "core/MessagePump.h"
#include "platform/FileSystem.h"
#include "tests/fakes/FakeOperationDisplay.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeCopiesQuery.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeQueueStates.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/FakeSpooler.h"
#include "tests/fakes/RecordingConditionListener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

/// Moves without ever replacing an existing entry, as the real file system port does; every
/// symbolic link counts as one the scan must not follow.
class NoReplaceFileSystem : public FileSystem {
public:
    // The second argument is ignored, and the link check runs before the existence check, so a
    // link counts as refused even when its target is missing.
    EntryKind entryKind(const QString& path, const QString&) const override
    {
        const QFileInfo info(path);
        if (info.isSymLink())
            return EntryKind::RefusedLink;
        if (!info.exists())
            return EntryKind::Missing;
        return info.isDir() ? EntryKind::Folder : EntryKind::File;
    }
    QStringList undecodableNames(const QString& directory) const override
    {
        QStringList names;
        // A directory that cannot be opened gives a null listing; the loop condition then yields
        // nullptr at once, so the result is simply empty.
        DIR* listing = opendir(QFile::encodeName(directory).constData());
        while (const dirent* entry = listing ? readdir(listing) : nullptr) {
            // A name is undecodable when decoding its raw bytes and encoding them again does not
            // give back the same bytes, as happens with bytes that are not valid in the local
            // encoding.
            if (QFile::encodeName(QFile::decodeName(entry->d_name)) != QByteArray(entry->d_name))
                names << QFile::decodeName(entry->d_name);
        }
        if (listing)
            closedir(listing);
        return names;
    }
    // Always returns nullptr, so no code path in these tests gets an open file from this port.
    std::unique_ptr<OpenPrintFile> openComplete(const QString&) override { return nullptr; }
    bool exists(const QString& path) const override { return QFileInfo::exists(path); }
    bool moveFile(const QString& from, const QString& to) override
    {
        // The existence check makes a move onto any existing entry fail, whatever rename would do
        // on its own; the blocked-move test depends on this.
        return !QFileInfo::exists(to) && QDir().rename(from, to);
    }
    bool removeFile(const QString& path) override { return QFile::remove(path); }
    bool makeDirectory(const QString& path) override { return QDir().mkpath(path); }
};

/// Stands in for the print job: the test decides what each call does.
class ScriptedFilePrinter : public FilePrinter {
public:
    // Must be set before the first print; the fixture's SetUp assigns it, and PrintFile calls it
    // without a null check.
    std::function<bool(const QString& path, const PrinterConfig& record, const QString& fileName)> onPrint;

    bool PrintFile(Kernel&, const QString& path, const PrinterConfig& record,
                   const QString& fileName) override
    {
        return onPrint(path, record, fileName);
    }
    // Matches whole paths exactly, so tests add the full base-directory path of each held file.
    bool heldElsewhere(const Kernel&, const QString& path) override { return elsewhere.contains(path); }

    /// Files another Trelvo instance holds.
    QStringList elsewhere;
};

class ScanCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(startDir.isValid());
        kernel.baseDirectory = dir.path() + QLatin1Char('/');
        kernel.startDirectory = startDir.path() + QLatin1Char('/');
        // Every report must come with code 0; each text is appended so tests can compare the whole
        // sequence of a cycle.
        kernel.reportCallback = [this](const QString& text, int code) {
            EXPECT_EQ(code, 0);
            reports << text;
        };
        // The preset default printer name is what the progress display test later expects in
        // DefaultPrinterLabel.
        spooler.presetDefault(QStringLiteral("Office Laser"));
        printer.onPrint = [this](const QString& path, const PrinterConfig& record, const QString& name) {
            // While a file prints the cycle must have cleared cycleIdle, shown the printing arrow
            // and label, and blanked the final-action label.
            EXPECT_EQ(kernel.state.cycleIdle, 0);
            EXPECT_TRUE(view.isVisible(Control::PrintingArrow));
            EXPECT_TRUE(view.isVisible(Control::PrintingLabel));
            EXPECT_EQ(view.text(Control::DeletedLabel), QString());
            const QString folder = QFileInfo(path).dir().dirName();
            // Checks that the path handed over is base directory plus folder plus file name; for
            // example LASER/a.prn under base B arrives as B + "LASER/a.prn".
            EXPECT_EQ(path, kernel.baseDirectory + folder + QLatin1Char('/') + name);
            // configure names each folder's queue "Queue of " plus the folder, so this proves the
            // record came from the folder the file sits in.
            EXPECT_EQ(record.printerName, QStringLiteral("Queue of ") + folder);
            // Stored relative to the base, so expectations read like LASER/good.prn whatever
            // temporary path the base has.
            printed << path.mid(kernel.baseDirectory.size());
            if (whilePrinting)
                whilePrinting(name);
            // A failed print leaves the file in place, which later tests use to see where a
            // dropped file ended up.
            if (failing.contains(name))
                return false;
            if (aborted.contains(name)) {
                // The fake dialog is told to answer with abort, shown with 10 and the record's
                // copy count, and due timers are run so the answer takes effect before the job
                // returns.
                copies.answerAbort = true;
                copies.show(10, record.copies);
                clock.runDue();
            }
            // Removing the file stands in for a successful print; waitingFiles and the
            // second-cycle checks rely on printed files disappearing.
            QDir().remove(path);
            return true;
        };
    }

    /// Into and out of the tray as the main window logic does it.
    struct TrayDisplay : FakeOperationDisplay {
        explicit TrayDisplay(FakeMainView& view) : m_view(view) {}
        void showFromTray() override
        {
            FakeOperationDisplay::showFromTray();
            m_view.showWindow(Window::Main);
        }
        void minimizeToTray() override
        {
            FakeOperationDisplay::minimizeToTray();
            m_view.hideWindow(Window::Main);
        }
        FakeMainView& m_view;
    };

    void runCycle()
    {
        // A new cycle object each time, so any once-per-occurrence memory inside ScanCycle starts
        // empty on every call.
        ScanCycle cycle(kernel, view, files, spooler, printer, copies, clock, pump, health, display);
        cycle.CheckPrintFolders();
        // Each cycle must set cycleIdle back to 1 when it ends, whatever path it took.
        EXPECT_EQ(kernel.state.cycleIdle, 1);
    }

    // mkpath also makes any missing parents, so "LASER/sub" creates both levels.
    void makeFolder(const QString& relative) { ASSERT_TRUE(QDir(dir.path()).mkpath(relative)); }
    void makeFile(const QString& relative, const QByteArray& bytes = "data")
    {
        // Paths are relative to the fixture's dir, not to kernel.baseDirectory, so tests that move
        // the base write through their own paths.
        QFile file(dir.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(dir.filePath(relative)); }
    // Counts non-hidden regular files one level down in each subfolder of the base; loose files in
    // the base itself are not counted.
    int waitingFiles() const
    {
        int waiting = 0;
        for (const QString& folder : QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            waiting += static_cast<int>(QDir(dir.filePath(folder)).entryList(QDir::Files).size());
        return waiting;
    }
    void configure(const QString& folder, int copyCount = 1)
    {
        PrinterConfig config;
        config.printerName = QStringLiteral("Queue of ") + folder;
        config.copies = copyCount;
        QString error;
        // Writes the record under startDirectory, kept apart from the base directory, so records
        // persist when a test swaps kernel.baseDirectory.
        ASSERT_TRUE(PrinterConfigWriter::write(kernel.startDirectory, folder, config, error))
            << error.toStdString();
    }
    // Takes the list by value and sorts the copy, for comparisons where the file system decides
    // listing order.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    // Members are built in declaration order, so each fake appears before whatever takes it in its
    // constructor: clock before events, events before pump, monitor and statusFile before health.
    QTemporaryDir dir;
    QTemporaryDir startDir;
    Kernel kernel;
    FakeMainView view;
    FakeClock clock;
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
    NoReplaceFileSystem files;
    FakeSpooler spooler;
    ScriptedFilePrinter printer;
    FakeCopiesQuery copies{clock};
    FakeSettingsStore healthStore;
    HealthSettings healthSettings{healthStore};
    FakeQueueStates queueStates;
    RecordingConditionListener conditions;
    ConditionMonitor monitor{clock, {&conditions}};
    // Lives in startDir, so the health test can read it back after cycles have written to it.
    StatusFile statusFile{startDir.filePath(QStringLiteral("Trelvo.prom"))};
    HealthWatch health{monitor, queueStates, healthSettings, clock, statusFile};

    // Names of files whose print fails; the set only grows within a test unless a test clears it.
    QSet<QString> failing;
    QSet<QString> aborted;
    // Optional hook called during each print with the file name, used to change options or request
    // a stop mid-cycle.
    std::function<void(const QString&)> whilePrinting;
    TrayDisplay display{view};
    QStringList reports;
    QStringList printed;
};

TEST_F(ScanCycleTest, DroppedFilesGoToTheFolderNamedByTheirUpperCasedStem)
{
    struct Case {
        const char* what;
        QString dropped;
        QStringList folders;
        QString endsUpAt;
        QStringList reports;
    };
    // Expected when a dropped entry has no folder to go to, or its stem names a plain file rather
    // than a folder.
    const QString unhandled = QStringLiteral("File in Trelvo base directory couldn't be handled");
    const std::vector<Case> cases{
        {"upper-case folder",
         QStringLiteral("laser.txt"),
         {QStringLiteral("LASER")},
         QStringLiteral("LASER/laser.txt"),
         {}},
        {"folder in another case",
         QStringLiteral("laser.txt"),
         {QStringLiteral("Laser")},
         QStringLiteral("Laser/laser.txt"),
         {}},
        {"exact upper-case name wins",
         QStringLiteral("mixed.txt"),
         {QStringLiteral("mixed"), QStringLiteral("MIXED")},
         QStringLiteral("MIXED/mixed.txt"),
         {}},
        {"port name gets an underscore",
         QStringLiteral("lpt1.prn"),
         {QStringLiteral("_LPT1"), QStringLiteral("LPT1")},
         QStringLiteral("_LPT1/lpt1.prn"),
         {}},
        {"any stem starting like a port",
         QStringLiteral("Company.doc"),
         {QStringLiteral("_COMPANY"), QStringLiteral("COMPANY")},
         QStringLiteral("_COMPANY/Company.doc"),
         {}},
        // The folder A.B, having a dot, is itself taken for a file of stem A.
        {"stem up to the last dot",
         QStringLiteral("a.b.txt"),
         {QStringLiteral("A.B")},
         QStringLiteral("A.B/a.b.txt"),
         {unhandled}},
        {"folder with a dot moves like a file",
         QStringLiteral("old.files"),
         {QStringLiteral("OLD")},
         QStringLiteral("OLD/old.files"),
         {}},
        {"no dot: left alone without a report", QStringLiteral("readme"), {}, QStringLiteral("readme"), {}},
        {"hidden file: left alone",
         QStringLiteral(".laser.txt"),
         {QStringLiteral("LASER"), QStringLiteral(".LASER")},
         QStringLiteral(".laser.txt"),
         {}},
        {"no folder for the stem",
         QStringLiteral("orphan.txt"),
         {},
         QStringLiteral("orphan.txt"),
         {unhandled}},
        {"a file is no folder", QStringLiteral("plain.txt"), {}, QStringLiteral("plain.txt"), {unhandled}},
    };
    for (const Case& c : cases) {
        // Each case gets its own base directory, so folders and dropped files of one case never
        // reach the next.
        QTemporaryDir caseDir;
        kernel.baseDirectory = caseDir.path() + QLatin1Char('/');
        for (const QString& folder : c.folders) {
            configure(folder);
            ASSERT_TRUE(QDir(caseDir.path()).mkpath(folder));
            // The hidden file keeps each folder non-empty without giving the print job anything,
            // as hidden files are left out.
            QFile hidden(caseDir.filePath(folder + QStringLiteral("/.keep")));
            ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
        }
        // This case drops a folder instead of a file, to show that an entry with a dot moves like
        // a file.
        if (c.dropped == QStringLiteral("old.files")) {
            ASSERT_TRUE(QDir(caseDir.path()).mkdir(c.dropped));
        } else {
            QFile file(caseDir.filePath(c.dropped));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        if (c.dropped == QStringLiteral("plain.txt")) {
            // A plain file named like the upper-cased stem exists, so the cycle finds no folder
            // and reports the drop.
            QFile plain(caseDir.filePath(QStringLiteral("PLAIN")));
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        }
        // Kept by the print job, so it shows where the cycle put it.
        failing << c.dropped;
        reports.clear();
        runCycle();
        EXPECT_TRUE(QFileInfo::exists(caseDir.filePath(c.endsUpAt))) << c.what;
        // Only when the entry was meant to move must its old place be empty; entries left alone
        // stay where they were dropped.
        if (c.endsUpAt != c.dropped) {
            EXPECT_FALSE(QFileInfo::exists(caseDir.filePath(c.dropped))) << c.what;
        }
        EXPECT_EQ(reports, c.reports) << c.what;
    }
}

TEST_F(ScanCycleTest, LinksAndNamesThatCannotBeSpelledAreLeftAloneAndReportedOnceWhileThere)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QFile secret(outside.filePath(QStringLiteral("secret.txt")));
    // The secret file sits outside the base, so any followed link would show up as it being
    // printed, moved or removed.
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly) && secret.write("secret") == 6);
    secret.close();
    makeFolder(QStringLiteral("LASER"));
    // STOLEN has its record, but its folder is replaced by a link out of the base directory.
    for (const QString& folder : {QStringLiteral("LASER"), QStringLiteral("STOLEN")})
        configure(folder);
    makeFile(QStringLiteral("LASER/good.prn"));
    const QString base = kernel.baseDirectory;
    // Two file links, one inside LASER and one loose in the base, plus STOLEN replaced by a link
    // to a folder outside.
    const QStringList links{base + QStringLiteral("LASER/link.prn"), base + QStringLiteral("laser.prn"),
                            base + QStringLiteral("STOLEN")};
    for (const QString& link : links.first(2))
        ASSERT_TRUE(QFile::link(secret.fileName(), link));
    ASSERT_TRUE(QFile::link(outside.path(), links.at(2)));
    // Raw bytes are needed because these names cannot come from a valid QString; one is in LASER,
    // one loose in the base.
    const QList<QByteArray> badNames{QFile::encodeName(base) + "LASER/bad\xff.prn", QFile::encodeName(base) + "bad\xfe.txt"};
    for (const QByteArray& name : badNames) {
        // Plain POSIX open creates the files straight from the byte names, bypassing Qt's name
        // encoding.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    QStringList expected;
    for (const QString& link : links)
        expected << QStringLiteral("Symbolic link %1 is left alone").arg(link);
    // The reports show the invalid bytes decoded with the Unicode replacement character.
    for (const QString& name : {QStringLiteral("LASER/bad\uFFFD.prn"), QStringLiteral("bad\uFFFD.txt")})
        expected << QStringLiteral("File name %1 is not valid UTF-8; the file is left alone").arg(base + name);
    // Only good.prn counts, so the summary reads 1 document.
    expected << QStringLiteral("PRINTED 1 document(s)");

    // One cycle object serves every call below, so its memory of what it already reported carries
    // between cycles.
    ScanCycle cycle(kernel, view, files, spooler, printer, copies, clock, pump, health, display);
    cycle.CheckPrintFolders();
    EXPECT_EQ(sorted(reports), sorted(expected));
    EXPECT_EQ(printed, QStringList{QStringLiteral("LASER/good.prn")});
    for (const QString& link : links)
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();
    // The outside folder still holds only the secret file: nothing was moved through the STOLEN
    // link.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{QStringLiteral("secret.txt")});

    reports.clear();
    cycle.CheckPrintFolders();
    // A second cycle with nothing changed reports none of the same links or names again.
    EXPECT_EQ(reports, QStringList{});

    // Gone for one cycle and back: a new occurrence, reported again.
    ASSERT_TRUE(QFile::remove(links.at(1)));
    cycle.CheckPrintFolders();
    ASSERT_TRUE(QFile::link(secret.fileName(), links.at(1)));
    cycle.CheckPrintFolders();
    // Only that link's message comes back; the other entries were present the whole time and stay
    // silent.
    EXPECT_EQ(reports, QStringList{expected.at(1)});
    EXPECT_EQ(printed, QStringList{QStringLiteral("LASER/good.prn")});
    for (const QByteArray& name : badNames)
        EXPECT_EQ(::unlink(name.constData()), 0) << "left alone, so still there";
}

TEST_F(ScanCycleTest, MovedFileIsPrintedInTheSameCycle)
{
    makeFolder(QStringLiteral("LASER"));
    configure(QStringLiteral("LASER"));
    makeFile(QStringLiteral("laser.txt"));
    runCycle();
    // The dropped file is moved into LASER and handed to the print job within one cycle.
    EXPECT_EQ(printed, QStringList{QStringLiteral("LASER/laser.txt")});
    EXPECT_EQ(reports, QStringList{QStringLiteral("PRINTED 1 document(s)")});
}

TEST_F(ScanCycleTest, AFileAnotherInstanceHoldsIsPassedByWithoutAPause)
{
    makeFolder(QStringLiteral("LASER"));
    configure(QStringLiteral("LASER"));
    makeFile(QStringLiteral("LASER/theirs.prn"));
    makeFile(QStringLiteral("LASER/ours.prn"));
    printer.elsewhere << kernel.baseDirectory + QStringLiteral("LASER/theirs.prn");
    const qint64 before = clock.monotonicMs();
    runCycle();
    EXPECT_EQ(printed, QStringList{QStringLiteral("LASER/ours.prn")});
    // The folder's pause and one file's: the held file costs nothing.
    EXPECT_EQ(clock.monotonicMs() - before, 200 + 300);
}

TEST_F(ScanCycleTest, BlockedMoveNeverOverwritesAndIsReportedEveryCycle)
{
    makeFolder(QStringLiteral("LASER"));
    makeFile(QStringLiteral("LASER/laser.txt"), "waiting");
    // A file of the same name already waits in LASER, so the move of the dropped file is blocked.
    makeFile(QStringLiteral("laser.txt"), "dropped");
    const QString blocked = QStringLiteral("File not yet moved to directory ") + kernel.baseDirectory +
                            QStringLiteral("LASER/laser.txt");
    // LASER has no record, so besides the blocked move the folder also reports missing settings.
    const QString noSettings = QStringLiteral("Printer settings are not defined!");
    for (int cycle = 0; cycle < 2; ++cycle) {
        reports.clear();
        runCycle();
        // Both reports repeat on every cycle, not only on the first.
        EXPECT_EQ(reports, (QStringList{blocked, noSettings}));
    }
    QFile waiting(dir.filePath(QStringLiteral("LASER/laser.txt")));
    ASSERT_TRUE(waiting.open(QIODevice::ReadOnly));
    // The contents prove the waiting file was never overwritten by the dropped one.
    EXPECT_EQ(waiting.readAll(), QByteArray("waiting"));
    EXPECT_TRUE(exists(QStringLiteral("laser.txt")));
}

TEST_F(ScanCycleTest, FolderWithoutSettingsIsLeftAtItsFirstFileEveryCycle)
{
    makeFolder(QStringLiteral("NOCONF"));
    makeFile(QStringLiteral("NOCONF/one.prn"));
    makeFile(QStringLiteral("NOCONF/two.prn"));
    makeFolder(QStringLiteral("EMPTY"));
    // EMPTY has no entries and HIDDENONLY only a hidden one; neither produces a settings report.
    makeFolder(QStringLiteral("HIDDENONLY"));
    makeFile(QStringLiteral("HIDDENONLY/.lock"));
    for (int cycle = 0; cycle < 2; ++cycle) {
        reports.clear();
        runCycle();
        // Exactly one settings report per cycle, from NOCONF, although it holds two files.
        EXPECT_EQ(reports, QStringList{QStringLiteral("Printer settings are not defined!")});
    }
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(exists(QStringLiteral("NOCONF/one.prn")));
    EXPECT_TRUE(exists(QStringLiteral("NOCONF/two.prn")));
}

TEST_F(ScanCycleTest, PrintReportsFollowTheReportOptions)
{
    struct Case {
        bool fileName;
        bool count;
        bool printer;
        QStringList reports;
    };
    const QString summary = QStringLiteral("PRINTED 2 document(s)");
    const std::vector<Case> cases{
        {false, true, false, {summary}},
        {false, false, true, {}},
        {true, false, false, {QStringLiteral("PRINTED a.prn"), QStringLiteral("PRINTED b.prn")}},
        {true,
         false,
         true,
         {QStringLiteral("PRINTED a.prn TO PRINTER Queue of LASER"),
          QStringLiteral("PRINTED b.prn TO PRINTER Queue of LASER")}},
        {true, true, false, {QStringLiteral("PRINTED a.prn"), QStringLiteral("PRINTED b.prn"), summary}},
    };
    makeFolder(QStringLiteral("LASER"));
    configure(QStringLiteral("LASER"));
    // c.prn always fails, so two documents print per case and the summary reads 2.
    failing << QStringLiteral("c.prn");
    for (const Case& c : cases) {
        // Files are made again in each case because the print job removed a.prn and b.prn in the
        // previous one.
        for (const char* name : {"LASER/a.prn", "LASER/b.prn", "LASER/c.prn"})
            makeFile(QString::fromLatin1(name));
        view.setChecked(Control::LogFileName, c.fileName);
        view.setChecked(Control::LogFileCount, c.count);
        view.setChecked(Control::LogPrinterName, c.printer);
        reports.clear();
        runCycle();
        // The listing order is the file system's; the summary always comes last.
        EXPECT_EQ(sorted(reports), sorted(c.reports)) << c.fileName << c.count << c.printer;
        if (c.count) {
            EXPECT_EQ(reports.last(), summary);
        }
        // The failed file stays behind, so it is removed here to keep each case's count at two.
        QFile::remove(dir.filePath(QStringLiteral("LASER/c.prn")));
    }
}

TEST_F(ScanCycleTest, OptionsChangedDuringTheCycleActAtOnce)
{
    makeFolder(QStringLiteral("LASER"));
    configure(QStringLiteral("LASER"));
    makeFile(QStringLiteral("LASER/a.prn"));
    makeFile(QStringLiteral("LASER/b.prn"));
    view.setChecked(Control::LogFileCount, false);
    QString first;
    // After the first print both name and count reports are switched on, while the cycle is still
    // running.
    whilePrinting = [&](const QString& name) {
        if (first.isEmpty()) {
            first = name;
            view.setChecked(Control::LogFileName, true);
            view.setChecked(Control::LogFileCount, true);
        }
    };
    runCycle();
    // The first file is named although its print began with names off, so the option is read after
    // each print; mid(6) strips the "LASER/" prefix from the second path.
    EXPECT_EQ(reports, (QStringList{QStringLiteral("PRINTED ") + first,
                                    QStringLiteral("PRINTED ") + printed.last().mid(6),
                                    QStringLiteral("PRINTED 2 document(s)")}));
}

TEST_F(ScanCycleTest, AbortInTheCopiesDialogIsNeitherCountedNorReported)
{
    makeFolder(QStringLiteral("LASER"));
    configure(QStringLiteral("LASER"));
    makeFile(QStringLiteral("LASER/skip.prn"));
    aborted << QStringLiteral("skip.prn");
    view.setChecked(Control::LogFileName, true);
    for (bool deleting : {true, false}) {
        view.setChecked(Control::DeleteAfterPrint, deleting);
        makeFile(QStringLiteral("LASER/skip.prn"));
        reports.clear();
        runCycle();
        // The aborted file gives neither a per-file report nor a summary.
        EXPECT_TRUE(reports.isEmpty());
        // The abort flag is reset by the time the cycle ends, so it would not abort the next job.
        EXPECT_FALSE(copies.abortJob());
        EXPECT_EQ(copies.showings, 1);
        copies.showings = 0;
        // Even for an aborted job the final-action label follows the delete option: deleted or
        // moved to the archive.
        EXPECT_EQ(view.text(Control::DeletedLabel),
                  deleting ? QStringLiteral("File deleted") : QStringLiteral("File moved to archive"));
    }
}

TEST_F(ScanCycleTest, ProgressDisplayShowsTheFileWhilePrintingAndItsFinalActionAfter)
{
    makeFolder(QStringLiteral("LASER"));
    // The record asks for 3 copies, which the file name label shows as "report.prn  3
    // copy/copies".
    configure(QStringLiteral("LASER"), 3);
    makeFile(QStringLiteral("LASER/report.prn"));
    view.setItems(Control::MainFolderList,
                  {QStringLiteral("INK"), QStringLiteral("LASER2"), QStringLiteral("LASER")});
    int markedWhilePrinting = -2;
    whilePrinting = [&](const QString&) {
        markedWhilePrinting = view.selectedIndex(Control::MainFolderList);
    };
    runCycle();
    EXPECT_EQ(view.text(Control::FileNameLabel), QStringLiteral("report.prn  3 copy/copies"));
    EXPECT_EQ(view.text(Control::DeletedLabel), QStringLiteral("File deleted"));
    EXPECT_TRUE(view.isVisible(Control::FileInfoPanel));
    EXPECT_FALSE(view.isVisible(Control::PrintingArrow));
    EXPECT_FALSE(view.isVisible(Control::PrintingLabel));
    EXPECT_EQ(view.text(Control::DefaultPrinterLabel), QStringLiteral("Office Laser"));
    // The first item that contains the folder's name is marked, even a longer one.
    EXPECT_EQ(markedWhilePrinting, 1);
    // After printing no item stays marked.
    EXPECT_EQ(view.selectedIndex(Control::MainFolderList), -1);

    // A failed print leaves the final action empty; the panel is hidden again when the next cycle starts.
    makeFile(QStringLiteral("LASER/broken.prn"));
    failing << QStringLiteral("broken.prn");
    runCycle();
    EXPECT_EQ(view.text(Control::DeletedLabel), QString());
    QFile::remove(dir.filePath(QStringLiteral("LASER/broken.prn")));
    runCycle();
    // A cycle that finds nothing to print still hides the file info panel left from the previous
    // one.
    EXPECT_FALSE(view.isVisible(Control::FileInfoPanel));
}

TEST_F(ScanCycleTest, WindowComesOutOfTheTrayToPrintAndGoesBackAtTheEnd)
{
    struct Case {
        const char* what;
        bool inTray;
        bool showWhenPrinting;
        int files;
        int out;
        int back;
    };
    const std::vector<Case> cases{
        {"two files from the tray", true, true, 2, 1, 1},
        {"nothing to print", true, true, 0, 0, 0},
        {"option off", true, false, 2, 0, 0},
        {"window already shown", false, true, 2, 0, 0},
    };
    makeFolder(QStringLiteral("LASER"));
    configure(QStringLiteral("LASER"));
    for (const Case& c : cases) {
        for (int i = 0; i < c.files; ++i)
            makeFile(QStringLiteral("LASER/f%1.prn").arg(i));
        view.setChecked(Control::ShowWhenPrinting, c.showWhenPrinting);
        if (c.inTray)
            view.hideWindow(Window::Main);
        else
            view.showWindow(Window::Main);
        // Counters are reset per case so each case sees only its own tray moves.
        display.shownFromTray = display.minimized = 0;
        runCycle();
        EXPECT_EQ(display.shownFromTray, c.out) << c.what;
        EXPECT_EQ(display.minimized, c.back) << c.what;
        // Whatever happened during the cycle, the window ends as it started.
        EXPECT_EQ(view.isWindowVisible(Window::Main), !c.inTray) << c.what;
    }
}

TEST_F(ScanCycleTest, WithAWindowEveryFolderBlocksTwoHundredMillisecondsAndEveryFilePumpsThreeHundred)
{
    makeFolder(QStringLiteral("LASER"));
    makeFolder(QStringLiteral("EMPTY"));
    configure(QStringLiteral("LASER"));
    makeFile(QStringLiteral("LASER/a.prn"));
    makeFile(QStringLiteral("LASER/b.prn"));
    int cycleIdleSeenByTick = -1;
    clock.at(100, [&] { cycleIdleSeenByTick = kernel.state.cycleIdle; });
    runCycle();
    const auto& sleeps = clock.sleeps();
    // Each of the two folders, LASER and EMPTY, blocks 200 ms once.
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 200), 2);
    // Each of the two files waits 300 ms in 10 ms steps with one event dispatch per step: 2 × 300
    // / 10 = 60 sleeps and 60 dispatches.
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 10), 60);
    EXPECT_EQ(events.dispatchCount(), 60);
    // 2 × 200 + 2 × 300 = 1000 virtual milliseconds in all.
    EXPECT_EQ(clock.monotonicMs(), 2 * 200 + 2 * 300);
    // A timer tick handled during the pumped wait sees the cycle running.
    EXPECT_EQ(cycleIdleSeenByTick, 0);
}

TEST_F(ScanCycleTest, WithoutAWindowFilesFollowEachOtherWithoutPauses)
{
    // Without a window no folder or file pause is taken, so the virtual clock stays at 0.
    kernel.headless = true;
    makeFolder(QStringLiteral("LASER"));
    makeFolder(QStringLiteral("EMPTY"));
    configure(QStringLiteral("LASER"));
    makeFile(QStringLiteral("LASER/a.prn"));
    makeFile(QStringLiteral("LASER/b.prn"));
    runCycle();
    EXPECT_EQ(sorted(printed), (QStringList{QStringLiteral("LASER/a.prn"), QStringLiteral("LASER/b.prn")}));
    EXPECT_EQ(clock.sleeps(), std::vector<int>{});
    EXPECT_EQ(clock.monotonicMs(), 0);
}

TEST_F(ScanCycleTest, EachCycleLetsThePrinterListBeReadAgainOnceBeforeItsFirstFile)
{
    makeFolder(QStringLiteral("LASER"));
    configure(QStringLiteral("LASER"));
    makeFile(QStringLiteral("LASER/a.prn"));
    makeFile(QStringLiteral("LASER/b.prn"));
    QList<int> refreshesSeen;
    whilePrinting = [&](const QString&) { refreshesSeen.append(spooler.refreshes()); };
    runCycle();
    // Both prints see a refresh count of 1: one refresh per cycle, made before its first file.
    EXPECT_EQ(refreshesSeen, (QList<int>{1, 1}));
    runCycle();
    // The second cycle adds one more refresh, bringing the total to 2.
    EXPECT_EQ(spooler.refreshes(), 2);
}

TEST_F(ScanCycleTest, EveryEntryOfAFolderIsHandedToThePrintJobSubFoldersIncluded)
{
    makeFolder(QStringLiteral("LASER/sub"));
    // The hidden file is never handed over, while the subfolder sub is.
    makeFile(QStringLiteral("LASER/.hidden"));
    makeFile(QStringLiteral("LASER/a.prn"));
    configure(QStringLiteral("LASER"));
    // A folder with a dot in its name is not scanned as a print folder, so x.prn inside it is
    // never printed.
    makeFolder(QStringLiteral("dotted.dir"));
    makeFile(QStringLiteral("dotted.dir/x.prn"));
    configure(QStringLiteral("dotted.dir"));
    runCycle();
    EXPECT_EQ(sorted(printed), (QStringList{QStringLiteral("LASER/a.prn"), QStringLiteral("LASER/sub")}));
}

TEST_F(ScanCycleTest, UnlistableBaseDirectoryEndsTheCycleAtOnce)
{
    // Both a missing path and an empty base fail to list.
    for (const QString& base : {dir.filePath(QStringLiteral("missing/")), QString()}) {
        kernel.baseDirectory = base;
        reports.clear();
        view.setChecked(Control::ShowWhenPrinting, true);
        runCycle();
        EXPECT_EQ(reports, QStringList{QStringLiteral("Couldn't open base directory")}) << base.toStdString();
        // The cycle stops before any pause, even with ShowWhenPrinting on.
        EXPECT_TRUE(clock.sleeps().empty());
    }
}

TEST_F(ScanCycleTest, LongPathsAreHandedOverWhole)
{
    // A 150-character folder plus a 124-character file name push the full path past 255
    // characters, as the last assertion checks.
    const QString longBase = QString(150, QLatin1Char('b'));
    const QString longName = QString(120, QLatin1Char('n')) + QStringLiteral(".prn");
    makeFolder(longBase + QStringLiteral("/DEEP"));
    kernel.baseDirectory = dir.filePath(longBase) + QLatin1Char('/');
    configure(QStringLiteral("DEEP"));
    makeFile(longBase + QStringLiteral("/DEEP/") + longName);
    // A file dropped into the long base is moved into DEEP and printed as DEEP/deep.prn.
    makeFile(longBase + QStringLiteral("/deep.prn"));
    runCycle();
    EXPECT_EQ(sorted(printed),
              (QStringList{QStringLiteral("DEEP/deep.prn"), QStringLiteral("DEEP/") + longName}));
    EXPECT_GT(kernel.baseDirectory.size() + longName.size(), 255);
}

TEST_F(ScanCycleTest, StoppingOperationDuringTheCycleLetsItFinishEveryFolder)
{
    for (const char* folder : {"FIRST", "SECOND"}) {
        makeFolder(QString::fromLatin1(folder));
        configure(QString::fromLatin1(folder));
        makeFile(QString::fromLatin1(folder) + QStringLiteral("/a.prn"));
    }
    kernel.state.operationActive = true;
    // operationActive going false during the first print does not cut the cycle short; both
    // folders still print.
    whilePrinting = [this](const QString&) { kernel.state.operationActive = false; };
    runCycle();
    EXPECT_EQ(sorted(printed), (QStringList{QStringLiteral("FIRST/a.prn"), QStringLiteral("SECOND/a.prn")}));
    EXPECT_EQ(reports, QStringList{QStringLiteral("PRINTED 2 document(s)")});
}

TEST_F(ScanCycleTest, StopRequestEndsACycleOverTwoHundredFoldersWithinAFolderLeavingTheRestUntouched)
{
    // 200 folders of two files each give 400 waiting files, far more than one stop should let
    // through.
    constexpr int folders = 200;
    for (int i = 0; i < folders; ++i) {
        const QString folder = QStringLiteral("F%1").arg(i, 3, 10, QLatin1Char('0'));
        makeFolder(folder);
        configure(folder);
        makeFile(folder + QStringLiteral("/a.prn"));
        makeFile(folder + QStringLiteral("/b.prn"));
    }
    struct Case {
        const char* what;
        // Either the stop comes while the third file prints, or at this virtual time in a pause.
        qint64 stopAtMs;
    };
    // The first case stops during the third print; the second stops at virtual time 1150, inside a
    // pause.
    for (const Case c : {Case{"while a file prints", -1}, Case{"in the pause before a file", 1150}}) {
        // Each case gets its own clock and pump, so virtual time starts at 0 and the scheduled
        // stop lands at the same point.
        FakeClock caseClock;
        FakeEventPump caseEvents{caseClock};
        MessagePump casePump{caseEvents, caseClock};
        printed.clear();
        qint64 stoppedAt = -1;
        const auto stop = [&] {
            stoppedAt = caseClock.monotonicMs();
            caseEvents.requestStop();
        };
        whilePrinting = [&](const QString&) {
            if (c.stopAtMs < 0 && printed.size() == 3)
                stop();
        };
        if (c.stopAtMs >= 0)
            caseClock.at(c.stopAtMs, stop);
        // Counted before the cycle, after any files the previous case left unprinted.
        const int before = waitingFiles();
        ScanCycle cycle(kernel, view, files, spooler, printer, copies, caseClock, casePump, health, display);
        cycle.CheckPrintFolders();

        ASSERT_GE(stoppedAt, 0) << c.what;
        // The cycle must end within 5000 virtual milliseconds of the stop request.
        EXPECT_LT(caseClock.monotonicMs() - stoppedAt, 5000) << c.what;
        EXPECT_EQ(kernel.state.cycleIdle, 1) << c.what;
        // What was handed to the print job is done; everything else is still where it was dropped.
        EXPECT_LE(printed.size(), 3) << c.what;
        // Every file not handed to the print job is still waiting: the drop in waitingFiles equals
        // the number printed.
        EXPECT_EQ(waitingFiles(), before - printed.size()) << c.what;
    }
}

} // namespace

TEST_F(ScanCycleTest, HealthHearsOfEveryFileAndFolder_ConditionsBeginAndEndOnce)
{
    makeFolder(QStringLiteral("OFFICE"));
    configure(QStringLiteral("OFFICE"));
    // The queue reports an empty state, so no queue condition arises until it is removed further
    // down.
    queueStates.set(QStringLiteral("Queue of OFFICE"), {});
    makeFile(QStringLiteral("OFFICE/stuck.txt"));
    makeFile(QStringLiteral("OFFICE/fine.txt"));
    failing.insert(QStringLiteral("stuck.txt"));
    // Ten cycles a virtual minute apart bring the clock ten minutes past the first sight of
    // stuck.txt without any condition.
    for (int minute = 0; minute < 10; ++minute) {
        runCycle();
        clock.advance(60000);
    }
    EXPECT_TRUE(conditions.events().isEmpty()) << "ten minutes are allowed";
    // These cycles run with the clock held ten minutes on, and the condition begins only once
    // across all 30.
    for (int cycle = 0; cycle < 30; ++cycle)
        runCycle();
    const QString stuck = kernel.baseDirectory + QStringLiteral("OFFICE/stuck.txt");
    EXPECT_EQ(conditions.events(), QStringList{QStringLiteral("began file %1 still not printed").arg(stuck)});

    QFile status(statusFile.path());
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QByteArray text = status.readAll();
    EXPECT_TRUE(text.contains("trelvo_files_waiting{folder=\"OFFICE\"} 1\n")) << text.constData();
    EXPECT_TRUE(text.contains("trelvo_files_printed_total{folder=\"OFFICE\"} 1\n"));
    // 40 failed attempts: stuck.txt failed once in each of the 10 and then 30 cycles; fine.txt
    // printed once, leaving one file waiting.
    EXPECT_TRUE(text.contains("trelvo_print_attempts_failed_total{folder=\"OFFICE\"} 40\n"));

    failing.clear();
    conditions.forget();
    // With the failure gone stuck.txt prints, and the condition ends once.
    runCycle();
    EXPECT_EQ(conditions.events(), QStringList{QStringLiteral("ended file %1 still not printed").arg(stuck)});

    conditions.forget();
    queueStates.remove(QStringLiteral("Queue of OFFICE"));
    const QString base = kernel.baseDirectory;
    kernel.baseDirectory = base + QStringLiteral("gone/");
    // Two cycles against a missing base give one began event, and the cycle after the base returns
    // gives one ended event.
    runCycle();
    runCycle();
    kernel.baseDirectory = base;
    runCycle();
    EXPECT_EQ(conditions.events(),
              (QStringList{QStringLiteral("began base directory %1gone/ cannot be opened").arg(base),
                           QStringLiteral("began queue Queue of OFFICE gives no state"),
                           QStringLiteral("ended base directory %1gone/ cannot be opened").arg(base)}));
}
