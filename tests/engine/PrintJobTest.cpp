/*
 * Tests PrintJob::PrintFile, which takes one file from a print folder and either spools it raw or,
 * by its extension, hands it to one of the configured ways. After that it removes or archives the
 * file. The fixture wires fakes for the files, spooler, graphic printer, main view, clock, message
 * pump and copies dialog, plus the exactly-once display, ledger and board. Each PrintFile call
 * builds a new PrintJob over these, so only the fakes, kernel and record carry state from one call
 * to the next. The cases cover failure reports, printer selection, default-printer swaps, the
 * copies dialog, archiving, failed removal, resumption and job following.
 */
#include "engine/PrintJob.h"

#include "core/Kernel.h"
#include "core/PrintWay.h"
#include "core/MessagePump.h"
#include "tests/fakes/ExactlyOnceFakes.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeCopiesQuery.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSpooler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

const QString folder = QStringLiteral("/base/LASER/");

/// A way of printing that records its jobs and whether the print file was still held open.
class RecordingWay : public PrintWay {
public:
    // Keeps a reference to the file system so that print can count the handles still open; the
    // fixture's files member outlives every way.
    explicit RecordingWay(const FakeFileSystem& files) : m_files(files) {}

    // Records the job first, then throws when throws is set. Otherwise it fails with failMessage,
    // or succeeds when failMessage is empty.
    bool print(const PrintWayJob& job, QString& message) override
    {
        jobs.push_back(job);
        // Taken before any failure, so tests can check that the print file was closed before the
        // way ran.
        handlesOpenWhilePrinting = m_files.openHandles();
        if (throws)
            throw std::runtime_error("damaged image");
        message = failMessage;
        return failMessage.isEmpty();
    }
    // Tells PrintJob whether the target printer must be made the default around this way's print.
    bool printsOnDefaultPrinterOnly(const QString&) const override { return defaultPrinterOnly; }

    // Clears only what the failure cases change; defaultPrinterOnly and handlesOpenWhilePrinting
    // keep their values.
    void reset()
    {
        jobs.clear();
        failMessage.clear();
        throws = false;
    }

    std::vector<PrintWayJob> jobs;
    // -1 until print is first called.
    int handlesOpenWhilePrinting = -1;
    /// Like an application that cannot be told the printer.
    bool defaultPrinterOnly = true;
    QString failMessage;
    bool throws = false;

private:
    const FakeFileSystem& m_files;
};

class PrintJobTest : public ::testing::Test {
public:
    // Two printers, with Office as the default and Laser as the target. The graphic printer and
    // the main list hold them in the same order, so index 1 means Laser in both.
    void SetUp() override
    {
        spooler.addPrinter(QStringLiteral("Office"));
        spooler.addPrinter(QStringLiteral("Laser"));
        spooler.presetDefault(QStringLiteral("Office"));
        printer.setPrinters({QStringLiteral("Office"), QStringLiteral("Laser")});
        view.setItems(Control::MainPrinterList, {QStringLiteral("Office"), QStringLiteral("Laser")});
        record.printerName = QStringLiteral("Laser");
        record.copies = 1;
        kernel.state.operationActive = true;
        // The module is marked ready directly instead of being loaded, so PDFs take the direct way
        // unless a case clears this flag.
        kernel.pdfModuleReady = true;
        // Every report in these tests must carry code 0.
        kernel.reportCallback = [this](const QString& message, int code) {
            reports.append(message);
            EXPECT_EQ(code, 0);
        };
    }

    // Replaces the spooler with one that knows only this printer; "Laser 2", for example, leaves
    // the target Laser undefined.
    void useSpoolerPrinter(const QString& name)
    {
        spooler = FakeSpooler{};
        spooler.addPrinter(name);
    }

    // The order of the slots is text, document, direct PDF, PDF application, bitmap; an empty
    // PrintWays leaves every slot unset.
    PrintWays allWays() { return {&text, &document, &directPdf, &pdfApplication, &bitmap}; }

    // A new PrintJob is built for each call. The path is folder plus name, and the bare name is
    // passed separately for titles and messages.
    bool printFileIn(const QString& printFolder, const QString& fileName, PrintWays ways)
    {
        PrintJob job(files, spooler, printer, view, pump, clock, copiesQuery, ways, exactlyOnce.display,
                     exactlyOnce.ledger, exactlyOnce.board);
        return job.PrintFile(kernel, printFolder + fileName, record, fileName);
    }
    bool printFile(const QString& fileName, PrintWays ways) { return printFileIn(folder, fileName, ways); }
    bool printFile(const QString& fileName) { return printFile(fileName, allWays()); }

    // Switches the after-print action from deleting to moving the file into the given archive
    // folder.
    void archiveTo(const QString& archive)
    {
        view.setChecked(Control::DeleteAfterPrint, false);
        view.setChecked(Control::MoveAfterPrint, true);
        view.setText(Control::ArchiveFolder, archive);
    }

    FakeClock clock;
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
    FakeFileSystem files;
    FakeSpooler spooler;
    FakeGraphicPrinter printer;
    FakeMainView view;
    FakeCopiesQuery copiesQuery{clock};
    RecordingWay text{files}, document{files}, directPdf{files}, pdfApplication{files}, bitmap{files};
    Kernel kernel;
    PrinterConfig record;
    QStringList reports;
    // Declared after spooler and clock because it is built from them; its lines go into the same
    // reports list the kernel uses.
    ExactlyOnceFakes exactlyOnce{spooler, clock, [this](const QString& line) { reports.append(line); }};
};

TEST_F(PrintJobTest, RawFileIsSpooledSelectedAndDeletedWithoutAReport)
{
    files.addFile(folder + QStringLiteral("report"), "PCL");
    // The first job's bytes show the start codes turned into bytes and placed ahead of the file
    // content.
    record.startCodes = "[27]E";
    record.copies = 2;

    EXPECT_TRUE(printFile(QStringLiteral("report")));

    // Two copies give two spooler jobs; the job title is the bare file name.
    ASSERT_EQ(spooler.jobs().size(), 2u);
    EXPECT_EQ(spooler.jobs()[0].bytes, QByteArray("\x1b\x45PCL"));
    EXPECT_EQ(spooler.jobs()[1].title, QStringLiteral("report"));
    EXPECT_FALSE(files.contains(folder + QStringLiteral("report")));
    EXPECT_EQ(files.openHandles(), 0);
    // Laser is selected at index 1 in both the graphic printer and the main list, and a successful
    // raw print leaves no report and no kernel message.
    EXPECT_EQ(printer.printerIndex(), 1);
    EXPECT_EQ(view.selectedIndex(Control::MainPrinterList), 1);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(kernel.kernelMessage.isEmpty());
}

// Each case starts from fresh files, a spooler and graphic printer that know only Laser, and a
// reset bitmap way, then arranges one failure. Every failure must keep the file, attempt no
// removal, leave no handle open, and produce exactly one report that is also the kernel message.
TEST_F(PrintJobTest, EveryFailureReportsItsMessageOnceAndKeepsTheFile)
{
    struct Case {
        const char* fileName;
        std::function<void(PrintJobTest&, FakeFileSystem::Entry&)> arrange;
        QString expectedMessage;
    };
    const QString notComplete = QStringLiteral("Print-file not yet complete. Retry in next cycle....");
    const QString notDefined = QStringLiteral("The target printer Laser is currently not defined");
    // A file being written, read-only or a directory counts as not yet complete. A list holding
    // only "LASER" gives "not defined", so names are compared case-sensitively. An exception from
    // a way is reported as "ERROR while printing" with the file name and the exception's text.
    const std::vector<Case> cases{
        {"report", [](PrintJobTest&, FakeFileSystem::Entry& e) { e.beingWritten = true; }, notComplete},
        {"report", [](PrintJobTest&, FakeFileSystem::Entry& e) { e.readOnly = true; }, notComplete},
        {"report", [](PrintJobTest&, FakeFileSystem::Entry& e) { e.directory = true; }, notComplete},
        {"report", [](PrintJobTest& t, auto&) { t.useSpoolerPrinter(QStringLiteral("Laser 2")); }, notDefined},
        {"report", [](PrintJobTest& t, auto&) { t.printer.setPrinters({}); },
         QStringLiteral("No printers installed on this system")},
        {"report", [](PrintJobTest& t, auto&) { t.printer.setPrinters({QStringLiteral("LASER")}); }, notDefined},
        {"report", [](PrintJobTest& t, auto&) { t.spooler.failOpen = true; },
         QStringLiteral("ERROR while trying to open printer Laser")},
        {"notes.txt", [](PrintJobTest& t, auto&) { t.printer.setBusy(true); },
         QStringLiteral("Printer Laser currently busy")},
        {"photo.png", [](PrintJobTest& t, auto&) { t.bitmap.failMessage = QStringLiteral("bitmap failed"); },
         QStringLiteral("bitmap failed")},
        {"photo.tif", [](PrintJobTest& t, auto&) { t.bitmap.throws = true; },
         QStringLiteral("ERROR while printing photo.tif: damaged image")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedMessage.toStdString());
        reports.clear();
        files = FakeFileSystem{};
        useSpoolerPrinter(QStringLiteral("Laser"));
        printer = FakeGraphicPrinter{};
        printer.setPrinters({QStringLiteral("Laser")});
        bitmap.reset();
        const QString fileName = QString::fromLatin1(c.fileName);
        // addFile returns the new entry, so a case can mark it as being written, read-only or a
        // directory before printing.
        c.arrange(*this, files.addFile(folder + fileName));

        EXPECT_FALSE(printFile(fileName));
        EXPECT_EQ(kernel.kernelMessage, c.expectedMessage);
        EXPECT_EQ(reports, QStringList{c.expectedMessage});
        EXPECT_TRUE(files.contains(folder + fileName));
        EXPECT_EQ(files.removeAttempts(), 0);
        EXPECT_EQ(files.openHandles(), 0);
    }
}

TEST_F(PrintJobTest, TheWayOfPrintingFollowsTheExtension)
{
    struct Case {
        const char* fileName;
        RecordingWay* way; // null: raw
        bool pdfModuleReady;
    };
    // The extension lists are matched by substring, so "notes.t" goes to text and "photo.jp" to
    // bitmap. "a.pdf" goes direct only when the module is ready. Names with no dot, an unlisted
    // last part or only a dot go raw to the spooler.
    const std::vector<Case> cases{
        {"notes.txt", &text, true},       {"notes.t", &text, true},        {"letter.RTF", &text, true},
        {"letter.docx", &document, true}, {"old.wpd", &document, true},    {"a.pdf", &directPdf, true},
        {"a.pdf", &pdfApplication, false}, {"photo.jp", &bitmap, true},    {"fax.g3n", &bitmap, true},
        {"scan.TIFF", &bitmap, true},     {"report", nullptr, true},       {"data.tar.gz", nullptr, true},
        {"trailing.", nullptr, true},
    };
    for (const Case& c : cases) {
        const QString fileName = QString::fromLatin1(c.fileName);
        SCOPED_TRACE(c.fileName);
        for (RecordingWay* way : {&text, &document, &directPdf, &pdfApplication, &bitmap})
            way->jobs.clear();
        // The spooler's job list and each way's jobs are emptied per case, so exactly one job
        // shows up in the chosen place.
        spooler.jobs().clear();
        kernel.pdfModuleReady = c.pdfModuleReady;
        files.addFile(folder + fileName);

        EXPECT_TRUE(printFile(fileName));

        for (RecordingWay* way : {&text, &document, &directPdf, &pdfApplication, &bitmap})
            EXPECT_EQ(way->jobs.size(), way == c.way ? 1u : 0u);
        EXPECT_EQ(spooler.jobs().size(), c.way ? 0u : 1u);
        if (c.way) {
            const PrintWayJob& job = c.way->jobs.at(0);
            EXPECT_EQ(job.path, folder + fileName);
            EXPECT_EQ(job.fileName, fileName);
            EXPECT_EQ(job.printerName, QStringLiteral("Laser"));
            // The way sees the print file already closed, and it receives the full path, the bare
            // name and the target printer.
            EXPECT_EQ(c.way->handlesOpenWhilePrinting, 0);
        }
        EXPECT_FALSE(files.contains(folder + fileName));
    }
}

TEST_F(PrintJobTest, WaysNotYetAvailableFailTheirFilesAndKeepThem)
{
    // With an empty PrintWays each typed file fails with the same single report and stays in
    // place.
    for (const char* name : {"notes.txt", "letter.doc", "a.pdf", "photo.png"}) {
        const QString fileName = QString::fromLatin1(name);
        reports.clear();
        files.addFile(folder + fileName);
        EXPECT_FALSE(printFile(fileName, PrintWays{})) << name;
        EXPECT_EQ(reports, QStringList{QStringLiteral("ERROR printing of this file type is not available yet")});
        EXPECT_TRUE(files.contains(folder + fileName)) << name;
    }
    // No default printer is changed even for the document, since no way ran.
    EXPECT_TRUE(spooler.defaultChanges().isEmpty());
}

TEST_F(PrintJobTest, BusyWaitLastsUntilTheGraphicDocumentEnds)
{
    files.addFile(folder + QStringLiteral("photo.png"));
    printer.setBusy(true);
    // The printer becomes idle at 3000 ms on the fake clock. The job must start before 3200 ms, so
    // the busy wait has to notice within 200 ms.
    clock.at(3000, [this] { printer.setBusy(false); });

    EXPECT_TRUE(printFile(QStringLiteral("photo.png")));
    EXPECT_EQ(bitmap.jobs.size(), 1u);
    EXPECT_GE(clock.monotonicMs(), 3000);
    EXPECT_LT(clock.monotonicMs(), 3200);
}

TEST_F(PrintJobTest, BusyWaitGivesUpAfterTenSeconds)
{
    files.addFile(folder + QStringLiteral("notes.txt"));
    printer.setBusy(true);
    EXPECT_FALSE(printFile(QStringLiteral("notes.txt")));
    // The wait gives up at exactly 10000 ms on the fake clock, and the text way is never called.
    EXPECT_EQ(clock.monotonicMs(), 10000);
    EXPECT_TRUE(text.jobs.empty());
}

TEST_F(PrintJobTest, APartialNameSelectsTheFirstPrinterContainingIt)
{
    // The target is Laser. "Laser 2" at index 1 contains it and comes before the exact "Laser" at
    // 2, yet it is the one picked; the main list likewise picks "Big Laser" at 1.
    printer.setPrinters({QStringLiteral("Office"), QStringLiteral("Laser 2"), QStringLiteral("Laser")});
    view.setItems(Control::MainPrinterList,
                  {QStringLiteral("Office"), QStringLiteral("Big Laser"), QStringLiteral("Laser")});
    view.setSelectedIndex(Control::MainPrinterList, 0);
    files.addFile(folder + QStringLiteral("photo.png"));

    EXPECT_TRUE(printFile(QStringLiteral("photo.png")));
    EXPECT_EQ(printer.printerIndex(), 1);
    EXPECT_EQ(view.selectedIndex(Control::MainPrinterList), 1);

    // When no main-list entry contains the name, the list ends with nothing selected (-1) and
    // printing still succeeds.
    view.setItems(Control::MainPrinterList, {QStringLiteral("Office")});
    view.setSelectedIndex(Control::MainPrinterList, 0);
    files.addFile(folder + QStringLiteral("photo.png"));
    EXPECT_TRUE(printFile(QStringLiteral("photo.png")));
    EXPECT_EQ(view.selectedIndex(Control::MainPrinterList), -1);
}

TEST_F(PrintJobTest, DocumentHandOffMakesThePrinterTheDefaultForItsDurationOnly)
{
    view.setChecked(Control::LeaveDocumentApplicationOpen, true);
    // A user without a default printer is left without one.
    for (const QString& previous : {QStringLiteral("Office"), QString()}) {
        for (bool fails : {false, true}) {
            SCOPED_TRACE(previous.toStdString() + (fails ? " failing" : " printing"));
            spooler.presetDefault(previous);
            const qsizetype changesBefore = spooler.defaultChanges().size();
            document.failMessage = fails ? QStringLiteral("Word failed") : QString();
            files.addFile(folder + QStringLiteral("letter.doc"));

            EXPECT_EQ(printFile(QStringLiteral("letter.doc")), !fails);
            // Laser is made the default for the hand-off, and the previous default, or none, is
            // put back afterwards on success and failure alike. The default-printer label shows
            // what was restored.
            EXPECT_EQ(spooler.defaultChanges().sliced(changesBefore), (QStringList{QStringLiteral("Laser"), previous}));
            EXPECT_EQ(spooler.defaultPrinterName(), previous);
            EXPECT_EQ(view.text(Control::DefaultPrinterLabel), previous);
            EXPECT_TRUE(document.jobs.back().leaveOpen);
        }
    }
    // The four hand-offs that swapped the default gave four sleeps of 300 ms each.
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{300, 300, 300, 300}));

    // When Laser already is the default, no change is made at all.
    spooler.presetDefault(QStringLiteral("Laser"));
    const qsizetype changesBefore = spooler.defaultChanges().size();
    files.addFile(folder + QStringLiteral("letter.doc"));
    document.failMessage.clear();
    EXPECT_TRUE(printFile(QStringLiteral("letter.doc")));
    EXPECT_EQ(spooler.defaultChanges().size(), changesBefore);
}

TEST_F(PrintJobTest, AnApplicationThatIsToldThePrinterLeavesTheUsersDefaultAlone)
{
    document.defaultPrinterOnly = false;
    spooler.presetDefault(QStringLiteral("Office"));
    files.addFile(folder + QStringLiteral("letter.doc"));
    EXPECT_TRUE(printFile(QStringLiteral("letter.doc")));
    EXPECT_TRUE(spooler.defaultChanges().isEmpty());
    // No default change means no sleep either, and the way is still told the target printer.
    EXPECT_TRUE(clock.sleeps().empty());
    ASSERT_EQ(document.jobs.size(), 1U);
    EXPECT_EQ(document.jobs.back().printerName, QStringLiteral("Laser"));
}

TEST_F(PrintJobTest, CopiesDialogSetsTheNumberOfCopies)
{
    // askForCopies 1 turns the dialog on. It shows 5 seconds and the record's 2 copies, and the
    // answer of 3 copies at 4000 ms becomes three spooler jobs.
    record.askForCopies = 1;
    record.countdownSeconds = 5;
    record.copies = 2;
    copiesQuery.answerAfterMs = 4000;
    copiesQuery.answerCopies = 3;
    files.addFile(folder + QStringLiteral("report"), "x");

    EXPECT_TRUE(printFile(QStringLiteral("report")));

    EXPECT_EQ(copiesQuery.shownSeconds, 5);
    EXPECT_EQ(copiesQuery.shownFile, folder + QStringLiteral("report"));
    EXPECT_EQ(kernel.secondsForQuery, 5);
    EXPECT_EQ(copiesQuery.shownCopies, 2);
    EXPECT_EQ(spooler.jobs().size(), 3u);
    // The file-name label shows the name, two spaces and the chosen count.
    EXPECT_EQ(view.text(Control::FileNameLabel), QStringLiteral("report  3 copy/copies"));
    EXPECT_GE(clock.monotonicMs(), 4000);
    // A raw file gets no preview.
    EXPECT_TRUE(copiesQuery.previews.isEmpty());
}

TEST_F(PrintJobTest, CountdownOutsideOneToNinetyNineBecomesTen)
{
    record.askForCopies = 1;
    // 0, -1, 100 and 150 each lie outside 1 to 99, and each is shown as 10.
    for (qint32 countdown : {0, -1, 100, 150}) {
        record.countdownSeconds = countdown;
        files.addFile(folder + QStringLiteral("report"));
        EXPECT_TRUE(printFile(QStringLiteral("report")));
        EXPECT_EQ(copiesQuery.shownSeconds, 10) << countdown;
    }
}

TEST_F(PrintJobTest, AskForCopiesCountsOnlyAsOneByte)
{
    // Only the value 1 turns the dialog on; 2 shows nothing.
    record.askForCopies = 2;
    files.addFile(folder + QStringLiteral("report"));
    EXPECT_TRUE(printFile(QStringLiteral("report")));
    EXPECT_EQ(copiesQuery.showings, 0);
}

TEST_F(PrintJobTest, AbortInTheCopiesDialogRemovesTheFileSilently)
{
    record.askForCopies = 1;
    copiesQuery.answerAbort = true;
    // An abort removes the file without printing and without any report, moving it to the archive
    // when archiving is on; PrintFile still returns true.
    for (bool archive : {false, true}) {
        if (archive)
            archiveTo(QStringLiteral("/archive/"));
        files.addFile(folder + QStringLiteral("photo.png"));

        EXPECT_TRUE(printFile(QStringLiteral("photo.png")));
        EXPECT_TRUE(copiesQuery.abortJob());
        EXPECT_TRUE(bitmap.jobs.empty());
        EXPECT_FALSE(files.contains(folder + QStringLiteral("photo.png")));
        EXPECT_EQ(files.contains(QStringLiteral("/archive/photo.png")), archive);
        EXPECT_TRUE(reports.isEmpty());
    }
}

TEST_F(PrintJobTest, PicturesArePreviewedAndTestedAgainAfterThePreview)
{
    record.askForCopies = 1;
    files.addFile(folder + QStringLiteral("photo.jpg"));
    EXPECT_TRUE(printFile(QStringLiteral("photo.jpg")));
    EXPECT_EQ(copiesQuery.previews, QStringList{folder + QStringLiteral("photo.jpg")});
    // For this one print the file was opened twice.
    EXPECT_EQ(files.openCount(), 2);

    // A program starts writing the file while the preview loads.
    files.addFile(folder + QStringLiteral("photo.gif"));
    // The file is marked as being written while the preview loads, so the test made after the
    // preview fails and the file is kept; the bitmap jobs stay at the one from the first print.
    copiesQuery.onLoadPreview = [this] { files.entry(folder + QStringLiteral("photo.gif")).beingWritten = true; };
    EXPECT_FALSE(printFile(QStringLiteral("photo.gif")));
    EXPECT_EQ(reports, QStringList{QStringLiteral("Print-file not yet complete. Retry in next cycle....")});
    EXPECT_TRUE(files.contains(folder + QStringLiteral("photo.gif")));
    EXPECT_TRUE(bitmap.jobs.size() == 1u);
}

TEST_F(PrintJobTest, AFileWrittenAgainDuringTheCopiesDialogIsTestedAgainAfterIt)
{
    record.askForCopies = 1;
    // The dialog answers at 30000 ms, and at 10000 ms the producer starts rewriting the file, so
    // the test after the dialog fails.
    copiesQuery.answerAfterMs = 30000;
    for (bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "abort" : "print");
        reports.clear();
        spooler.jobs().clear();
        copiesQuery.answerAbort = abort;
        const QString path = folder + QStringLiteral("report");
        files.addFile(path, "first version");
        // The producer starts writing the same name again while the countdown runs.
        clock.at(clock.monotonicMs() + 10000, [this, path] { files.entry(path).beingWritten = true; });

        EXPECT_FALSE(printFile(QStringLiteral("report")));
        EXPECT_EQ(reports, QStringList{QStringLiteral("Print-file not yet complete. Retry in next cycle....")});
        EXPECT_TRUE(files.contains(path));
        EXPECT_TRUE(spooler.jobs().empty());
        // Whether the answer was print or abort, the failed call sends nothing and abortJob reads
        // false afterwards.
        EXPECT_FALSE(copiesQuery.abortJob());

        // Written out: the next cycle asks again and goes on.
        files.entry(path).beingWritten = false;
        // The next call shows the dialog again and goes on. With print it sends one job; with
        // abort it removes the file without a spooler job.
        EXPECT_TRUE(printFile(QStringLiteral("report")));
        EXPECT_FALSE(files.contains(path));
        EXPECT_EQ(spooler.jobs().size(), abort ? 0u : 1u);
        EXPECT_EQ(files.openHandles(), 0);
    }
}

TEST_F(PrintJobTest, ArchiveKeepsTheNameOrTakesATimeStampedOne)
{
    struct Case {
        const char* archive;
        bool taken;
        const char* expectedTarget;
    };
    // An archive given without a trailing slash gets one added. When the name is already taken,
    // the new file goes under a time-stamped name and the old archive file is kept.
    for (const Case& c : std::vector<Case>{
             {"/archive/", false, "/archive/a.txt"},
             {"/archive", false, "/archive/a.txt"},
             {"/archive/", true, "/archive/20130314090500000 a.txt"},
         }) {
        SCOPED_TRACE(c.archive);
        files = FakeFileSystem{};
        archiveTo(QString::fromLatin1(c.archive));
        files.addFile(folder + QStringLiteral("a.txt"), "new");
        if (c.taken)
            files.addFile(QStringLiteral("/archive/a.txt"), "old");

        EXPECT_TRUE(printFile(QStringLiteral("a.txt")));
        EXPECT_EQ(files.entry(QString::fromLatin1(c.expectedTarget)).content, QByteArray("new"));
        EXPECT_FALSE(files.contains(folder + QStringLiteral("a.txt")));
        if (c.taken) {
            EXPECT_EQ(files.entry(QStringLiteral("/archive/a.txt")).content, QByteArray("old"));
        }
    }
}

TEST_F(PrintJobTest, TheDefaultArchiveFolderIsMadeOnFirstUseAndNoOtherIs)
{
    kernel.startDirectory = QStringLiteral("/data/trelvo/");
    const QString defaultArchive = QStringLiteral("/data/trelvo/Archive/");
    for (const QString& archive : {defaultArchive, QStringLiteral("/data/trelvo/Archive"), QStringLiteral("/typo/")}) {
        SCOPED_TRACE(archive.toStdString());
        files = FakeFileSystem{};
        archiveTo(archive);
        files.addFile(folder + QStringLiteral("a.txt"), "new");
        EXPECT_TRUE(printFile(QStringLiteral("a.txt")));
        // The default archive is the start directory plus "Archive/", given with or without the
        // slash. Only that folder is created when it is missing; the mistyped one is never made.
        const bool isDefault = archive.startsWith(defaultArchive.chopped(1));
        EXPECT_EQ(files.contains(defaultArchive) && files.entry(defaultArchive).directory, isDefault);
        EXPECT_FALSE(files.contains(QStringLiteral("/typo/")));
    }
}

TEST_F(PrintJobTest, ARemovalThatFailsIsReportedOnceRetriedEachCallAndNeverPrintsAgain)
{
    struct Case {
        bool archive;
        bool noStopOnError;
        QString verdict;
        bool expectedOperationActive;
    };
    // Moving or deleting, each with NoStopOnError on and off; without it, operationActive is
    // cleared and the report says halted.
    for (const Case& c : std::vector<Case>{{true, false, QStringLiteral("halted"), false},
                                           {true, true, QStringLiteral("continues"), true},
                                           {false, true, QStringLiteral("continues"), true},
                                           {false, false, QStringLiteral("halted"), false}}) {
        SCOPED_TRACE(c.verdict.toStdString());
        FakeClock caseClock;
        FakeEventPump caseEvents(caseClock);
        MessagePump casePump(caseEvents, caseClock);
        FakeFileSystem caseFiles;
        FakeMainView caseView;
        RecordingWay caseText(caseFiles);
        Kernel caseKernel;
        caseKernel.state.operationActive = true;
        QStringList caseReports;
        caseKernel.reportCallback = [&](const QString& message, int) { caseReports.append(message); };
        // Shares the fixture's spooler but has its own clock, files, view and reports, so every
        // count here starts at zero.
        ExactlyOnceFakes caseOnce(spooler, caseClock, [&](const QString& line) { caseReports.append(line); });
        caseView.setChecked(Control::MoveAfterPrint, c.archive);
        caseView.setChecked(Control::DeleteAfterPrint, !c.archive);
        caseView.setChecked(Control::NoStopOnError, c.noStopOnError);
        caseView.setText(Control::ArchiveFolder, QStringLiteral("/archive/"));
        caseFiles.addFile(folder + QStringLiteral("a.txt"));
        // Both the name and the time-stamped name are taken: every move fails.
        caseFiles.addFile(QStringLiteral("/archive/a.txt"));
        caseFiles.addFile(QStringLiteral("/archive/20130314090500000 a.txt"));
        // With -1 the removals keep failing until the value is set back to 0.
        caseFiles.failingRemoves = -1;
        PrintJob job(caseFiles, spooler, printer, caseView, casePump, caseClock, copiesQuery, {&caseText}, caseOnce.display,
                     caseOnce.ledger, caseOnce.board);
        const auto printA = [&] {
            return job.PrintFile(caseKernel, folder + QStringLiteral("a.txt"), record, QStringLiteral("a.txt"));
        };

        // The first call prints once and fails on the removal. It gives one report, shows the
        // state once and sets the deleted label.
        EXPECT_FALSE(printA());
        const QString expected =
            QStringLiteral("ERROR %1a.txt was printed, but couldn't be moved or deleted. Trelvo %2").arg(folder, c.verdict);
        EXPECT_EQ(caseReports, QStringList{expected});
        EXPECT_EQ(caseKernel.state.operationActive, c.expectedOperationActive);
        EXPECT_EQ(caseOnce.display.stateShown, 1);
        EXPECT_EQ(caseView.text(Control::DeletedLabel), QStringLiteral("Printed, not removed"));
        // No waiting: the other folders are served meanwhile.
        EXPECT_LT(caseClock.monotonicMs(), 1000);

        // Thirty more calls each retry the removal once, print nothing and report nothing. With
        // the first call that makes 31 attempts and a single raised RemovalFailing condition for
        // the file.
        for (int cycle = 0; cycle < 30; ++cycle)
            EXPECT_FALSE(printA());
        EXPECT_EQ(caseText.jobs.size(), 1u);
        EXPECT_EQ(c.archive ? caseFiles.moveAttempts() : caseFiles.removeAttempts(), 31);
        EXPECT_EQ(caseReports.size(), 1);
        ASSERT_EQ(caseOnce.sink.raised().size(), 1u);
        EXPECT_EQ(caseOnce.sink.raised().front().kind, ConditionKind::RemovalFailing);
        EXPECT_EQ(caseOnce.sink.raised().front().subject, folder + QStringLiteral("a.txt"));

        // Once removal works, the call succeeds without printing again. It reports once that the
        // file was printed before and clears the condition.
        caseFiles.failingRemoves = 0;
        caseFiles.removeFile(QStringLiteral("/archive/a.txt"));
        EXPECT_TRUE(printA()) << "removed at last: now the print-out is reported, once";
        EXPECT_FALSE(caseFiles.contains(folder + QStringLiteral("a.txt")));
        EXPECT_EQ(caseText.jobs.size(), 1u);
        EXPECT_EQ(caseReports.last(), QStringLiteral("%1a.txt was printed before and is now removed").arg(folder));
        ASSERT_EQ(caseOnce.sink.cleared().size(), 1u);
        EXPECT_EQ(caseOnce.sink.cleared().front().kind, ConditionKind::RemovalFailing);
        EXPECT_EQ(caseOnce.sink.cleared().front().subject, folder + QStringLiteral("a.txt"));
    }
}

TEST_F(PrintJobTest, ACopyTheJournalCannotRecordIsNotSent)
{
    files.addFile(folder + QStringLiteral("a.prn"));
    // A broken journal stops the copy before it reaches the spooler. The error is reported once
    // while the fault lasts, and printing resumes once the journal is mended.
    exactlyOnce.journal.setBroken(true);
    EXPECT_FALSE(printFile(QStringLiteral("a.prn")));
    EXPECT_TRUE(spooler.jobs().empty());
    EXPECT_TRUE(files.contains(folder + QStringLiteral("a.prn")));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().startsWith(QStringLiteral("ERROR print journal cannot be written")));
    EXPECT_FALSE(printFile(QStringLiteral("a.prn")));
    EXPECT_EQ(reports.size(), 1) << "reported once while it lasts";
    exactlyOnce.journal.setBroken(false);
    EXPECT_TRUE(printFile(QStringLiteral("a.prn")));
    EXPECT_EQ(spooler.acceptedJobs(), 1);
}

TEST_F(PrintJobTest, AResumedFileGetsOnlyTheCopiesTheSpoolerLacks)
{
    record.copies = 3;
    files.addFile(folder + QStringLiteral("a.prn"));
    // The spooler refuses the third copy's document: two copies are with it, the file stays.
    spooler.writesBeforeFailure = 2;
    EXPECT_FALSE(printFile(QStringLiteral("a.prn")));
    EXPECT_EQ(spooler.acceptedJobs(), 2);
    spooler.writesBeforeFailure = -1;
    EXPECT_TRUE(printFile(QStringLiteral("a.prn")));
    EXPECT_EQ(spooler.acceptedJobs(), 3);
    EXPECT_FALSE(files.contains(folder + QStringLiteral("a.prn")));
}

TEST_F(PrintJobTest, AFollowedJobIsRemovedOnlyWhenThePrinterFinishedIt)
{
    // With followJob 1 a file stays until the spooler reports its job finished, and "Waiting for
    // the printer" is shown meanwhile without a report. A second call for done.prn sends no new
    // job.
    record.followJob = 1;
    for (const char* name : {"done.prn", "aborted.prn"})
        files.addFile(folder + QLatin1StringView(name));
    EXPECT_FALSE(printFile(QStringLiteral("done.prn")));
    EXPECT_FALSE(printFile(QStringLiteral("aborted.prn")));
    EXPECT_EQ(view.text(Control::DeletedLabel), QStringLiteral("Waiting for the printer"));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(printFile(QStringLiteral("done.prn")));
    ASSERT_EQ(spooler.jobs().size(), 2u);

    spooler.jobs()[0].state = SpoolJobState::Completed;
    spooler.jobs()[1].state = SpoolJobState::Aborted;
    // done.prn completed and goes. aborted.prn is kept and reported once over two calls, and the
    // spooler still holds only the two jobs.
    EXPECT_TRUE(printFile(QStringLiteral("done.prn")));
    EXPECT_FALSE(files.contains(folder + QStringLiteral("done.prn")));
    EXPECT_FALSE(printFile(QStringLiteral("aborted.prn")));
    EXPECT_FALSE(printFile(QStringLiteral("aborted.prn")));
    EXPECT_TRUE(files.contains(folder + QStringLiteral("aborted.prn")));
    EXPECT_EQ(reports, QStringList{QStringLiteral("Print job 2 of %1aborted.prn was aborted or cancelled at the printer: "
                                                  "the file is kept and not printed again")
                                       .arg(folder)});
    EXPECT_EQ(spooler.jobs().size(), 2u);

    // The printer mended, the operator puts the file back: this version prints, and once the printer
    // finished it the file goes and its condition ends.
    exactlyOnce.identities.create(folder + QStringLiteral("aborted.prn"));
    EXPECT_FALSE(printFile(QStringLiteral("aborted.prn")));
    ASSERT_EQ(spooler.jobs().size(), 3u);
    spooler.jobs()[2].state = SpoolJobState::Completed;
    EXPECT_TRUE(printFile(QStringLiteral("aborted.prn")));
    EXPECT_FALSE(files.contains(folder + QStringLiteral("aborted.prn")));
    ASSERT_EQ(exactlyOnce.sink.cleared().size(), 1u);
    EXPECT_EQ(exactlyOnce.sink.cleared().front().kind, ConditionKind::JobNotCompleted);
    EXPECT_EQ(exactlyOnce.sink.cleared().front().subject, folder + QStringLiteral("aborted.prn"));
    EXPECT_EQ(reports.last(), QStringLiteral("%1aborted.prn was printed this time and is now removed").arg(folder));
}

TEST_F(PrintJobTest, ArchiveFolderEqualToThePrintFolderFailsAtOnce)
{
    // Real directories: the print folder, a symbolic link to it, and an archive of its own.
    QTemporaryDir disk;
    ASSERT_TRUE(disk.isValid());
    const QString printFolder = disk.path() + QStringLiteral("/LASER/");
    const QString link = disk.path() + QStringLiteral("/link");
    const QString otherArchive = disk.path() + QStringLiteral("/archive/");
    ASSERT_TRUE(QDir().mkpath(printFolder) && QDir().mkpath(otherArchive));
    ASSERT_TRUE(QFile::link(printFolder, link));

    // Each case pairs a print folder with an archive naming the same directory through "./", a
    // doubled slash, or a symbolic link with or without a slash, plus one other folder. The first
    // case uses the same fake-folder string for both.
    const struct {
        QString printFolder;
        QString archive;
        bool sameFolder;
    } cases[] = {
        {folder, folder, true},
        {printFolder, printFolder + QStringLiteral("./"), true},
        {printFolder, printFolder + QStringLiteral("/"), true},
        {printFolder, link, true},
        {printFolder, link + QStringLiteral("/"), true},
        {printFolder, otherArchive, false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive.toStdString());
        // A file of its own per case: one the journal knows as printed is not reported twice.
        const QString name = QStringLiteral("a%1.txt").arg(++number);
        archiveTo(c.archive);
        kernel.state.operationActive = true;
        const int moveAttemptsBefore = files.moveAttempts();
        const qint64 msBefore = clock.monotonicMs();
        const int shownBefore = exactlyOnce.display.stateShown;
        const qsizetype reportsBefore = reports.size();
        files.addFile(c.printFolder + name);

        EXPECT_EQ(printFileIn(c.printFolder, name, allWays()), !c.sameFolder);
        EXPECT_EQ(files.contains(c.printFolder + name), c.sameFolder);
        if (!c.sameFolder) {
            EXPECT_TRUE(files.contains(otherArchive + name));
            continue;
        }
        // The same folder is caught without any move attempt and without any time passing. The
        // operation is halted, the state is shown once more and one report is added.
        EXPECT_EQ(files.moveAttempts(), moveAttemptsBefore);
        EXPECT_EQ(clock.monotonicMs(), msBefore);
        EXPECT_EQ(kernel.state.operationActive, 0);
        EXPECT_EQ(exactlyOnce.display.stateShown, shownBefore + 1);
        ASSERT_EQ(reports.size(), reportsBefore + 1);
        EXPECT_TRUE(reports.last().endsWith(QStringLiteral("Trelvo halted")));
    }
}

TEST_F(PrintJobTest, AMessageWithALongPathIsShortenedTo255Characters)
{
    // The 304-character name makes the removal message longer than 255 characters. It is cut to
    // 255, keeping both its beginning and its end.
    const QString fileName = QString(300, QLatin1Char('n')) + QStringLiteral(".txt");
    files.addFile(folder + fileName);
    files.failingRemoves = -1;
    EXPECT_FALSE(printFile(fileName));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.at(0).size(), 255);
    EXPECT_TRUE(reports.at(0).startsWith(QStringLiteral("ERROR /base/LASER/nnn")));
    EXPECT_TRUE(reports.at(0).endsWith(QStringLiteral("couldn't be moved or deleted. Trelvo halted")));
}

} // namespace
