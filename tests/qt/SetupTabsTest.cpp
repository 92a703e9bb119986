// The setup tabs on the real main form, offscreen: the operator's clicks through the window adapter
// reach the setup logic and its results show in the form.
#include "app/MainWindowLogic.h"
#include "config/BasicSetup.h"
#include "config/PrinterSetup.h"
#include "config/Settings.h"
#include "core/ControlHandlers.h"
#include "core/Kernel.h"
#include "engine/ReadPrinterConfig.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtMainView.h"
#include "platform/qt/DirectoryChooserForm.h"
#include "platform/qt/MainWindowForm.h"
#include "platform/qt/HelpWindowForm.h"
#include "platform/qt/CopiesDialogForm.h"
#include "support/DirectoryChooser.h"
#include "support/DirectoryChooserDialog.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/FakeSpooler.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds the real main form offscreen and wires the setup logic to it, so widget clicks travel
// through the view adapter and the results can be read back from the widgets.
class SetupTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("start")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base/Existing")));
        // The start directory gets a trailing slash, and the printer folders are expected under
        // the base directory set below.
        m_kernel.startDirectory = m_dir.filePath(QStringLiteral("start/"));
        const QStringList printers{QStringLiteral("Office"), QStringLiteral("Laser Jet")};
        for (const QString& name : printers)
            m_spooler.addPrinter(name);
        // The spooler and the graphic printer receive the same names, so a picked printer can be
        // found in both.
        m_graphic.setPrinters(printers);

        // The view reports its events to m_logic, which was built with m_handlers, and both setups
        // register their handlers in that same table.
        m_view.setEvents(&m_logic);
        m_chooserForm.setEvents(&m_chooserDialog);
        m_printerSetup.registerHandlers(m_handlers);
        m_basicSetup.registerHandlers(m_handlers);
        // The form is shown before it is filled, so the list items have on-screen rectangles to
        // click.
        m_form.show();
        m_view.setText(Control::BaseDirectory, m_dir.filePath(QStringLiteral("base/")));
        m_view.setItems(Control::PrinterList, printers);
        // The Printers tab is shown so the printer list and its folder panel are visible to
        // clicks.
        m_view.showTab(Control::PrintersTab);
    }

    template <typename T> T* child(const QString& name) { return m_form.findChild<T*>(name); }
    void clickItem(const QString& list, const QString& text)
    {
        auto* widget = child<QListWidget>(list);
        const auto found = widget->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // Clicks at the centre of the item inside the viewport, so the list's own mouse handling
        // picks the item instead of code setting the current row.
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(found.first()).center());
    }
    // A plain click at the widget centre, which works for push and tool buttons.
    void clickButton(const QString& name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    /// A check box takes clicks on its box and caption only.
    void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    QString text(const QString& label) { return child<QLabel>(label)->text(); }

    QTemporaryDir m_dir;
    Kernel m_kernel;
    FakeSpooler m_spooler;
    FakeGraphicPrinter m_graphic;
    FakeSettingsStore m_store;
    FakeClock m_clock;
    // The fake pump runs on the fake clock, so the chooser dialog waits in virtual time while the
    // form itself is a real widget.
    FakeEventPump m_events{m_clock};
    MainWindowForm m_form;
    HelpWindowForm m_help;
    CopiesDialogForm m_copies;
    QtEventPump m_pump;
    // Members are built in declaration order, and each takes references to those declared above
    // it, so reordering them would pass unconstructed objects to constructors.
    QtMainView m_view{m_form, m_help, m_copies, m_pump};
    ControlHandlers m_handlers;
    Settings m_settings{m_store, m_view, m_kernel, m_copies, {}};
    // The logic gets the same handler table that the setups fill in SetUp.
    MainWindowLogic m_logic{m_view, m_kernel, m_settings, m_spooler, m_graphic, m_handlers};
    DirectoryChooserForm m_chooserForm;
    // The chooser form is real, but its dialog waits on the fake clock and pump, so scripted steps
    // on m_clock run during that wait.
    DirectoryChooserDialog m_chooserDialog{m_chooserForm, m_clock, m_events};
    DirectoryChooser m_chooser{m_chooserDialog};
    QStringList m_notes;
    // Notes from both setups are collected in m_notes, so an empty list means neither setup
    // reported anything.
    PrinterSetup m_printerSetup{m_view,
                                m_kernel,
                                m_spooler,
                                m_graphic,
                                m_clock,
                                [this](const QString& note) { m_notes.append(note); },
                                m_logic};
    // After the basic setup changes the base directory, the printer setup's folder lists are
    // refreshed.
    BasicSetup m_basicSetup{m_view, m_kernel, m_chooser, [this](const QString& note) { m_notes.append(note); },
                            [this] { m_printerSetup.RefreshFolderLists(); }};
};

TEST_F(SetupTabsTest, PickCheckAndSaveAPrinterThenFindTheFolderInBothLists)
{
    // The folder settings panel stays hidden until a printer or folder is picked.
    EXPECT_TRUE(child<QFrame>(QStringLiteral("PanelFolderSettings"))->isHidden());
    clickItem(QStringLiteral("LBprinters"), QStringLiteral("Laser Jet"));

    EXPECT_FALSE(child<QFrame>(QStringLiteral("PanelFolderSettings"))->isHidden());
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("EDprinterPath"))->text(), QStringLiteral("Laser Jet"));
    // The folder name is the printer name with its space turned into an underscore.
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("EDprinterDir"))->text(), QStringLiteral("Laser_Jet"));
    // Picking the printer runs the access check right away.
    EXPECT_EQ(text(QStringLiteral("LBcheck")), QStringLiteral("Printer access verified !"));
    // 4960 dots is the page width at the 600 dpi saved below, which is about 210 mm.
    EXPECT_EQ(text(QStringLiteral("LBwidthdots")), QStringLiteral("4960 dots"));
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("BNaddPrinter"))->isEnabled());

    // Typed page width: the dots follow at the key release.
    QLineEdit* width = child<QLineEdit>(QStringLiteral("EDwidthmm"));
    // The field is cleared first so the typed digits replace the width that was already there.
    width->clear();
    QTest::keyClicks(width, QStringLiteral("100"));
    // 100 mm at 600 dpi is 100 × 600 / 25.4, about 2362.2, shown as 2362 dots.
    EXPECT_EQ(text(QStringLiteral("LBwidthdots")), QStringLiteral("2362 dots"));

    // Saving creates the folder under the base directory and must add it to both folder lists.
    clickButton(QStringLiteral("BNaddPrinter"));
    EXPECT_TRUE(QFileInfo(m_dir.filePath(QStringLiteral("base/Laser_Jet"))).isDir());
    for (const char* list : {"LBfolders", "LBfolders2"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(child<QListWidget>(QLatin1StringView(list))->findItems(QStringLiteral("Laser_Jet"), Qt::MatchExactly).size(), 1);
    }
    // After a save the panel closes and the button stays disabled until the next pick.
    EXPECT_TRUE(child<QFrame>(QStringLiteral("PanelFolderSettings"))->isHidden());
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("BNaddPrinter"))->isEnabled());
    EXPECT_TRUE(m_notes.isEmpty());

    // A separate kernel with only the start directory set reads the saved folder, so the check
    // relies on what was written rather than on state left in m_kernel.
    Kernel reader;
    reader.startDirectory = m_kernel.startDirectory;
    ASSERT_TRUE(ReadPrinterConfig(reader, QStringLiteral("Laser_Jet")));
    EXPECT_EQ(reader.current.printerName, QStringLiteral("Laser Jet"));
    EXPECT_EQ(reader.current.widthMm, 100);
    EXPECT_EQ(reader.current.dpiX, 600);

    // Picking the saved folder brings its settings back for a change.
    child<QLineEdit>(QStringLiteral("EDprinterPath"))->clear();
    // The path field was emptied above, so its refilled text can only come from the saved
    // settings.
    clickItem(QStringLiteral("LBfolders"), QStringLiteral("Laser_Jet"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("EDprinterPath"))->text(), QStringLiteral("Laser Jet"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("EDwidthmm"))->text(), QStringLiteral("100"));
    EXPECT_FALSE(child<QFrame>(QStringLiteral("PanelFolderSettings"))->isHidden());
}

TEST_F(SetupTabsTest, AFolderWithoutSettingsCannotBeSaved)
{
    // The folder lists are filled only by a refresh, which brings in Existing, created in SetUp.
    m_printerSetup.RefreshFolderLists();
    clickItem(QStringLiteral("LBfolders"), QStringLiteral("Existing"));
    // A folder with no saved settings leaves the fields empty and keeps saving disabled.
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("EDprinterPath"))->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("BNaddPrinter"))->isEnabled());
    // Typing a printer name is enough to enable saving.
    QTest::keyClicks(child<QLineEdit>(QStringLiteral("EDprinterPath")), QStringLiteral("Office"));
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("BNaddPrinter"))->isEnabled());
}

TEST_F(SetupTabsTest, CheckBoxesExcludeOneAnotherOnTheForm)
{
    m_view.showTab(Control::AdvancedTab);
    auto* fileName = child<QCheckBox>(QStringLiteral("CB3"));
    auto* onlyNumber = child<QCheckBox>(QStringLiteral("CB4"));
    auto* printerAddress = child<QCheckBox>(QStringLiteral("CB5"));
    // CB4 starts checked, and a click on CB3 must clear it.
    ASSERT_TRUE(onlyNumber->isChecked());
    clickBox(fileName);
    ASSERT_TRUE(fileName->isChecked());
    EXPECT_FALSE(onlyNumber->isChecked());
    clickBox(printerAddress);
    ASSERT_TRUE(printerAddress->isChecked());
    // Set by program, as a settings load does: the exclusion acts as well.
    m_view.setChecked(Control::LogFileCount, true);
    EXPECT_FALSE(fileName->isChecked());
    EXPECT_FALSE(printerAddress->isChecked());

    m_view.showTab(Control::PrintersTab);
    // Office is picked first so the folder settings panel with the stretch boxes is visible and
    // clickable.
    clickItem(QStringLiteral("LBprinters"), QStringLiteral("Office"));
    clickBox(child<QCheckBox>(QStringLiteral("CBstretch1")));
    ASSERT_TRUE(child<QCheckBox>(QStringLiteral("CBstretch1"))->isChecked());
    // Checking CBnever clears CBstretch1.
    clickBox(child<QCheckBox>(QStringLiteral("CBnever")));
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("CBstretch1"))->isChecked());
}

TEST_F(SetupTabsTest, TheBaseDirectoryIsChosenInTheChooser)
{
    m_view.showTab(Control::BasicSetupTab);
    const QString base = m_dir.filePath(QStringLiteral("base"));
    // Runs at 200 ms of virtual time, while the button click below is still inside the chooser's
    // wait, so the form is visible and the pick and apply reach the open dialog.
    m_clock.at(200, [&] {
        EXPECT_TRUE(m_chooserForm.isVisible());
        m_chooserForm.setCurrentFolder(base);
        m_chooserDialog.pickListedFolder();
        QTest::mouseClick(m_chooserForm.findChild<QToolButton*>(QStringLiteral("BNapply")), Qt::LeftButton);
    });
    clickButton(QStringLiteral("BNchooseDir"));

    // The chosen folder is returned with a trailing slash appended, both in the field and in the
    // kernel.
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("EDbaseDir"))->text(), base + u'/');
    EXPECT_EQ(m_kernel.baseDirectory, base + u'/');
    EXPECT_FALSE(m_chooserForm.isVisible());
}

TEST_F(SetupTabsTest, MovingToTheArchiveWithTheArrowKeysOpensTheArchiveFieldAsAClickDoes)
{
    m_view.showTab(Control::BasicSetupTab);
    auto* remove = child<QRadioButton>(QStringLiteral("RBdelete"));
    auto* archive = child<QLineEdit>(QStringLiteral("EDmoveDir"));
    // Both are set by code, leaving delete checked and the archive field disabled as the starting
    // state.
    m_view.setChecked(Control::MoveAfterPrint, true);
    m_view.setChecked(Control::DeleteAfterPrint, true);
    ASSERT_FALSE(archive->isEnabled());

    // Key events only reach the focused widget once the window is active.
    m_form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    remove->setFocus();
    // An arrow key moves the check within the radio group without a click, and the archive field
    // must follow that change too.
    QTest::keyClick(remove, Qt::Key_Down);
    ASSERT_TRUE(child<QRadioButton>(QStringLiteral("RBmove"))->isChecked());
    EXPECT_TRUE(archive->isEnabled());
    EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("SBnewFolder"))->isEnabled());

    // Moving back with the arrow disables the archive field again.
    QTest::keyClick(child<QRadioButton>(QStringLiteral("RBmove")), Qt::Key_Up);
    ASSERT_TRUE(remove->isChecked());
    EXPECT_FALSE(archive->isEnabled());
}

} // namespace
