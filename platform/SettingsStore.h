// Port: the persistent store of the global settings (one key, named values).
#pragma once

#include <QString>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    /// The settings key exists (a store with at least one value).
    virtual bool keyExists() const = 0;
    virtual bool valueExists(const QString& name) const = 0;
    virtual QString readString(const QString& name) const = 0;
    virtual int readInteger(const QString& name) const = 0;
    /// Any non-zero stored integer reads as true.
    virtual bool readBool(const QString& name) const = 0;
    virtual void writeString(const QString& name, const QString& value) = 0;
    virtual void writeInteger(const QString& name, int value) = 0;
    /// Written as the integer 1 or 0.
    virtual void writeBool(const QString& name, bool value) = 0;
    /// Makes what was written lasting.
    virtual void flush() = 0;
};
