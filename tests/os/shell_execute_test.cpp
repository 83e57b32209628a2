#include "platform/os/module_path.h"
#include "platform/os/named_mutex.h"
#include "platform/os/shell_execute.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The program writes what it saw to <its path>.out and then stays until it is killed.
constexpr char kFakeProgram[] = "#!/bin/sh\n"
                                "set -- $# $PPID $(cut -d' ' -f6 /proc/$$/stat) $$\n"
                                "echo \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n"
                                "exec sleep 30\n";

// The defaults leave parameters and directory empty, as a request for tmail must: the last test
// expects a refusal when either is filled.
ShellExecuteInfo Info(const char* verb, const char* file, const char* parameters = "",
                      const char* directory = "") {
    ShellExecuteInfo info;
    info.verb = QString::fromLatin1(verb);
    info.file = QString::fromLatin1(file);
    info.parameters = QString::fromLatin1(parameters);
    info.directory = QString::fromLatin1(directory);
    return info;
}

bool WriteProgram(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(kFakeProgram);
    // Closed before anyone runs it, because Linux refuses to execute a file that is still open for
    // writing.
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What the program reported: argument count, parent, session, its own pid.
QList<long> WaitForReport(const QString& program) {
    // The script writes a .tmp file and renames it, so once .out exists its line is complete and
    // no half-written report can be read.
    QFile out(program + ".out");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!out.exists() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Stays empty after a timeout, which the callers notice by the size. A line "1 1 4710 4711"
    // gives one argument, parent 1, session 4710 and pid 4711.
    QList<long> values;
    if (out.open(QIODevice::ReadOnly))
        for (const QByteArray& word : out.readAll().trimmed().split(' '))
            values << word.toLong();
    return values;
}

class ShellExecute : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.isValid() && m_bin.isValid());
        m_oldPath = qgetenv("PATH");
    }
    void TearDown() override {
        qputenv("PATH", m_oldPath);
        // The script ends in exec, so sleep runs under the pid that was reported and killing that
        // pid is enough. As it is no child of ours, there is nothing to wait for.
        for (pid_t pid : m_started)
            ::kill(pid, SIGKILL);
    }

    QList<long> StartAndWait(const QString& program) {
        Win32Error error = ERROR_GEN_FAILURE;
        EXPECT_TRUE(ShellExecuteEx(Info("Open", "tmail.exe"), &error));
        EXPECT_EQ(error, ERROR_SUCCESS);
        const QList<long> report = WaitForReport(program);
        // Only a full report has the pid in its fourth place.
        if (report.size() == 4)
            m_started << static_cast<pid_t>(report[3]);
        return report;
    }

    QTemporaryDir m_app, m_bin;
    QByteArray m_oldPath;
    QList<pid_t> m_started;
};

TEST_F(ShellExecute, StartsTmailBesideTheExecutableDetachedWithOnlyItsWatchArgument) {
    const QString program = m_app.path() + "/tmail";
    ASSERT_TRUE(WriteProgram(program));
    // No file named velotext is made here; the folder part of the path is what the search needs.
    CModulePathOverride module(m_app.path() + "/velotext");
    // A lock of ours must not live on in the started program.
    Win32Error error;
    CNamedMutex mutex = CreateNamedMutex(QStringLiteral("Velotext-ShellExecute"), &error);
    ASSERT_TRUE(mutex.HoldsLock());

    const QList<long> report = StartAndWait(program);
    ASSERT_EQ(report.size(), 4);
    EXPECT_EQ(report[0], 1);           // --watch alone
    EXPECT_NE(report[1], ::getpid());  // not our child
    EXPECT_NE(report[2], ::getsid(0)); // a session of its own
    // No child of ours is left behind, not even a finished one.
    errno = 0;
    // A running child would give 0 and a finished one its pid. Only a process without children
    // gets -1 with ECHILD.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    mutex.Close();
    // The script is still asleep at this point. Had it inherited the lock's descriptor, the lock
    // would outlive Close() and this would report ERROR_ALREADY_EXISTS.
    CNamedMutex again = CreateNamedMutex(QStringLiteral("Velotext-ShellExecute"), &error);
    EXPECT_EQ(error, ERROR_SUCCESS);
}

TEST_F(ShellExecute, FallsBackToThePathButNotToRelativeEntries) {
    CModulePathOverride module(m_app.path() + "/velotext");
    // A tmail without execute permission lies beside the executable, so the search has to pass it
    // over and go on to PATH.
    QFile notExecutable(m_app.path() + "/tmail");
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();
    const QString program = m_bin.path() + "/tmail";
    ASSERT_TRUE(WriteProgram(program));

    // A runnable tmail is now in the working folder, so following the entry "." would find it. The
    // one absolute entry leads to the file that cannot be run.
    ASSERT_EQ(::chdir(QFile::encodeName(m_bin.path()).constData()), 0);
    qputenv("PATH", "bin:.:" + QFile::encodeName(m_app.path()));
    Win32Error error = ERROR_SUCCESS;
    EXPECT_FALSE(ShellExecuteEx(Info("Open", "tmail.exe"), &error));
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(::chdir("/"), 0);

    // The missing folder must not end the search. The system folders stay in the list because the
    // script itself needs cut, mv and sleep.
    qputenv("PATH", "/nonexistent:" + QFile::encodeName(m_bin.path()) + ":/usr/bin:/bin");
    const QList<long> report = StartAndWait(program);
    ASSERT_EQ(report.size(), 4);
    EXPECT_EQ(report[0], 1);
}

TEST_F(ShellExecute, StartsVelotextOnItsHistoryScreen) {
    const QString program = m_app.path() + "/velotext";
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho \"$#:$*\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    CModulePathOverride module(m_app.path() + "/tmail");
    Win32Error error = ERROR_GEN_FAILURE;
    EXPECT_TRUE(ShellExecuteEx(Info("History", "velotext.exe"), &error));
    EXPECT_EQ(error, ERROR_SUCCESS);
    QFile out(program + ".out");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!out.exists() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), "1:--history\n");
}

TEST_F(ShellExecute, OnlyTheKnownStartsAreKnown) {
    const QString program = m_app.path() + "/tmail";
    ASSERT_TRUE(WriteProgram(program));
    CModulePathOverride module(m_app.path() + "/velotext");
    const struct {
        ShellExecuteInfo info;
        Win32Error error;
    } cases[] = {
        {Info("Edit", "tmail.exe"), ERROR_NO_ASSOCIATION},
        {Info("Open", "tmail"), ERROR_NO_ASSOCIATION},
        {Info("History", "tmail.exe"), ERROR_NO_ASSOCIATION},
        {Info("Open", "velotext.exe"), ERROR_NO_ASSOCIATION},
        {Info("History", "velotext.exe", "--help"), ERROR_INVALID_PARAMETER},
        {Info("Open", "/bin/sh"), ERROR_NO_ASSOCIATION},
        {Info("", ""), ERROR_NO_ASSOCIATION},
        {Info("Open", "tmail.exe", "-c 'rm -rf ~'"), ERROR_INVALID_PARAMETER},
        {Info("Open", "tmail.exe", "", "/tmp"), ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        Win32Error error = ERROR_SUCCESS;
        EXPECT_FALSE(ShellExecuteEx(c.info, &error)) << c.info.verb.toStdString();
        EXPECT_EQ(error, c.error) << c.info.file.toStdString();
    }
    EXPECT_FALSE(QFile::exists(program + ".out"));
}

} // namespace
