#include "instance_test_support.h"

#include "platform/os/app_folder.h"
#include "platform/os/app_folder_migration.h"
#include "platform/os/module_path.h"
#include "tests/support/other_user.h"
#include "tests/support/read_only_mount.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The rows run in order of precedence: the override wins and loses its trailing slash, then an
// absolute data home, then HOME with .local/share. A relative or empty data home counts as not
// set, so "relative" with "/h" gives "/h/.local/share/velotext". With no absolute path to build
// on, the result is empty.
TEST(ApplicationFolder, ComesFromTheOverrideTheDataHomeOrHome) {
    struct Case {
        const char* appDir;
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    for (const Case& c :
         {Case{"/srv/v/", "/d", "/h", "/srv/v"}, Case{nullptr, "/d/", "/h", "/d/velotext"},
          Case{nullptr, nullptr, "/h", "/h/.local/share/velotext"},
          Case{nullptr, "relative", "/h", "/h/.local/share/velotext"},
          Case{nullptr, "", "/h", "/h/.local/share/velotext"}, Case{nullptr, nullptr, nullptr, ""},
          Case{nullptr, "relative", "also-relative", ""}}) {
        // Copies are made here because a row's null pointer, meaning an unset variable, has to
        // stay distinct from its empty string; the pointer passed below keeps that difference.
        const QByteArray appDir = c.appDir, dataHome = c.dataHome, home = c.home;
        CScopedEnv a("VELOTEXT_APP_DIR", c.appDir ? &appDir : nullptr);
        CScopedEnv d("XDG_DATA_HOME", c.dataHome ? &dataHome : nullptr);
        CScopedEnv h("HOME", c.home ? &home : nullptr);
        EXPECT_EQ(ApplicationFolder(), QString::fromUtf8(c.folder))
            << (c.appDir ? c.appDir : "-") << " " << (c.dataHome ? c.dataHome : "-");
    }
}

TEST(ApplicationFolder, PreparedPrivateOrRefusedWithAReason) {
    QTemporaryDir temp;
    const QByteArray base = QFile::encodeName(temp.path());
    {
        CScopedEnv noOverride("VELOTEXT_APP_DIR", nullptr);
        CScopedEnv data("XDG_DATA_HOME", base + "/missing/share");
        Text problem;
        ASSERT_EQ(PrepareApplicationFolder(&problem), ERROR_SUCCESS) << problem.toStdString();
        // Two parents were missing as well as the folder itself, and each level created must be
        // closed to other users. Masking with 0777 drops the file type bits from the mode before
        // the comparison.
        for (const char* made : {"/missing", "/missing/share", "/missing/share/velotext"}) {
            struct stat st;
            ASSERT_EQ(::stat((base + made).constData(), &st), 0) << made;
            EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
        }
    }
    // The temporary QFile closes at the end of the statement and leaves an empty regular file, so
    // no folder can be made beneath that path.
    QFile(temp.path() + "/file").open(QIODevice::WriteOnly);
    struct Case {
        QByteArray dataHome;
        const QByteArray* home;
        const char* says;
    };
    // Each row pairs a data home with a phrase the reason must contain. HOME is unset throughout,
    // so an unusable data home has nothing to fall back on.
    std::vector<Case> cases = {
        {base + "/file", nullptr, "cannot make the folder for the drafts and groups"},
        {"", nullptr, "neither XDG_DATA_HOME nor HOME"}};
    const QByteArray readOnly = base + "/read-only";
    ::mkdir(readOnly.constData(), 0700);
    // The mount object lives until the test ends, so the directory is still read-only when the
    // loop below reaches it. Without the mount the case is not added.
    const CReadOnlyMount mount(QFile::decodeName(readOnly));
    if (mount.IsMounted())
        cases.push_back({readOnly, nullptr, "Read-only file system"});
    // Another user's folder, as `su` keeping HOME would find it: files written there by
    // this user could be lost to its owner.
    std::string whyNot;
    if (const auto other = SecondLocalUser(&whyNot)) {
        const QByteArray theirs = base + "/theirs/velotext";
        ::mkdir((base + "/theirs").constData(), 0700);
        ::mkdir(theirs.constData(), 0700);
        // Only the inner velotext folder changes owner. Its parent stays with this user, so the
        // refusal must come from checking the folder itself.
        EXPECT_EQ(::chown(theirs.constData(), other->uid, other->gid), 0);
        cases.push_back({base + "/theirs", nullptr, "belongs to another user"});
    }
    for (const Case& c : cases) {
        CScopedEnv noOverride("VELOTEXT_APP_DIR", nullptr);
        CScopedEnv data("XDG_DATA_HOME", c.dataHome);
        CScopedEnv home("HOME", c.home);
        Text problem;
        EXPECT_NE(PrepareApplicationFolder(&problem), ERROR_SUCCESS) << c.dataHome.constData();
        EXPECT_TRUE(problem.contains(QLatin1String(c.says))) << problem.toStdString();
    }
}

// An older install's folder with the executable, and the application folder.
class MigrationTest : public testing::Test {
protected:
    // The overrides need the directories' paths, so validity is asserted first; a fatal failure
    // here keeps the test body from running. No file named velotext is created, as only the path
    // matters.
    void SetUp() override {
        ASSERT_TRUE(m_exeDir.isValid() && m_appDir.isValid());
        m_exe = std::make_unique<CModulePathOverride>(m_exeDir.path() + "/velotext");
        m_app = std::make_unique<CAppFolderOverride>(m_appDir.path());
    }

    // Sets the modification time after closing the file, since a later write would reset it. The
    // age decides which of two files counts as newer: 1000 is older than 10.
    static void Write(const QString& path, const QByteArray& bytes, qint64 secondsAgo) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const timespec when{::time(nullptr) - secondsAgo, 0};
        const timespec times[2] = {when, when};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    // A missing file reads as a marker text, so it cannot be mistaken for one that exists but is
    // empty.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    QString Old(const char* name) const { return m_exeDir.path() + '/' + name; }
    QString New(const char* name) const { return m_appDir.path() + '/' + name; }
    // Lists regular files sorted by name; directories and hidden names are left out.
    QStringList AppFiles() const { return QDir(m_appDir.path()).entryList(QDir::Files); }
    static QStringList Names() { return {"Drafts", "Groups", "Members"}; }

    // Members are destroyed in reverse order, so the overrides go before the directories they
    // point to are deleted.
    QTemporaryDir m_exeDir;
    QTemporaryDir m_appDir;
    std::unique_ptr<CModulePathOverride> m_exe;
    std::unique_ptr<CAppFolderOverride> m_app;
};

TEST_F(MigrationTest, RecordFilesMoveOnceWithTheirContentModeAndTime) {
    Write(Old("Drafts"), "drafts", 100);
    Write(Old("Groups"), "groups", 100);
    ASSERT_TRUE(QDir().mkdir(Old("Members"))); // not a record file: left alone
    Write(Old("Later"), "not asked for", 100);
    ::chmod(QFile::encodeName(Old("Drafts")).constData(), 0600);
    // Two lines are expected for three names: the Members directory is passed over silently, and
    // Later is not among the names asked for.
    const QStringList report = MoveFilesBesideExecutable(Names());
    ASSERT_EQ(report.size(), 2) << report.join('\n').toStdString();
    EXPECT_TRUE(report[0].startsWith("moved " + Old("Drafts") + " to " + New("Drafts")));
    EXPECT_EQ(Read(New("Drafts")), "drafts");
    EXPECT_EQ(Read(New("Groups")), "groups");
    EXPECT_FALSE(QFile::exists(Old("Drafts")));
    EXPECT_FALSE(QFile::exists(Old("Groups")));
    // Mode 0600 shows up twice in Qt's flags, once for the owner and once for the current user,
    // who here is the owner.
    EXPECT_EQ(QFile::permissions(New("Drafts")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(AppFiles(), QStringList({"Drafts", "Groups"}));
    // A second run finds no record file beside the executable, so it has nothing to report.
    EXPECT_TRUE(MoveFilesBesideExecutable(Names()).isEmpty());

    // Something else under the name in the application folder is never moved aside.
    Write(Old("Drafts"), "again", 100);
    // The name is now taken by a directory. The move has to report that and leave the source file
    // where it was.
    ASSERT_TRUE(QFile::remove(New("Drafts")));
    ASSERT_TRUE(QDir().mkdir(New("Drafts")));
    const QStringList blocked = MoveFilesBesideExecutable(Names());
    ASSERT_EQ(blocked.size(), 1);
    EXPECT_TRUE(blocked[0].contains("is in the way")) << blocked[0].toStdString();
    EXPECT_EQ(Read(Old("Drafts")), "again");
    EXPECT_TRUE(QFileInfo(New("Drafts")).isDir());
}

TEST_F(MigrationTest, FoundInBothPlacesBothAreKeptTheOlderAside) {
    // The two pairs cover both directions. Drafts is newer beside the program (10 seconds against
    // 1000), so it takes the name and the application folder's copy goes aside. Groups is newer in
    // the application folder, so it stays and the arriving file goes aside.
    Write(Old("Drafts"), "old place, newer", 10);
    Write(New("Drafts"), "new place, older", 1000);
    Write(Old("Groups"), "old place, older", 1000);
    Write(New("Groups"), "new place, newer", 10);
    const QStringList report = MoveFilesBesideExecutable(Names());
    ASSERT_EQ(report.size(), 2);
    for (const QString& line : report)
        EXPECT_TRUE(line.contains("found both beside the program and in " + m_appDir.path()))
            << line.toStdString();
    EXPECT_EQ(Read(New("Drafts")), "old place, newer");
    EXPECT_EQ(Read(New("Groups")), "new place, newer");
    const QStringList aside = QDir(m_appDir.path()).entryList({"*.older-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 2) << AppFiles().join(' ').toStdString();
    EXPECT_EQ(Read(m_appDir.path() + '/' + aside.filter("Drafts")[0]), "new place, older");
    EXPECT_EQ(Read(m_appDir.path() + '/' + aside.filter("Groups")[0]), "old place, older");
    // The report must name the set-aside file, so that the user can find it.
    EXPECT_TRUE(report[0].contains(aside.filter("Drafts")[0]));
    EXPECT_FALSE(QFile::exists(Old("Drafts")));
    EXPECT_FALSE(QFile::exists(Old("Groups")));
}

TEST_F(MigrationTest, AnotherFileSystemIsCrossedByACompleteCopy) {
    QTemporaryDir shm(QStringLiteral("/dev/shm/velotext-XXXXXX"));
    struct stat a, b;
    if (!shm.isValid() || ::stat("/dev/shm", &a) != 0 ||
        ::stat(QFile::encodeName(m_appDir.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    CModulePathOverride exe(shm.path() + "/velotext");
    Write(shm.path() + "/Members", QByteArray(16 * 1000, 'm'), 100);
    struct stat original;
    ASSERT_EQ(::stat(QFile::encodeName(shm.path() + "/Members").constData(), &original), 0);
    const QStringList report = MoveFilesBesideExecutable(Names());
    ASSERT_EQ(report.size(), 1);
    EXPECT_EQ(Read(New("Members")), QByteArray(16 * 1000, 'm'));
    EXPECT_FALSE(QFile::exists(shm.path() + "/Members"));
    EXPECT_EQ(AppFiles(), QStringList({"Members"})); // no temporary file left
    struct stat moved;
    ASSERT_EQ(::stat(QFile::encodeName(New("Members")).constData(), &moved), 0);
    // Compared with the original's own time: a second may tick between writing and checking.
    EXPECT_EQ(moved.st_mtim.tv_sec, original.st_mtim.tv_sec);
}

// What a move across file systems leaves when the process is killed part way: a partial
// copy under a hidden name, or a complete copy whose original was not yet removed. The next
// start finishes the move; no file is lost and none is left twice.
TEST_F(MigrationTest, AMoveKilledPartWayIsFinishedWithoutLosingOrDoublingAFile) {
    const QByteArray drafts(5000, 'd'), older(300, 'o');
    // Killed while copying.
    Write(Old("Drafts"), drafts, 100);
    Write(New(".Drafts.moving-a1b2c3"), drafts.left(1000), 0);
    // Killed after the copy was linked in, before the original went.
    Write(Old("Groups"), "groups", 100);
    Write(New("Groups"), "groups", 100);
    // Killed while the older one went aside: its complete copy is aside already.
    Write(Old("Members"), older, 1000);
    Write(New("Members"), "newer", 10);
    // The name aside carries the older file's own time, read back so that no tick between
    // the writes can make the two differ.
    const QString stamp =
        QFileInfo(Old("Members")).lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    Write(New("Members.older-") + stamp, older, 1000);
    Write(New(".Members.older-") + stamp + ".moving-x9y8z7", older.left(10), 0);

    const QStringList report = MoveFilesBesideExecutable(Names());
    EXPECT_EQ(report.size(), 3) << report.join('\n').toStdString();
    EXPECT_EQ(QDir(m_appDir.path()).entryList(QDir::Files | QDir::Hidden).join(' '),
              "Drafts Groups Members Members.older-" + stamp);
    EXPECT_EQ(Read(New("Drafts")), drafts);
    EXPECT_EQ(Read(New("Groups")), "groups");
    EXPECT_EQ(Read(New("Members")), "newer");
    EXPECT_EQ(Read(New("Members.older-") + stamp), older);
    for (const char* name : {"Drafts", "Groups", "Members"})
        EXPECT_FALSE(QFile::exists(Old(name))) << name;
}

TEST_F(MigrationTest, AFileThatCannotLeaveItsPlaceStaysAndIsNotCopied) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a read-only file system needs root";
    QTemporaryDir mountPoint;
    const QByteArray point = QFile::encodeName(mountPoint.path());
    if (::mount("tmpfs", point.constData(), "tmpfs", 0, "") != 0)
        GTEST_SKIP() << "this machine does not let a test mount a file system";
    // The file is written while the mount is still writable; the remount then keeps its content
    // but forbids removing it.
    Write(mountPoint.path() + "/Drafts", "kept", 100);
    ASSERT_EQ(::mount("tmpfs", point.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, ""), 0);
    CModulePathOverride exe(mountPoint.path() + "/velotext");
    const QStringList report = MoveFilesBesideExecutable(Names());
    ASSERT_EQ(report.size(), 1);
    EXPECT_TRUE(report[0].contains("could not move") && report[0].contains("stays there"))
        << report[0].toStdString();
    // The file could be read and copied, but its original could not be removed, so a copy left
    // here would put it in two places.
    EXPECT_TRUE(AppFiles().isEmpty());
    // Checked before the unmount, because a tmpfs loses its files with it.
    EXPECT_EQ(Read(mountPoint.path() + "/Drafts"), "kept");
    ::umount(point.constData());
}

TEST_F(MigrationTest, FilesOfAnotherUserAndTheSameFolderAreLeftAlone) {
    Write(Old("Drafts"), "theirs", 100);
    std::string whyNot;
    // Without a second user this half is left out, and the same-folder check below still runs on a
    // file this user owns.
    if (const auto other = SecondLocalUser(&whyNot)) {
        ASSERT_EQ(::chown(QFile::encodeName(Old("Drafts")).constData(), other->uid, other->gid), 0);
        // A link planted beside the program is not followed to their file either.
        ASSERT_TRUE(QFile::link(Old("Drafts"), Old("Groups")));
        EXPECT_TRUE(MoveFilesBesideExecutable(Names()).isEmpty());
        EXPECT_TRUE(QFile::exists(Old("Drafts")));
        EXPECT_TRUE(QFileInfo(Old("Groups")).isSymLink());
        EXPECT_TRUE(AppFiles().isEmpty());
        // Ownership is handed back so that the check below depends on the folders being the same
        // and not on a foreign owner.
        ASSERT_EQ(::chown(QFile::encodeName(Old("Drafts")).constData(), ::geteuid(), ::getegid()),
                  0);
    }
    // The application folder is the executable's own folder: nothing to move.
    CAppFolderOverride same(m_exeDir.path() + "/.");
    EXPECT_TRUE(MoveFilesBesideExecutable(Names()).isEmpty());
    EXPECT_EQ(Read(Old("Drafts")), "theirs");
}

} // namespace
