// The main window adapter over the real form, offscreen: controls, initial state, events.
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtMainView.h"
#include "platform/qt/MainWindowForm.h"
#include "platform/qt/HelpWindowForm.h"
#include "platform/qt/CopiesDialogForm.h"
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
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// Each test gets a fresh view over a real main form, help form and copies dialog, and its events
// are recorded as strings in events.events, such as "clicked CB2".
class QtMainViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The view reports to events from here on, and the form is then shown so that clicks and
        // visibility checks act on a window that is on screen.
        view.setEvents(&events);
        form.show();
    }

    QTabWidget* tabs() { return form.findChild<QTabWidget*>(QStringLiteral("PageControl1")); }

    MainWindowForm form;
    HelpWindowForm help;
    CopiesDialogForm copies;
    QtEventPump pump;
    // view keeps the forms and the pump it is given, so those members are declared above it and
    // outlive it.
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
    // The expected class for each control; inherits also accepts subclasses, so a derived widget
    // passes for its base kind.
    const std::map<Control, const char*> kinds = {
        {Control::StartStopButton, button},
        {Control::StatePanel, label},
        {Control::QuitButton, button},
        {Control::MinimizeButton, button},
        {Control::ShowWhenPrinting, check},
        {Control::NextCheckLabel, label},
        {Control::MainFolderList, list},
        {Control::MainPrinterList, list},
        {Control::DefaultPrinterLabel, label},
        {Control::PrintingArrow, label},
        {Control::PrintingLabel, label},
        {Control::FileInfoPanel, frame},
        {Control::FileNameLabel, label},
        {Control::DeletedLabel, label},
        {Control::ReportList, "QPlainTextEdit"},
        {Control::StatusBar, "QStatusBar"},
        {Control::LogoPicture, label},
        {Control::TextPrintView, "QTextEdit"},
        {Control::BasicSetupTab, page},
        {Control::PrintersTab, page},
        {Control::AdvancedTab, page},
        {Control::MainTab, page},
        {Control::BaseDirectory, edit},
        {Control::ChooseBaseDirectoryButton, button},
        {Control::ChooseBaseDirectoryLabel, label},
        {Control::Frequency, spin},
        {Control::StartMinimized, check},
        {Control::PrinciplePicture, label},
        {Control::PrinterList, list},
        {Control::FolderList, list},
        {Control::FolderSettingsPanel, frame},
        {Control::PrinterPath, edit},
        {Control::CheckPrinterButton, button},
        {Control::CheckResultLabel, label},
        {Control::DpiXLabel, label},
        {Control::DpiYLabel, label},
        {Control::PageWidthMm, edit},
        {Control::PageHeightMm, edit},
        {Control::PageWidthDotsLabel, label},
        {Control::PageHeightDotsLabel, label},
        {Control::ResetPageButton, button},
        {Control::FitToPage, check},
        {Control::NeverScale, check},
        {Control::ForceLandscape, check},
        {Control::ForcePortrait, check},
        {Control::Border, spin},
        {Control::StartCodes, edit},
        {Control::StopCodes, edit},
        {Control::Copies, spin},
        {Control::AskForCopies, check},
        {Control::FollowJob, check},
        {Control::CopiesAutoStartSeconds, spin},
        {Control::PrinterFolder, edit},
        {Control::SavePrinterButton, button},
        {Control::LogDate, check},
        {Control::LogTime, check},
        {Control::LogFileName, check},
        {Control::LogFileCount, check},
        {Control::LogPrinterName, check},
        {Control::LogMaxSize, spin},
        {Control::DeleteAfterPrint, "QRadioButton"},
        {Control::MoveAfterPrint, "QRadioButton"},
        {Control::ArchiveFolder, edit},
        {Control::ChooseArchiveFolderButton, "QToolButton"},
        {Control::LeaveDocumentApplicationOpen, check},
        {Control::UsePdfApplication, check},
        {Control::LeavePdfApplicationOpen, check},
        {Control::NoStopOnError, check},
    };
    // Walking allControls instead of the map makes a control that was added without a listed kind
    // fail here.
    for (Control control : allControls()) {
        SCOPED_TRACE(controlName(control).toStdString());
        ASSERT_TRUE(kinds.contains(control)) << "no kind listed";
        QWidget* widget = view.widget(control);
        ASSERT_NE(widget, nullptr);
        // The object name must equal controlName, which also names the control in the recorded
        // event strings.
        EXPECT_EQ(widget->objectName(), controlName(control));
        EXPECT_TRUE(widget->inherits(kinds.at(control))) << "is a " << widget->metaObject()->className();
    }
    // The pages are the page control's tabs, in the form's order.
    const Control order[] = {Control::BasicSetupTab, Control::PrintersTab, Control::AdvancedTab,
                             Control::MainTab};
    // Tab index i of the page control must hold the i-th page of order.
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(tabs()->widget(index), view.widget(order[index])) << index;
}

TEST_F(QtMainViewTest, StartsAsTheFakeViewStarts)
{
    // A freshly built FakeMainView supplies the expected start state for every read-back the view
    // offers.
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
        // These values lie far outside any range, so each side clamps them to its bounds, and
        // equal results mean the same minimum and maximum.
        for (int extreme : {-1000000, 1000000}) {
            // This changes the control, but only after all of its start values were compared
            // above.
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
        // The widget's own size covers the client area, which is what the fake's geometry size
        // holds.
        EXPECT_EQ(windows.at(window)->size(), fake.windowGeometry(window).size());
    }
    EXPECT_EQ(view.isMinimized(), fake.isMinimized());
    EXPECT_EQ(view.isTrayIconVisible(), fake.isTrayIconVisible());
    EXPECT_EQ(view.widget(Control::StatePanel)->palette().color(QPalette::Window),
              fake.color(Control::StatePanel));
    // Unlike the designed form, the window has enabled its timer by now.
    EXPECT_TRUE(view.isTimerEnabled());
    // The tick timer fires once per second.
    EXPECT_EQ(form.tickTimer().interval(), 1000);
}

TEST_F(QtMainViewTest, OnlyTheOperatorsTabChangeIsAnEvent)
{
    // Switching tabs by program changes the current tab without raising an event.
    view.showTab(Control::BasicSetupTab);
    EXPECT_EQ(view.currentTab(), Control::BasicSetupTab);
    EXPECT_TRUE(events.events.isEmpty());

    QTabBar* bar = tabs()->tabBar();
    // Looked up by page instead of by position, so the click lands on the Printers tab wherever it
    // sits.
    const int printersTab = tabs()->indexOf(view.widget(Control::PrintersTab));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(printersTab).center());
    EXPECT_EQ(view.currentTab(), Control::PrintersTab);
    // A click on the tab bar is the operator's change and raises exactly one tabChanged.
    EXPECT_EQ(events.events, QStringList{QStringLiteral("tabChanged")});
}

TEST_F(QtMainViewTest, CheckingByProgramClicksOnlyOnAChange)
{
    struct Case {
        Control control;
        bool checked;
        bool clicks;
    };
    // The cases run in order on shared state. LogFileName starts unchecked, so off does not click,
    // on clicks and on again does not. LogDate and DeleteAfterPrint start checked, so off clicks.
    // MoveAfterPrint is then already off, so off does not click and on does, and turning
    // DeleteAfterPrint back on clicks once more.
    const Case cases[] = {
        {Control::LogFileName, false, false},     {Control::LogFileName, true, true},
        {Control::LogFileName, true, false},      {Control::LogDate, false, true},
        {Control::DeleteAfterPrint, false, true}, {Control::MoveAfterPrint, false, false},
        {Control::MoveAfterPrint, true, true},    {Control::DeleteAfterPrint, true, true},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(controlName(step.control).toStdString() + (step.checked ? " on" : " off"));
        // Cleared for each case, so only the events of this setChecked call are counted.
        events.events.clear();
        view.setChecked(step.control, step.checked);
        EXPECT_EQ(view.isChecked(step.control), step.checked);
        // Radio buttons also tell every change of state; the clicks are what this case counts.
        const QStringList clicks = events.events.filter(QRegularExpression(QStringLiteral("^clicked ")));
        // Exactly one click when the state changes, and none when it already matched.
        EXPECT_EQ(clicks.size(), step.clicks ? 1 : 0);
        if (step.clicks) {
            EXPECT_EQ(clicks.first(), QStringLiteral("clicked ") + controlName(step.control));
        }
    }
    // The radio pair stays a group for the operator: picking one clears the other.
    EXPECT_FALSE(view.isChecked(Control::MoveAfterPrint));
}

TEST_F(QtMainViewTest, OperatorInputBecomesTheFormsEvents)
{
    view.showTab(Control::AdvancedTab);
    bool moveSelectedAtMouseUp = false;
    // Runs as each event is recorded, so it sees the check state at the moment mouseUp RBmove is
    // reported.
    events.onEvent = [&](const QString& line) {
        if (line == QStringLiteral("mouseUp RBmove"))
            moveSelectedAtMouseUp = view.isChecked(Control::MoveAfterPrint);
    };
    // Click on the indicator: a check box takes clicks on its box and caption only.
    const auto clickBox = [this](Control control) {
        QWidget* box = view.widget(control);
        // x of 8 pixels at half the height targets the indicator at the box's left edge.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    };
    clickBox(Control::MoveAfterPrint);
    // One click on RBmove reports a change for both radio buttons, then the click, then the mouse
    // up, in that order.
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("changed RBdelete"), QStringLiteral("changed RBmove"),
                                          QStringLiteral("clicked RBmove"), QStringLiteral("mouseUp RBmove")}));
    // When the mouse up is reported, RBmove already reads as checked.
    EXPECT_TRUE(moveSelectedAtMouseUp);
    EXPECT_FALSE(view.isChecked(Control::DeleteAfterPrint));

    events.events.clear();
    clickBox(Control::LogTime);
    view.showTab(Control::MainTab);
    QTest::mouseClick(view.widget(Control::StartStopButton), Qt::LeftButton);
    // showTab adds nothing between the two clicks; CB2 and BNstartStop are the object names of
    // LogTime and the start/stop button.
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("clicked CB2"), QStringLiteral("clicked BNstartStop")}));
    EXPECT_TRUE(view.isChecked(Control::LogTime));

    events.events.clear();
    view.showTab(Control::PrintersTab);
    // The panel holding the page fields is made visible, so the page width edit is shown before
    // keys are sent to it.
    view.setVisible(Control::FolderSettingsPanel, true);
    // A single keystroke raises the text change first and then the key release.
    QTest::keyClick(view.widget(Control::PageWidthMm), Qt::Key_1);
    EXPECT_EQ(view.text(Control::PageWidthMm), QStringLiteral("1"));
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("changed EDwidthmm"), QStringLiteral("keyReleased EDwidthmm")}));

    events.events.clear();
    // Filling the list raises no event; only the two picks below do.
    view.setItems(Control::PrinterList, {QStringLiteral("first"), QStringLiteral("second")});
    auto* printers = static_cast<QListWidget*>(view.widget(Control::PrinterList));
    // The click on the second row and the Up key each select a row and each raise itemPicked once.
    QTest::mouseClick(printers->viewport(), Qt::LeftButton, {}, printers->visualItemRect(printers->item(1)).center());
    EXPECT_EQ(view.selectedIndex(Control::PrinterList), 1);
    QTest::keyClick(printers, Qt::Key_Up);
    EXPECT_EQ(view.selectedIndex(Control::PrinterList), 0);
    EXPECT_EQ(events.events,
              (QStringList{QStringLiteral("itemPicked LBprinters"), QStringLiteral("itemPicked LBprinters")}));

    events.events.clear();
    // Invoking the timeout signal by name emits it directly, as if the timer had fired, and the
    // view turns it into one timerTick.
    ASSERT_TRUE(QMetaObject::invokeMethod(&form.tickTimer(), "timeout"));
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
        {Control::PrinterFolder, "LASER", 0, true},
        {Control::PrinterFolder, "LASER", 0, false},
        {Control::PrinterFolder, "", 0, true},
        {Control::CheckResultLabel, "Printer access verified !", 0, false},
        {Control::Copies, nullptr, 5, true},
        {Control::Copies, nullptr, 5, false},
        {Control::Copies, nullptr, 500, true},
        {Control::Copies, nullptr, 100, false},
    };
    // Only a setter that changes the content raises changed: setting the same text or value again
    // raises nothing, and neither does a change to a label's text.
    for (const Step& step : steps) {
        SCOPED_TRACE(controlName(step.control).toStdString() + " " + (step.text ? step.text : "value"));
        events.events.clear();
        if (step.text)
            view.setText(step.control, QString::fromUtf8(step.text));
        else
            view.setValue(step.control, step.value);
        // For Copies, 5 raises, 5 again does not, 500 raises, and the 100 that follows does not,
        // so setting 500 left the value at 100.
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
    // Frequency is on the Basic Setup tab, so that tab is shown before keys are sent.
    view.showTab(Control::BasicSetupTab);
    QWidget* spin = view.widget(Control::Frequency);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case starts from 10, so the text left by one case does not carry into the next.
        view.setValue(Control::Frequency, 10);
        // Ctrl+A followed by Delete empties the field before the new text is typed.
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));
        // The clamp happens when focus leaves, so a FocusOut is sent straight to the field: 0 and
        // an empty field become 1, 250 stays 250, and 99999 becomes 9999.
        QFocusEvent leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(spin, &leave);
        EXPECT_EQ(view.value(Control::Frequency), c.value);
    }
}

TEST_F(QtMainViewTest, ListsAndTheReportListKeepTheirLines)
{
    const QStringList folders = {QStringLiteral("LASER"), QStringLiteral("LASER2")};
    // Setting the items leaves no row selected.
    view.setItems(Control::MainFolderList, folders);
    EXPECT_EQ(view.items(Control::MainFolderList), folders);
    EXPECT_EQ(view.selectedIndex(Control::MainFolderList), -1);
    view.setSelectedIndex(Control::MainFolderList, 1);
    EXPECT_EQ(view.selectedIndex(Control::MainFolderList), 1);
    // Passing -1 clears the selection.
    view.setSelectedIndex(Control::MainFolderList, -1);
    EXPECT_EQ(view.selectedIndex(Control::MainFolderList), -1);
    // An index past the end (index 5 with two items) leaves no row selected.
    view.setSelectedIndex(Control::MainFolderList, 5);
    EXPECT_EQ(view.selectedIndex(Control::MainFolderList), -1);

    // An empty report is a line of its own, not nothing.
    for (const QStringList& lines : {QStringList{QString()}, QStringList{QStringLiteral("a"), QString()}, QStringList{}}) {
        view.setItems(Control::ReportList, lines);
        EXPECT_EQ(view.items(Control::ReportList), lines);
    }
    view.setText(Control::StatusBar, QStringLiteral("PRINTED a.txt"));
    EXPECT_EQ(view.text(Control::StatusBar), QStringLiteral("PRINTED a.txt"));
    // Clearing a page's text empties its tab caption.
    view.setText(Control::BasicSetupTab, QString());
    EXPECT_EQ(view.text(Control::BasicSetupTab), QString());
    EXPECT_GE(tabs()->tabBar()->tabRect(0).width(), 100) << "an empty caption keeps the tab's width";
}

/// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Installs itself as an event filter on the widget and counts only while it exists.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint event through to the widget.
        return false;
    }
};

TEST_F(QtMainViewTest, AChangeIsPaintedAtOnceAndTheSameAgainIsNotPainted)
{
    view.showTab(Control::MainTab);
    // Flushes the paints caused by showing the tab, so the counter starts after them.
    QCoreApplication::processEvents();
    PaintCounter panel(view.widget(Control::StatePanel));

    view.setText(Control::StatePanel, QStringLiteral("Trelvo active"));
    // Read right after setText with no event processing in between, so the paint happened inside
    // that call.
    const int afterText = panel.paints;
    EXPECT_GT(afterText, 0) << "painted before the caller goes on";
    view.setText(Control::StatePanel, QStringLiteral("Trelvo active"));
    EXPECT_EQ(panel.paints, afterText);

    // A change of colour also paints, the same colour again paints nothing, and a text change
    // after that still paints.
    view.setColor(Control::StatePanel, QColor(0, 255, 0));
    const int afterColour = panel.paints;
    EXPECT_GT(afterColour, afterText);
    view.setColor(Control::StatePanel, QColor(0, 255, 0));
    EXPECT_EQ(panel.paints, afterColour);
    view.setText(Control::StatePanel, QStringLiteral("Trelvo inactive"));
    EXPECT_GT(panel.paints, afterColour);
}

TEST_F(QtMainViewTest, PanelColourAndOwnVisibility)
{
    view.setColor(Control::StatePanel, QColor(0, 255, 0));
    // The colour goes into the panel's palette under the Window role.
    EXPECT_EQ(view.widget(Control::StatePanel)->palette().color(QPalette::Window), QColor(0, 255, 0));

    // Controls on a tab that is not shown keep their own visibility.
    view.showTab(Control::MainTab);
    // BaseDirectory is on the Basic Setup tab, which is not shown, yet it reads as visible:
    // isVisible reports the control's own setting.
    EXPECT_TRUE(view.isVisible(Control::BaseDirectory));
    view.setVisible(Control::ChooseBaseDirectoryLabel, true);
    EXPECT_TRUE(view.isVisible(Control::ChooseBaseDirectoryLabel));

    // Disabling the panel does not change what the fields inside it report; only a control that
    // was disabled itself reads back as disabled.
    view.setEnabled(Control::FolderSettingsPanel, false);
    EXPECT_TRUE(view.isEnabled(Control::PrinterPath)) << "its own state, not its parent's";
    view.setEnabled(Control::CheckPrinterButton, false);
    EXPECT_FALSE(view.isEnabled(Control::CheckPrinterButton));
}

TEST_F(QtMainViewTest, WithoutATrayTheWindowIsIconifiedAndComesBack)
{
    // The checks below rely on there being no system tray, which the offscreen platform provides.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "offscreen has no tray";
    view.setTrayIconVisible(true);
    // With the tray icon set visible but no tray present, hiding the main window minimises it, so
    // it can still be reached.
    view.hideWindow(Window::Main);
    EXPECT_TRUE(view.isTrayIconVisible());
    EXPECT_FALSE(view.isWindowVisible(Window::Main));
    EXPECT_TRUE(view.isMinimized());
    EXPECT_TRUE(form.isVisible()) << "iconified, not withdrawn";

    view.showWindow(Window::Main);
    EXPECT_TRUE(view.isWindowVisible(Window::Main));
    // Restoring by program raises no event.
    view.restoreWindow();
    EXPECT_FALSE(view.isMinimized());
    EXPECT_TRUE(events.events.isEmpty()) << "restoring by program is no tray click";

    // Restored by the window manager instead: the logic hears it as a click on the tray icon.
    view.hideWindow(Window::Main);
    form.showNormal();
    // That restore raises exactly one event.
    EXPECT_EQ(events.events, QStringList{QStringLiteral("trayLeftClick")});
}

TEST_F(QtMainViewTest, HelpWindowGeometryAndVisibility)
{
    // Only the top-left corner of the help window is checked.
    view.setWindowGeometry(Window::Help, QRect(100, 50, 321, 554));
    EXPECT_EQ(view.windowGeometry(Window::Help).topLeft(), QPoint(100, 50));
    view.showWindow(Window::Help);
    EXPECT_TRUE(view.isWindowVisible(Window::Help));
    view.hideWindow(Window::Help);
    EXPECT_FALSE(view.isWindowVisible(Window::Help));

    // Only the position changes here; the size passed in is the window's current one.
    view.setWindowGeometry(Window::Main, QRect(QPoint(30, 30), view.windowGeometry(Window::Main).size()));
    EXPECT_EQ(view.windowGeometry(Window::Main).topLeft(), QPoint(30, 30));
    EXPECT_EQ(form.size(), QSize(779, 556)) << "the main window keeps its size";
}

TEST_F(QtMainViewTest, PicturesLoadOrFail)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OEMlogo.bmp"));
    // A 600 by 100 picture is saved as a bitmap file for the view to load.
    QImage picture(600, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path));

    // A file that does not exist makes loadPicture return false.
    EXPECT_FALSE(view.loadPicture(Control::LogoPicture, dir.filePath(QStringLiteral("missing.bmp"))));
    ASSERT_TRUE(view.loadPicture(Control::LogoPicture, path));
    auto* logo = static_cast<QLabel*>(view.widget(Control::LogoPicture));
    // The pixmap shown must fit inside the label, so a larger picture is scaled down to it.
    const QPixmap shown = logo->pixmap();
    EXPECT_LE(shown.width(), logo->width()) << "scaled to fit";
    EXPECT_LE(shown.height(), logo->height());
    EXPECT_FALSE(shown.isNull());
}

TEST_F(QtMainViewTest, TerminateEndsTheNextPumpOnce)
{
    view.terminateApplication();
    // terminateApplication makes the next dispatchPending return false once; the call after that
    // returns true again.
    EXPECT_FALSE(pump.dispatchPending());
    EXPECT_TRUE(pump.dispatchPending());
}

} // namespace
