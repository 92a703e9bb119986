/*
 * Runs LinuxFileSystem against real files in a temporary directory, with a fake clock standing in
 * for steady-time waits. openComplete must hand out only regular writable files no process still
 * writes, using a read lease when granted or else unchanged size across looks, plus a steady time
 * where writers can't be ruled out. entryKind must follow links only where owner and target allow.
 * moveFile must never replace a target, must keep mode and modification time, and must leave
 * nothing behind when a cross-file-system copy fails or the source is still being written.
 */
#include "platform/linux/LinuxFileSystem.h"

#include "tests/fakes/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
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

// Reads through a 7-byte buffer until read returns 0 or less, so a 20-byte file takes reads of 7,
// 7 and 6.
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
    // fd 3 appends to the path passed as $0. The script writes abc, prints ready, then blocks
    // reading a line and appends that line.
    explicit Writer(const QString& path)
    {
        m_process.start(QStringLiteral("sh"),
                        {QStringLiteral("-c"), QStringLiteral("exec 3>>\"$0\"; printf abc >&3; echo ready; read more; "
                                                              "printf \"$more\" >&3"),
                         path});
        // Waiting for the ready line ensures the file exists, holds abc and is open for writing
        // before the test looks.
        if (!m_process.waitForReadyRead(10000))
            ADD_FAILURE() << "writer did not start";
    }
    void writeMoreAndClose()
    {
        m_process.write("def\n");
        // Closing the write channel lets the script's read finish and the shell exit, dropping its
        // write handle before the next look.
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
    FakeClock clock;
    // Built on the fixture clock; tests advance that clock to pass steady times.
    LinuxFileSystem files{clock};
};

TEST_F(LinuxFileSystemTest, OnlyAWritableRegularFileIsComplete)
{
    ASSERT_TRUE(writeFile(path("plain.prn"), "0123456789abcdefghij"));
    ASSERT_TRUE(writeFile(path("readonly.prn"), "x"));
    ASSERT_EQ(chmod(QFile::encodeName(path("readonly.prn")).constData(), 0444), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe")).constData(), 0666), 0);
    ASSERT_TRUE(QFile::link(path("plain.prn"), path("link.prn")));

    const auto plain = files.openComplete(path("plain.prn"));
    ASSERT_TRUE(plain);
    char skipped[4];
    ASSERT_EQ(plain->read(skipped, 4), 4);
    // Rewinding after a partial read must restart at byte 0, so the whole content comes back.
    ASSERT_TRUE(plain->seekToStart());
    EXPECT_EQ(readAll(*plain), QByteArray("0123456789abcdefghij"));

    // Refused are a file without write permission, a folder, a FIFO, a symbolic link even to a
    // complete file, and a missing path.
    for (const char* name : {"readonly.prn", "sub", "pipe", "link.prn", "missing.prn"})
        EXPECT_FALSE(files.openComplete(path(name))) << name;
}

TEST_F(LinuxFileSystemTest, AFileAnotherProcessWritesIsCompleteOnlyAfterItClosed)
{
    // Each mode gets its own file and LinuxFileSystem but shares the fixture clock.
    for (LinuxFileSystem::Leases leases : {LinuxFileSystem::Leases::WhenGranted, LinuxFileSystem::Leases::Never}) {
        const bool withLease = leases == LinuxFileSystem::Leases::WhenGranted;
        SCOPED_TRACE(withLease ? "read lease" : "without lease");
        LinuxFileSystem fileSystem(clock, leases);
        const QString file = path(withLease ? "leased.prn" : "unleased.prn");
        Writer writer(file);

        // While the writer holds the file open with abc, neither mode reports it complete.
        EXPECT_FALSE(fileSystem.openComplete(file));
        // Unchanged since the last look, but still held open for writing.
        EXPECT_FALSE(fileSystem.openComplete(file));
        writer.writeMoreAndClose();
        if (!withLease) {
            // Grown since the last look: not yet; the same at the next look: complete (after the
            // steady time where some processes cannot be inspected, as for a user who is not root).
            EXPECT_FALSE(fileSystem.openComplete(file));
            clock.advance(LinuxFileSystem::unknownWriterSteadyMs);
        }
        // With a lease the close is noticed at once; both modes then read the full abcdef.
        const auto complete = fileSystem.openComplete(file);
        ASSERT_TRUE(complete);
        EXPECT_EQ(readAll(*complete), QByteArray("abcdef"));
    }
}

TEST_F(LinuxFileSystemTest, WithoutLeaseTheFirstLookIsNotYetComplete)
{
    LinuxFileSystem fileSystem(clock, LinuxFileSystem::Leases::Never);
    ASSERT_TRUE(writeFile(path("quiet.prn"), "x"));
    // Even with no writer, the first look without a lease is not complete; it becomes so once the
    // steady time has passed.
    EXPECT_FALSE(fileSystem.openComplete(path("quiet.prn")));
    clock.advance(LinuxFileSystem::unknownWriterSteadyMs);
    EXPECT_TRUE(fileSystem.openComplete(path("quiet.prn")));
}

TEST_F(LinuxFileSystemTest, WhereAWriterMayBeHiddenTheFileMustStaySteadyForTheSetTime)
{
    LocalWriters answer = LocalWriters::Unknown;
    // The injected function replaces the search for local writers of a device and inode, so each
    // look's answer is set by the test.
    LinuxFileSystem fileSystem(clock, LinuxFileSystem::Leases::Never, [&answer](dev_t, ino_t) { return answer; });
    const QString file = path("slow.prn");
    ASSERT_TRUE(writeFile(file, "1000"));

    // With S as the steady time, looks at 0 and S-1 fail. The append seen at S restarts the count,
    // so S-1 later still fails and only the look at 2S succeeds.
    EXPECT_FALSE(fileSystem.openComplete(file));
    clock.advance(LinuxFileSystem::unknownWriterSteadyMs - 1);
    EXPECT_FALSE(fileSystem.openComplete(file));
    // The hidden writer appends after a pause: the steady time starts again.
    QFile appended(file);
    ASSERT_TRUE(appended.open(QIODevice::Append) && appended.write("2000") == 4);
    appended.close();
    clock.advance(1);
    EXPECT_FALSE(fileSystem.openComplete(file));
    clock.advance(LinuxFileSystem::unknownWriterSteadyMs - 1);
    EXPECT_FALSE(fileSystem.openComplete(file));
    clock.advance(1);
    const auto complete = fileSystem.openComplete(file);
    ASSERT_TRUE(complete);
    EXPECT_EQ(readAll(*complete), QByteArray("10002000"));

    // A writer seen counts whatever the time; none at all needs no waiting beyond the second look.
    answer = LocalWriters::Found;
    clock.advance(LinuxFileSystem::unknownWriterSteadyMs);
    EXPECT_FALSE(fileSystem.openComplete(file));
    answer = LocalWriters::None;
    ASSERT_TRUE(writeFile(path("quick.prn"), "x"));
    EXPECT_FALSE(fileSystem.openComplete(path("quick.prn")));
    // With None the second look completes without any clock advance.
    EXPECT_TRUE(fileSystem.openComplete(path("quick.prn")));
}

TEST_F(LinuxFileSystemTest, AnotherUsersProcessesCannotBeInspectedSoItsWriterIsUnknown)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to look as another user";
    const QString file = path("held.prn");
    // This process holds a write descriptor, so inspecting as itself finds the writer.
    const int held = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT, 0666);
    ASSERT_GE(held, 0);
    struct stat status {};
    ASSERT_EQ(fstat(held, &status), 0);
    EXPECT_EQ(localWritersOf(status.st_dev, status.st_ino), LocalWriters::Found);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(held);
        // The group is changed first, because after giving up root the group can no longer be set.
        const bool asNobody = setgid(65534) == 0 && setuid(65534) == 0;
        // _exit ends the child without exit handlers or the test framework's teardown; the exit
        // code carries the result.
        _exit(asNobody && localWritersOf(status.st_dev, status.st_ino) == LocalWriters::Unknown ? 0 : 1);
    }
    int childStatus = 0;
    ASSERT_EQ(waitpid(child, &childStatus, 0), child);
    EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
    ::close(held);
}

TEST_F(LinuxFileSystemTest, LinksAreFollowedOnlyToFoldersOfTheOperatorOrInsideTheBase)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("LASER")));
    ASSERT_TRUE(writeFile(path("LASER/a.prn"), "x"));
    ASSERT_TRUE(writeFile(elsewhere.filePath(QStringLiteral("secret.txt")), "secret"));
    const QString base = dir.path() + QLatin1Char('/');
    // A name with a byte that is not valid UTF-8. The case list refers to it by its decoded form,
    // with U+FFFD in place of that byte.
    const int bad = ::open(QFile::encodeName(base).append("bad\xff.prn").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(bad, 0);
    ::close(bad);

    using Kind = FileSystem::EntryKind;
    struct Case {
        const char* name;
        QString target; // empty: no link
        bool stranger;  // the link belongs to another user
        Kind expected;
    };
    // Own links to files are refused wherever they point, and own links to folders are followed
    // even outside the base. Another user's links are followed only to folders inside the base,
    // including the relative LASER/../LASER. A link to the parent leaves the base and is refused.
    const std::vector<Case> cases{
        {"LASER", {}, false, Kind::Folder},
        {"LASER/a.prn", {}, false, Kind::File},
        {"missing.prn", {}, false, Kind::Missing},
        {"bad\uFFFD.prn", {}, false, Kind::Missing},
        {"inside.prn", path("LASER/a.prn"), false, Kind::RefusedLink},
        {"outside.prn", elsewhere.filePath(QStringLiteral("secret.txt")), false, Kind::RefusedLink},
        {"dangling.prn", QStringLiteral("/nonexistent/x"), false, Kind::RefusedLink},
        {"MINE", elsewhere.path(), false, Kind::Folder},
        {"ALIAS", path("LASER"), true, Kind::Folder},
        {"ALIAS2", QStringLiteral("LASER/../LASER"), true, Kind::Folder},
        {"STOLEN", elsewhere.path(), true, Kind::RefusedLink},
        {"UP", QStringLiteral(".."), true, Kind::RefusedLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString entry = base + QString::fromUtf8(c.name);
        if (!c.target.isEmpty()) {
            ASSERT_EQ(symlink(QFile::encodeName(c.target).constData(), QFile::encodeName(entry).constData()), 0);
            if (c.stranger && (geteuid() != 0 || lchown(QFile::encodeName(entry).constData(), 65534, 65534) != 0))
                continue; // only root can make a link another user's
        }
        EXPECT_EQ(files.entryKind(entry, base), c.expected);
    }
    // Listings leave such a name out; it is found by its bytes.
    EXPECT_EQ(files.undecodableNames(base), QStringList{QStringLiteral("bad\uFFFD.prn")});
    ::unlink(QFile::encodeName(base).append("bad\xff.prn").constData());
}

TEST_F(LinuxFileSystemTest, MoveNeverReplacesAnExistingFile)
{
    // /dev/shm serves as a second file system, so one pass moves within a device and the other
    // across.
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

        // A taken target is refused on both paths, and both contents stay as they were.
        EXPECT_FALSE(files.moveFile(source, taken));
        EXPECT_EQ(readFile(source), QByteArray("new"));
        EXPECT_EQ(readFile(taken), QByteArray("old"));

        const QString target = targetDir + QStringLiteral("/moved.prn");
        // A distinct mode and the modification time are compared after the move to show they are
        // kept, also across devices.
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
    // Ignoring SIGXFSZ turns the oversized write into a failed call, where the default action
    // would end the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool moved = files.moveFile(path("big.prn"), target);
    // Limit and handler are restored right after the move, so the checks and later tests write
    // normally.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(moved);
    EXPECT_EQ(readFile(path("big.prn")), content);
    // Neither the target nor the temporary copy is left behind.
    EXPECT_TRUE(QDir(otherDevice.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(LinuxFileSystemTest, AFileStillWrittenIsNotCopiedToAnotherFileSystem)
{
    QTemporaryDir otherDevice(QStringLiteral("/dev/shm/trelvo-test-XXXXXX"));
    ASSERT_TRUE(otherDevice.isValid());
    const QString target = otherDevice.filePath(QStringLiteral("growing.prn"));
    // The writer keeps the source open with abc written.
    Writer writer(path("growing.prn"));

    // While it is open for writing, the cross-device move is refused and no partial copy appears.
    EXPECT_FALSE(files.moveFile(path("growing.prn"), target));
    EXPECT_TRUE(QDir(otherDevice.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    writer.writeMoreAndClose();
    EXPECT_EQ(readFile(path("growing.prn")), QByteArray("abcdef"));

    EXPECT_TRUE(files.moveFile(path("growing.prn"), target));
    EXPECT_EQ(readFile(target), QByteArray("abcdef"));
    EXPECT_FALSE(QFileInfo::exists(path("growing.prn")));
    EXPECT_EQ(QDir(otherDevice.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("growing.prn")});
}

TEST_F(LinuxFileSystemTest, RemoveAndExists)
{
    ASSERT_TRUE(writeFile(path("gone.prn"), "x"));
    ASSERT_EQ(symlink("/nonexistent/target", QFile::encodeName(path("dangling")).constData()), 0);
    EXPECT_TRUE(files.exists(path("gone.prn")));
    // A dangling link counts as existing, since the link itself is looked at.
    EXPECT_TRUE(files.exists(path("dangling")));
    EXPECT_TRUE(files.removeFile(path("gone.prn")));
    EXPECT_FALSE(files.exists(path("gone.prn")));
    // Removing a file that is already gone reports failure here.
    EXPECT_FALSE(files.removeFile(path("gone.prn")));
}

} // namespace
