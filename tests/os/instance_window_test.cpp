#include "instance_test_support.h"

#include "platform/os/instance_window.h"
#include "platform/os/runtime_folder.h"
#include "platform/os/window_handle.h"
#include "tests/support/other_user.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Asks for the runtime folder on each call, so the path follows a change of XDG_RUNTIME_DIR made
// by a test.
QByteArray WindowPath(const QString& title) {
    return QFile::encodeName(RuntimeFolder() + '/' + title + ".window");
}

TEST(InstanceWindow, SocketIsPrivateAndExistsExactlyWhileCreated) {
    const QString title = UniqueName();
    EXPECT_FALSE(FindTopLevelWindow(title).IsValid());
    {
        CInstanceWindow window;
        ASSERT_EQ(window.Create(title), ERROR_SUCCESS);
        EXPECT_TRUE(window.IsCreated());
        struct stat st;
        // lstat looks at the entry itself, so a link to a socket would not pass.
        ASSERT_EQ(::lstat(WindowPath(title).constData(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        struct stat folder;
        ASSERT_EQ(::stat(QFile::encodeName(RuntimeFolder()).constData(), &folder), 0);
        // The folder must shut out the group and others as well, not just the socket in it.
        EXPECT_EQ(folder.st_mode & 077, 0u);
        EXPECT_TRUE(FindTopLevelWindow(title).IsValid());

        window.Destroy();
        EXPECT_NE(::lstat(WindowPath(title).constData(), &st), 0);
        EXPECT_FALSE(FindTopLevelWindow(title).IsValid());

        // Created a second time and not destroyed by hand, so that the check after the block shows
        // the destructor removing the socket.
        ASSERT_EQ(window.Create(title), ERROR_SUCCESS);
    }
    EXPECT_FALSE(FindTopLevelWindow(title).IsValid());
    // A slash would lead out of the folder and an empty title names nothing; both give an invalid
    // handle.
    EXPECT_FALSE(FindTopLevelWindow(QStringLiteral("a/b")).IsValid());
    EXPECT_FALSE(FindTopLevelWindow(QString()).IsValid());
}

TEST(InstanceWindow, CopyDataAndForegroundRoundTrip) {
    const QString title = UniqueName();
    CInstanceWindow window;
    ASSERT_EQ(window.Create(title), ERROR_SUCCESS);
    std::vector<CopyData> received;
    int raised = 0;
    // Runs on this thread, inside the loop of WhileServing, while the sender waits on the worker.
    // The returned 42 travels back as the sender's result.
    window.SetCopyDataHandler([&](const CopyData& data) {
        received.push_back(data);
        return std::int64_t{42};
    });

    // Characters outside ASCII, one of them a surrogate pair, show that the text survives the trip
    // through bytes.
    const QString text = QStringLiteral("--open \u00e9t\u00e9 \U0001F600");
    struct Outcome {
        bool sent = false, raised = false;
        std::int64_t result = 0;
    };
    Outcome outcome = WhileServing([&] {
        Outcome o;
        const CWindowHandle handle = FindTopLevelWindow(title);
        o.sent = SendCopyData(handle, CopyData{7, CopyDataFromText(text)}, &o.result);
        o.raised = BringWindowToForeground(handle); // no handler yet: refused
        return o;
    });
    EXPECT_TRUE(outcome.sent);
    EXPECT_EQ(outcome.result, 42);
    EXPECT_FALSE(outcome.raised);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 7u);
    // The text goes as UTF-16 with its closing null: 13 code units, two of them for the last
    // character, give 2 * 14 = 28 bytes.
    EXPECT_EQ(received[0].bytes.size(), 2 * (text.size() + 1));
    EXPECT_EQ(TextFromCopyData(received[0].bytes), text);

    window.SetForegroundHandler([&] {
        ++raised;
        return true;
    });
    EXPECT_TRUE(WhileServing([&] { return BringWindowToForeground(FindTopLevelWindow(title)); }));
    EXPECT_EQ(raised, 1);
}

TEST(InstanceWindow, LiveWindowIsNotTakenOverButALeftoverSocketIs) {
    const QString title = UniqueName();
    {
        CInstanceWindow first;
        ASSERT_EQ(first.Create(title), ERROR_SUCCESS);
        // Without a handler the request below would be refused even by a live window.
        first.SetForegroundHandler([] { return true; });
        CInstanceWindow second;
        // The name is in use by a window that still listens, so the second one has to back off and
        // stay uncreated.
        EXPECT_EQ(second.Create(title), ERROR_ALREADY_EXISTS);
        EXPECT_FALSE(second.IsCreated());
        second.Destroy(); // must not remove the first one's socket
        EXPECT_TRUE(
            WhileServing([&] { return BringWindowToForeground(FindTopLevelWindow(title)); }));
    }

    // A socket of an instance that ended without cleaning up.
    const QByteArray path = WindowPath(title);
    // Bound but never listening; closing it leaves the file in place with nobody behind it. Such a
    // leftover cannot be found as a window and may be replaced.
    const int fd = BindSocketAt(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_FALSE(FindTopLevelWindow(title).IsValid());
    CInstanceWindow window;
    EXPECT_EQ(window.Create(title), ERROR_SUCCESS);
    EXPECT_TRUE(FindTopLevelWindow(title).IsValid());
    window.Destroy();

    // Something else where the socket should be is left alone.
    QFile file(QFile::decodeName(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Only a dead socket may be replaced. A regular file at that name could belong to someone, so
    // Create gives up and leaves it there.
    EXPECT_EQ(window.Create(title), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(file.exists());
}

TEST(InstanceWindow, BadRequestsAndAClosingWindowAreSurvived) {
    const QString title = UniqueName();
    // Held by pointer so that the handler below can destroy the window from within its own call.
    auto window = std::make_unique<CInstanceWindow>();
    ASSERT_EQ(window->Create(title), ERROR_SUCCESS);
    window->SetForegroundHandler([&] {
        window.reset(); // the window goes away while it answers
        return true;
    });

    const QByteArray path = WindowPath(title);
    // The value true stands for a wrong outcome at each exit: no connection, an answer to junk, or
    // an answer from a window that was gone.
    const bool answered = WhileServing([&] {
        // Junk is dropped without an answer; the window keeps serving others.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return true;
        const char junk[32] = "not a request at all, sorry....";
        (void)!::write(fd, junk, sizeof junk);
        char reply[8];
        // Waits until the window replies or hangs up; 0 at the end of the stream, or an error,
        // counts as no answer.
        const bool junkAnswered = ::read(fd, reply, sizeof reply) > 0;
        ::close(fd);
        if (junkAnswered)
            return true;
        return BringWindowToForeground(FindTopLevelWindow(title));
    });
    EXPECT_FALSE(answered);
    // Shows that the handler did run, so the missing answer comes from the window going away and
    // not from a request that never arrived.
    EXPECT_EQ(window, nullptr);
    struct stat st;
    EXPECT_NE(::lstat(path.constData(), &st), 0);
}

} // namespace

namespace {

TEST(InstanceWindow, WhatCannotBeMadeIsRefusedWithAReason) {
    const QString title = UniqueName();
    const QByteArray path = WindowPath(title);
    // A folder takes the name first. That rmdir succeeds further down shows it was neither removed
    // nor filled.
    ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
    CInstanceWindow window;
    Text problem;
    EXPECT_EQ(window.Create(title, &problem), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(problem.contains(QLatin1String("in the way of the window socket")))
        << problem.toStdString();
    EXPECT_FALSE(window.IsCreated());
    ASSERT_EQ(::rmdir(path.constData()), 0);

    problem.clear();
    // 300 characters are more than the 255 bytes common file systems allow for one name.
    EXPECT_EQ(window.Create(QString(300, 'x'), &problem), ERROR_INVALID_NAME);
    EXPECT_FALSE(problem.isEmpty());
}

TEST(InstanceWindow, ASocketOfAnotherUserIsNeitherRemovedNorAnswered) {
    REQUIRE_SECOND_LOCAL_USER(other);
    const QString title = UniqueName();
    const QByteArray path = WindowPath(title);
    const int fd = BindSocketAt(path);
    ASSERT_GE(fd, 0);
    // It listens, so it is no leftover. The owner has to be what decides, which is why the
    // expected code differs from the one for a live window.
    ASSERT_EQ(::listen(fd, 1), 0);
    // Changes the owner of the socket file itself, which takes special rights.
    ASSERT_EQ(::lchown(path.constData(), other->uid, other->gid), 0);
    CInstanceWindow window;
    Text problem;
    EXPECT_EQ(window.Create(title, &problem), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(problem.contains(QLatin1String("belongs to another user")));
    struct stat st;
    EXPECT_EQ(::lstat(path.constData(), &st), 0);
    ::close(fd);
    ::unlink(path.constData());
}

TEST(InstanceWindow, AnswersInARuntimeFolderWithALongPath) {
    QTemporaryDir temp;
    // A socket address on Linux holds 108 bytes of path. Adding 13 characters at a time until at
    // least 200 are reached makes a folder whose path alone does not fit.
    QByteArray deep = QFile::encodeName(temp.path()) + '/';
    while (deep.size() < 200)
        deep += "longer-still/";
    deep.chop(1);
    // Declared before the window, so it is destroyed after it: the window still sees the long
    // folder while it cleans up.
    CScopedEnv env("XDG_RUNTIME_DIR", deep);
    const QString title = UniqueName();
    CInstanceWindow window;
    Text problem;
    ASSERT_EQ(window.Create(title, &problem), ERROR_SUCCESS) << problem.toStdString();
    window.SetForegroundHandler([] { return true; });
    struct stat st;
    ASSERT_EQ(::lstat(WindowPath(title).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_TRUE(WhileServing([&] { return BringWindowToForeground(FindTopLevelWindow(title)); }));
    window.Destroy();
    EXPECT_NE(::lstat(WindowPath(title).constData(), &st), 0);
}

} // namespace
