/*
 * Checks HealthSettings against FakeSettingsStore. Missing keys give their defaults, and
 * writeAbsentDefaults adds only the missing keys and only when settings already exist. Each getter
 * reads the store at call time, the alert command is trimmed, and a FailingMinutes of 0 is raised
 * to 1.
 */
#include "config/HealthSettings.h"
#include "tests/fakes/FakeSettingsStore.h"

#include <gtest/gtest.h>

TEST(HealthSettingsTest, AnOldSettingsFile_GivesTheDefaults_AndGetsThemWritten)
{
    FakeSettingsStore store;
    // An existing key unrelated to health makes the store count as holding settings, so the
    // defaults get written next to it.
    store.writeString(QStringLiteral("BaseDirectory"), QStringLiteral("/srv/print/"));
    HealthSettings settings(store);

    EXPECT_EQ(settings.failingMinutes(), 10);
    EXPECT_EQ(settings.alertCommand(), QString());

    settings.writeAbsentDefaults();
    EXPECT_EQ(store.values().value(QStringLiteral("FailingMinutes")).toInt(), 10);
    EXPECT_TRUE(store.valueExists(QStringLiteral("AlertCommand")));
    EXPECT_EQ(store.values().value(QStringLiteral("BaseDirectory")).toString(), QStringLiteral("/srv/print/"));
}

TEST(HealthSettingsTest, StoredValues_AreReadAtTheMomentOfUse)
{
    FakeSettingsStore store;
    HealthSettings settings(store);
    settings.writeAbsentDefaults();
    EXPECT_FALSE(store.keyExists()) << "no settings yet: nothing is written";

    // The writes go straight to the store after construction, so the getters below show that
    // nothing is cached in HealthSettings.
    store.writeInteger(QStringLiteral("FailingMinutes"), 3);
    store.writeString(QStringLiteral("AlertCommand"), QStringLiteral("  /usr/local/bin/page-operator --loud  "));
    EXPECT_EQ(settings.failingMinutes(), 3);
    EXPECT_EQ(settings.alertCommand(), QStringLiteral("/usr/local/bin/page-operator --loud"));

    store.writeInteger(QStringLiteral("FailingMinutes"), 0);
    // A stored 0 is read back as 1 minute.
    EXPECT_EQ(settings.failingMinutes(), 1);
}
