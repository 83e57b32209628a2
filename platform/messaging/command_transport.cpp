#include "platform/messaging/command_transport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Written between fork and exec: no allocation, no stdio.
void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void WriteLine(int fd, const char* word, int value) {
    char buffer[32];
    std::size_t len = std::strlen(word);
    std::memcpy(buffer, word, len);
    buffer[len++] = ' ';
    char digits[12];
    int count = 0;
    unsigned v = static_cast<unsigned>(value);
    do {
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && count < 11);
    while (count)
        buffer[len++] = digits[--count];
    buffer[len++] = '\n';
    WriteAll(fd, buffer, len);
}

HandResult ReadOutcome(const QByteArray& content) {
    const QList<QByteArray> lines = content.split('\n');
    if (!content.startsWith("started"))
        return {HandResult::Outcome::NotHanded, Text()};
    for (const QByteArray& line : lines) {
        if (line == "exit 0")
            return {HandResult::Outcome::Handed, Text()};
        if (line.startsWith("exit "))
            return {HandResult::Outcome::Transient,
                    QStringLiteral("the command ended with exit status %1")
                        .arg(Text::fromLatin1(line.mid(5)))};
        if (line.startsWith("signal "))
            return {HandResult::Outcome::Transient,
                    QStringLiteral("the command was ended by signal %1")
                        .arg(Text::fromLatin1(line.mid(7)))};
    }
    return {HandResult::Outcome::Unconfirmed,
            QStringLiteral("the command was started, but tmail stopped before it ended")};
}

HandResult ReadMarker(int fd) {
    // The supervisor holds the lock until the outcome is written.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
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
    return ReadOutcome(content);
}

} // namespace

CCommandTransport::CCommandTransport(QStringList command, Text markerFolder)
    : m_command(std::move(command)), m_markerFolder(std::move(markerFolder)) {
    if (!m_command.isEmpty()) {
        const Text program = m_command.first();
        m_program = program.contains(u'/')
                        ? (QFileInfo(program).isExecutable() ? QFileInfo(program).absoluteFilePath()
                                                             : Text())
                        : QStandardPaths::findExecutable(program);
    }
}

// Each argument is scanned once from left to right and inserted values are not scanned again:
// "{number}:{text}" with number 123 and the text "{report}" gives "123:{report}".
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

// The attempt is part of the name, as in "12.2" for serial 12, attempt 2, so an earlier attempt's
// marker is not taken for this one.
Text CCommandTransport::MarkerPath(const SmsJob& job) const {
    return QStringLiteral("%1/%2.%3").arg(m_markerFolder, job.serial).arg(job.attempt);
}

HandResult CCommandTransport::Check() {
    if (m_program.isEmpty())
        return {HandResult::Outcome::TransportDown,
                QStringLiteral("the command '%1' was not found or is not executable")
                    .arg(m_command.value(0))};
    if (!QDir().mkpath(m_markerFolder))
        return {HandResult::Outcome::TransportDown,
                QStringLiteral("cannot create %1").arg(m_markerFolder)};
    return {HandResult::Outcome::Handed, Text()};
}

HandResult CCommandTransport::Hand(const SmsJob& job) {
    const HandResult ready = Check();
    if (ready.outcome != HandResult::Outcome::Handed)
        return ready;
    std::vector<QByteArray> args;
    args.push_back(QFile::encodeName(m_program));
    const QStringList values = Arguments(m_command, job);
    for (qsizetype i = 1; i < values.size(); ++i)
        args.push_back(values[i].toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const QByteArray marker = QFile::encodeName(MarkerPath(job));
    ::unlink(marker.constData());
    const int fd = ::open(marker.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return {HandResult::Outcome::TransportDown,
                QStringLiteral("cannot create %1: %2")
                    .arg(Text::fromLocal8Bit(marker), Text::fromLocal8Bit(std::strerror(errno)))};
    ::flock(fd, LOCK_EX);
    const pid_t supervisor = ::fork();
    if (supervisor < 0) {
        ::close(fd);
        ::unlink(marker.constData());
        return {HandResult::Outcome::Transient, QStringLiteral("cannot start the command")};
    }
    if (supervisor == 0) {
        // The supervisor keeps only the marker, so no lock of tmail outlives tmail.
        if (fd != 3)
            ::dup2(fd, 3);
        ::close_range(4, ~0u, 0);
        ::fcntl(3, F_SETFD, FD_CLOEXEC);
        WriteAll(3, "started\n", 8);
        ::fdatasync(3);
        const pid_t program = ::fork();
        if (program == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        if (program < 0) {
            WriteLine(3, "exit", 127);
        } else {
            while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
            }
            if (WIFSIGNALED(status))
                WriteLine(3, "signal", WTERMSIG(status));
            else
                WriteLine(3, "exit", WEXITSTATUS(status));
        }
        ::fdatasync(3);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(supervisor, &status, 0) < 0 && errno == EINTR) {
    }
    const HandResult result = ReadMarker(fd);
    ::close(fd);
    return result;
}

HandResult CCommandTransport::Recover(const SmsJob& job) {
    const QByteArray marker = QFile::encodeName(MarkerPath(job));
    const int fd = ::open(marker.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {HandResult::Outcome::NotHanded, Text()};
    const HandResult result = ReadMarker(fd);
    ::close(fd);
    return result;
}

// Afterwards Recover would answer NotHanded for this job, so its outcome must have been recorded
// first.
void CCommandTransport::Settled(const SmsJob& job) {
    ::unlink(QFile::encodeName(MarkerPath(job)).constData());
}

// Removes every file in the folder, whatever its name, so it may run only when no job still needs
// Recover.
void CCommandTransport::Idle() {
    QDir markers(m_markerFolder);
    for (const Text& name : markers.entryList(QDir::Files | QDir::Hidden))
        markers.remove(name);
}
