// A print job against the real spooler and file system: a temporary print folder on the raw capture queue.
#pragma once

#include "core/Kernel.h"
#include "core/PrinterConfig.h"
#include "core/MessagePump.h"
#include "platform/linux/CupsSpooler.h"
#include "platform/linux/LinuxFileSystem.h"
#include "tests/fakes/ExactlyOnceFakes.h"
#include "tests/fakes/CaptureQueue.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeCopiesQuery.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// Everything a PrintJob needs; the window, the graphic printer and time are fakes, the rest is real.
class PrintJobCupsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        queues = CaptureQueues::fromEnvironment();
        if (!queues.complete())
            GTEST_SKIP() << "no CUPS capture queues: run through scripts/test.sh";
        ASSERT_TRUE(folder.isValid());
        printer.setPrinters(spooler.printerNames());
        record.printerName = queues.raw;
        record.copies = 1;
        kernel.reportCallback = [this](const QString& message, int) { reports.append(message); };
    }

    CaptureQueues queues;
    QTemporaryDir folder;
    FakeClock clock;
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
    LinuxFileSystem files{clock};
    CupsSpooler spooler;
    ExactlyOnceFakes exactlyOnce{spooler, clock, [this](const QString& line) { reports.append(line); }};
    FakeGraphicPrinter printer;
    FakeMainView view;
    FakeCopiesQuery copiesQuery{clock};
    Kernel kernel;
    PrinterConfig record;
    QStringList reports;
};
