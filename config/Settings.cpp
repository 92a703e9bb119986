// The global settings: save order, load order, defaults and what follows from them.
#include "config/Settings.h"

#include "engine/DirectoryPath.h"
#include "core/Kernel.h"
#include "platform/CopiesDialogView.h"
#include "platform/MainView.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace {
constexpr int settingsVersion = 310;
// LogMaxSize is kept as kilobytes of 1000 bytes, so a stored 2048 becomes a limit of 2048000 bytes
// at load.
constexpr int bytesPerLogKilobyte = 1000;

/// Settings that are plain check boxes of the main window, as (value name, control).
struct CheckBoxSetting {
    QString name;
    Control control;
};
} // namespace

// The constructor only stores references and the callback. Nothing is read or written until
// LoadSettings or SaveSettings is called.
Settings::Settings(SettingsStore& store, MainView& view, Kernel& kernel, CopiesDialogView& copiesWindow,
                   LogSizeLimit setLogSizeLimit)
    : m_store(store), m_view(view), m_kernel(kernel), m_copiesWindow(copiesWindow),
      m_setLogSizeLimit(std::move(setLogSizeLimit))
{
}

// Every value here comes from the controls, the window geometry or the copies window, never from
// the kernel. A base directory loaded into the kernel therefore reaches the store only after
// ShowBasicSettings has copied it into the edit.
bool Settings::SaveSettings()
{
    const QRect main = m_view.windowGeometry(Window::Main);
    const QRect copies = m_view.windowGeometry(Window::Copies);

    // A typed base directory is taken here; the cycle appends folder names to it directly.
    const QString baseDirectory = withTrailingSlash(m_view.text(Control::BaseDirectory));
    // The edit is rewritten only when the normalised text differs from what it holds, so the edit
    // shows exactly what is stored.
    if (baseDirectory != m_view.text(Control::BaseDirectory))
        m_view.setText(Control::BaseDirectory, baseDirectory);
    m_store.writeString(QStringLiteral("BaseDirectory"), baseDirectory);
    m_store.writeInteger(QStringLiteral("Frequency"), m_view.value(Control::Frequency));
    m_store.writeInteger(QStringLiteral("Version"), settingsVersion);
    // Only the main window's position is stored and its size is left as it is, while the copies
    // window keeps both its position and its size.
    m_store.writeInteger(QStringLiteral("WinX"), main.left());
    m_store.writeInteger(QStringLiteral("WinY"), main.top());
    m_store.writeInteger(QStringLiteral("WinCopiesX"), copies.left());
    m_store.writeInteger(QStringLiteral("WinCopiesY"), copies.top());
    m_store.writeInteger(QStringLiteral("WinCopiesWidth"), copies.width());
    m_store.writeInteger(QStringLiteral("WinCopiesHeight"), copies.height());
    m_store.writeBool(QStringLiteral("WinCopiesCDown"), m_copiesWindow.isCountdownEnabled());
    m_store.writeBool(QStringLiteral("StartMinimized"), m_view.isChecked(Control::StartMinimized));
    m_store.writeBool(QStringLiteral("ShowIfPrinting"), m_view.isChecked(Control::ShowWhenPrinting));
    m_store.writeBool(QStringLiteral("PrintFileDelete"), m_view.isChecked(Control::DeleteAfterPrint));
    m_store.writeString(QStringLiteral("PrintFileMoveDir"), m_view.text(Control::ArchiveFolder));
    // The value names differ from the control names (LeaveWordOpen for the document application,
    // UseAdobe for the PDF application). LoadSettings reads the same names one by one, so renaming
    // one here means renaming it there too.
    const CheckBoxSetting checkBoxes[] = {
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
    for (const CheckBoxSetting& setting : checkBoxes)
        m_store.writeBool(setting.name, m_view.isChecked(setting.control));
    // The kilobyte count is stored as the control holds it; it is turned into bytes only at load.
    m_store.writeInteger(QStringLiteral("LogMaxSize"), m_view.value(Control::LogMaxSize));
    m_store.flush();
    return true;
}

// Each value is applied only when the store holds it, so a value missing from an older store
// leaves its control or kernel field as it was.
bool Settings::LoadSettings()
{
    if (!m_store.keyExists() || !m_store.valueExists(QStringLiteral("BaseDirectory")))
        return false;

    // Each geometry value reads the current rectangle, changes one part and writes it back. The
    // copies window's four values build up one rectangle in turn, and a missing one keeps the
    // window's current value.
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
    // This builds the apply function for a check box value. Setting the box through the view also
    // runs its click handler.
    auto checkBox = [this](Control control) {
        return [this, control](bool on) { m_view.setChecked(control, on); };
    };

    // Reading order matters: a check box set here runs its click handler, and the log options
    // exclude one another.
    loadString(QStringLiteral("BaseDirectory"),
               [this](const QString& path) { m_kernel.baseDirectory = withTrailingSlash(path); });
    // A stored 0 becomes 1 and a stored 20000 becomes 9999.
    loadInteger(QStringLiteral("Frequency"),
                [this](int seconds) { m_kernel.frequency = std::clamp(seconds, minFrequency, maxFrequency); });
    // This goes into the kernel, not the view, like the base directory and frequency above;
    // ShowBasicSettings puts all three on the Basic Setup tab.
    loadBool(QStringLiteral("StartMinimized"), [this](bool on) { m_kernel.startMinimized = on; });
    loadBool(QStringLiteral("ShowIfPrinting"), checkBox(Control::ShowWhenPrinting));
    // moveLeft and moveTop keep the rectangle's size, so only the position changes.
    loadInteger(QStringLiteral("WinX"), [&](int x) { setMainWindow([x](QRect& r) { r.moveLeft(x); }); });
    loadInteger(QStringLiteral("WinY"), [&](int y) { setMainWindow([y](QRect& r) { r.moveTop(y); }); });
    loadInteger(QStringLiteral("WinCopiesX"),
                [&](int x) { setCopiesWindow([x](QRect& r) { r.moveLeft(x); }); });
    loadInteger(QStringLiteral("WinCopiesY"),
                [&](int y) { setCopiesWindow([y](QRect& r) { r.moveTop(y); }); });
    // setWidth and setHeight keep the top-left corner, so the position loaded just before stays.
    loadInteger(QStringLiteral("WinCopiesWidth"),
                [&](int w) { setCopiesWindow([w](QRect& r) { r.setWidth(w); }); });
    loadInteger(QStringLiteral("WinCopiesHeight"),
                [&](int h) { setCopiesWindow([h](QRect& r) { r.setHeight(h); }); });
    loadBool(QStringLiteral("WinCopiesCDown"), [this](bool on) { m_copiesWindow.setCountdownEnabled(on); });
    // Version is written for the record only; whatever is stored is ignored.
    loadBool(QStringLiteral("PrintFileDelete"), [this](bool deleteFile) { selectAfterPrint(deleteFile); });
    // Unlike the base directory, the archive folder is shown exactly as stored, without a slash
    // being added.
    loadString(QStringLiteral("PrintFileMoveDir"),
               [this](const QString& path) { m_view.setText(Control::ArchiveFolder, path); });
    loadBool(QStringLiteral("LogDate"), checkBox(Control::LogDate));
    loadBool(QStringLiteral("LogTime"), checkBox(Control::LogTime));
    loadBool(QStringLiteral("LogFileName"), checkBox(Control::LogFileName));
    loadBool(QStringLiteral("LogNumberOfFiles"), checkBox(Control::LogFileCount));
    loadBool(QStringLiteral("LogPrinterPath"), checkBox(Control::LogPrinterName));
    loadBool(QStringLiteral("LeaveWordOpen"), checkBox(Control::LeaveDocumentApplicationOpen));
    loadBool(QStringLiteral("UseAdobe"), checkBox(Control::UsePdfApplication));
    loadBool(QStringLiteral("LeaveAcroOpen"), checkBox(Control::LeavePdfApplicationOpen));
    loadInteger(QStringLiteral("LogMaxSize"),
                [this](int kilobytes) { m_view.setValue(Control::LogMaxSize, kilobytes); });
    // SaveSettings does not write this value, and it is taken without clamping; when it is absent,
    // the kernel keeps its own value.
    loadInteger(QStringLiteral("SecondsForQuery"),
                [this](int seconds) { m_kernel.secondsForQuery = seconds; });
    loadBool(QStringLiteral("NoStopOnError"), checkBox(Control::NoStopOnError));

    // This runs after every value is read, so the limit follows a stored LogMaxSize or, when none
    // was stored, what the control already held.
    if (m_setLogSizeLimit)
        m_setLogSizeLimit(m_view.value(Control::LogMaxSize) * bytesPerLogKilobyte);
    // This is applied again from the control's state even when PrintFileDelete was absent, so
    // exactly one of delete and move ends up checked.
    selectAfterPrint(m_view.isChecked(Control::DeleteAfterPrint));
    // Direct PDF printing is derived from the check box and not stored on its own: UseAdobe
    // checked turns it off.
    m_kernel.directPdfPrinting = !m_view.isChecked(Control::UsePdfApplication);
    return true;
}

// This is the reverse of what LoadSettings does for these three fields; call it after a load so
// that a later SaveSettings, which reads them from the view, stores the loaded values.
void Settings::ShowBasicSettings()
{
    m_view.setText(Control::BaseDirectory, m_kernel.baseDirectory);
    m_view.setValue(Control::Frequency, m_kernel.frequency);
    m_view.setChecked(Control::StartMinimized, m_kernel.startMinimized);
}

void Settings::selectAfterPrint(bool deleteFile)
{
    // Check the chosen button before clearing the other: in an exclusive group a checked button
    // cannot be cleared directly.
    const Control chosen = deleteFile ? Control::DeleteAfterPrint : Control::MoveAfterPrint;
    const Control other = deleteFile ? Control::MoveAfterPrint : Control::DeleteAfterPrint;
    m_view.setChecked(chosen, true);
    m_view.setChecked(other, false);
}

// An absent value leaves its target untouched. When the value is present, the apply function runs
// exactly once.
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
