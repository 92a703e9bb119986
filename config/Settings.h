// The global settings: moved between the setup controls, the kernel and the persistent store.
#pragma once

#include <QString>

#include <functional>

class CopiesDialogView;
class Kernel;
class MainView;
class SettingsStore;

/// The controls on the setup tabs are the working copy of the settings; the store is the lasting copy.
/// SaveSettings writes every value from its home, LoadSettings reads the stored values back.
class Settings {
public:
    /// The range of seconds between cycles that the Basic Setup tab offers. A stored value outside it
    /// is brought into it at load: 0 or less would run a cycle at every tick anyway, and a huge one
    /// would never run a cycle again.
    static constexpr int minFrequency = 1;
    static constexpr int maxFrequency = 9999;

    /// Receives the log file's size limit in bytes at every load.
    using LogSizeLimit = std::function<void(int bytes)>;

    /// copiesWindow holds the copies dialog's countdown box.
    Settings(SettingsStore& store, MainView& view, Kernel& kernel, CopiesDialogView& copiesWindow,
             LogSizeLimit setLogSizeLimit);

    /// Writes every value from its home. Always true.
    bool SaveSettings();
    /// Reads the stored values into their homes. False, with nothing changed, when the store holds
    /// no settings or no base directory.
    bool LoadSettings();
    /// Copies the kernel's base directory, frequency and start-minimised flag into the Basic Setup tab.
    void ShowBasicSettings();

private:
    /// Selects "delete" or "move" so that exactly one of the two is checked.
    void selectAfterPrint(bool deleteFile);
    void loadString(const QString& name, const std::function<void(const QString&)>& apply);
    void loadInteger(const QString& name, const std::function<void(int)>& apply);
    void loadBool(const QString& name, const std::function<void(bool)>& apply);

    SettingsStore& m_store;
    MainView& m_view;
    Kernel& m_kernel;
    CopiesDialogView& m_copiesWindow;
    LogSizeLimit m_setLogSizeLimit;
};
