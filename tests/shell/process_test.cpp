// The real executable, copied into a folder of its own and run offscreen, as another
// process (a second start, the session's end) meets it.
#include "platform/os/named_mutex.h"
#include "tests/os/instance_test_support.h"
#include "tests/support/other_user.h"
#include "tests/support/read_only_mount.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <iostream>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Each test gets its own temporary folder with a copied program and an environment that leads the
// program there. The child finds its folders through m_environment, while the test looks for the
// window socket under m_runtime. The two are separate, so a test that moves the runtime folder
// must change both, or WaitForWindow() watches the wrong place.
class ProcessTest : public ::testing::Test {
protected:
    // A failed assertion in here keeps the test body from running, so no test starts a program
    // that was not copied.
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        for (const char* sub : {"app", "runtime", "config", "device", "data", "home"})
            QDir().mkpath(Path(sub));
        // Mode 0700, which the XDG rules ask of a runtime folder: its owner alone may enter it.
        QFile::setPermissions(Path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The copy has the "app" folder to itself, so what a test puts there is a file beside the
        // executable and the build folder is left alone.
        m_exe = Path("app") + QStringLiteral("/velotext");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELOTEXT_EXE), m_exe));
        // The child keeps the rest of the caller's environment. The entries set below replace
        // those that would lead it to the user's own folders.
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("runtime"));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), Path("data"));
        m_environment.insert(QStringLiteral("VELOTEXT_DEVICE_DIR"), Path("device"));
        // Sanitizer reports of a child would only be noise here.
        m_environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    }

    // Only joins the names; the caller makes the folder or file.
    QString Path(const char* sub) const { return m_root.path() + '/' + QLatin1String(sub); }
    QString KeyPath() const { return Path("config") + QStringLiteral("/WTL/Velotext"); }
    // Follows m_runtime and not XDG_RUNTIME_DIR, so it can also name a folder the program is
    // expected to fall back to.
    QString WindowSocket() const { return m_runtime + QStringLiteral("/Velotext.window"); }

    // Runs the copied executable; as `user` when given, with standard error kept for
    // ErrorsOf() when `keepErrors`.
    void Start(QProcess& process, const QStringList& arguments = {},
               const std::optional<OtherUser>& user = std::nullopt, bool keepErrors = false) {
        // The environment is handed over at the start. Later changes to m_environment reach only
        // processes started after them.
        process.setProcessEnvironment(m_environment);
        // Without `keepErrors` the child's messages go straight to the test's own standard error,
        // and readAllStandardError() has nothing to give.
        process.setProcessChannelMode(keepErrors ? QProcess::SeparateChannels
                                                 : QProcess::ForwardedErrorChannel);
        if (user) {
            // A copy, which the modifier keeps for itself instead of a reference to the caller's
            // argument.
            const OtherUser who = *user;
            // Runs in the child between fork and exec. The order matters: once setuid has given up
            // root, the groups could no longer be changed. On failure _exit ends the child without
            // running the exit handlers inherited from the test.
            process.setChildProcessModifier([who] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(who.gid) != 0 ||
                    ::setuid(who.uid) != 0)
                    ::_exit(127);
            });
        }
        process.start(m_exe, arguments);
        // Started means only that the executable runs; the window comes later, see
        // WaitForWindow(). A failed assertion returns from Start() alone, and the caller goes on.
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Runs the program to its end; its exit code and what it said on standard error.
    std::pair<int, QString> Run(const std::optional<OtherUser>& user = std::nullopt) {
        // Meant for starts that are refused: nothing here ends the program, so one that keeps
        // running fails in Finish() after 20 seconds.
        QProcess process;
        Start(process, {}, user, true);
        const int code = Finish(process);
        return {code, QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // Changes both sides together: where the test looks and where the program is told to go.
    void SetRuntime(const QString& folder) {
        m_runtime = folder;
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    }

    // A folder of the other user, made here.
    QString TheirFolder(const char* sub, const OtherUser& other, mode_t mode = 0700) const {
        // Made as the current user and then given away, which takes the right to change owners.
        // The mode is set by chmod because the one given at creation depends on the umask.
        const QString folder = Path(sub);
        QDir().mkpath(folder);
        const QByteArray encoded = QFile::encodeName(folder);
        EXPECT_EQ(::chown(encoded.constData(), other.uid, other.gid), 0);
        EXPECT_EQ(::chmod(encoded.constData(), mode), 0);
        return folder;
    }

    // Lets the other user reach the copied executable.
    void OpenToOthers() const {
        // QTemporaryDir makes its folder for the owner alone, so the root needs opening as well as
        // "app": a path can be followed only if each folder on it may be entered.
        for (const QString& folder : {m_root.path(), Path("app")})
            ::chmod(QFile::encodeName(folder).constData(), 0755);
    }

    // The home window exists once its socket answers a second start.
    bool WaitForWindow(int timeoutMs = 20000) {
        // Looks every 10 ms for the file and does not connect. A socket file left by an ended
        // instance therefore satisfies it at once.
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(WindowSocket())) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QThread::msleep(10);
        }
        return true;
    }

    // The instance lock in the program's runtime folder, held by this process.
    CNamedMutex HoldTheLock() const {
        // The lock's folder is taken from this process's environment, so the variable is switched
        // for the one call and then set back. It is always the fixture's "runtime" folder,
        // whatever m_runtime says.
        const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Path("runtime")));
        CNamedMutex held = CreateNamedMutex(QStringLiteral("Velotext"), nullptr);
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
        return held;
    }

    // Whether standard error has a line of the program's own that says `text`.
    static bool SaysOnALineOfItsOwn(const QString& errors, const char* text) {
        // With MultilineOption the ^ matches at the start of each line, and the dot does not cross
        // a line end, so prefix and text must share a line. "velotext: /x belongs to another user"
        // matches; the same words in a library's warning do not. Escaping keeps dots in paths
        // literal.
        const QRegularExpression line(QStringLiteral("^velotext: .*") +
                                          QRegularExpression::escape(QLatin1String(text)),
                                      QRegularExpression::MultilineOption);
        return line.match(errors).hasMatch();
    }

    // A process killed by a signal counts as CrashExit. After SIGTERM this passes only if the
    // program caught the signal and ended by itself.
    static int Finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return process.exitCode();
    }

    // Must stay above m_runtime, whose initializer calls Path() and so reads this member. Its
    // destructor removes the whole tree.
    QTemporaryDir m_root;
    QString m_runtime = Path("runtime");
    QString m_exe;
    QProcessEnvironment m_environment;
};

TEST_F(ProcessTest, SigtermEndsWithTwoAndLeavesNoKey) {
    QProcess first;
    Start(first);
    // The signal is sent only when the socket is there, so it meets a showing instance and not one
    // still starting.
    ASSERT_TRUE(WaitForWindow());
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    EXPECT_EQ(Finish(first), 2);
    EXPECT_FALSE(QFileInfo::exists(KeyPath()));
    // An orderly end takes the socket file away too.
    EXPECT_FALSE(QFileInfo::exists(WindowSocket()));
}

TEST_F(ProcessTest, SecondStartHandsOverAndEndsWithOne) {
    QProcess first;
    Start(first);
    ASSERT_TRUE(WaitForWindow());
    QProcess second;
    // The second argument contains a space, and there is no shell between that would split it.
    Start(second, {QStringLiteral("some"), QStringLiteral("command line")});
    // Nothing signals the second process: it ends by itself, and 1 is its code for having handed
    // over.
    EXPECT_EQ(Finish(second), 1);
    // The first one ignored the command line and runs on.
    EXPECT_EQ(first.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    EXPECT_EQ(Finish(first), 2);
}

TEST_F(ProcessTest, LockHeldWithoutAWindowIsTriedTwentyFiveTimesThenStarts) {
    // The test process has the lock but makes no socket, so the new start finds the name taken and
    // nobody to hand over to.
    const CNamedMutex held = HoldTheLock();
    ASSERT_TRUE(held.HoldsLock());
    // Started before the process, so its start-up time can only add to the result. 25 waits of 100
    // ms make 2500 ms, and the check leaves 100 ms of room below that.
    QElapsedTimer timer;
    timer.start();
    QProcess late;
    Start(late);
    ASSERT_TRUE(WaitForWindow());
    // 25 waits of 100 ms before it goes on as if it were first.
    EXPECT_GE(timer.elapsed(), 2400);
    ::kill(static_cast<pid_t>(late.processId()), SIGTERM);
    EXPECT_EQ(Finish(late), 2);
}

TEST_F(ProcessTest, AnotherKindOfObjectUnderTheNameGivesInvalidArg) {
    // A folder stands where the lock file belongs, so the path exists but cannot serve as the
    // lock.
    ASSERT_TRUE(QDir().mkpath(Path("runtime") + QStringLiteral("/Velotext.lock")));
    QProcess blocked;
    Start(blocked);
    // E_INVALIDARG, 0x80070057, of which a process status keeps the low byte.
    EXPECT_EQ(Finish(blocked), 0x57);
    EXPECT_FALSE(QFileInfo::exists(WindowSocket()));
}

// Our own process as a second start sees it, and ends it.
#define EXPECT_HANDS_OVER_AND_ENDS(first)                                                          \
    do {                                                                                           \
        ASSERT_TRUE(WaitForWindow()) << "no window socket at " << WindowSocket().toStdString();    \
        QProcess second;                                                                           \
        Start(second);                                                                             \
        EXPECT_EQ(Finish(second), 1);                                                              \
        EXPECT_EQ((first).state(), QProcess::Running);                                             \
        ::kill(static_cast<pid_t>((first).processId()), SIGTERM);                                  \
        EXPECT_EQ(Finish(first), 2);                                                               \
    } while (false)

// An instance that went on after the tries ran out runs without the lock; a start that gets
// the lock later must hand over to it rather than run beside it.
TEST_F(ProcessTest, AStartThatGetsTheLockHandsOverToAnInstanceAlreadyShowing) {
    // Not const, unlike in the test above, because the lock is given up halfway.
    CNamedMutex held = HoldTheLock();
    ASSERT_TRUE(held.HoldsLock());
    QProcess late;
    Start(late);
    // The late start has now used up its tries and shows its window without the lock.
    ASSERT_TRUE(WaitForWindow());
    // From here the lock is free, so the next start gets it at the first try. Only the socket can
    // tell that start of the instance already showing.
    held.Close();
    QProcess holder;
    Start(holder, {}, std::nullopt, true);
    EXPECT_EQ(Finish(holder), 1) << holder.readAllStandardError().constData();
    EXPECT_EQ(late.state(), QProcess::Running);
    // Hands over once more with a further process, then ends the late instance.
    EXPECT_HANDS_OVER_AND_ENDS(late);
}

TEST_F(ProcessTest, ANameTakenInTmpByAnotherUserDoesNotBlockTheStart) {
    REQUIRE_SECOND_LOCAL_USER(other);
    QDir().mkpath(Path("tmp"));
    ::chmod(QFile::encodeName(Path("tmp")).constData(), 01777);
    // With these two gone the program turns to velotext-<uid> under TMPDIR. That name belongs to
    // someone else here, so it has to go on to .cache under HOME.
    m_environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    m_environment.remove(QStringLiteral("XDG_CACHE_HOME"));
    m_environment.insert(QStringLiteral("TMPDIR"), Path("tmp"));
    m_environment.insert(QStringLiteral("HOME"), Path("home"));
    // The name this user's folder would have, made first by the other user, open to all.
    TheirFolder(QByteArray("tmp/velotext-" + QByteArray::number(::geteuid())).constData(), *other,
                0777);
    // Set by hand, since no variable names this folder. If the program chose another one,
    // WaitForWindow() would time out.
    m_runtime = Path("home") + QStringLiteral("/.cache/velotext-runtime");
    QProcess first;
    Start(first);
    EXPECT_HANDS_OVER_AND_ENDS(first);
}

TEST_F(ProcessTest, UsersInTheSameTmpEachKeepTheirOwnInstance) {
    REQUIRE_SECOND_LOCAL_USER(other);
    // The other user runs the same copy and could not reach it otherwise.
    OpenToOthers();
    QDir().mkpath(Path("tmp"));
    ::chmod(QFile::encodeName(Path("tmp")).constData(), 01777);
    m_environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    m_environment.remove(QStringLiteral("XDG_CACHE_HOME"));
    m_environment.insert(QStringLiteral("TMPDIR"), Path("tmp"));
    // Saved before the other user's folders go in, to be put back for our own start.
    const QProcessEnvironment ours = m_environment;
    // Each folder the other user's instance writes to must be its own, as the fixture's folders
    // belong to the user running the test.
    m_environment.insert(QStringLiteral("HOME"), TheirFolder("their-home", *other));
    for (const char* sub : {"their-config", "their-data", "their-device"})
        TheirFolder(sub, *other);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("their-config"));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), Path("their-data"));
    m_environment.insert(QStringLiteral("VELOTEXT_DEVICE_DIR"), Path("their-device"));
    QProcess theirs;
    Start(theirs, {}, other);
    // The user id in the folder name is what keeps the two instances apart in one shared TMPDIR.
    m_runtime = Path("tmp") + QStringLiteral("/velotext-") + QString::number(other->uid);
    ASSERT_TRUE(WaitForWindow());

    // Theirs running does not keep ours from starting, nor take our hand-over.
    const QProcessEnvironment their = m_environment;
    // Does not touch the running process, which got its environment when it started. The second
    // start inside the macro uses this one too and so looks for our instance.
    m_environment = ours;
    m_environment.insert(QStringLiteral("HOME"), Path("home"));
    m_runtime = Path("tmp") + QStringLiteral("/velotext-") + QString::number(::geteuid());
    QProcess mine;
    Start(mine);
    EXPECT_HANDS_OVER_AND_ENDS(mine);

    // Still running after a hand-over and a SIGTERM that were both meant for the other instance.
    EXPECT_EQ(theirs.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(theirs.processId()), SIGTERM);
    EXPECT_EQ(Finish(theirs), 2);
}

TEST_F(ProcessTest, ALockFileOfAnotherUserIsRefusedWithAMessage) {
    REQUIRE_SECOND_LOCAL_USER(other);
    const QString lock = Path("runtime") + QStringLiteral("/Velotext.lock");
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file lies in our own runtime folder; only its owner is foreign.
    ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), other->uid, other->gid), 0);
    // Going through all the tries for a held lock takes 2500 ms, so an end within 2000 ms shows
    // that they were not made.
    QElapsedTimer timer;
    timer.start();
    const auto [code, errors] = Run();
    // 5 is the low byte of E_FAIL, 0x80004005, which is all that a process status keeps of it.
    EXPECT_EQ(code, 5);
    EXPECT_TRUE(SaysOnALineOfItsOwn(errors, "belongs to another user")) << errors.toStdString();
    // Refused, not waited on.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(QFileInfo::exists(WindowSocket()));
}

TEST_F(ProcessTest, ARuntimePathOf200CharactersAndAStaleSocketStillHandOver) {
    // Pads the path to exactly 200 characters. With "/Velotext.window" it comes to 216, more than
    // the 108 bytes a Unix socket address has room for on Linux.
    QString deep = Path("runtime") + QLatin1Char('/');
    while (deep.size() < 200)
        deep += QLatin1Char('r');
    deep.truncate(200);
    ASSERT_TRUE(QDir().mkpath(deep));
    ::chmod(QFile::encodeName(deep).constData(), 0700);
    SetRuntime(deep);
    // A socket of ours that an ended instance left behind, reached through a short path.
    const QByteArray stale = "/proc/self/fd/";
    // The open folder can be reached as /proc/self/fd/<number>, which keeps the address short
    // however long the real path is.
    const int dir = ::open(QFile::encodeName(deep).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    // Closing the descriptor does not remove the file of a bound socket. What stays is a socket
    // that nobody listens on, as after an instance that did not end in order.
    const int fd = BindSocketAt(stale + QByteArray::number(dir) + "/Velotext.window");
    ASSERT_GE(fd, 0);
    ::close(fd);
    ::close(dir);
    ASSERT_TRUE(QFileInfo::exists(WindowSocket()));

    QProcess first;
    Start(first);
    // The stale file already satisfies WaitForWindow(), so the first instance is given time to put
    // its own socket in place before the second one starts.
    QThread::msleep(500);
    EXPECT_HANDS_OVER_AND_ENDS(first);
    // The socket is removed at the end under the long path too.
    EXPECT_FALSE(QFileInfo::exists(WindowSocket()));
}

TEST_F(ProcessTest, SomethingInTheWayOfTheWindowSocketStopsTheStartWithAMessage) {
    // A folder under the socket's name. A stale socket may be replaced, but this must not be.
    ASSERT_TRUE(QDir().mkpath(WindowSocket()));
    const auto [code, errors] = Run();
    EXPECT_EQ(code, 5);
    EXPECT_TRUE(SaysOnALineOfItsOwn(errors, "in the way of the window socket"))
        << errors.toStdString();
    // The refused start left the obstacle as it was.
    EXPECT_TRUE(QFileInfo(WindowSocket()).isDir());
}

TEST_F(ProcessTest, ABadRuntimeFolderGivesAMessageAndTheLowByteOfEFail) {
    std::string whyNot;
    // Asked for as an optional here, so that the cases needing no second user still run without
    // one.
    const auto other = SecondLocalUser(&whyNot);
    const QString file = Path("not-a-folder");
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        QString folder;
        bool asOther;
        const char* says;
    };
    // A plain file as the runtime folder; this case needs neither another user nor a mount.
    std::vector<Case> cases = {{file, false, "is not a folder"}};
    if (other) {
        OpenToOthers();
        // Run as the test's own user, who meets a folder owned by someone else.
        cases.push_back({TheirFolder("theirs", *other), false, "belongs to another user"});
        // Their own folder, but not writable for them.
        cases.push_back({TheirFolder("unwritable", *other, 0500), true, "Permission denied"});
    } else {
        std::cout << "[ SKIPPED  ] the folders of another user: " << whyNot << std::endl;
    }
    const QString readOnly = Path("read-only");
    QDir().mkpath(readOnly);
    // Declared at the level of the test, so that it outlives the loop which starts the program on
    // this folder.
    const CReadOnlyMount mount(readOnly);
    if (mount.IsMounted())
        cases.push_back({readOnly, false, "Read-only file system"});
    else
        std::cout << "[ SKIPPED  ] " << CReadOnlyMount::kWhyNot << std::endl;

    for (const Case& c : cases) {
        SetRuntime(c.folder);
        // Only a case marked asOther runs under the second user, and such cases are added only
        // when there is one.
        const auto [code, errors] = Run(c.asOther ? other : std::nullopt);
        EXPECT_EQ(code, 5) << c.folder.toStdString();
        EXPECT_TRUE(SaysOnALineOfItsOwn(errors, c.says))
            << c.folder.toStdString() << ": " << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(WindowSocket())) << c.folder.toStdString();
    }
}

TEST_F(ProcessTest, RecordFilesBesideTheExecutableMoveIntoTheDataFolderAtTheFirstStart) {
    const QString data = Path("data") + QStringLiteral("/velotext");
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Each file has its own fill byte, so the contents show later which file ended up where: 'd'
    // for the drafts, 'o' and 'n' for the two Groups.
    const QByteArray drafts(2052, 'd');
    write(Path("app") + QStringLiteral("/Drafts"), drafts);
    // Groups in both places: the one beside the executable is the newer.
    ASSERT_TRUE(QDir().mkpath(data));
    write(data + QStringLiteral("/Groups"), QByteArray(132, 'o'));
    QFile(data + QStringLiteral("/Groups"))
        .setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    write(Path("app") + QStringLiteral("/Groups"), QByteArray(132, 'n'));

    QProcess first;
    Start(first, {}, std::nullopt, true);
    ASSERT_TRUE(WaitForWindow());
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    EXPECT_EQ(Finish(first), 2);
    // The messages and files are looked at only after the program has ended, as the window may
    // answer before the files are moved.
    const QString errors = QString::fromLocal8Bit(first.readAllStandardError());
    EXPECT_TRUE(SaysOnALineOfItsOwn(errors, "/Drafts to " + QFile::encodeName(data) + "/Drafts"))
        << errors.toStdString();
    EXPECT_TRUE(SaysOnALineOfItsOwn(errors, "Groups was found both")) << errors.toStdString();

    // Gives empty bytes for a file it cannot open. The expected contents are not empty, so a
    // missing file fails the comparison.
    auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(read(data + QStringLiteral("/Drafts")), drafts);
    EXPECT_EQ(read(data + QStringLiteral("/Groups")), QByteArray(132, 'n'));
    // The Groups file that lost is kept under a new name beside the winner, not deleted.
    const QStringList aside = QDir(data).entryList({QStringLiteral("Groups.older-*")});
    // Asserted, because the next check takes the first entry.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(read(data + '/' + aside[0]), QByteArray(132, 'o'));
    // The files were moved and not copied: nothing stays beside the executable.
    EXPECT_FALSE(QFileInfo::exists(Path("app") + QStringLiteral("/Drafts")));
    EXPECT_FALSE(QFileInfo::exists(Path("app") + QStringLiteral("/Groups")));
}

// Moving the record files may take long (a large file, another file system); a second start
// meanwhile must find this instance's window, or it would start as a second instance.
TEST_F(ProcessTest, TheWindowAnswersBeforeTheRecordFilesAreMoved) {
    // The data folder has no Drafts yet, so this start must move the file and say so.
    QFile drafts(Path("app") + QStringLiteral("/Drafts"));
    ASSERT_TRUE(drafts.open(QIODevice::WriteOnly));
    drafts.write(QByteArray(2052, 'd'));
    drafts.close();
    QProcess first;
    Start(first, {}, std::nullopt, true);
    // waitForReadyRead watches the current read channel only, which is standard output unless
    // changed.
    first.setReadChannel(QProcess::StandardError);
    QByteArray errors;
    // The text may arrive in pieces, so it is gathered until the word is complete. The loop also
    // ends when nothing comes for 20 seconds or the process ends.
    while (!errors.contains("moved ") && first.waitForReadyRead(20000))
        errors += first.readAllStandardError();
    ASSERT_TRUE(errors.contains("moved ")) << errors.constData();
    // Checked at once and without waiting: by the time the move is reported, the socket must be
    // there.
    EXPECT_TRUE(QFileInfo::exists(WindowSocket()));
    EXPECT_HANDS_OVER_AND_ENDS(first);
}

TEST_F(ProcessTest, ADataHomeThatCannotHoldTheRecordFilesStopsTheStartWithAMessage) {
    // No folder can be made below a plain file, so this path fails as a data home.
    const QString file = Path("a-file");
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        QString dataHome;
        bool withHome;
        const char* says;
    };
    std::vector<Case> cases = {{file, true, "cannot make the folder for the drafts and groups"},
                               {QString(), false, "neither XDG_DATA_HOME nor HOME"}};
    const QString readOnly = Path("read-only");
    QDir().mkpath(readOnly);
    // Kept to the end of the test, since the loop below needs the folder mounted.
    const CReadOnlyMount mount(readOnly);
    if (mount.IsMounted())
        cases.push_back({readOnly, true, "Read-only file system"});
    else
        std::cout << "[ SKIPPED  ] " << CReadOnlyMount::kWhyNot << std::endl;
    for (const Case& c : cases) {
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), c.dataHome);
        if (!c.withHome)
            m_environment.remove(QStringLiteral("HOME"));
        const auto [code, errors] = Run();
        EXPECT_EQ(code, 5) << c.dataHome.toStdString();
        EXPECT_TRUE(SaysOnALineOfItsOwn(errors, c.says)) << errors.toStdString();
        // No socket is left after the refusal, so a later start finds nothing to hand over to.
        EXPECT_FALSE(QFileInfo::exists(WindowSocket()));
    }
}

} // namespace
