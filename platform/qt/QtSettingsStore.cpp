// The settings store over QSettings: strings as text, integers in decimal, booleans as 1 or 0.
#include "platform/qt/QtSettingsStore.h"

QtSettingsStore::QtSettingsStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Morvantis"),
                 QStringLiteral("Trelvo"))
{
}

bool QtSettingsStore::keyExists() const
{
    // True once any value at all is stored.
    return !m_settings.allKeys().isEmpty();
}

bool QtSettingsStore::valueExists(const QString& name) const
{
    return m_settings.contains(name);
}

QString QtSettingsStore::readString(const QString& name) const
{
    return m_settings.value(name).toString();
}

int QtSettingsStore::readInteger(const QString& name) const
{
    // A missing or non-numeric value reads as 0.
    return m_settings.value(name).toInt();
}

bool QtSettingsStore::readBool(const QString& name) const
{
    // Missing reads as false, like a stored 0.
    return readInteger(name) != 0;
}

void QtSettingsStore::writeString(const QString& name, const QString& value)
{
    m_settings.setValue(name, value);
}

void QtSettingsStore::writeInteger(const QString& name, int value)
{
    m_settings.setValue(name, value);
}

void QtSettingsStore::writeBool(const QString& name, bool value)
{
    // Stored as 1 or 0 so that readInteger, and through it readBool, reads the value back.
    m_settings.setValue(name, value ? 1 : 0);
}

void QtSettingsStore::flush()
{
    m_settings.sync();
}
