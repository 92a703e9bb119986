// The settings file: its place under XDG_CONFIG_HOME, its text, and values read back.
#include "platform/qt/QtSettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// Qt looks up the configuration home once per process, so every test here shares one.
const QTemporaryDir& configHome()
{
    // A function-local static is built on first use and removed at process exit, so the directory
    // outlives every test and the environment variable never names a deleted path.
    static const QTemporaryDir home;
    return home;
}

class QtSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome().isValid());
        // Set before any store is constructed in the test, so fileName resolves beneath the
        // temporary directory.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome().path()));
        filePath = configHome().path() + QStringLiteral("/Morvantis/Trelvo.conf");
        // Only the file is removed, so each test starts with no settings while the directory stays
        // in place.
        QFile::remove(filePath);
    }

    QString fileText() const
    {
        QFile file(filePath);
        // A missing or unreadable file yields an empty string, so the line checks that follow fail
        // instead of crashing.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString filePath;
};

TEST_F(QtSettingsStoreTest, WritesAnIniFileUnderTheConfigHome)
{
    QtSettingsStore store;
    EXPECT_EQ(store.fileName(), filePath);
    EXPECT_FALSE(store.keyExists()) << "no file yet";

    store.writeString(QStringLiteral("BaseDirectory"), QStringLiteral("/srv/print files, A/"));
    store.writeInteger(QStringLiteral("Frequency"), 10);
    store.writeInteger(QStringLiteral("WinX"), -20);
    store.writeBool(QStringLiteral("StartMinimized"), true);
    store.writeBool(QStringLiteral("UseAdobe"), false);
    store.flush();

    // Entries are matched as whole lines in any order, so the test does not depend on how the keys
    // are ordered in the file.
    const QStringList lines = fileText().split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : {QStringLiteral("Frequency=10"), QStringLiteral("WinX=-20"),
                                QStringLiteral("StartMinimized=1"), QStringLiteral("UseAdobe=0")})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in\n" << fileText().toStdString();
    // A value containing a comma is written quoted, and reading it back below returns it without
    // the quotes.
    EXPECT_TRUE(lines.contains(QStringLiteral("BaseDirectory=\"/srv/print files, A/\"")))
        << fileText().toStdString();

    // A fresh store is opened after the flush to read the values back.
    QtSettingsStore reread;
    EXPECT_TRUE(reread.keyExists());
    EXPECT_TRUE(reread.valueExists(QStringLiteral("Frequency")));
    EXPECT_FALSE(reread.valueExists(QStringLiteral("LogMaxSize")));
    EXPECT_EQ(reread.readString(QStringLiteral("BaseDirectory")), QStringLiteral("/srv/print files, A/"));
    EXPECT_EQ(reread.readInteger(QStringLiteral("Frequency")), 10);
    EXPECT_EQ(reread.readInteger(QStringLiteral("WinX")), -20);
    EXPECT_TRUE(reread.readBool(QStringLiteral("StartMinimized")));
    EXPECT_FALSE(reread.readBool(QStringLiteral("UseAdobe")));
}

TEST_F(QtSettingsStoreTest, AFileWithoutValuesCountsAsMissingAndNonZeroReadsAsTrue)
{
    // The directory is made by hand because no store has written in this test yet.
    ASSERT_TRUE(QDir().mkpath(configHome().path() + QStringLiteral("/Morvantis")));
    QFile file(filePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\n");
    file.close();
    // A file holding only a section header counts as no settings at all.
    EXPECT_FALSE(QtSettingsStore().keyExists());

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nLogDate=7\nLogTime=0\n");
    file.close();
    QtSettingsStore store;
    EXPECT_TRUE(store.keyExists());
    // LogDate holds 7 and reads as true: any non-zero integer is true, and zero is false.
    EXPECT_TRUE(store.readBool(QStringLiteral("LogDate")));
    EXPECT_FALSE(store.readBool(QStringLiteral("LogTime")));
}

} // namespace
