#include "platform/linux/LinuxFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray readAll(OpenPrintFile& file)
{
    QByteArray all;
    char chunk[7];
    qint64 got = 0;
    while ((got = file.read(chunk, sizeof chunk)) > 0)
        all.append(chunk, got);
    return all;
}

/// Another process that holds the file open for writing until it is told to write more and finish.
class Writer {
public:
    explicit Writer(const QString& path)
    {
        m_process.start(QStringLiteral("sh"),
                        {QStringLiteral("-c"), QStringLiteral("exec 3>>\"$0\"; printf abc >&3; echo ready; read more; "
                                                              "printf \"$more\" >&3"),
                         path});
        if (!m_process.waitForReadyRead(10000))
            ADD_FAILURE() << "writer did not start";
    }
    void writeMoreAndClose()
    {
        m_process.write("def\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            ADD_FAILURE() << "writer did not finish";
    }

private:
    QProcess m_process;
};

class LinuxFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    LinuxFileSystem files;
};

TEST_F(LinuxFileSystemTest, OnlyAWritableRegularFileIsComplete)
{
    ASSERT_TRUE(writeFile(path("plain.prn"), "0123456789abcdefghij"));
    ASSERT_TRUE(writeFile(path("readonly.prn"), "x"));
    ASSERT_EQ(chmod(QFile::encodeName(path("readonly.prn")).constData(), 0444), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe")).constData(), 0666), 0);

    const auto plain = files.openComplete(path("plain.prn"));
    ASSERT_TRUE(plain);
    char skipped[4];
    ASSERT_EQ(plain->read(skipped, 4), 4);
    ASSERT_TRUE(plain->seekToStart());
    EXPECT_EQ(readAll(*plain), QByteArray("0123456789abcdefghij"));

    for (const char* name : {"readonly.prn", "sub", "pipe", "missing.prn"})
        EXPECT_FALSE(files.openComplete(path(name))) << name;
}

TEST_F(LinuxFileSystemTest, AFileAnotherProcessWritesIsCompleteOnlyAfterItClosed)
{
    for (LinuxFileSystem::Leases leases : {LinuxFileSystem::Leases::WhenGranted, LinuxFileSystem::Leases::Never}) {
        const bool withLease = leases == LinuxFileSystem::Leases::WhenGranted;
        SCOPED_TRACE(withLease ? "read lease" : "without lease");
        LinuxFileSystem fileSystem(leases);
        const QString file = path(withLease ? "leased.prn" : "unleased.prn");
        Writer writer(file);

        EXPECT_FALSE(fileSystem.openComplete(file));
        // Unchanged since the last look, but still held open for writing.
        EXPECT_FALSE(fileSystem.openComplete(file));
        writer.writeMoreAndClose();
        if (!withLease) {
            // Grown since the last look: not yet; the same at the next look: complete.
            EXPECT_FALSE(fileSystem.openComplete(file));
        }
        const auto complete = fileSystem.openComplete(file);
        ASSERT_TRUE(complete);
        EXPECT_EQ(readAll(*complete), QByteArray("abcdef"));
    }
}

TEST_F(LinuxFileSystemTest, WithoutLeaseTheFirstLookIsNotYetComplete)
{
    LinuxFileSystem fileSystem(LinuxFileSystem::Leases::Never);
    ASSERT_TRUE(writeFile(path("quiet.prn"), "x"));
    EXPECT_FALSE(fileSystem.openComplete(path("quiet.prn")));
    EXPECT_TRUE(fileSystem.openComplete(path("quiet.prn")));
}

TEST_F(LinuxFileSystemTest, MoveNeverReplacesAnExistingFile)
{
    QTemporaryDir otherDevice(QStringLiteral("/dev/shm/trelvo-test-XXXXXX"));
    ASSERT_TRUE(otherDevice.isValid());
    struct stat here {}, there {};
    ASSERT_EQ(stat(QFile::encodeName(dir.path()).constData(), &here), 0);
    ASSERT_EQ(stat(QFile::encodeName(otherDevice.path()).constData(), &there), 0);
    ASSERT_NE(here.st_dev, there.st_dev) << "/dev/shm must be a file system of its own for the cross-device case";

    for (const QString& targetDir : {dir.path(), otherDevice.path()}) {
        SCOPED_TRACE(targetDir.toStdString());
        const QString source = path("a.prn");
        const QString taken = targetDir + QStringLiteral("/taken.prn");
        ASSERT_TRUE(writeFile(source, "new"));
        ASSERT_TRUE(writeFile(taken, "old"));

        EXPECT_FALSE(files.moveFile(source, taken));
        EXPECT_EQ(readFile(source), QByteArray("new"));
        EXPECT_EQ(readFile(taken), QByteArray("old"));

        const QString target = targetDir + QStringLiteral("/moved.prn");
        ASSERT_EQ(chmod(QFile::encodeName(source).constData(), 0640), 0);
        const QDateTime modified = QFileInfo(source).lastModified();
        EXPECT_TRUE(files.moveFile(source, target));
        EXPECT_FALSE(QFileInfo::exists(source));
        EXPECT_EQ(readFile(target), QByteArray("new"));
        EXPECT_EQ(QFileInfo(target).lastModified(), modified);
        struct stat moved {};
        ASSERT_EQ(stat(QFile::encodeName(target).constData(), &moved), 0);
        EXPECT_EQ(moved.st_mode & 0777, 0640u);
        ASSERT_TRUE(QFile::remove(target));
        ASSERT_TRUE(QFile::remove(taken));
    }
}

TEST_F(LinuxFileSystemTest, AFailedCopyAcrossFileSystemsKeepsTheSourceAndLeavesNoTarget)
{
    QTemporaryDir otherDevice(QStringLiteral("/dev/shm/trelvo-test-XXXXXX"));
    ASSERT_TRUE(otherDevice.isValid());
    const QByteArray content(64 * 1024, 'z');
    ASSERT_TRUE(writeFile(path("big.prn"), content));
    const QString target = otherDevice.filePath(QStringLiteral("big.prn"));

    // Writes past 4 KiB fail for this process, as on a full disk.
    rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool moved = files.moveFile(path("big.prn"), target);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(moved);
    EXPECT_EQ(readFile(path("big.prn")), content);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(LinuxFileSystemTest, RemoveAndExists)
{
    ASSERT_TRUE(writeFile(path("gone.prn"), "x"));
    ASSERT_EQ(symlink("/nonexistent/target", QFile::encodeName(path("dangling")).constData()), 0);
    EXPECT_TRUE(files.exists(path("gone.prn")));
    EXPECT_TRUE(files.exists(path("dangling")));
    EXPECT_TRUE(files.removeFile(path("gone.prn")));
    EXPECT_FALSE(files.exists(path("gone.prn")));
    EXPECT_FALSE(files.removeFile(path("gone.prn")));
}

} // namespace
