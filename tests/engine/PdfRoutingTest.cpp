// Which way a PDF takes through the print job: the PDF module's start-up verdict and UseAdobe decide.
#include "engine/DirectPdfPrinting.h"
#include "core/Kernel.h"
#include "engine/PdfModule.h"
#include "engine/PrintJob.h"
#include "core/PrintWay.h"
#include "core/MessagePump.h"
#include "tests/fakes/ExactlyOnceFakes.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeCopiesQuery.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakePdfLibraryLoader.h"
#include "tests/fakes/FakeSpooler.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The fake file system holds the PDF in this folder; nothing on disk is used for it.
const QString folder = QStringLiteral("/base/LASER/");
const QString pdfPath = folder + QStringLiteral("report.pdf");

// The PDF application hand-off as the print job sees it.
class RecordingHandOff : public PrintWay {
public:
    // The hand-off records each job and always succeeds, so any failure the print job reports
    // comes from the direct way.
    bool print(const PrintWayJob& job, QString&) override
    {
        jobs.push_back(job);
        return true;
    }
    std::vector<PrintWayJob> jobs;
};

// PdfRig wires a kernel, a PDF module, the direct PDF way and the hand-off together with fakes for
// everything else. Its constructor calls InitPdfModule once, so the module verdict is fixed before
// any printing starts.
struct PdfRig {
    enum class Module { Missing, Unusable, Ready };

    explicit PdfRig(Module module, bool directAtStart = true)
    {
        kernel.startDirectory = startDir.path() + u'/';
        kernel.reportCallback = [this](const QString& message, int) { reports.append(message); };
        kernel.directPdfPrinting = directAtStart;
        // Missing places no module file; Unusable places the file but makes the loader fail; Ready
        // places the file and lets the loader succeed.
        if (module != Module::Missing)
            QFile(kernel.startDirectory + QStringLiteral("pdfhandler.bin")).open(QIODevice::WriteOnly);
        loader.setSucceeds(module == Module::Ready);
        pdfModule.InitPdfModule();

        spooler.addPrinter(QStringLiteral("Laser"));
        printer.setPrinters({QStringLiteral("Laser")});
        record.printerName = QStringLiteral("Laser");
        record.copies = 2;
        kernel.state.operationActive = true;
        files.addFile(pdfPath, "%PDF-1.4");
    }

    bool printPdf()
    {
        // Only the third and fourth way slots are filled, the direct PDF way and the hand-off, so
        // a PDF can take no other way in these tests.
        PrintJob job(files, spooler, printer, view, pump, clock, copiesQuery,
                     {nullptr, nullptr, &directPdf, &handOff, nullptr}, exactlyOnce.display, exactlyOnce.ledger,
                     exactlyOnce.board);
        return job.PrintFile(kernel, pdfPath, record, QStringLiteral("report.pdf"));
    }
    // Counts the print jobs on the fake library, or 0 when the loader never produced a library, as
    // happens when the module file is missing.
    int directJobs() const { return loader.library() ? static_cast<int>(loader.library()->jobs().size()) : 0; }

    QTemporaryDir startDir;
    Kernel kernel;
    QStringList reports;
    FakePdfLibraryLoader loader;
    PdfModule pdfModule{kernel, loader};
    DirectPdfPrinting directPdf{pdfModule};
    RecordingHandOff handOff;
    FakeClock clock;
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
    FakeFileSystem files;
    FakeSpooler spooler;
    // Declared after spooler and clock because it is built from them, and its lines land in the
    // same reports list as the kernel's.
    ExactlyOnceFakes exactlyOnce{spooler, clock, [this](const QString& line) { reports.append(line); }};
    FakeGraphicPrinter printer;
    FakeMainView view;
    FakeCopiesQuery copiesQuery{clock};
    PrinterConfig record;
};

TEST(PdfRoutingTest, ModuleVerdictAtStartAndUseAdobeChooseTheWay)
{
    struct Case {
        const char* name;
        PdfRig::Module module;
        bool directAtStart;
        bool directNow;
        int expectedDirectJobs;
    };
    // With 2 copies, the direct way leaves two library jobs. Any other route gives one hand-off
    // job that carries the copy count instead.
    const Case cases[] = {
        {"module ready", PdfRig::Module::Ready, true, true, 2},
        {"module missing", PdfRig::Module::Missing, true, true, 0},
        {"module unusable", PdfRig::Module::Unusable, true, true, 0},
        {"UseAdobe switched on while running", PdfRig::Module::Ready, true, false, 0},
        {"UseAdobe switched off while running", PdfRig::Module::Ready, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfRig rig(c.module, c.directAtStart);
        // The setting is changed after start-up. Only a ready module with direct printing on both
        // at start and now sends the file direct. Switching the setting either way while running
        // falls back to the hand-off.
        rig.kernel.directPdfPrinting = c.directNow;
        // Start-up may already have reported a missing or unusable module, so only the messages
        // added by printing are compared.
        const int startReports = static_cast<int>(rig.reports.size());

        EXPECT_TRUE(rig.printPdf());

        const bool direct = c.expectedDirectJobs > 0;
        EXPECT_EQ(rig.directJobs(), c.expectedDirectJobs);
        ASSERT_EQ(rig.handOff.jobs.size(), direct ? 0u : 1u);
        if (!direct) {
            EXPECT_EQ(rig.handOff.jobs[0].path, pdfPath);
            EXPECT_EQ(rig.handOff.jobs[0].copies, 2);
        }
        // Both ways remove the print file once printing succeeds.
        EXPECT_FALSE(rig.files.contains(pdfPath));
        // The start-up message stands alone; printing adds none.
        EXPECT_EQ(rig.reports.size(), startReports);
    }
}

TEST(PdfRoutingTest, FailedDirectPrintKeepsTheFileAndReportsWithoutHandOff)
{
    struct Case {
        const char* name;
        bool loads;
        int failingCall;
        QString message;
    };
    const Case cases[] = {
        {"does not load", false, 0, QStringLiteral("ERROR PDF-file couldn't be loaded")},
        {"second copy fails", true, 2, QStringLiteral("ERROR PDF-printout failed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfRig rig(PdfRig::Module::Ready);
        // refuse makes loading this document fail, and failPrintCall names which print call fails;
        // the second call is the second copy.
        if (!c.loads)
            rig.loader.library()->refuse(pdfPath);
        rig.loader.library()->failPrintCall(c.failingCall);

        // Either failure makes PrintFile fail with one specific report. The file is kept, nothing
        // is handed off and no document stays loaded.
        EXPECT_FALSE(rig.printPdf());

        EXPECT_EQ(rig.reports, QStringList{c.message});
        EXPECT_TRUE(rig.files.contains(pdfPath));
        EXPECT_TRUE(rig.handOff.jobs.empty());
        EXPECT_TRUE(rig.loader.library()->loadedDocuments().isEmpty());
    }
}

} // namespace
