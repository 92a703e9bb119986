// Saving and loading the global settings between the setup controls, the kernel and the store.
#include "config/Settings.h"

#include "core/Kernel.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeCopiesDialogView.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

/// The check-box settings and their controls.
const std::pair<QString, Control> checkBoxSettings[] = {
    {QStringLiteral("ShowIfPrinting"), Control::ShowWhenPrinting},
    {QStringLiteral("LogDate"), Control::LogDate},
    {QStringLiteral("LogTime"), Control::LogTime},
    {QStringLiteral("LogFileName"), Control::LogFileName},
    {QStringLiteral("LogNumberOfFiles"), Control::LogFileCount},
    {QStringLiteral("LogPrinterPath"), Control::LogPrinterName},
    {QStringLiteral("LeaveWordOpen"), Control::LeaveDocumentApplicationOpen},
    {QStringLiteral("UseAdobe"), Control::UsePdfApplication},
    {QStringLiteral("LeaveAcroOpen"), Control::LeavePdfApplicationOpen},
    {QStringLiteral("NoStopOnError"), Control::NoStopOnError},
};

// The fixture wires one Settings object to a fake store, a fake main view, a kernel and a fake
// copies dialog. C++ builds members in declaration order, so `settings` must stay declared after
// every member it takes a reference to.
class SettingsTest : public ::testing::Test {
protected:
    // The view's click handler stands in for the setup tab's handlers, so that anything Settings
    // does through clicks also runs these exclusions.
    void SetUp() override
    {
        // The log options exclude one another, as the setup tab's handlers do.
        view.onClick = [this](Control control) {
            // Each click is logged by its control name, so tests can assert the exact order in
            // which loading clicked the controls.
            clicks.append(controlName(control));
            // Checking "file name" clears "file count", but only when the click leaves "file name"
            // checked; unchecking it changes nothing else.
            if (control == Control::LogFileName && view.isChecked(Control::LogFileName))
                view.setChecked(Control::LogFileCount, false);
            // Checking "file count" clears both "file name" and "printer name", so at most one of
            // the two styles can stay checked.
            if (control == Control::LogFileCount && view.isChecked(Control::LogFileCount)) {
                view.setChecked(Control::LogFileName, false);
                view.setChecked(Control::LogPrinterName, false);
            }
        };
    }

    // This gives direct access to the fake store's map, so tests can seed raw values before a load
    // and read back exactly what a save wrote.
    QMap<QString, QVariant>& stored() { return store.values(); }

    FakeMainView view;
    Kernel kernel;
    FakeSettingsStore store;
    FakeClock clock;
    FakeCopiesDialogView copiesWindow{clock};
    // The value stays empty until Settings calls the callback, so tests can tell "never applied"
    // apart from any byte count.
    std::optional<int> logLimit;
    Settings settings{store, view, kernel, copiesWindow, [this](int bytes) { logLimit = bytes; }};
    QStringList clicks;
};

// The store must hold BaseDirectory for anything to be read: the load fails once on an empty store
// and again with other keys present, and every assertion below checks a default.
TEST_F(SettingsTest, MissingStoreOrBaseDirectoryReadsNothing)
{
    EXPECT_FALSE(settings.LoadSettings());

    // Each of these values would change an observable default if the load read it.
    stored()[QStringLiteral("Frequency")] = 20;
    stored()[QStringLiteral("LogDate")] = 0;
    stored()[QStringLiteral("WinX")] = 5;
    stored()[QStringLiteral("UseAdobe")] = 1;
    stored()[QStringLiteral("LogMaxSize")] = 900;
    EXPECT_FALSE(settings.LoadSettings());

    EXPECT_EQ(kernel.frequency, 0);
    EXPECT_TRUE(view.isChecked(Control::LogDate));
    EXPECT_EQ(view.windowGeometry(Window::Main).left(), 307);
    EXPECT_TRUE(kernel.directPdfPrinting);
    EXPECT_EQ(view.value(Control::LogMaxSize), 100);
    // Along with the click and flush checks, this shows that a refused load neither applies the
    // log limit, nor clicks controls, nor writes to the store.
    EXPECT_FALSE(logLimit.has_value());
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_EQ(store.flushes(), 0);
}

TEST_F(SettingsTest, AbsentValuesKeepTheirDefaults)
{
    // BaseDirectory on its own is enough to make the load succeed, and every other key then takes
    // its default.
    stored()[QStringLiteral("BaseDirectory")] = QStringLiteral("/srv/print/");

    ASSERT_TRUE(settings.LoadSettings());

    EXPECT_EQ(kernel.baseDirectory, QStringLiteral("/srv/print/"));
    EXPECT_EQ(kernel.frequency, 0);
    EXPECT_FALSE(kernel.startMinimized);
    EXPECT_EQ(kernel.secondsForQuery, 10);
    EXPECT_TRUE(kernel.directPdfPrinting);
    // The default log size field of 100 is counted in thousands, so 100 × 1000 = 100000 bytes.
    EXPECT_EQ(logLimit, 100000);
    // The load sets `kernel.baseDirectory` but leaves the Basic Setup field as the view had it;
    // ShowBasicSettings is what fills that field.
    EXPECT_EQ(view.text(Control::BaseDirectory), u"/") << "the Basic Setup tab is not a home of the load";
    EXPECT_EQ(view.text(Control::ArchiveFolder), u"/tmp");
    EXPECT_EQ(view.windowGeometry(Window::Main), QRect(307, 335, 779, 556));
    EXPECT_EQ(view.windowGeometry(Window::Copies), QRect(284, 507, 570, 317));
    EXPECT_TRUE(view.isChecked(Control::DeleteAfterPrint));
    EXPECT_FALSE(view.isChecked(Control::MoveAfterPrint));
    // Only these three boxes from the table start checked; every other box in it must start
    // unchecked.
    const QList<Control> checkedByDefault{Control::ShowWhenPrinting, Control::LogDate, Control::LogFileCount};
    for (const auto& [name, control] : checkBoxSettings)
        EXPECT_EQ(view.isChecked(control), checkedByDefault.contains(control)) << name.toStdString();

    // With no stored WinCopiesCDown, the dialog's countdown box ends up enabled, and the save
    // writes it as 1.
    settings.SaveSettings();
    EXPECT_EQ(stored().value(QStringLiteral("WinCopiesCDown")).toInt(), 1);
}

// The stored size is in thousands, clamped to the field's range of 100 to 100000, and the callback
// receives the shown value × 1000. For example, 50 is shown as 100 and becomes 100000 bytes, while
// 250000 is shown as 100000 and becomes 100000000 bytes.
TEST_F(SettingsTest, LogSizeIsClampedByItsFieldAndCountedInThousands)
{
    const struct {
        int stored;
        int shown;
        int bytes;
    } cases[] = {
        {50, 100, 100000}, {2500, 2500, 2500000}, {100000, 100000, 100000000}, {250000, 100000, 100000000}};
    stored()[QStringLiteral("BaseDirectory")] = QStringLiteral("/srv/print/");
    // The same Settings object loads once per case, so each case also checks that a later load
    // overwrites the field and the callback value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        stored()[QStringLiteral("LogMaxSize")] = c.stored;
        ASSERT_TRUE(settings.LoadSettings());
        EXPECT_EQ(view.value(Control::LogMaxSize), c.shown);
        EXPECT_EQ(logLimit, c.bytes);
    }
}

// PrintFileDelete drives the pair of boxes (0 means move, not delete), and UseAdobe drives
// `kernel.directPdfPrinting` as its inverse.
TEST_F(SettingsTest, DerivedStatesFollowTheirControls)
{
    stored()[QStringLiteral("BaseDirectory")] = QStringLiteral("/srv/print/");
    stored()[QStringLiteral("PrintFileDelete")] = 0;
    stored()[QStringLiteral("UseAdobe")] = 1;

    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_FALSE(view.isChecked(Control::DeleteAfterPrint));
    EXPECT_TRUE(view.isChecked(Control::MoveAfterPrint));
    EXPECT_TRUE(view.isChecked(Control::UsePdfApplication));
    EXPECT_FALSE(kernel.directPdfPrinting);

    // A second load into the same view flips both states back, so the load writes each state every
    // time rather than only setting it.
    stored()[QStringLiteral("PrintFileDelete")] = 1;
    stored()[QStringLiteral("UseAdobe")] = 0;
    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_TRUE(view.isChecked(Control::DeleteAfterPrint));
    EXPECT_FALSE(view.isChecked(Control::MoveAfterPrint));
    EXPECT_TRUE(kernel.directPdfPrinting);
}

// Frequency is clamped to 1 to 9999 with no overflow at the int limits: 0, -1 and INT_MIN become
// 1, while 10000 and INT_MAX become 9999.
TEST_F(SettingsTest, FrequencyIsBroughtIntoTheRangeTheSetupOffers)
{
    stored()[QStringLiteral("BaseDirectory")] = QStringLiteral("/srv/print/");
    const struct {
        int stored;
        int loaded;
    } cases[] = {{20, 20}, {1, 1}, {9999, 9999}, {0, 1}, {-1, 1}, {INT_MIN, 1}, {10000, 9999}, {INT_MAX, 9999}};
    for (const auto& c : cases) {
        stored()[QStringLiteral("Frequency")] = c.stored;
        ASSERT_TRUE(settings.LoadSettings());
        EXPECT_EQ(kernel.frequency, c.loaded) << c.stored;
    }
}

// The load fills the kernel only: a stored Frequency of 0 is raised to 1, and StartMinimized
// reaches the kernel while its check box stays unchecked.
TEST_F(SettingsTest, KernelFieldsTakeTheStoredValues)
{
    stored()[QStringLiteral("BaseDirectory")] = QStringLiteral("/srv/print/");
    stored()[QStringLiteral("Frequency")] = 0;
    stored()[QStringLiteral("StartMinimized")] = 1;
    stored()[QStringLiteral("SecondsForQuery")] = 30;

    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_EQ(kernel.frequency, 1);
    EXPECT_TRUE(kernel.startMinimized);
    EXPECT_EQ(kernel.secondsForQuery, 30);
    EXPECT_FALSE(view.isChecked(Control::StartMinimized));

    // ShowBasicSettings copies the kernel's values into the Basic Setup controls, including the
    // frequency after clamping.
    settings.ShowBasicSettings();
    EXPECT_EQ(view.text(Control::BaseDirectory), QStringLiteral("/srv/print/"));
    EXPECT_EQ(view.value(Control::Frequency), 1);
    EXPECT_TRUE(view.isChecked(Control::StartMinimized));

    // The save reads Frequency back from the control. SecondsForQuery has no control here, so the
    // save leaves the stored 30 in place.
    settings.SaveSettings();
    EXPECT_EQ(stored().value(QStringLiteral("Frequency")).toInt(), 1);
    EXPECT_EQ(stored().value(QStringLiteral("SecondsForQuery")).toInt(), 30)
        << "never written, so left as it was";
}

// The separator is added in both directions, on load and when a typed value is saved, so every
// path that later builds a folder name starts from "…/".
TEST_F(SettingsTest, ABaseDirectoryWithoutItsSeparatorGetsOneWhereLoadedAndWhereTyped)
{
    // The cycle appends folder names directly: "/srv/print" + "LASER" would name nothing.
    for (const QString& stored_ : {QStringLiteral("/srv/print"), QStringLiteral("/srv/print/")}) {
        SCOPED_TRACE(stored_.toStdString());
        stored()[QStringLiteral("BaseDirectory")] = stored_;
        ASSERT_TRUE(settings.LoadSettings());
        EXPECT_EQ(kernel.baseDirectory, QStringLiteral("/srv/print/"));
    }

    // The save fixes the typed text in place, so the field, the store and the next load all agree
    // on "/home/office/printing/".
    view.setText(Control::BaseDirectory, QStringLiteral("/home/office/printing"));
    settings.SaveSettings();
    EXPECT_EQ(view.text(Control::BaseDirectory), QStringLiteral("/home/office/printing/"));
    EXPECT_EQ(stored().value(QStringLiteral("BaseDirectory")).toString(), QStringLiteral("/home/office/printing/"));
    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_EQ(kernel.baseDirectory, QStringLiteral("/home/office/printing/"));
}

// The stored Version has no effect on the load, and the save writes 310 whatever was stored.
TEST_F(SettingsTest, VersionIsIgnoredOnLoadAndAlwaysWrittenAs310)
{
    stored()[QStringLiteral("BaseDirectory")] = QStringLiteral("/srv/print/");
    stored()[QStringLiteral("Version")] = 5;
    ASSERT_TRUE(settings.LoadSettings());
    settings.SaveSettings();
    EXPECT_EQ(stored().value(QStringLiteral("Version")).toInt(), 310);
    // One save flushes the store exactly once; the load before it flushed nothing.
    EXPECT_EQ(store.flushes(), 1);
}

// The boxes are set in this order: file name, then file count, then printer name. Setting file
// count clears the other two, and printer name is set after that, which yields the three results
// below.
TEST_F(SettingsTest, LogOptionsAreReadInOrderSoTheirExclusionsAgree)
{
    // "File name" is read first and clears "only number"; "only number" read after it clears "File name".
    stored()[QStringLiteral("BaseDirectory")] = QStringLiteral("/srv/print/");
    stored()[QStringLiteral("LogFileName")] = 1;
    stored()[QStringLiteral("LogNumberOfFiles")] = 1;
    stored()[QStringLiteral("LogPrinterPath")] = 1;

    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_FALSE(view.isChecked(Control::LogFileName));
    EXPECT_TRUE(view.isChecked(Control::LogFileCount));
    EXPECT_TRUE(view.isChecked(Control::LogPrinterName)) << "read after the exclusion ran";
    // The click log shows that the load goes through the view's click handler, so the expected
    // sequence is fixed by the order in which the load reads the boxes.
    EXPECT_EQ(clicks, QStringList({QStringLiteral("CB3"), QStringLiteral("CB4"), QStringLiteral("CB4"),
                                   QStringLiteral("CB3"), QStringLiteral("CB5")}));
}

// A save-then-load round trip covers values that could be mangled in the store: a negative window
// position, and a base directory with a space and a comma that already ends in a separator.
TEST_F(SettingsTest, SaveThenLoadLeavesEveryControlAsItWas)
{
    view.setText(Control::BaseDirectory, QStringLiteral("/srv/print files, A/"));
    view.setValue(Control::Frequency, 42);
    view.setChecked(Control::StartMinimized, true);
    view.setWindowGeometry(Window::Main, QRect(-20, 900, 779, 556));
    view.setWindowGeometry(Window::Copies, QRect(10, 20, 600, 400));
    view.setChecked(Control::MoveAfterPrint, true);
    view.setChecked(Control::DeleteAfterPrint, false);
    view.setText(Control::ArchiveFolder, QStringLiteral("/var/archive/"));
    view.setValue(Control::LogMaxSize, 700);
    // Inverting every box moves them all away from their defaults, so a key that is not stored or
    // not read shows up as a mismatch.
    for (const auto& [name, control] : checkBoxSettings)
        view.setChecked(control, !view.isChecked(control));
    view.setChecked(Control::LogFileCount, false); // both log exclusions hold in a screen state
    // These two lines finish the screen state described above; loading it back clicks the boxes
    // without clearing any of them.
    view.setChecked(Control::LogFileName, true);
    clicks.clear();
    // This snapshot is what the fresh reader must reproduce, taken after the exclusions are
    // settled.
    QMap<Control, bool> checks;
    for (const auto& [name, control] : checkBoxSettings)
        checks[control] = view.isChecked(control);

    ASSERT_TRUE(settings.SaveSettings());
    // A fresh view, kernel, dialog and Settings share only the store, so anything that survives
    // must have gone through the stored values. The log limit callback is left empty here.
    FakeMainView loaded;
    Kernel loadedKernel;
    FakeCopiesDialogView loadedCopiesWindow{clock};
    Settings reader(store, loaded, loadedKernel, loadedCopiesWindow, {});
    ASSERT_TRUE(reader.LoadSettings());

    for (const auto& [name, control] : checkBoxSettings)
        EXPECT_EQ(loaded.isChecked(control), checks[control]) << name.toStdString();
    EXPECT_EQ(loaded.windowGeometry(Window::Main), QRect(-20, 900, 779, 556));
    EXPECT_EQ(loaded.windowGeometry(Window::Copies), QRect(10, 20, 600, 400));
    EXPECT_TRUE(loaded.isChecked(Control::MoveAfterPrint));
    EXPECT_FALSE(loaded.isChecked(Control::DeleteAfterPrint));
    EXPECT_EQ(loaded.text(Control::ArchiveFolder), QStringLiteral("/var/archive/"));
    EXPECT_EQ(loaded.value(Control::LogMaxSize), 700);
    EXPECT_EQ(loadedKernel.baseDirectory, QStringLiteral("/srv/print files, A/"));
    EXPECT_EQ(loadedKernel.frequency, 42);
    EXPECT_TRUE(loadedKernel.startMinimized);
    // `directPdfPrinting` is the inverse of the "use PDF application" box, both on load and after
    // a round trip.
    EXPECT_EQ(loadedKernel.directPdfPrinting, !checks[Control::UsePdfApplication]);
}

// WinCopiesCDown is read into and saved from the copies dialog's own countdown box, not a main
// view control, so a change made in the dialog reaches the store.
TEST_F(SettingsTest, CopiesCountdownIsTheDialogsOwnBox)
{
    stored()[QStringLiteral("BaseDirectory")] = QStringLiteral("/srv/print/");
    stored()[QStringLiteral("WinCopiesCDown")] = 0;
    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_FALSE(copiesWindow.isCountdownEnabled());
    copiesWindow.setCountdownEnabled(true);
    settings.SaveSettings();
    EXPECT_EQ(stored().value(QStringLiteral("WinCopiesCDown")).toInt(), 1);
}

} // namespace
