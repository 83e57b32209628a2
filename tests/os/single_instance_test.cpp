#include "instance_test_support.h"

#include "platform/os/instance_window.h"
#include "platform/os/named_mutex.h"
#include "platform/os/runtime_folder.h"
#include "platform/os/single_instance_check.h"
#include "tests/support/other_user.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process that holds the lock file at `path` until it is killed.
pid_t ForkLockHolder(const QByteArray& path) {
    // The child reports through this pipe once it has tried the lock, so a pid returned to the
    // test means that the lock is already held.
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'L' : 'F';
        (void)!::write(ready[1], &ok, 1);
        // Keeps the child out of the test code that follows the fork; only a signal ends it.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    // If the child dies without answering, read returns 0, but only because our own copy of the
    // write end was closed first. With it open, this would block.
    const bool locked = ::read(ready[0], &answer, 1) == 1 && answer == 'L';
    ::close(ready[0]);
    // After a failed fork pid is -1, and kill(-1) would signal every process we are allowed to
    // reach. That case skips the block and still returns -1.
    if (!locked && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

TEST(NamedMutex, AnotherProcessHoldsItUntilItEnds) {
    const QString name = UniqueName();
    const QByteArray path = QFile::encodeName(CNamedMutex::PathFor(name));
    ASSERT_FALSE(path.isEmpty());
    const pid_t holder = ForkLockHolder(path);
    ASSERT_GT(holder, 0);

    Win32Error error = ERROR_SUCCESS;
    CNamedMutex second = CreateNamedMutex(name, &error);
    // As with CreateMutex on Windows, a taken name still yields a valid handle. Callers have to
    // look at the error or at HoldsLock() to learn who owns it.
    EXPECT_TRUE(second.IsValid());
    EXPECT_EQ(error, ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(second.HoldsLock());

    // However the holder ends, its end releases the mutex.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // waitpid returned only after the holder had ended and its descriptors were closed, so the
    // lock is free without a retry.
    CNamedMutex first = CreateNamedMutex(name, &error);
    EXPECT_TRUE(first.IsValid());
    EXPECT_EQ(error, ERROR_SUCCESS);
    EXPECT_TRUE(first.HoldsLock());

    // Held here, it is taken for another process too; closing the handle releases it.
    const pid_t blocked = ::fork();
    // The child opens the file anew on purpose. An flock belongs to the open file description, so
    // a descriptor inherited through fork would share our lock and not be blocked by it. _exit
    // keeps the child from running the rest of the tests.
    if (blocked == 0) {
        const int fd = ::open(path.constData(), O_RDWR);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1);
    }
    int status = -1;
    ::waitpid(blocked, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // A second handle in the same process is shut out too, which later tests use to play the other
    // instance without a fork.
    CNamedMutex again = CreateNamedMutex(name, &error);
    EXPECT_EQ(error, ERROR_ALREADY_EXISTS);
    first.Close();
    again = CreateNamedMutex(name, &error);
    EXPECT_EQ(error, ERROR_SUCCESS);
    EXPECT_TRUE(again.HoldsLock());
}

TEST(NamedMutex, OtherKindsOfObjectAndBadNames) {
    const QString base = UniqueName();
    const QString folder = RuntimeFolder();
    ASSERT_FALSE(folder.isEmpty());

    const QString dirName = base + "-dir";
    ASSERT_TRUE(QDir().mkdir(folder + '/' + dirName + ".lock"));
    const QString fifoName = base + "-fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(CNamedMutex::PathFor(fifoName)).constData(), 0600), 0);
    const QString linkName = base + "-link";
    // The link points to nothing. Following it while creating the lock would make the file
    // "elsewhere", which is checked after the loop.
    ASSERT_TRUE(QFile::link(folder + "/elsewhere", CNamedMutex::PathFor(linkName)));
    const QString socketName = base + "-socket";
    const QByteArray socketPath = QFile::encodeName(CNamedMutex::PathFor(socketName));
    const int fd = BindSocketAt(socketPath);
    ASSERT_GE(fd, 0);

    for (const QString& name : {dirName, fifoName, linkName, socketName}) {
        Win32Error error = ERROR_SUCCESS;
        EXPECT_FALSE(CreateNamedMutex(name, &error).IsValid()) << name.toStdString();
        // Windows gives this same error when a name already belongs to another kind of object.
        EXPECT_EQ(error, ERROR_INVALID_HANDLE) << name.toStdString();
        CNamedMutex held;
        EXPECT_EQ(CheckSingleInstance(name, QString(), held, [](unsigned) {}), E_INVALIDARG);
    }
    EXPECT_FALSE(QFile::exists(folder + "/elsewhere"));
    ::close(fd);

    // The long name fails on length: 300 characters exceed the 255 bytes that common Linux file
    // systems allow for one name, even before ".lock" is added. CheckSingleInstance answers E_FAIL
    // here, but E_INVALIDARG for the wrong kinds of object above.
    for (const QString& name : {QString("a/b"), QString("."), QString(".."), QString(300, 'x')}) {
        Win32Error error = ERROR_SUCCESS;
        EXPECT_FALSE(CreateNamedMutex(name, &error).IsValid());
        EXPECT_EQ(error, ERROR_INVALID_NAME);
        CNamedMutex held;
        EXPECT_EQ(CheckSingleInstance(name, QString(), held, [](unsigned) {}), E_FAIL);
    }
}

// Counts the waits of a check instead of waiting.
struct CountingSleep {
    // Shared, so that a copy of this object handed to the check still counts into the numbers the
    // test reads.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> wrongLength = std::make_shared<std::atomic<int>>(0);
    void operator()(unsigned ms) const {
        ++*calls;
        // Every wait should last 100 ms, so 25 of them would make 2.5 seconds of real time.
        if (ms != 100)
            ++*wrongLength;
    }
};

TEST(SingleInstanceCheck, FirstInstanceKeepsTheMutex) {
    const QString name = UniqueName();
    CountingSleep sleep;
    CNamedMutex held;
    EXPECT_EQ(CheckSingleInstance(name, QStringLiteral("ignored"), held, sleep), S_OK);
    EXPECT_TRUE(held.HoldsLock());
    EXPECT_EQ(*sleep.calls, 0);

    CNamedMutex notHeld;
    // Without a name there is nothing to lock, and the caller's mutex stays invalid.
    EXPECT_EQ(CheckSingleInstance(QString(), QString(), notHeld, sleep), E_FAIL);
    EXPECT_FALSE(notHeld.IsValid());
}

TEST(SingleInstanceCheck, WithoutAWindowWaitsEachOfTheTwentyFiveTriesThenGoesOn) {
    const QString name = UniqueName();
    Win32Error error;
    const CNamedMutex other = CreateNamedMutex(name, &error);
    ASSERT_TRUE(other.HoldsLock());

    CountingSleep sleep;
    CNamedMutex held;
    EXPECT_EQ(CheckSingleInstance(name, QStringLiteral("x"), held, sleep), S_OK);
    EXPECT_EQ(*sleep.calls, 25);
    EXPECT_EQ(*sleep.wrongLength, 0);
    // S_OK therefore does not prove that the mutex is held: after the last try the program starts
    // without it.
    EXPECT_FALSE(held.IsValid());
}

TEST(SingleInstanceCheck, RefusedForegroundRetriesAtOnce) {
    const QString name = UniqueName();
    Win32Error error;
    const CNamedMutex other = CreateNamedMutex(name, &error);
    ASSERT_TRUE(other.HoldsLock());
    CInstanceWindow window;
    ASSERT_EQ(window.Create(name), ERROR_SUCCESS);
    int asked = 0;
    QStringList lines;
    // The window is there but declines each time. Waiting is meant for a window that is not there
    // yet, so these tries follow each other without a pause.
    window.SetForegroundHandler([&] {
        ++asked;
        return false;
    });
    window.SetCopyDataHandler([&](const CopyData& data) {
        EXPECT_EQ(data.id, 0u);
        lines << TextFromCopyData(data.bytes);
        return std::int64_t{0};
    });

    CountingSleep sleep;
    CNamedMutex held;
    const HRESULT result = WhileServing(
        [&] { return CheckSingleInstance(name, QStringLiteral("velotext --x"), held, sleep); });
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(*sleep.calls, 0);
    EXPECT_EQ(asked, 25);
    // The command line goes out again on each try, so a running instance that keeps declining
    // receives it 25 times.
    EXPECT_EQ(lines, QStringList(25, QStringLiteral("velotext --x")));
}

TEST(SingleInstanceCheck, HandsOverToTheRunningInstance) {
    const QString name = UniqueName();
    Win32Error error;
    const CNamedMutex other = CreateNamedMutex(name, &error);
    ASSERT_TRUE(other.HoldsLock());
    CInstanceWindow window;
    ASSERT_EQ(window.Create(name), ERROR_SUCCESS);
    int asked = 0;
    QByteArrayList received;
    // Counts and agrees in one step: the first request raises asked to 1, and 1 > 0 is true.
    window.SetForegroundHandler([&] { return ++asked > 0; });
    window.SetCopyDataHandler([&](const CopyData& data) {
        received << data.bytes;
        return std::int64_t{0};
    });

    for (const QString& commandLine : {QStringLiteral("a \u00fcb"), QString()}) {
        received.clear();
        asked = 0;
        CountingSleep sleep;
        CNamedMutex held;
        const HRESULT result =
            WhileServing([&] { return CheckSingleInstance(name, commandLine, held, sleep); });
        EXPECT_EQ(result, SINGLE_INSTANCE_HANDED_OVER);
        EXPECT_FALSE(held.IsValid());
        EXPECT_EQ(*sleep.calls, 0);
        // One accepted request ends the tries.
        EXPECT_EQ(asked, 1);
        if (commandLine.isEmpty()) {
            // An empty command line still brings the window forward but sends no data.
            EXPECT_TRUE(received.isEmpty());
        } else {
            ASSERT_EQ(received.size(), 1);
            // The text travels as UTF-16 with its closing zero. The first line has 4 characters,
            // so 2 * (4 + 1) = 10 bytes arrive.
            EXPECT_EQ(received[0].size(), 2 * (commandLine.size() + 1));
            EXPECT_EQ(TextFromCopyData(received[0]), commandLine);
        }
    }
}

TEST(NamedMutex, ALockFileOfAnotherUserIsRefusedNotWaitedOn) {
    REQUIRE_SECOND_LOCAL_USER(other);
    const QString name = UniqueName();
    const QByteArray path = QFile::encodeName(CNamedMutex::PathFor(name));
    QFile lock(QFile::decodeName(path));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    ASSERT_EQ(::chown(path.constData(), other->uid, other->gid), 0);
    Win32Error error = ERROR_SUCCESS;
    Text problem;
    EXPECT_FALSE(CreateNamedMutex(name, &error, &problem).IsValid());
    // Not ERROR_ALREADY_EXISTS: another user's file is no sign of a running instance of ours, so
    // the check below fails at once and uses none of its waits.
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    EXPECT_TRUE(problem.contains(QLatin1String("belongs to another user")))
        << problem.toStdString();
    CountingSleep sleep;
    CNamedMutex held;
    problem.clear();
    EXPECT_EQ(CheckSingleInstance(name, QString(), held, sleep, &problem), E_FAIL);
    EXPECT_EQ(*sleep.calls, 0);
    EXPECT_FALSE(problem.isEmpty());
}

} // namespace
