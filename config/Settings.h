// The global settings: moved between the setup controls, the kernel and the persistent store.
#pragma once

#include <QString>

#include <functional>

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

    /// Homes of settings that live outside the main window; plug them in at start-up.
    struct Hooks {
        /// Receives the log file's size limit in bytes at every load.
        std::function<void(int bytes)> setLogSizeLimit;
        /// The copies dialog's countdown box. Until both are plugged in, the value is kept here.
        std::function<bool()> copiesCountdown;
        std::function<void(bool)> setCopiesCountdown;
    };

    Settings(SettingsStore& store, MainView& view, Kernel& kernel);

    Hooks hooks;

    /// Writes every value from its home. Always true.
    bool SaveSettings();
    /// Reads the stored values into their homes. False, with nothing changed, when the store holds
    /// no settings or no base directory.
    bool LoadSettings();
    /// Copies the kernel's base directory, frequency and start-minimised flag into the Basic Setup tab.
    void ShowBasicSettings();

private:
    bool copiesDialogPlugged() const;
    bool copiesCountdown() const;
    void setCopiesCountdown(bool on);
    /// Selects "delete" or "move" so that exactly one of the two is checked.
    void selectAfterPrint(bool deleteFile);
    void loadString(const QString& name, const std::function<void(const QString&)>& apply);
    void loadInteger(const QString& name, const std::function<void(int)>& apply);
    void loadBool(const QString& name, const std::function<void(bool)>& apply);

    SettingsStore& m_store;
    MainView& m_view;
    Kernel& m_kernel;
    bool m_copiesCountdown = true;
};
