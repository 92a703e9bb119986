// The settings file: its place under XDG_CONFIG_HOME, its text, and values read back.
#include "platform/qt/QtSettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// Qt looks up the configuration home once per process, so every test here shares one.
const QTemporaryDir& configHome()
{
    static const QTemporaryDir home;
    return home;
}

class QtSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome().isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome().path()));
        filePath = configHome().path() + u"/Morvantis/Trelvo.conf"_s;
        QFile::remove(filePath);
    }

    QString fileText() const
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString filePath;
};

TEST_F(QtSettingsStoreTest, WritesAnIniFileUnderTheConfigHome)
{
    QtSettingsStore store;
    EXPECT_EQ(store.fileName(), filePath);
    EXPECT_FALSE(store.keyExists()) << "no file yet";

    store.writeString(u"BaseDirectory"_s, u"/srv/print files, A/"_s);
    store.writeInteger(u"Frequency"_s, 10);
    store.writeInteger(u"WinX"_s, -20);
    store.writeBool(u"StartMinimized"_s, true);
    store.writeBool(u"UseAdobe"_s, false);
    store.flush();

    const QStringList lines = fileText().split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : {u"Frequency=10"_s, u"WinX=-20"_s, u"StartMinimized=1"_s, u"UseAdobe=0"_s})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in\n" << fileText().toStdString();
    EXPECT_TRUE(lines.contains(u"BaseDirectory=\"/srv/print files, A/\""_s)) << fileText().toStdString();

    QtSettingsStore reread;
    EXPECT_TRUE(reread.keyExists());
    EXPECT_TRUE(reread.valueExists(u"Frequency"_s));
    EXPECT_FALSE(reread.valueExists(u"LogMaxSize"_s));
    EXPECT_EQ(reread.readString(u"BaseDirectory"_s), u"/srv/print files, A/"_s);
    EXPECT_EQ(reread.readInteger(u"Frequency"_s), 10);
    EXPECT_EQ(reread.readInteger(u"WinX"_s), -20);
    EXPECT_TRUE(reread.readBool(u"StartMinimized"_s));
    EXPECT_FALSE(reread.readBool(u"UseAdobe"_s));
}

TEST_F(QtSettingsStoreTest, AFileWithoutValuesCountsAsMissingAndNonZeroReadsAsTrue)
{
    ASSERT_TRUE(QDir().mkpath(configHome().path() + u"/Morvantis"_s));
    QFile file(filePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\n");
    file.close();
    EXPECT_FALSE(QtSettingsStore().keyExists());

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nLogDate=7\nLogTime=0\n");
    file.close();
    QtSettingsStore store;
    EXPECT_TRUE(store.keyExists());
    EXPECT_TRUE(store.readBool(u"LogDate"_s));
    EXPECT_FALSE(store.readBool(u"LogTime"_s));
}

} // namespace
