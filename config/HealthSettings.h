// The settings of the health watch, read from the store at the moment of use: an absent value is its default.
#pragma once

#include <QString>

class SettingsStore;

class HealthSettings {
public:
    static constexpr int defaultFailingMinutes = 10;

    explicit HealthSettings(SettingsStore& store);

    /// A file not printed for longer than this is a condition that needs a person. At least one minute.
    int failingMinutes() const;
    /// The program (with its arguments) started when a condition begins or ends; empty for none.
    QString alertCommand() const;
    /// Writes the defaults of absent values, so the settings file shows what can be set.
    void writeAbsentDefaults();

private:
    SettingsStore& m_store;
};
