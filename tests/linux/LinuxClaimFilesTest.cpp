/*
 * Exercises LinuxClaimFiles and LinuxFileIdentities on a temporary directory. Claim files are
 * created exclusively, appended to, moved only where nothing exists, listed and removed. Node
 * files carry a stamp that touch advances. A file's identity follows its inode, so a new file
 * under an old name is told apart.
 */
#include "platform/linux/LinuxClaimFiles.h"
#include "platform/linux/LinuxFileIdentities.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

TEST(LinuxClaimFilesTest, NothingEverReplacesAnExistingClaim)
{
    QTemporaryDir dir;
    LinuxClaimFiles files;
    // The claim folders don't exist yet; creating the claim succeeds anyway.
    const QString claim = dir.filePath(QStringLiteral(".trelvo-claims/LASER/a.prn"));
    EXPECT_EQ(files.createExclusive(claim, "owner A\n"), ClaimFiles::Create::Created);
    // A second exclusive create reports Exists and leaves owner A's content untouched.
    EXPECT_EQ(files.createExclusive(claim, "owner B\n"), ClaimFiles::Create::Exists);
    EXPECT_TRUE(files.append(claim, "job 7\n", WriteDurability::Written));
    EXPECT_TRUE(files.append(claim, "printed\n", WriteDurability::Synced));
    EXPECT_EQ(files.read(claim), QByteArray("owner A\njob 7\nprinted\n"));

    const QString other = dir.filePath(QStringLiteral(".trelvo-claims/LASER/b.prn"));
    ASSERT_EQ(files.createExclusive(other, "owner C\n"), ClaimFiles::Create::Created);
    // Moving onto an existing claim is refused and its content stays.
    EXPECT_FALSE(files.moveNoReplace(other, claim));
    EXPECT_EQ(files.read(claim), QByteArray("owner A\njob 7\nprinted\n"));
    const QString aside = dir.filePath(QStringLiteral(".trelvo-claims/.takeover/LASER/a.prn.by.B"));
    // Moving into a takeover folder that didn't exist works, and the old name then has nothing to
    // read.
    EXPECT_TRUE(files.moveNoReplace(claim, aside));
    EXPECT_FALSE(files.read(claim));
    EXPECT_EQ(files.list(dir.filePath(QStringLiteral(".trelvo-claims/.takeover/LASER"))),
              QStringList{QStringLiteral("a.prn.by.B")});
    EXPECT_TRUE(files.remove(aside));
    EXPECT_TRUE(files.remove(aside)) << "a claim already gone counts as removed";
}

TEST(LinuxClaimFilesTest, ATouchMovesTheStamp)
{
    QTemporaryDir dir;
    LinuxClaimFiles files;
    const QString node = dir.filePath(QStringLiteral(".trelvo-claims/.nodes/A"));
    EXPECT_FALSE(files.stamp(node));
    ASSERT_TRUE(files.touch(node));
    // value_or(0) lets a missing stamp compare as zero.
    const qint64 first = files.stamp(node).value_or(0);
    ::usleep(20000);
    ASSERT_TRUE(files.touch(node));
    EXPECT_GT(files.stamp(node).value_or(0), first);
}

TEST(LinuxClaimFilesTest, ANewFileUnderAnOldNameHasAnotherIdentity)
{
    QTemporaryDir dir;
    LinuxFileIdentities identities;
    const QString path = dir.filePath(QStringLiteral("a.prn"));
    ASSERT_TRUE(writeFile(path, "first"));
    const std::optional<FileIdentity> first = identities.identify(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 5);
    // Looking again at the unchanged file gives an equal identity.
    EXPECT_EQ(identities.identify(path), first);

    // Kept open, the old inode cannot be handed to the new file.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(writeFile(path, "other"));
    const std::optional<FileIdentity> second = identities.identify(path);
    ASSERT_TRUE(second);
    // The new file under the same name has a different inode.
    EXPECT_NE(second->inode, first->inode);
    EXPECT_FALSE(identities.identify(dir.path())) << "a folder is no print file";
}

} // namespace
