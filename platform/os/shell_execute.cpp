#include "platform/os/shell_execute.h"

#include "platform/os/module_path.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool IsExecutableFile(const QByteArray& path) {
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.constData(), X_OK) == 0;
}

// The program beside the running executable, else the first on the PATH.
QByteArray FindProgram(const char* program) {
    const Text module = ModuleFilePath();
    if (!module.isEmpty()) {
        const QByteArray beside =
            QFile::encodeName(QFileInfo(module).absolutePath()) + '/' + program;
        if (IsExecutableFile(beside))
            return beside;
    }
    // A relative entry would make the program depend on the current folder.
    for (const QByteArray& dir : qgetenv("PATH").split(':')) {
        if (!dir.startsWith('/'))
            continue;
        const QByteArray candidate = dir + '/' + program;
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

struct KnownProgram {
    const char* verb;
    const char* file;
    const char* program;
    const char* argument;
};

constexpr KnownProgram kKnown[] = {
    // tmail stays until the transport has confirmed or failed what it handed, so that a
    // failure learned later still reaches the user as a notification.
    {"Open", "tmail.exe", "tmail", "--watch"},
    // Replies only: what the History screens run while they are open.
    {"Receive", "tmail.exe", "tmail", "--receive"},
    // What tmail's notification offers: what became of each message.
    {"History", "velotext.exe", "velotext", "--history"},
    // ... and the replies that came in: the message they answer.
    {"Replies", "velotext.exe", "velotext", "--replies"},
};

// What the pipe of SpawnDetached carries: the program's id from the intermediate process,
// or why it could not run.
struct SpawnReport {
    int error = 0;
    pid_t program = 0;
};

// Runs `path` as the child of a short-lived intermediate process, so that it ends up with no
// parent of ours to reap it, in a session of its own. Returns 0 once it runs, else errno;
// `processId` gets the program's id.
int SpawnDetached(const QByteArray& path, const char* argument, pid_t* processId) {
    char* const argv[] = {const_cast<char*>(path.constData()), const_cast<char*>(argument),
                          nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return errno;
    const pid_t intermediate = ::fork();
    if (intermediate < 0) {
        const int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        return err;
    }
    if (intermediate == 0) {
        // Only async-signal-safe calls from here on.
        ::setsid();
        const pid_t program = ::fork();
        if (program == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // Nothing of ours (lock files, sockets, databases) may live on in the program.
            ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
            ::execve(argv[0], argv, environ);
            const SpawnReport failed{errno, 0};
            (void)!::write(report[1], &failed, sizeof failed);
            ::_exit(127);
        }
        const SpawnReport started{program < 0 ? errno : 0, program < 0 ? 0 : program};
        (void)!::write(report[1], &started, sizeof started);
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes once the program runs, or after it said why it could not.
    int err = 0;
    *processId = 0;
    for (;;) {
        SpawnReport got;
        const ssize_t n = ::read(report[0], &got, sizeof got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != static_cast<ssize_t>(sizeof got))
            break;
        if (got.error != 0)
            err = got.error;
        else
            *processId = got.program;
    }
    ::close(report[0]);
    if (err != 0)
        *processId = 0;
    return err;
}

} // namespace

bool ShellExecuteEx(const ShellExecuteInfo& info, Win32Error* lastError, int* processId) {
    if (processId)
        *processId = 0;
    Win32Error ignored = ERROR_SUCCESS;
    Win32Error& error = lastError ? *lastError : ignored;
    if (!info.parameters.isEmpty() || !info.directory.isEmpty()) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    const KnownProgram* known = nullptr;
    for (const KnownProgram& candidate : kKnown)
        if (info.verb.compare(QLatin1String(candidate.verb), Qt::CaseInsensitive) == 0 &&
            info.file.compare(QLatin1String(candidate.file), Qt::CaseInsensitive) == 0)
            known = &candidate;
    if (!known) {
        error = ERROR_NO_ASSOCIATION;
        return false;
    }
    const QByteArray program = FindProgram(known->program);
    if (program.isEmpty()) {
        error = ERROR_FILE_NOT_FOUND;
        return false;
    }
    pid_t started = 0;
    const int err = SpawnDetached(program, known->argument, &started);
    error = Win32ErrorFromErrno(err);
    if (processId && err == 0)
        *processId = static_cast<int>(started);
    return err == 0;
}

bool IsProcessRunning(int processId) {
    if (processId <= 0)
        return false;
    if (::kill(processId, 0) != 0 && errno != EPERM)
        return false;
    // Ended, but not yet reaped by whoever took it over.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || close + 2 >= line.size() || line.at(close + 2) != 'Z';
}
