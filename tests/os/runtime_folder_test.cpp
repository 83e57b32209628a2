/*
 * Checks which folder the process picks for its runtime files and what it reports when none will
 * do. Tests lay out folders below a temporary root, point the environment variables at them with
 * CScopedEnv, then ask RuntimeFolder or CRuntimeFolder::Open. Together they fix an order of
 * choice: XDG_RUNTIME_DIR when it is set, else a folder under TMPDIR named after the effective
 * user id, else one in the user's cache. A bad XDG_RUNTIME_DIR is an error and does not lead on to
 * the next choice. Named mutexes appear here because their lock files live in the chosen folder.
 */
#include "instance_test_support.h"

#include "platform/os/named_mutex.h"
#include "platform/os/runtime_folder.h"
#include "tests/support/other_user.h"
#include "tests/support/read_only_mount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat does not follow links, so a link reports its own mode and not its target's. A path that
// cannot be examined gives 0, which no test expects, so a missing folder fails the comparison.
mode_t ModeOf(const QByteArray& path) {
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A temporary folder laid out like a machine: a shared /tmp (sticky, everyone may write) and
// this user's home.
class RuntimeFolderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(m_root.path() + "/tmp"));
        ASSERT_TRUE(QDir().mkpath(m_root.path() + "/home"));
        // chmod ignores the umask, which mkpath does not. 01777 is write access for everyone plus
        // the sticky bit, under which ordinary users cannot remove each other's entries.
        ASSERT_EQ(::chmod(Path("/tmp").constData(), 01777), 0);
    }

    QByteArray Path(const char* sub) const { return QFile::encodeName(m_root.path()) + sub; }
    // For effective user id 1000 this ends in /tmp/velotext-1000, so users who share one /tmp ask
    // for different names.
    QByteArray Fixed() const { return Path("/tmp/velotext-") + QByteArray::number(::geteuid()); }
    QByteArray Cache() const { return Path("/home/.cache/velotext-runtime"); }

    // Deletes the whole tree when the fixture goes away, so no test sees folders left by another.
    QTemporaryDir m_root;
};

TEST_F(RuntimeFolderTest, XdgRuntimeDirIsMadeWhenMissingAndLosesOthersWriteAccess) {
    // Neither run nor run/user exists yet, so the parent has to be made as well.
    const QByteArray missing = Path("/run/user");
    {
        CScopedEnv env("XDG_RUNTIME_DIR", missing);
        EXPECT_EQ(RuntimeFolder(), QFile::decodeName(missing));
        EXPECT_EQ(ModeOf(missing), 0700u);
    }
    const QByteArray open = Path("/open");
    ASSERT_EQ(::mkdir(open.constData(), 0777), 0);
    // mkdir's mode is cut by the umask: with 022 the folder would start as 0755 and the check
    // below would pass without any work done.
    ASSERT_EQ(::chmod(open.constData(), 0777), 0);
    CScopedEnv env("XDG_RUNTIME_DIR", open);
    const CRuntimeFolder folder = CRuntimeFolder::Open();
    EXPECT_TRUE(folder.IsValid()) << folder.Problem().toStdString();
    // Only the write bits of group and others go: 0777 without 022 is 0755. The folder in /tmp is
    // treated more strictly and goes back to 0700.
    EXPECT_EQ(ModeOf(open), 0755u);
}

TEST_F(RuntimeFolderTest, BadXdgRuntimeDirIsRefusedWithAReason) {
    const QByteArray file = Path("/file");
    QFile(QFile::decodeName(file)).open(QIODevice::WriteOnly);
    const QByteArray link = Path("/link-to-file");
    ASSERT_EQ(::symlink(file.constData(), link.constData()), 0);
    struct Case {
        QByteArray value;
        Win32Error error;
        const char* says;
    };
    // A link is judged by its target, so the link to a file gives the same answer as the file. In
    // the last case a parent in the path is a regular file, so nothing can be made below it.
    for (const Case& c : {Case{file, ERROR_DIRECTORY, "is not a folder"},
                          Case{link, ERROR_DIRECTORY, "is not a folder"},
                          Case{"run/user", ERROR_BAD_PATHNAME, "is not an absolute path"},
                          Case{file + "/below", ERROR_DIRECTORY, "is not a folder"}}) {
        CScopedEnv env("XDG_RUNTIME_DIR", c.value);
        const CRuntimeFolder folder = CRuntimeFolder::Open();
        EXPECT_FALSE(folder.IsValid()) << c.value.constData();
        EXPECT_EQ(folder.Error(), c.error) << c.value.constData();
        EXPECT_TRUE(folder.Problem().contains(QLatin1String(c.says)))
            << folder.Problem().toStdString();
        // The message has to quote the value, so that the user can tell which setting to correct.
        EXPECT_TRUE(folder.Problem().contains(QFile::decodeName(c.value)))
            << folder.Problem().toStdString();
    }
}

TEST_F(RuntimeFolderTest, AnotherUsersXdgRuntimeDirIsRefused) {
    REQUIRE_SECOND_LOCAL_USER(other);
    const QByteArray theirs = Path("/theirs");
    ASSERT_EQ(::mkdir(theirs.constData(), 0700), 0);
    // The mode 0700 is just what we would want, so the owner is the only ground left for refusing
    // the folder.
    ASSERT_EQ(::chown(theirs.constData(), other->uid, other->gid), 0);
    CScopedEnv env("XDG_RUNTIME_DIR", theirs);
    const CRuntimeFolder folder = CRuntimeFolder::Open();
    EXPECT_FALSE(folder.IsValid());
    EXPECT_EQ(folder.Error(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(folder.Problem().contains(QLatin1String("belongs to another user")));
}

TEST_F(RuntimeFolderTest, OnAReadOnlyFileSystemTheLockCannotBeMadeAndSaysWhy) {
    const QByteArray mountPoint = Path("/ro");
    ASSERT_EQ(::mkdir(mountPoint.constData(), 0700), 0);
    const CReadOnlyMount mount(QFile::decodeName(mountPoint));
    if (!mount.IsMounted())
        GTEST_SKIP() << CReadOnlyMount::kWhyNot;
    {
        CScopedEnv env("XDG_RUNTIME_DIR", mountPoint);
        // Starts as success, so the error checked below must have been written by the call.
        Win32Error error = ERROR_SUCCESS;
        Text problem;
        EXPECT_FALSE(CreateNamedMutex(QStringLiteral("Velotext"), &error, &problem).IsValid());
        EXPECT_EQ(error, ERROR_WRITE_PROTECT);
        EXPECT_TRUE(problem.contains(QLatin1String("cannot make the lock file")))
            << problem.toStdString();
    }
}

TEST_F(RuntimeFolderTest, WithoutXdgRuntimeDirAPrivateFolderInTmp) {
    CScopedEnv noXdg("XDG_RUNTIME_DIR", nullptr);
    CScopedEnv tmp("TMPDIR", Path("/tmp"));
    CScopedEnv home("HOME", Path("/home"));
    CScopedEnv noCache("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(RuntimeFolder(), QFile::decodeName(Fixed()));
    EXPECT_EQ(ModeOf(Fixed()), 0700u);
    // One of ours that others could write into is made private again.
    ASSERT_EQ(::chmod(Fixed().constData(), 0777), 0);
    EXPECT_EQ(RuntimeFolder(), QFile::decodeName(Fixed()));
    EXPECT_EQ(ModeOf(Fixed()), 0700u);
}

TEST_F(RuntimeFolderTest, ANameTakenInTmpByAnotherUserMovesUsIntoOurCacheForGood) {
    REQUIRE_SECOND_LOCAL_USER(other);
    CScopedEnv noXdg("XDG_RUNTIME_DIR", nullptr);
    CScopedEnv tmp("TMPDIR", Path("/tmp"));
    CScopedEnv home("HOME", Path("/home"));
    CScopedEnv noCache("XDG_CACHE_HOME", nullptr);
    const QByteArray theirFolder = Path("/tmp/theirs");
    ASSERT_EQ(::mkdir(theirFolder.constData(), 0777), 0);
    ASSERT_EQ(::chown(theirFolder.constData(), other->uid, other->gid), 0);

    // Their folder, or their link to a folder, under the name we would use.
    for (const bool asLink : {false, true}) {
        if (asLink)
            ASSERT_EQ(::symlink(theirFolder.constData(), Fixed().constData()), 0);
        else
            ASSERT_EQ(::mkdir(Fixed().constData(), 0777), 0);
        // lchown changes the link itself. chown would follow it to theirFolder and leave the link
        // in our name.
        ASSERT_EQ(::lchown(Fixed().constData(), other->uid, other->gid), 0);
        const CRuntimeFolder folder = CRuntimeFolder::Open();
        ASSERT_TRUE(folder.IsValid()) << folder.Problem().toStdString();
        EXPECT_EQ(folder.Path(), QFile::decodeName(Cache()));
        EXPECT_EQ(ModeOf(Cache()), 0700u);
        Win32Error error = ERROR_GEN_FAILURE;
        CNamedMutex mutex = CreateNamedMutex(UniqueName(), &error);
        EXPECT_TRUE(mutex.HoldsLock()) << error;
        // Relies on UniqueName() giving the same text here as in the call that made the mutex.
        EXPECT_TRUE(QFile::exists(QFile::decodeName(Cache()) + '/' + UniqueName() + ".lock"));
        // unlink does not remove a folder and rmdir does not remove a link, so each kind needs its
        // own call.
        ASSERT_EQ(asLink ? ::unlink(Fixed().constData()) : ::rmdir(Fixed().constData()), 0);
        // The name is free again, but the instances of this user are in the cache now.
        EXPECT_EQ(RuntimeFolder(), QFile::decodeName(Cache()));
        // An existing cache folder wins over a free name in /tmp, so without this the second round
        // would go straight to the cache and never try the link.
        ASSERT_TRUE(QDir(QFile::decodeName(Cache())).removeRecursively());
    }

    // Taken, and no home to fall back on: refused, and said why.
    ASSERT_EQ(::mkdir(Fixed().constData(), 0700), 0);
    ASSERT_EQ(::chown(Fixed().constData(), other->uid, other->gid), 0);
    // Destroyed before `home`, so the inner value is undone first and the original HOME comes back
    // last.
    CScopedEnv noHome("HOME", nullptr);
    const CRuntimeFolder folder = CRuntimeFolder::Open();
    EXPECT_FALSE(folder.IsValid());
    EXPECT_EQ(folder.Error(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(folder.Problem().contains(QLatin1String("belongs to another user")));
    // Both halves must be told: why the name in /tmp was refused and why there was nowhere else to
    // go.
    EXPECT_TRUE(folder.Problem().contains(QLatin1String("no home folder")));
}

TEST_F(RuntimeFolderTest, ShortPathsReachTheFolderHoweverLongItsPathIs) {
    QByteArray deep = Path("/");
    // Each step adds 18 characters, so a short root ends between 200 and 217 and loses its last
    // slash below. That is well over the 108 bytes Linux allows for a socket address path.
    while (deep.size() < 200)
        deep += "deeper-and-deeper/";
    deep.chop(1);
    CScopedEnv env("XDG_RUNTIME_DIR", deep);
    const CRuntimeFolder folder = CRuntimeFolder::Open();
    ASSERT_TRUE(folder.IsValid()) << folder.Problem().toStdString();
    const QByteArray shortPath = folder.ShortPathOf("probe");
    EXPECT_LT(shortPath.size(), 40);
    QFile probe(QFile::decodeName(shortPath));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.close();
    // The file was made through the short path and is looked for under the long one, so both must
    // lead to the same folder.
    EXPECT_TRUE(QFile::exists(QFile::decodeName(deep + "/probe")));
}

} // namespace
