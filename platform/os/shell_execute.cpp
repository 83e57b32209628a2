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
    // What tmail's notification offers: what became of each message.
    {"History", "velotext.exe", "velotext", "--history"},
};

// Runs `path` as the child of a short-lived intermediate process, so that it ends up with no
// parent of ours to reap it, in a session of its own. Returns 0 once it runs, else errno.
int SpawnDetached(const QByteArray& path, const char* argument) {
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
            const int err = errno;
            (void)!::write(report[1], &err, sizeof err);
            ::_exit(127);
        }
        if (program < 0) {
            const int err = errno;
            (void)!::write(report[1], &err, sizeof err);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word once the program runs.
    int err = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

} // namespace

bool ShellExecuteEx(const ShellExecuteInfo& info, Win32Error* lastError) {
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
    const int err = SpawnDetached(program, known->argument);
    error = Win32ErrorFromErrno(err);
    return err == 0;
}
