// Health settings: "FailingMinutes" and "AlertCommand"; settings files without them keep working.
#include "config/HealthSettings.h"

#include "platform/SettingsStore.h"

#include <algorithm>

namespace {
const QString failingMinutesName = QStringLiteral("FailingMinutes");
const QString alertCommandName = QStringLiteral("AlertCommand");
} // namespace

HealthSettings::HealthSettings(SettingsStore& store) : m_store(store) {}

int HealthSettings::failingMinutes() const
{
    // An absent value gives the default of 10 minutes.
    if (!m_store.valueExists(failingMinutesName))
        return defaultFailingMinutes;
    // A stored value below one is raised to one: 0 or -5 gives 1.
    return std::max(1, m_store.readInteger(failingMinutesName));
}

QString HealthSettings::alertCommand() const
{
    // Surrounding whitespace is dropped, so a value of only spaces means no command.
    return m_store.readString(alertCommandName).trimmed();
}

void HealthSettings::writeAbsentDefaults()
{
    // Without a settings key nothing is written, so no settings are created just for the defaults.
    if (!m_store.keyExists())
        return;
    if (!m_store.valueExists(failingMinutesName))
        m_store.writeInteger(failingMinutesName, defaultFailingMinutes);
    if (!m_store.valueExists(alertCommandName))
        m_store.writeString(alertCommandName, QString());
}
