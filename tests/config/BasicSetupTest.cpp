/*
 * Drives BasicSetup through the control handlers it registers, inside a temporary tree that holds
 * start, base and archive folders. It checks how base-directory and archive-folder choices reach
 * the view and the Kernel, how the log and after-print boxes affect one another, and how
 * Drucker.tcf records in base subfolders are moved into PrinterConfigs under the start directory.
 * Each folder choice is scheduled before its click: chooseNext or cancelNext sets a FakeClock
 * callback 200 virtual ms ahead, and it answers the DirectoryChooserDialog while the chooser runs
 * inside the click. Notes from BasicSetup collect in m_notes, and its refresh callback reloads
 * PrinterSetup's folder lists.
 */
#include "config/BasicSetup.h"
#include "config/PrinterSetup.h"
#include "core/ControlHandlers.h"
#include "core/Kernel.h"
#include "support/DirectoryChooser.h"
#include "support/DirectoryChooserDialog.h"
#include "tests/fakes/FakeOperationDisplay.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeDirectoryChooserView.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSpooler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BasicSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A temporary directory that could not be made ends the test here, before any path() call
        // depends on it.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("start")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("archive")));
        // The start directory keeps its trailing separator, so paths such as start/PrinterConfigs
        // are formed by plain appending.
        m_kernel.startDirectory = path(QStringLiteral("start/"));
        // View clicks go through the same dispatch as click(), so a click raised by the view
        // reaches BasicSetup's Clicked handlers.
        m_view.onClick = [this](Control control) { m_handlers.dispatch(ControlHandlers::Event::Clicked, control); };
        // Registration happens after every member is constructed, because the handlers refer to
        // the view, the kernel and the chooser.
        m_basic.registerHandlers(m_handlers);
    }

    // QTemporaryDir::filePath keeps a trailing "/", so path("base/") is the one-separator form the
    // tests expect BasicSetup to produce.
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    /// The operator answers the next chooser run by a click on folder and Apply, or by cancelling.
    void chooseNext(const QString& folder)
    {
        // The answer is scheduled relative to the current virtual time, so it fires only after the
        // next click has opened the chooser. It then sets the folder, picks it in the list and
        // applies.
        m_clock.at(m_clock.monotonicMs() + 200, [this, folder] {
            m_chooserView.setCurrentFolder(folder);
            m_dialog.pickListedFolder();
            m_dialog.applyChoice();
        });
    }
    void cancelNext()
    {
        // A cancel is scheduled on the same 200 ms offset as a choice.
        m_clock.at(m_clock.monotonicMs() + 200, [this] { m_dialog.cancel(); });
    }
    void click(Control control) { m_handlers.dispatch(ControlHandlers::Event::Clicked, control); }
    void writeFile(const QString& relative, const QByteArray& content = QByteArrayLiteral("record"))
    {
        // The QFile closes when it leaves scope, so the content is on disk before BasicSetup reads
        // or moves the file.
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
    Kernel m_kernel;
    FakeMainView m_view;
    ControlHandlers m_handlers;
    FakeClock m_clock;
    // Members are built in declaration order. The event pump, the dialog and the chooser need the
    // clock and the chooser view to exist before them.
    FakeEventPump m_events{m_clock};
    FakeDirectoryChooserView m_chooserView;
    DirectoryChooserDialog m_dialog{m_chooserView, m_clock, m_events};
    DirectoryChooser m_chooser{m_dialog};
    FakeSpooler m_spooler;
    FakeGraphicPrinter m_graphic;
    QStringList m_notes;
    FakeOperationDisplay m_display;
    // PrinterSetup drops its notes, so m_notes holds only BasicSetup's notes.
    PrinterSetup m_printerSetup{m_view, m_kernel, m_spooler, m_graphic, m_clock, [](const QString&) {}, m_display};
    // m_basic is declared after m_printerSetup, because its refresh callback calls
    // RefreshFolderLists on it.
    BasicSetup m_basic{m_view, m_kernel, m_chooser, [this](const QString& text) { m_notes.append(text); },
                       [this] { m_printerSetup.RefreshFolderLists(); }};
};

// The folder is chosen without a separator, and one "/" must be appended. The view and the kernel
// both get the new path during the click itself, and the hint label is hidden.
TEST_F(BasicSetupTest, AChosenBaseDirectoryGetsOneSeparatorAndReachesTheKernelAtOnce)
{
    m_view.setVisible(Control::ChooseBaseDirectoryLabel, true);
    chooseNext(path(QStringLiteral("base")));
    click(Control::ChooseBaseDirectoryButton);

    EXPECT_EQ(m_view.text(Control::BaseDirectory), path(QStringLiteral("base/")));
    EXPECT_EQ(m_kernel.baseDirectory, path(QStringLiteral("base/")));
    EXPECT_FALSE(m_view.isVisible(Control::ChooseBaseDirectoryLabel));
}

TEST_F(BasicSetupTest, ACancelledOrTooShortBaseDirectoryChangesNothing)
{
    m_view.setText(Control::BaseDirectory, path(QStringLiteral("base/")));
    m_kernel.baseDirectory = path(QStringLiteral("base/"));

    // The archive chooser ran before: its folder must not come back as the base directory.
    m_view.setText(Control::ArchiveFolder, path(QStringLiteral("archive/")));
    // The cancelled archive run leaves the chooser's last folder on the archive path. The loop
    // below must not pick up that folder.
    cancelNext();
    click(Control::ChooseArchiveFolderButton);

    // Both a cancel and "/tmp" must leave the base directory unchanged and show the hint label
    // again.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "/tmp chosen");
        // The label is hidden before each pass, so a visible label proves that this pass showed
        // it.
        m_view.setVisible(Control::ChooseBaseDirectoryLabel, false);
        if (cancel)
            cancelNext();
        else
            chooseNext(QStringLiteral("/tmp"));
        click(Control::ChooseBaseDirectoryButton);
        EXPECT_TRUE(m_view.isVisible(Control::ChooseBaseDirectoryLabel));
        EXPECT_EQ(m_view.text(Control::BaseDirectory), path(QStringLiteral("base/")));
        EXPECT_EQ(m_kernel.baseDirectory, path(QStringLiteral("base/")));
    }
}

TEST_F(BasicSetupTest, TheArchiveChooserStartsAtTheArchiveFolderAndFallsBackToDeleting)
{
    struct Case {
        const char* name;
        QString before;
        QString chosen; ///< empty: cancelled
        QString after;
        bool deleteSelected;
    };
    // Traces of the cases: "/tmp" with archive chosen gives archive/. A cancel on archive adds the
    // missing "/". Choosing "/" is refused. A missing folder named gone keeps gone/ and switches
    // the option to delete.
    const Case cases[] = {
        {"chosen folder", QStringLiteral("/tmp"), path(QStringLiteral("archive")), path(QStringLiteral("archive/")), false},
        {"cancel keeps a folder with separator", path(QStringLiteral("archive/")), QString(), path(QStringLiteral("archive/")), false},
        {"cancel adds the separator", path(QStringLiteral("archive")), QString(), path(QStringLiteral("archive/")), false},
        {"the root is not taken", path(QStringLiteral("archive/")), QStringLiteral("/"), path(QStringLiteral("archive/")), false},
        {"no such folder: delete", path(QStringLiteral("gone")), QString(), path(QStringLiteral("gone/")), true},
        // The default archive in the data directory is made on first use, so a cancel keeps it.
        {"default made on first use", path(QStringLiteral("start/Archive/")), QString(),
         path(QStringLiteral("start/Archive/")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.setText(Control::ArchiveFolder, c.before);
        // Each case starts with Move checked and Delete unchecked, so a true deleteSelected shows
        // the fallback switching the option.
        m_view.setChecked(Control::MoveAfterPrint, true);
        m_view.setChecked(Control::DeleteAfterPrint, false);
        if (c.chosen.isEmpty())
            cancelNext();
        else
            chooseNext(c.chosen);
        click(Control::ChooseArchiveFolderButton);
        EXPECT_EQ(m_view.text(Control::ArchiveFolder), c.after);
        EXPECT_EQ(m_view.isChecked(Control::DeleteAfterPrint), c.deleteSelected);
        EXPECT_EQ(m_view.isChecked(Control::MoveAfterPrint), !c.deleteSelected);
    }
}

TEST_F(BasicSetupTest, TheArchiveFolderIsEditableOnlyWhileMoveIsSelected)
{
    m_view.setChecked(Control::DeleteAfterPrint, false);
    m_view.setChecked(Control::MoveAfterPrint, true);
    // Only the MouseUp event is dispatched, so enabling and disabling follow that handler reading
    // the radio states, not the setChecked calls.
    m_handlers.dispatch(ControlHandlers::Event::MouseUp, Control::MoveAfterPrint);
    EXPECT_TRUE(m_view.isEnabled(Control::ArchiveFolder));
    EXPECT_TRUE(m_view.isEnabled(Control::ChooseArchiveFolderButton));

    m_view.setChecked(Control::DeleteAfterPrint, true);
    m_view.setChecked(Control::MoveAfterPrint, false);
    m_handlers.dispatch(ControlHandlers::Event::MouseUp, Control::DeleteAfterPrint);
    EXPECT_FALSE(m_view.isEnabled(Control::ArchiveFolder));
    EXPECT_FALSE(m_view.isEnabled(Control::ChooseArchiveFolderButton));
}

// No handler is dispatched here: the exclusion must follow from setChecked alone. File name clears
// the count, the count clears file name and printer name, and printer name clears nothing.
TEST_F(BasicSetupTest, LogOptionsExcludeOneAnotherAlsoWhenSetByProgram)
{
    // Starts as designed: "only show number" checked, "File name" and "Printer address" not.
    m_view.setChecked(Control::LogFileName, true);
    EXPECT_FALSE(m_view.isChecked(Control::LogFileCount));
    m_view.setChecked(Control::LogPrinterName, true);
    EXPECT_TRUE(m_view.isChecked(Control::LogFileName));

    m_view.setChecked(Control::LogFileCount, true);
    EXPECT_FALSE(m_view.isChecked(Control::LogFileName));
    EXPECT_FALSE(m_view.isChecked(Control::LogPrinterName));

    // "Printer address" alone changes nothing else.
    m_view.setChecked(Control::LogPrinterName, true);
    EXPECT_TRUE(m_view.isChecked(Control::LogFileCount));
}

TEST_F(BasicSetupTest, OldRecordsMoveIntoPrinterConfigsOnceWithNotes)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base/A")));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base/B")));
    writeFile(QStringLiteral("base/A/Drucker.tcf"), QByteArrayLiteral("record of A"));
    m_view.setText(Control::BaseDirectory, path(QStringLiteral("base/")));
    m_kernel.baseDirectory = path(QStringLiteral("base/"));

    // Each record is renamed after its folder: base/A/Drucker.tcf becomes PrinterConfigs/A.tcf.
    // The notes are a heading, the target folder and then each moved source path. B holds no
    // record, so no B.tcf appears.
    m_basic.MovePrinterConfigs();
    const QString configs = path(QStringLiteral("start/PrinterConfigs"));
    EXPECT_EQ(m_notes, (QStringList{QStringLiteral("TCF-files are being moved to ..."), configs,
                                    path(QStringLiteral("base/A/Drucker.tcf"))}));
    QFile moved(configs + QStringLiteral("/A.tcf"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArrayLiteral("record of A"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("base/A/Drucker.tcf"))));
    EXPECT_FALSE(QFileInfo::exists(configs + QStringLiteral("/B.tcf")));

    // The next start finds the folder and migrates nothing.
    writeFile(QStringLiteral("base/B/Drucker.tcf"));
    m_notes.clear();
    // PrinterConfigs now exists, so this call moves nothing, not even the new record in B.
    m_basic.MovePrinterConfigs();
    EXPECT_TRUE(m_notes.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("base/B/Drucker.tcf"))));
}

TEST_F(BasicSetupTest, AMoveThatFailsIsNotedAndTheOthersGoOn)
{
    // A folder name so long that its record name exceeds what the file system allows.
    const QString longName(253, u'L');
    // The record target is the folder name plus ".tcf", 253 + 4 = 257 characters, so this one move
    // is expected to fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base/") + longName));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base/Z")));
    writeFile(QStringLiteral("base/") + longName + QStringLiteral("/Drucker.tcf"));
    writeFile(QStringLiteral("base/Z/Drucker.tcf"));
    m_view.setText(Control::BaseDirectory, path(QStringLiteral("base/")));
    m_kernel.baseDirectory = path(QStringLiteral("base/"));

    m_basic.MovePrinterConfigs();
    // The failure adds an error note and leaves the source in place, and the move of Z still
    // happens.
    EXPECT_TRUE(m_notes.contains(QStringLiteral("Error: Couldn't move tcf-file")));
    EXPECT_TRUE(m_notes.contains(path(QStringLiteral("base/Z/Drucker.tcf"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("base/") + longName + QStringLiteral("/Drucker.tcf"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("start/PrinterConfigs/Z.tcf"))));
}

TEST_F(BasicSetupTest, WithoutBaseDirectoryOrWithoutRightsOnlyTheFolderIsTriedToCreate)
{
    // A base directory of "/" gives nothing to migrate, yet PrinterConfigs is still created and no
    // note is written.
    m_view.setText(Control::BaseDirectory, QStringLiteral("/"));
    m_basic.MovePrinterConfigs();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("start/PrinterConfigs"))).isDir());
    EXPECT_TRUE(m_notes.isEmpty());

    // The new start directory's parent does not exist, and creating PrinterConfigs there is
    // expected to fail with exactly one note.
    m_kernel.startDirectory = path(QStringLiteral("missing/start/"));
    m_basic.MovePrinterConfigs();
    EXPECT_EQ(m_notes, QStringList{QStringLiteral("Error: Couldn't create PrinterConfigs")});
}

} // namespace
