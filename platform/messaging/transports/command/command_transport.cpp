#include "platform/messaging/transports/command/command_transport.h"

#include "platform/messaging/transports/handoff_note.h"

#include "platform/os/errors.h"
#include "platform/os/shown_text.h"
#include "platform/os/unique_fd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Written between fork and exec: no allocation, no stdio.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// "word value\n" into buffer; returns its length.
std::size_t FormatLine(char* buffer, const char* word, long value) {
    std::size_t len = std::strlen(word);
    std::memcpy(buffer, word, len);
    buffer[len++] = ' ';
    char digits[24];
    int count = 0;
    unsigned long v = static_cast<unsigned long>(value < 0 ? 0 : value);
    do {
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && count < 23);
    while (count)
        buffer[len++] = digits[--count];
    buffer[len++] = '\n';
    return len;
}

Text ErrnoText(int err) {
    return Text::fromLocal8Bit(std::strerror(err));
}

// The marker's lines: "ready" (written before the supervisor exists), "started" (on disk
// before the program may start), then one outcome line.
HandResult ReadOutcome(const QByteArray& content) {
    const QList<QByteArray> lines = content.split('\n');
    bool started = false;
    for (const QByteArray& line : lines) {
        if (line == "started")
            started = true;
        else if (line == "exit 0")
            return {HandResult::Outcome::Sent, {}, {}};
        else if (line.startsWith("exit "))
            return {HandResult::Outcome::Transient,
                    QStringLiteral("the command ended with exit status %1")
                        .arg(Text::fromLatin1(line.mid(5))),
                    {}};
        else if (line.startsWith("signal "))
            return {HandResult::Outcome::Unconfirmed,
                    QStringLiteral("the command was ended by signal %1; it may have sent it")
                        .arg(Text::fromLatin1(line.mid(7))),
                    {}};
        else if (line.startsWith("timeout "))
            return {HandResult::Outcome::Unconfirmed,
                    QStringLiteral("the command did not end within %1 s and was stopped; it may"
                                   " have sent it")
                        .arg(Text::fromLatin1(line.mid(8))),
                    {}};
        else if (line.startsWith("nostart "))
            return {HandResult::Outcome::TransportDown,
                    QStringLiteral("cannot write the hand-off marker: %1")
                        .arg(ErrnoText(line.mid(8).toInt())),
                    {}};
    }
    if (!started)
        return {HandResult::Outcome::NotHanded, {}, {}};
    return {HandResult::Outcome::Unconfirmed,
            QStringLiteral("the command was started, but its outcome was not recorded"),
            {}};
}

QByteArray ReadAll(int fd) {
    QByteArray content;
    char buffer[256];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        content.append(buffer, n);
    }
    return content;
}

// Creates the marker and puts "ready" on disk, its folder entry included.
HRESULT WriteReady(const QByteArray& folder, const QByteArray& marker, CUniqueFd* fd, int* err) {
    ::unlink(marker.constData());
    fd->Reset(::open(marker.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    CUniqueFd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd->Valid() || !dir.Valid() || !WriteAll(fd->Get(), "ready\n", 6) ||
        ::fdatasync(fd->Get()) != 0 || ::fsync(dir.Get()) != 0) {
        *err = errno ? errno : EIO;
        fd->Reset();
        ::unlink(marker.constData());
        return E_FAIL;
    }
    return S_OK;
}

// The supervisor: runs in the child of fork, with the marker as fd 3 and the report pipe as
// fd 4; never returns.
[[noreturn]] void Supervise(char* const* argv, int timeoutSeconds) {
    char line[48];
    auto report = [&](std::size_t len) {
        WriteAll(3, line, len);
        ::fdatasync(3);
        WriteAll(4, line, len);
    };
    // The program may start only once "started" is on disk.
    if (!WriteAll(3, "started\n", 8) || ::fdatasync(3) != 0) {
        const int err = errno ? errno : EIO;
        ::ftruncate(3, 6); // back to "ready": nothing was started
        WriteAll(4, line, FormatLine(line, "nostart", err));
        ::_exit(0);
    }
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &child, &previous);
    const pid_t program = ::fork();
    if (program == 0) {
        ::setpgid(0, 0);
        ::sigprocmask(SIG_SETMASK, &previous, nullptr);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
        }
        ::close_range(3, ~0u, 0);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    if (program < 0) {
        report(FormatLine(line, "exit", 127));
        ::_exit(0);
    }
    ::setpgid(program, program);
    timespec deadline;
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += timeoutSeconds;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(program, &status, WNOHANG);
        if (done == program)
            break;
        timespec now;
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec > deadline.tv_sec ||
            (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec)) {
            ::kill(-program, SIGKILL);
            ::kill(program, SIGKILL);
            while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
            }
            report(FormatLine(line, "timeout", timeoutSeconds));
            ::_exit(0);
        }
        timespec left{deadline.tv_sec - now.tv_sec, deadline.tv_nsec - now.tv_nsec};
        if (left.tv_nsec < 0) {
            left.tv_nsec += 1000000000L;
            left.tv_sec -= 1;
        }
        ::sigtimedwait(&child, nullptr, &left);
    }
    if (WIFSIGNALED(status))
        report(FormatLine(line, "signal", WTERMSIG(status)));
    else
        report(FormatLine(line, "exit", WEXITSTATUS(status)));
    ::_exit(0);
}

} // namespace

CCommandTransport::CCommandTransport(QStringList command, Text markerFolder, int timeoutSeconds)
    : m_command(std::move(command)), m_markerFolder(std::move(markerFolder)),
      m_timeoutSeconds(std::max(1, timeoutSeconds)) {
    if (!m_command.isEmpty()) {
        const Text program = m_command.first();
        m_program = program.contains(u'/')
                        ? (QFileInfo(program).isExecutable() ? QFileInfo(program).absoluteFilePath()
                                                             : Text())
                        : QStandardPaths::findExecutable(program);
    }
}

QStringList CCommandTransport::Arguments(const QStringList& command, const SmsJob& job) {
    QStringList out;
    for (const Text& arg : command) {
        Text made;
        for (qsizetype i = 0; i < arg.size();) {
            if (arg.mid(i, 8) == u"{number}") {
                made += job.number;
                i += 8;
            } else if (arg.mid(i, 6) == u"{text}") {
                made += job.text;
                i += 6;
            } else if (arg.mid(i, 8) == u"{report}") {
                made += job.deliveryReport ? QStringLiteral("yes") : QStringLiteral("no");
                i += 8;
            } else {
                made += arg[i++];
            }
        }
        out << made;
    }
    return out;
}

Text CCommandTransport::MarkerPath(const SmsJob& job) const {
    return QStringLiteral("%1/%2.%3").arg(m_markerFolder, job.serial).arg(job.attempt);
}

HandResult CCommandTransport::Check() {
    if (m_program.isEmpty())
        return {HandResult::Outcome::TransportDown,
                QStringLiteral("the command '%1' was not found or is not executable")
                    .arg(ShownText(m_command.value(0))),
                {}};
    if (!QDir().mkpath(m_markerFolder))
        return {HandResult::Outcome::TransportDown,
                QStringLiteral("cannot create %1").arg(ShownText(m_markerFolder)),
                {}};
    return {HandResult::Outcome::Handed, {}, {}};
}

HandResult CCommandTransport::Hand(const SmsJob& job) {
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed)
        return ready;
    std::vector<QByteArray> args;
    args.push_back(QFile::encodeName(m_program));
    const QStringList values = Arguments(m_command, job);
    for (qsizetype i = 1; i < values.size(); ++i)
        args.push_back(values[i].toUtf8());
    std::vector<char*> argv;
    for (QByteArray& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const QByteArray marker = QFile::encodeName(MarkerPath(job));
    CUniqueFd fd;
    int err = 0;
    if (FAILED(WriteReady(QFile::encodeName(m_markerFolder), marker, &fd, &err)))
        return {HandResult::Outcome::TransportDown,
                QStringLiteral("cannot write the hand-off marker in %1: %2")
                    .arg(ShownText(m_markerFolder), ErrnoText(err)),
                {}};
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ::unlink(marker.constData());
        return {HandResult::Outcome::NotHanded, QStringLiteral("cannot start the command"), {}};
    }
    CUniqueFd readEnd(pipeFds[0]);
    CUniqueFd writeEnd(pipeFds[1]);
    ::flock(fd.Get(), LOCK_EX);
    const pid_t supervisor = ::fork();
    if (supervisor < 0) {
        ::unlink(marker.constData());
        return {HandResult::Outcome::NotHanded, QStringLiteral("cannot start the command"), {}};
    }
    if (supervisor == 0) {
        // The supervisor keeps only the marker and the pipe: no lock of tmail outlives tmail.
        const int markerFd = ::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 10);
        const int pipeFd = ::fcntl(writeEnd.Get(), F_DUPFD_CLOEXEC, 10);
        ::dup2(markerFd, 3);
        ::dup2(pipeFd, 4);
        ::close_range(5, ~0u, 0);
        ::fcntl(3, F_SETFD, FD_CLOEXEC);
        ::fcntl(4, F_SETFD, FD_CLOEXEC);
        ::lseek(3, 0, SEEK_END);
        Supervise(argv.data(), m_timeoutSeconds);
    }
    writeEnd.Reset();
    int status = 0;
    while (::waitpid(supervisor, &status, 0) < 0 && errno == EINTR) {
    }
    const QByteArray reported = ReadAll(readEnd.Get());
    HandResult result =
        ReadOutcome(reported.isEmpty() ? ReadAll(fd.Get()) : "started\n" + reported);
    if (result.outcome == HandResult::Outcome::TransportDown)
        ::unlink(marker.constData()); // nothing was started
    return result;
}

HandResult CCommandTransport::Recover(const SmsJob& job) {
    const QByteArray marker = QFile::encodeName(MarkerPath(job));
    CUniqueFd fd(::open(marker.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid())
        return {HandResult::Outcome::NotHanded, {}, {}};
    // A supervisor left by a stopped tmail holds the lock until its program ends, which the
    // time limit bounds.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(m_timeoutSeconds + 10);
    while (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (std::chrono::steady_clock::now() > deadline)
            return {HandResult::Outcome::Unconfirmed,
                    QStringLiteral("the command started by an earlier tmail does not end"),
                    {}};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadOutcome(ReadAll(fd.Get()));
}

void CCommandTransport::Settled(const SmsJob& job) {
    ::unlink(QFile::encodeName(MarkerPath(job)).constData());
}

void CCommandTransport::Idle() {
    CHandoffNote::RemoveAll(m_markerFolder);
}
