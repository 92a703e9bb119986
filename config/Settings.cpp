// The global settings: save order, load order, defaults and what follows from them.
#include "config/Settings.h"

#include "engine/Kernel.h"
#include "platform/MainView.h"
#include "platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int settingsVersion = 310;
constexpr int bytesPerLogKilobyte = 1000;

/// Settings that are plain check boxes of the main window, as (value name, control).
struct CheckBoxSetting {
    QString name;
    Control control;
};
} // namespace

Settings::Settings(SettingsStore& store, MainView& view, C_Kernel& kernel)
    : m_store(store), m_view(view), m_kernel(kernel)
{
}

bool Settings::SaveSettings()
{
    const QRect main = m_view.windowGeometry(Window::Main);
    const QRect copies = m_view.windowGeometry(Window::Copies);

    m_store.writeString(u"BaseDirectory"_s, m_view.text(Control::EDbaseDir));
    m_store.writeInteger(u"Frequency"_s, m_view.value(Control::SEfreq));
    m_store.writeInteger(u"Version"_s, settingsVersion);
    m_store.writeInteger(u"WinX"_s, main.left());
    m_store.writeInteger(u"WinY"_s, main.top());
    m_store.writeInteger(u"WinCopiesX"_s, copies.left());
    m_store.writeInteger(u"WinCopiesY"_s, copies.top());
    m_store.writeInteger(u"WinCopiesWidth"_s, copies.width());
    m_store.writeInteger(u"WinCopiesHeight"_s, copies.height());
    m_store.writeBool(u"WinCopiesCDown"_s, copiesCountdown());
    m_store.writeBool(u"StartMinimized"_s, m_view.isChecked(Control::CBminimize));
    m_store.writeBool(u"ShowIfPrinting"_s, m_view.isChecked(Control::CBshowifprinting));
    m_store.writeBool(u"PrintFileDelete"_s, m_view.isChecked(Control::RBdelete));
    m_store.writeString(u"PrintFileMoveDir"_s, m_view.text(Control::EDmoveDir));
    const CheckBoxSetting checkBoxes[] = {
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
    for (const CheckBoxSetting& setting : checkBoxes)
        m_store.writeBool(setting.name, m_view.isChecked(setting.control));
    m_store.writeInteger(u"LogMaxSize"_s, m_view.value(Control::SElogMaxSize));
    m_store.flush();
    return true;
}

bool Settings::LoadSettings()
{
    if (!m_store.keyExists() || !m_store.valueExists(u"BaseDirectory"_s))
        return false;

    auto setMainWindow = [this](const std::function<void(QRect&)>& change) {
        QRect geometry = m_view.windowGeometry(Window::Main);
        change(geometry);
        m_view.setWindowGeometry(Window::Main, geometry);
    };
    auto setCopiesWindow = [this](const std::function<void(QRect&)>& change) {
        QRect geometry = m_view.windowGeometry(Window::Copies);
        change(geometry);
        m_view.setWindowGeometry(Window::Copies, geometry);
    };
    auto checkBox = [this](Control control) {
        return [this, control](bool on) { m_view.setChecked(control, on); };
    };

    // Reading order matters: a check box set here runs its click handler, and the log options
    // exclude one another.
    loadString(u"BaseDirectory"_s, [this](const QString& path) { m_kernel.BaseDirectory = path; });
    loadInteger(u"Frequency"_s, [this](int seconds) { m_kernel.Frequency = seconds; });
    loadBool(u"StartMinimized"_s, [this](bool on) { m_kernel.StartMinimized = on; });
    loadBool(u"ShowIfPrinting"_s, checkBox(Control::CBshowifprinting));
    loadInteger(u"WinX"_s, [&](int x) { setMainWindow([x](QRect& r) { r.moveLeft(x); }); });
    loadInteger(u"WinY"_s, [&](int y) { setMainWindow([y](QRect& r) { r.moveTop(y); }); });
    loadInteger(u"WinCopiesX"_s, [&](int x) { setCopiesWindow([x](QRect& r) { r.moveLeft(x); }); });
    loadInteger(u"WinCopiesY"_s, [&](int y) { setCopiesWindow([y](QRect& r) { r.moveTop(y); }); });
    loadInteger(u"WinCopiesWidth"_s, [&](int w) { setCopiesWindow([w](QRect& r) { r.setWidth(w); }); });
    loadInteger(u"WinCopiesHeight"_s, [&](int h) { setCopiesWindow([h](QRect& r) { r.setHeight(h); }); });
    loadBool(u"WinCopiesCDown"_s, [this](bool on) { setCopiesCountdown(on); });
    // Version is written for the record only; whatever is stored is ignored.
    loadBool(u"PrintFileDelete"_s, [this](bool deleteFile) { selectAfterPrint(deleteFile); });
    loadString(u"PrintFileMoveDir"_s,
               [this](const QString& path) { m_view.setText(Control::EDmoveDir, path); });
    loadBool(u"LogDate"_s, checkBox(Control::CB1));
    loadBool(u"LogTime"_s, checkBox(Control::CB2));
    loadBool(u"LogFileName"_s, checkBox(Control::CB3));
    loadBool(u"LogNumberOfFiles"_s, checkBox(Control::CB4));
    loadBool(u"LogPrinterPath"_s, checkBox(Control::CB5));
    loadBool(u"LeaveWordOpen"_s, checkBox(Control::CBleaveWordOpen));
    loadBool(u"UseAdobe"_s, checkBox(Control::CBuseAdobe));
    loadBool(u"LeaveAcroOpen"_s, checkBox(Control::CBleaveAcrobatOpen));
    loadInteger(u"LogMaxSize"_s,
                [this](int kilobytes) { m_view.setValue(Control::SElogMaxSize, kilobytes); });
    loadInteger(u"SecondsForQuery"_s, [this](int seconds) { m_kernel.SecondsForQuery = seconds; });
    loadBool(u"NoStopOnError"_s, checkBox(Control::CBnoStopOnError));

    if (hooks.setLogSizeLimit)
        hooks.setLogSizeLimit(m_view.value(Control::SElogMaxSize) * bytesPerLogKilobyte);
    selectAfterPrint(m_view.isChecked(Control::RBdelete));
    m_kernel.DirectPdfPrinting = !m_view.isChecked(Control::CBuseAdobe);
    return true;
}

void Settings::ShowBasicSettings()
{
    m_view.setText(Control::EDbaseDir, m_kernel.BaseDirectory);
    m_view.setValue(Control::SEfreq, m_kernel.Frequency);
    m_view.setChecked(Control::CBminimize, m_kernel.StartMinimized);
}

bool Settings::copiesCountdown() const
{
    return copiesDialogPlugged() ? hooks.copiesCountdown() : m_copiesCountdown;
}

void Settings::setCopiesCountdown(bool on)
{
    if (copiesDialogPlugged())
        hooks.setCopiesCountdown(on);
    else
        m_copiesCountdown = on;
}

bool Settings::copiesDialogPlugged() const
{
    return hooks.copiesCountdown && hooks.setCopiesCountdown;
}

void Settings::selectAfterPrint(bool deleteFile)
{
    // Check the chosen button before clearing the other: in an exclusive group a checked button
    // cannot be cleared directly.
    const Control chosen = deleteFile ? Control::RBdelete : Control::RBmove;
    const Control other = deleteFile ? Control::RBmove : Control::RBdelete;
    m_view.setChecked(chosen, true);
    m_view.setChecked(other, false);
}

void Settings::loadString(const QString& name, const std::function<void(const QString&)>& apply)
{
    if (m_store.valueExists(name))
        apply(m_store.readString(name));
}

void Settings::loadInteger(const QString& name, const std::function<void(int)>& apply)
{
    if (m_store.valueExists(name))
        apply(m_store.readInteger(name));
}

void Settings::loadBool(const QString& name, const std::function<void(bool)>& apply)
{
    if (m_store.valueExists(name))
        apply(m_store.readBool(name));
}
