// The real executable, copied into a folder of its own and run offscreen, as another
// process (a second start, the session's end) meets it.
#include "platform/os/named_mutex.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        for (const char* sub : {"app", "runtime", "config", "device"})
            QDir().mkpath(Path(sub));
        QFile::setPermissions(Path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_exe = Path("app") + QStringLiteral("/velotext");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELOTEXT_EXE), m_exe));
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("runtime"));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        m_environment.insert(QStringLiteral("VELOTEXT_DEVICE_DIR"), Path("device"));
        // Sanitizer reports of a child would only be noise here.
        m_environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    }

    QString Path(const char* sub) const { return m_root.path() + '/' + QLatin1String(sub); }
    QString KeyPath() const { return Path("config") + QStringLiteral("/WTL/Velotext"); }
    QString WindowSocket() const { return Path("runtime") + QStringLiteral("/Velotext.window"); }

    void Start(QProcess& process, const QStringList& arguments = {}) {
        process.setProcessEnvironment(m_environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(m_exe, arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // The home window exists once its socket answers a second start.
    bool WaitForWindow(int timeoutMs = 20000) {
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(WindowSocket())) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QThread::msleep(10);
        }
        return true;
    }

    static int Finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return process.exitCode();
    }

    QTemporaryDir m_root;
    QString m_exe;
    QProcessEnvironment m_environment;
};

TEST_F(ProcessTest, SigtermEndsWithTwoAndLeavesNoKey) {
    QProcess first;
    Start(first);
    ASSERT_TRUE(WaitForWindow());
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    EXPECT_EQ(Finish(first), 2);
    EXPECT_FALSE(QFileInfo::exists(KeyPath()));
    EXPECT_FALSE(QFileInfo::exists(WindowSocket()));
}

TEST_F(ProcessTest, SecondStartHandsOverAndEndsWithOne) {
    QProcess first;
    Start(first);
    ASSERT_TRUE(WaitForWindow());
    QProcess second;
    Start(second, {QStringLiteral("some"), QStringLiteral("command line")});
    EXPECT_EQ(Finish(second), 1);
    // The first one ignored the command line and runs on.
    EXPECT_EQ(first.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    EXPECT_EQ(Finish(first), 2);
}

TEST_F(ProcessTest, LockHeldWithoutAWindowIsTriedTwentyFiveTimesThenStarts) {
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Path("runtime")));
    Win32Error error = ERROR_SUCCESS;
    CNamedMutex held = CreateNamedMutex(QStringLiteral("Velotext"), &error);
    qputenv("XDG_RUNTIME_DIR", previousRuntime);
    ASSERT_TRUE(held.HoldsLock()) << error;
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
    ASSERT_TRUE(QDir().mkpath(Path("runtime") + QStringLiteral("/Velotext.lock")));
    QProcess blocked;
    Start(blocked);
    // E_INVALIDARG, 0x80070057, of which a process status keeps the low byte.
    EXPECT_EQ(Finish(blocked), 0x57);
    EXPECT_FALSE(QFileInfo::exists(WindowSocket()));
}

} // namespace
