// The settings store as an INI file: $XDG_CONFIG_HOME/Morvantis/Trelvo.conf (QSettings native format).
#pragma once

#include "platform/SettingsStore.h"

#include <QSettings>

class QtSettingsStore : public SettingsStore {
public:
    /// The file is located when the store is created: set XDG_CONFIG_HOME before, if at all.
    QtSettingsStore();

    bool keyExists() const override;
    bool valueExists(const QString& name) const override;
    QString readString(const QString& name) const override;
    int readInteger(const QString& name) const override;
    bool readBool(const QString& name) const override;
    void writeString(const QString& name, const QString& value) override;
    void writeInteger(const QString& name, int value) override;
    void writeBool(const QString& name, bool value) override;
    void flush() override;

    /// Where the values are kept.
    QString fileName() const { return m_settings.fileName(); }

private:
    QSettings m_settings;
};
