// Saving and loading the global settings between the setup controls, the kernel and the store.
#include "config/Settings.h"

#include "engine/Kernel.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSettingsStore.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

/// The check-box settings and their controls.
const std::pair<QString, Control> checkBoxSettings[] = {
    {u"ShowIfPrinting"_s, Control::CBshowifprinting},
    {u"LogDate"_s, Control::CB1},
    {u"LogTime"_s, Control::CB2},
    {u"LogFileName"_s, Control::CB3},
    {u"LogNumberOfFiles"_s, Control::CB4},
    {u"LogPrinterPath"_s, Control::CB5},
    {u"LeaveWordOpen"_s, Control::CBleaveWordOpen},
    {u"UseAdobe"_s, Control::CBuseAdobe},
    {u"LeaveAcroOpen"_s, Control::CBleaveAcrobatOpen},
    {u"NoStopOnError"_s, Control::CBnoStopOnError},
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.hooks.setLogSizeLimit = [this](int bytes) { logLimit = bytes; };
        // The log options exclude one another, as the setup tab's handlers do.
        view.onClick = [this](Control control) {
            clicks.append(controlName(control));
            if (control == Control::CB3 && view.isChecked(Control::CB3))
                view.setChecked(Control::CB4, false);
            if (control == Control::CB4 && view.isChecked(Control::CB4)) {
                view.setChecked(Control::CB3, false);
                view.setChecked(Control::CB5, false);
            }
        };
    }

    QMap<QString, QVariant>& stored() { return store.values(); }

    FakeMainView view;
    C_Kernel kernel;
    FakeSettingsStore store;
    Settings settings{store, view, kernel};
    std::optional<int> logLimit;
    QStringList clicks;
};

TEST_F(SettingsTest, MissingStoreOrBaseDirectoryReadsNothing)
{
    EXPECT_FALSE(settings.LoadSettings());

    stored()[u"Frequency"_s] = 20;
    stored()[u"LogDate"_s] = 0;
    stored()[u"WinX"_s] = 5;
    stored()[u"UseAdobe"_s] = 1;
    stored()[u"LogMaxSize"_s] = 900;
    EXPECT_FALSE(settings.LoadSettings());

    EXPECT_EQ(kernel.Frequency, 0);
    EXPECT_TRUE(view.isChecked(Control::CB1));
    EXPECT_EQ(view.windowGeometry(Window::Main).left(), 307);
    EXPECT_TRUE(kernel.DirectPdfPrinting);
    EXPECT_EQ(view.value(Control::SElogMaxSize), 100);
    EXPECT_FALSE(logLimit.has_value());
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_EQ(store.flushes(), 0);
}

TEST_F(SettingsTest, AbsentValuesKeepTheirDefaults)
{
    stored()[u"BaseDirectory"_s] = u"/srv/print/"_s;

    ASSERT_TRUE(settings.LoadSettings());

    EXPECT_EQ(kernel.BaseDirectory, u"/srv/print/"_s);
    EXPECT_EQ(kernel.Frequency, 0);
    EXPECT_FALSE(kernel.StartMinimized);
    EXPECT_EQ(kernel.SecondsForQuery, 10);
    EXPECT_TRUE(kernel.DirectPdfPrinting);
    EXPECT_EQ(logLimit, 100000);
    EXPECT_EQ(view.text(Control::EDbaseDir), u"/") << "the Basic Setup tab is not a home of the load";
    EXPECT_EQ(view.text(Control::EDmoveDir), u"/tmp");
    EXPECT_EQ(view.windowGeometry(Window::Main), QRect(307, 335, 779, 556));
    EXPECT_EQ(view.windowGeometry(Window::Copies), QRect(284, 507, 570, 317));
    EXPECT_TRUE(view.isChecked(Control::RBdelete));
    EXPECT_FALSE(view.isChecked(Control::RBmove));
    const QList<Control> checkedByDefault{Control::CBshowifprinting, Control::CB1, Control::CB4};
    for (const auto& [name, control] : checkBoxSettings)
        EXPECT_EQ(view.isChecked(control), checkedByDefault.contains(control)) << name.toStdString();

    settings.SaveSettings();
    EXPECT_EQ(stored().value(u"WinCopiesCDown"_s).toInt(), 1);
}

TEST_F(SettingsTest, LogSizeIsClampedByItsFieldAndCountedInThousands)
{
    const struct {
        int stored;
        int shown;
        int bytes;
    } cases[] = {
        {50, 100, 100000}, {2500, 2500, 2500000}, {100000, 100000, 100000000}, {250000, 100000, 100000000}};
    stored()[u"BaseDirectory"_s] = u"/srv/print/"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        stored()[u"LogMaxSize"_s] = c.stored;
        ASSERT_TRUE(settings.LoadSettings());
        EXPECT_EQ(view.value(Control::SElogMaxSize), c.shown);
        EXPECT_EQ(logLimit, c.bytes);
    }
}

TEST_F(SettingsTest, DerivedStatesFollowTheirControls)
{
    stored()[u"BaseDirectory"_s] = u"/srv/print/"_s;
    stored()[u"PrintFileDelete"_s] = 0;
    stored()[u"UseAdobe"_s] = 1;

    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_FALSE(view.isChecked(Control::RBdelete));
    EXPECT_TRUE(view.isChecked(Control::RBmove));
    EXPECT_TRUE(view.isChecked(Control::CBuseAdobe));
    EXPECT_FALSE(kernel.DirectPdfPrinting);

    stored()[u"PrintFileDelete"_s] = 1;
    stored()[u"UseAdobe"_s] = 0;
    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_TRUE(view.isChecked(Control::RBdelete));
    EXPECT_FALSE(view.isChecked(Control::RBmove));
    EXPECT_TRUE(kernel.DirectPdfPrinting);
}

TEST_F(SettingsTest, KernelFieldsTakeTheStoredValuesUnclamped)
{
    stored()[u"BaseDirectory"_s] = u"/srv/print/"_s;
    stored()[u"Frequency"_s] = 0;
    stored()[u"StartMinimized"_s] = 1;
    stored()[u"SecondsForQuery"_s] = 30;

    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_EQ(kernel.Frequency, 0);
    EXPECT_TRUE(kernel.StartMinimized);
    EXPECT_EQ(kernel.SecondsForQuery, 30);
    EXPECT_FALSE(view.isChecked(Control::CBminimize));

    settings.ShowBasicSettings();
    EXPECT_EQ(view.text(Control::EDbaseDir), u"/srv/print/"_s);
    EXPECT_EQ(view.value(Control::SEfreq), 1);
    EXPECT_TRUE(view.isChecked(Control::CBminimize));

    settings.SaveSettings();
    EXPECT_EQ(stored().value(u"Frequency"_s).toInt(), 1);
    EXPECT_EQ(stored().value(u"SecondsForQuery"_s).toInt(), 30) << "never written, so left as it was";
}

TEST_F(SettingsTest, VersionIsIgnoredOnLoadAndAlwaysWrittenAs310)
{
    stored()[u"BaseDirectory"_s] = u"/srv/print/"_s;
    stored()[u"Version"_s] = 5;
    ASSERT_TRUE(settings.LoadSettings());
    settings.SaveSettings();
    EXPECT_EQ(stored().value(u"Version"_s).toInt(), 310);
    EXPECT_EQ(store.flushes(), 1);
}

TEST_F(SettingsTest, LogOptionsAreReadInOrderSoTheirExclusionsAgree)
{
    // "File name" is read first and clears "only number"; "only number" read after it clears "File name".
    stored()[u"BaseDirectory"_s] = u"/srv/print/"_s;
    stored()[u"LogFileName"_s] = 1;
    stored()[u"LogNumberOfFiles"_s] = 1;
    stored()[u"LogPrinterPath"_s] = 1;

    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_FALSE(view.isChecked(Control::CB3));
    EXPECT_TRUE(view.isChecked(Control::CB4));
    EXPECT_TRUE(view.isChecked(Control::CB5)) << "read after the exclusion ran";
    EXPECT_EQ(clicks, QStringList({u"CB3"_s, u"CB4"_s, u"CB4"_s, u"CB3"_s, u"CB5"_s}));
}

TEST_F(SettingsTest, SaveThenLoadLeavesEveryControlAsItWas)
{
    view.setText(Control::EDbaseDir, u"/srv/print files, A/"_s);
    view.setValue(Control::SEfreq, 42);
    view.setChecked(Control::CBminimize, true);
    view.setWindowGeometry(Window::Main, QRect(-20, 900, 779, 556));
    view.setWindowGeometry(Window::Copies, QRect(10, 20, 600, 400));
    view.setChecked(Control::RBmove, true);
    view.setChecked(Control::RBdelete, false);
    view.setText(Control::EDmoveDir, u"/var/archive/"_s);
    view.setValue(Control::SElogMaxSize, 700);
    for (const auto& [name, control] : checkBoxSettings)
        view.setChecked(control, !view.isChecked(control));
    view.setChecked(Control::CB4, false); // both log exclusions hold in a screen state
    view.setChecked(Control::CB3, true);
    clicks.clear();
    QMap<Control, bool> checks;
    for (const auto& [name, control] : checkBoxSettings)
        checks[control] = view.isChecked(control);

    ASSERT_TRUE(settings.SaveSettings());
    FakeMainView loaded;
    C_Kernel loadedKernel;
    Settings reader(store, loaded, loadedKernel);
    ASSERT_TRUE(reader.LoadSettings());

    for (const auto& [name, control] : checkBoxSettings)
        EXPECT_EQ(loaded.isChecked(control), checks[control]) << name.toStdString();
    EXPECT_EQ(loaded.windowGeometry(Window::Main), QRect(-20, 900, 779, 556));
    EXPECT_EQ(loaded.windowGeometry(Window::Copies), QRect(10, 20, 600, 400));
    EXPECT_TRUE(loaded.isChecked(Control::RBmove));
    EXPECT_FALSE(loaded.isChecked(Control::RBdelete));
    EXPECT_EQ(loaded.text(Control::EDmoveDir), u"/var/archive/"_s);
    EXPECT_EQ(loaded.value(Control::SElogMaxSize), 700);
    EXPECT_EQ(loadedKernel.BaseDirectory, u"/srv/print files, A/"_s);
    EXPECT_EQ(loadedKernel.Frequency, 42);
    EXPECT_TRUE(loadedKernel.StartMinimized);
    EXPECT_EQ(loadedKernel.DirectPdfPrinting, !checks[Control::CBuseAdobe]);
}

TEST_F(SettingsTest, CopiesCountdownLivesInTheDialogOnceItIsPluggedIn)
{
    stored()[u"BaseDirectory"_s] = u"/srv/print/"_s;
    stored()[u"WinCopiesCDown"_s] = 0;
    ASSERT_TRUE(settings.LoadSettings());
    settings.SaveSettings();
    EXPECT_EQ(stored().value(u"WinCopiesCDown"_s).toInt(), 0) << "kept by the settings meanwhile";

    bool dialogBox = true;
    settings.hooks.copiesCountdown = [&] { return dialogBox; };
    settings.hooks.setCopiesCountdown = [&](bool on) { dialogBox = on; };
    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_FALSE(dialogBox);
    dialogBox = true;
    settings.SaveSettings();
    EXPECT_EQ(stored().value(u"WinCopiesCDown"_s).toInt(), 1);
}

} // namespace
