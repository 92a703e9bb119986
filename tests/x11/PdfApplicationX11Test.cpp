#include "handoff/PdfApplicationHandOff.h"

#include "core/MessagePump.h"
#include "handoff/ApplicationProcesses.h"
#include "platform/linux/CupsSpooler.h"
#include "platform/linux/ProcFsProcessTable.h"
#include "platform/linux/UnixDdeClient.h"
#include "platform/linux/X11WindowSystem.h"
#include "platform/linux/XdgShell.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "tests/x11/X11Peer.h"
#include "tests/x11/XdgScratchDesktop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString fakeApplication = QStringLiteral(TRELVO_BINARY_DIR "/tests/peers/fake_pdf_app");

// The fake PDF application registered as the desktop's PDF viewer, printing on a CUPS capture queue.
class PdfApplicationX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        TRELVO_REQUIRE_DISPLAY();
        queue = qEnvironmentVariable("TRELVO_CUPS_FILTERED_QUEUE");
        if (queue.isEmpty())
            GTEST_SKIP() << "TRELVO_CUPS_FILTERED_QUEUE is not set: run under scripts/test.sh";
        ASSERT_TRUE(desktop.isValid());
        desktop.registerDefault(QStringLiteral("application/pdf"), fakeApplication + QStringLiteral(" %f"));
        qputenv("FAKE_PDF_APP_RECORD", record().toUtf8());
        pdf = desktop.path(QStringLiteral("report.pdf"));
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n%%EOF\n") > 0);
    }
    void TearDown() override { qunsetenv("FAKE_PDF_APP_RECORD"); }

    QString record() const { return desktop.path(QStringLiteral("record.txt")); }
    QStringList recorded() const
    {
        QFile in(record());
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                            : QStringList();
    }
    QString printTo() const
    {
        const auto details = spooler.driverAndPort(queue);
        return QStringLiteral("[FilePrintTo(\"%1\",\"%2\",\"%3\",\"%4\")]").arg(pdf, queue, details->driver, details->port);
    }

    XdgScratchDesktop desktop;
    QString queue;
    QString pdf;
    QtClock clock;
    QtEventPump events;
    MessagePump pump{events, clock};
    XdgShell shell;
    ProcFsProcessTable processes;
    CupsSpooler spooler;
    X11WindowSystem windows;
    UnixDdeClient dde;
    PdfApplicationHandOff acro{shell, processes, spooler, windows, dde, pump};
};

TEST_F(PdfApplicationX11Test, StartedApplicationGetsThePrintCommandAndIsClosed)
{
    ASSERT_TRUE(spooler.driverAndPort(queue));
    EXPECT_EQ(spooler.driverAndPort(queue)->driver, QStringLiteral("Generic PostScript Printer"));

    ASSERT_TRUE(acro.PrintPdf(pdf, queue, 2, false)) << acro.lastMessage().toStdString();
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("started"), printTo(), printTo(), QStringLiteral("[AppExit()]")}));
    EXPECT_EQ(windows.findByClass(QStringLiteral("AcrobatSDIWindow")), 0u);
}

TEST_F(PdfApplicationX11Test, ApplicationTheUserHadOpenStaysOpen)
{
    X11Peer running(QStringLiteral("fake_pdf_app"), {});
    const WindowId window = running.waitForWindow(windows);
    ASSERT_NE(window, 0u);

    ASSERT_TRUE(acro.PrintPdf(pdf, QString(), 1, false)) << acro.lastMessage().toStdString();
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("started"), QStringLiteral("[FilePrintSilent(\"%1\")]").arg(pdf)}));
    EXPECT_TRUE(running.started());
    EXPECT_TRUE(windows.topLevelWindows().contains(window));
}

TEST_F(PdfApplicationX11Test, AViewerThatNeverAnswersIsEndedWhenTheJobFails)
{
    // The desktop's PDF viewer knows nothing of the command channel: it runs and never shows the window.
    const QString viewer = desktop.path(QStringLiteral("viewer.sh"));
    QFile script(viewer);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly) && script.write("#!/bin/sh\nwhile :; do sleep 1; done\n") > 0);
    script.close();
    ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    desktop.registerDefault(QStringLiteral("application/pdf"), viewer + QStringLiteral(" %f"));

    for (int job = 0; job < 2; ++job) {
        EXPECT_FALSE(acro.PrintPdf(pdf, queue, 1, false));
        EXPECT_EQ(acro.lastMessage(), QStringLiteral("Adobe Acrobat/Reader couldn't be started"));
    }
    QElapsedTimer ending;
    ending.start();
    while (!applicationProcesses(processes, viewer).isEmpty() && ending.elapsed() < 5000)
        QThread::msleep(100);
    EXPECT_TRUE(applicationProcesses(processes, viewer).isEmpty()) << "failed jobs left their viewers running";
}

} // namespace
