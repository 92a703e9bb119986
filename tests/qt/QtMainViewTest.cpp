// The main window adapter over the real form, offscreen: controls, initial state, events.
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtMainView.h"
#include "platform/qt/TForm1.h"
#include "platform/qt/TForm3.h"
#include "platform/qt/TForm4.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/qt/RecordingEvents.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

class QtMainViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setEvents(&events);
        form.show();
    }

    QTabWidget* tabs() { return form.findChild<QTabWidget*>(QStringLiteral("PageControl1")); }

    TForm1 form;
    TForm3 help;
    TForm4 copies;
    QtEventPump pump;
    QtMainView view{form, help, copies, pump};
    RecordingEvents events;
};

TEST_F(QtMainViewTest, EveryControlIsAWidgetOfItsKind)
{
    const char* const button = "QPushButton";
    const char* const label = "QLabel";
    const char* const check = "QCheckBox";
    const char* const list = "QListWidget";
    const char* const edit = "QLineEdit";
    const char* const spin = "QSpinBox";
    const char* const frame = "QFrame";
    const char* const page = "QWidget";
    const std::map<Control, const char*> kinds = {
        {Control::BNstartStop, button}, {Control::Panel, label}, {Control::BNquit, button},
        {Control::BNminimize, button}, {Control::CBshowifprinting, check}, {Control::LBnextcheck, label},
        {Control::LBfolders2, list}, {Control::LBprinters2, list}, {Control::LBdefaultPrinter, label},
        {Control::ArrowDown, label}, {Control::LBprinting, label}, {Control::PNfileinfo, frame},
        {Control::LBfilename, label}, {Control::LBdeleted, label}, {Control::Quittungen, "QPlainTextEdit"},
        {Control::StatusBar1, "QStatusBar"}, {Control::OEMlogo, label}, {Control::REdit, "QTextEdit"},
        {Control::TabSheet1, page}, {Control::TabSheet2, page}, {Control::TabSheet4, page},
        {Control::TabSheet3, page}, {Control::EDbaseDir, edit}, {Control::BNchooseDir, button},
        {Control::LBchoose, label}, {Control::SEfreq, spin}, {Control::CBminimize, check},
        {Control::Image7, label}, {Control::LBprinters, list}, {Control::LBfolders, list},
        {Control::PanelFolderSettings, frame}, {Control::EDprinterPath, edit}, {Control::BNcheckPrinter, button},
        {Control::LBcheck, label}, {Control::LBdpiX, label}, {Control::LBdpiY, label},
        {Control::EDwidthmm, edit}, {Control::EDheightmm, edit}, {Control::LBwidthdots, label},
        {Control::LBheightdots, label}, {Control::BNreset, button}, {Control::CBstretch1, check},
        {Control::CBnever, check}, {Control::CBlandscape, check}, {Control::CBportrait, check},
        {Control::SEborder, spin}, {Control::EDstart, edit}, {Control::EDstop, edit},
        {Control::SEcopies, spin}, {Control::CBask4copies, check}, {Control::SEwait2autostart, spin},
        {Control::EDprinterDir, edit}, {Control::BNaddPrinter, button}, {Control::CB1, check},
        {Control::CB2, check}, {Control::CB3, check}, {Control::CB4, check}, {Control::CB5, check},
        {Control::SElogMaxSize, spin}, {Control::RBdelete, "QRadioButton"}, {Control::RBmove, "QRadioButton"},
        {Control::EDmoveDir, edit}, {Control::SBnewFolder, "QToolButton"}, {Control::CBleaveWordOpen, check},
        {Control::CBuseAdobe, check}, {Control::CBleaveAcrobatOpen, check}, {Control::CBnoStopOnError, check},
    };
    for (Control control : allControls()) {
        SCOPED_TRACE(controlName(control).toStdString());
        ASSERT_TRUE(kinds.contains(control)) << "no kind listed";
        QWidget* widget = view.widget(control);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), controlName(control));
        EXPECT_TRUE(widget->inherits(kinds.at(control))) << "is a " << widget->metaObject()->className();
    }
    // The pages are the page control's tabs, in the form's order.
    const Control order[] = {Control::TabSheet1, Control::TabSheet2, Control::TabSheet4, Control::TabSheet3};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(tabs()->widget(index), view.widget(order[index])) << index;
}

TEST_F(QtMainViewTest, StartsAsTheFakeViewStarts)
{
    FakeMainView fake;
    const std::map<Window, QWidget*> windows = {{Window::Main, &form}, {Window::Help, &help}, {Window::Copies, &copies}};
    for (Control control : allControls()) {
        SCOPED_TRACE(controlName(control).toStdString());
        EXPECT_EQ(view.text(control), fake.text(control));
        EXPECT_EQ(view.isVisible(control), fake.isVisible(control));
        EXPECT_EQ(view.isEnabled(control), fake.isEnabled(control));
        EXPECT_EQ(view.isChecked(control), fake.isChecked(control));
        EXPECT_EQ(view.value(control), fake.value(control));
        EXPECT_EQ(view.items(control), fake.items(control));
        EXPECT_EQ(view.selectedIndex(control), fake.selectedIndex(control));
        // Spin fields have the same range: both clamp the same extremes.
        if (!view.widget(control)->inherits("QSpinBox"))
            continue;
        for (int extreme : {-1000000, 1000000}) {
            view.setValue(control, extreme);
            fake.setValue(control, extreme);
            EXPECT_EQ(view.value(control), fake.value(control)) << extreme;
        }
    }
    EXPECT_EQ(view.currentTab(), fake.currentTab());
    for (Window window : {Window::Main, Window::Help, Window::Copies}) {
        SCOPED_TRACE(static_cast<int>(window));
        EXPECT_EQ(view.isWindowVisible(window), fake.isWindowVisible(window));
        // The fake has no frame: the same place, and its size is the client area's.
        EXPECT_EQ(view.windowGeometry(window).topLeft(), fake.windowGeometry(window).topLeft());
        EXPECT_EQ(windows.at(window)->size(), fake.windowGeometry(window).size());
    }
    EXPECT_EQ(view.isMinimized(), fake.isMinimized());
    EXPECT_EQ(view.isTrayIconVisible(), fake.isTrayIconVisible());
    EXPECT_EQ(view.widget(Control::Panel)->palette().color(QPalette::Window), fake.color(Control::Panel));
    // Unlike the designed form, the window has enabled its timer by now.
    EXPECT_TRUE(view.isTimerEnabled());
    EXPECT_EQ(form.takt().interval(), 1000);
}

TEST_F(QtMainViewTest, OnlyTheOperatorsTabChangeIsAnEvent)
{
    view.showTab(Control::TabSheet1);
    EXPECT_EQ(view.currentTab(), Control::TabSheet1);
    EXPECT_TRUE(events.events.isEmpty());

    QTabBar* bar = tabs()->tabBar();
    const int printersTab = tabs()->indexOf(view.widget(Control::TabSheet2));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(printersTab).center());
    EXPECT_EQ(view.currentTab(), Control::TabSheet2);
    EXPECT_EQ(events.events, QStringList{QStringLiteral("tabChanged")});
}

TEST_F(QtMainViewTest, CheckingByProgramClicksOnlyOnAChange)
{
    struct Case {
        Control control;
        bool checked;
        bool clicks;
    };
    const Case cases[] = {
        {Control::CB3, false, false}, {Control::CB3, true, true},        {Control::CB3, true, false},
        {Control::CB1, false, true},  {Control::RBdelete, false, true},  {Control::RBmove, false, false},
        {Control::RBmove, true, true}, {Control::RBdelete, true, true},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(controlName(step.control).toStdString() + (step.checked ? " on" : " off"));
        events.events.clear();
        view.setChecked(step.control, step.checked);
        EXPECT_EQ(view.isChecked(step.control), step.checked);
        EXPECT_EQ(events.events.size(), step.clicks ? 1 : 0);
        if (step.clicks) {
            EXPECT_EQ(events.events.first(), QStringLiteral("clicked ") + controlName(step.control));
        }
    }
    // The radio pair stays a group for the operator: picking one clears the other.
    EXPECT_FALSE(view.isChecked(Control::RBmove));
}

TEST_F(QtMainViewTest, OperatorInputBecomesTheFormsEvents)
{
    view.showTab(Control::TabSheet4);
    bool moveSelectedAtMouseUp = false;
    events.onEvent = [&](const QString& line) {
        if (line == QStringLiteral("mouseUp RBmove"))
            moveSelectedAtMouseUp = view.isChecked(Control::RBmove);
    };
    // Click on the indicator: a check box takes clicks on its box and caption only.
    const auto clickBox = [this](Control control) {
        QWidget* box = view.widget(control);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    };
    clickBox(Control::RBmove);
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("clicked RBmove"), QStringLiteral("mouseUp RBmove")}));
    EXPECT_TRUE(moveSelectedAtMouseUp);
    EXPECT_FALSE(view.isChecked(Control::RBdelete));

    events.events.clear();
    clickBox(Control::CB2);
    view.showTab(Control::TabSheet3);
    QTest::mouseClick(view.widget(Control::BNstartStop), Qt::LeftButton);
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("clicked CB2"), QStringLiteral("clicked BNstartStop")}));
    EXPECT_TRUE(view.isChecked(Control::CB2));

    events.events.clear();
    view.showTab(Control::TabSheet2);
    view.setVisible(Control::PanelFolderSettings, true);
    QTest::keyClick(view.widget(Control::EDwidthmm), Qt::Key_1);
    EXPECT_EQ(view.text(Control::EDwidthmm), QStringLiteral("1"));
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("changed EDwidthmm"), QStringLiteral("keyReleased EDwidthmm")}));

    events.events.clear();
    view.setItems(Control::LBprinters, {QStringLiteral("first"), QStringLiteral("second")});
    auto* printers = static_cast<QListWidget*>(view.widget(Control::LBprinters));
    QTest::mouseClick(printers->viewport(), Qt::LeftButton, {}, printers->visualItemRect(printers->item(1)).center());
    EXPECT_EQ(view.selectedIndex(Control::LBprinters), 1);
    QTest::keyClick(printers, Qt::Key_Up);
    EXPECT_EQ(view.selectedIndex(Control::LBprinters), 0);
    EXPECT_EQ(events.events,
              (QStringList{QStringLiteral("itemPicked LBprinters"), QStringLiteral("itemPicked LBprinters")}));

    events.events.clear();
    ASSERT_TRUE(QMetaObject::invokeMethod(&form.takt(), "timeout"));
    EXPECT_EQ(events.events, QStringList{QStringLiteral("timerTick")});
}

TEST_F(QtMainViewTest, ContentChangesOfEditsAndSpinFieldsAreEvents)
{
    struct Step {
        Control control;
        const char* text;
        int value;
        bool raises;
    };
    // Text steps for edits and labels, value steps for spin fields (text null).
    const Step steps[] = {
        {Control::EDprinterDir, "LASER", 0, true},  {Control::EDprinterDir, "LASER", 0, false},
        {Control::EDprinterDir, "", 0, true},       {Control::LBcheck, "Printer access verified !", 0, false},
        {Control::SEcopies, nullptr, 5, true},      {Control::SEcopies, nullptr, 5, false},
        {Control::SEcopies, nullptr, 500, true},    {Control::SEcopies, nullptr, 100, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(controlName(step.control).toStdString() + " " + (step.text ? step.text : "value"));
        events.events.clear();
        if (step.text)
            view.setText(step.control, QString::fromUtf8(step.text));
        else
            view.setValue(step.control, step.value);
        const QStringList expected = step.raises ? QStringList{QStringLiteral("changed ") + controlName(step.control)}
                                                 : QStringList{};
        EXPECT_EQ(events.events, expected);
    }
}

TEST_F(QtMainViewTest, TypedSpinValuesAreClampedWhenTheFieldIsLeft)
{
    const struct {
        const char* typed;
        int value;
    } cases[] = {{"0", 1}, {"", 1}, {"250", 250}, {"99999", 9999}};
    view.showTab(Control::TabSheet1);
    QWidget* spin = view.widget(Control::SEfreq);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        view.setValue(Control::SEfreq, 10);
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));
        QFocusEvent leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(spin, &leave);
        EXPECT_EQ(view.value(Control::SEfreq), c.value);
    }
}

TEST_F(QtMainViewTest, ListsAndTheReportListKeepTheirLines)
{
    const QStringList folders = {QStringLiteral("LASER"), QStringLiteral("LASER2")};
    view.setItems(Control::LBfolders2, folders);
    EXPECT_EQ(view.items(Control::LBfolders2), folders);
    EXPECT_EQ(view.selectedIndex(Control::LBfolders2), -1);
    view.setSelectedIndex(Control::LBfolders2, 1);
    EXPECT_EQ(view.selectedIndex(Control::LBfolders2), 1);
    view.setSelectedIndex(Control::LBfolders2, -1);
    EXPECT_EQ(view.selectedIndex(Control::LBfolders2), -1);
    view.setSelectedIndex(Control::LBfolders2, 5);
    EXPECT_EQ(view.selectedIndex(Control::LBfolders2), -1);

    // An empty report is a line of its own, not nothing.
    for (const QStringList& lines : {QStringList{QString()}, QStringList{QStringLiteral("a"), QString()}, QStringList{}}) {
        view.setItems(Control::Quittungen, lines);
        EXPECT_EQ(view.items(Control::Quittungen), lines);
    }
    view.setText(Control::StatusBar1, QStringLiteral("PRINTED a.txt"));
    EXPECT_EQ(view.text(Control::StatusBar1), QStringLiteral("PRINTED a.txt"));
    view.setText(Control::TabSheet1, QString());
    EXPECT_EQ(view.text(Control::TabSheet1), QString());
    EXPECT_GE(tabs()->tabBar()->tabRect(0).width(), 100) << "an empty caption keeps the tab's width";
}

TEST_F(QtMainViewTest, PanelColourAndOwnVisibility)
{
    view.setColor(Control::Panel, QColor(0, 255, 0));
    EXPECT_EQ(view.widget(Control::Panel)->palette().color(QPalette::Window), QColor(0, 255, 0));

    // Controls on a tab that is not shown keep their own visibility.
    view.showTab(Control::TabSheet3);
    EXPECT_TRUE(view.isVisible(Control::EDbaseDir));
    view.setVisible(Control::LBchoose, true);
    EXPECT_TRUE(view.isVisible(Control::LBchoose));

    view.setEnabled(Control::PanelFolderSettings, false);
    EXPECT_TRUE(view.isEnabled(Control::EDprinterPath)) << "its own state, not its parent's";
    view.setEnabled(Control::BNcheckPrinter, false);
    EXPECT_FALSE(view.isEnabled(Control::BNcheckPrinter));
}

TEST_F(QtMainViewTest, WithoutATrayTheWindowIsIconifiedAndComesBack)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "offscreen has no tray";
    view.setTrayIconVisible(true);
    view.hideWindow(Window::Main);
    EXPECT_TRUE(view.isTrayIconVisible());
    EXPECT_FALSE(view.isWindowVisible(Window::Main));
    EXPECT_TRUE(view.isMinimized());
    EXPECT_TRUE(form.isVisible()) << "iconified, not withdrawn";

    view.showWindow(Window::Main);
    EXPECT_TRUE(view.isWindowVisible(Window::Main));
    view.restoreWindow();
    EXPECT_FALSE(view.isMinimized());
    EXPECT_TRUE(events.events.isEmpty()) << "restoring by program is no tray click";

    // Restored by the window manager instead: the logic hears it as a click on the tray icon.
    view.hideWindow(Window::Main);
    form.showNormal();
    EXPECT_EQ(events.events, QStringList{QStringLiteral("trayLeftClick")});
}

TEST_F(QtMainViewTest, HelpWindowGeometryAndVisibility)
{
    view.setWindowGeometry(Window::Help, QRect(100, 50, 321, 554));
    EXPECT_EQ(view.windowGeometry(Window::Help).topLeft(), QPoint(100, 50));
    view.showWindow(Window::Help);
    EXPECT_TRUE(view.isWindowVisible(Window::Help));
    view.hideWindow(Window::Help);
    EXPECT_FALSE(view.isWindowVisible(Window::Help));

    view.setWindowGeometry(Window::Main, QRect(QPoint(30, 30), view.windowGeometry(Window::Main).size()));
    EXPECT_EQ(view.windowGeometry(Window::Main).topLeft(), QPoint(30, 30));
    EXPECT_EQ(form.size(), QSize(779, 556)) << "the main window keeps its size";
}

TEST_F(QtMainViewTest, PicturesLoadOrFail)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OEMlogo.bmp"));
    QImage picture(600, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path));

    EXPECT_FALSE(view.loadPicture(Control::OEMlogo, dir.filePath(QStringLiteral("missing.bmp"))));
    ASSERT_TRUE(view.loadPicture(Control::OEMlogo, path));
    auto* logo = static_cast<QLabel*>(view.widget(Control::OEMlogo));
    const QPixmap shown = logo->pixmap();
    EXPECT_LE(shown.width(), logo->width()) << "scaled to fit";
    EXPECT_LE(shown.height(), logo->height());
    EXPECT_FALSE(shown.isNull());
}

TEST_F(QtMainViewTest, TerminateEndsTheNextPumpOnce)
{
    view.terminateApplication();
    EXPECT_FALSE(pump.dispatchPending());
    EXPECT_TRUE(pump.dispatchPending());
}

} // namespace
