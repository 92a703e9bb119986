// Settings store in memory, with the types the values were written with.
#pragma once

#include "platform/SettingsStore.h"

#include <QMap>
#include <QVariant>

class FakeSettingsStore : public SettingsStore {
public:
    // The key counts as existing as soon as any value of any name has been written.
    bool keyExists() const override { return !m_values.isEmpty(); }
    bool valueExists(const QString& name) const override { return m_values.contains(name); }
    QString readString(const QString& name) const override { return m_values.value(name).toString(); }
    // A missing name reads as 0, and as an empty string in readString, since an empty QVariant
    // converts that way.
    int readInteger(const QString& name) const override { return m_values.value(name).toInt(); }
    // Booleans are stored as 1 or 0, so readBool takes any nonzero integer as true and a missing
    // name as false.
    bool readBool(const QString& name) const override { return m_values.value(name).toInt() != 0; }
    void writeString(const QString& name, const QString& value) override { m_values[name] = value; }
    void writeInteger(const QString& name, int value) override { m_values[name] = value; }
    void writeBool(const QString& name, bool value) override { m_values[name] = value ? 1 : 0; }
    void flush() override { ++m_flushes; }

    // Non-const access lets a test plant or change stored values directly, including values of
    // another type.
    QMap<QString, QVariant>& values() { return m_values; }
    int flushes() const { return m_flushes; }

private:
    QMap<QString, QVariant> m_values;
    int m_flushes = 0;
};
