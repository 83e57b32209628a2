#include "platform/messaging/handoff_note.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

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

Text ErrnoText() {
    return Text::fromLocal8Bit(std::strerror(errno));
}

} // namespace

CHandoffNote::CHandoffNote(Text path) : m_path(std::move(path)) {}

bool CHandoffNote::Append(const QByteArray& line, Text* error) {
    const QByteArray path = QFile::encodeName(m_path);
    const bool existed = QFileInfo::exists(m_path);
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QStringLiteral("cannot create %1: %2").arg(m_path, ErrnoText());
        return false;
    }
    const QByteArray whole = line + '\n';
    bool ok = WriteAll(fd, whole.constData(), static_cast<std::size_t>(whole.size())) &&
              ::fdatasync(fd) == 0;
    if (!ok)
        *error = QStringLiteral("cannot write %1: %2").arg(m_path, ErrnoText());
    ::close(fd);
    if (ok && !existed) {
        // The new name must outlive a power cut too.
        const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
        const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = dir >= 0 && ::fsync(dir) == 0;
        if (!ok)
            *error = QStringLiteral("cannot write %1: %2").arg(m_path, ErrnoText());
        if (dir >= 0)
            ::close(dir);
    }
    return ok;
}

QByteArrayList CHandoffNote::Lines() const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // "a\nb\n" splits into "a", "b" and an empty piece, "a\nb" into "a" and "b"; an empty file
    // still gives one piece, so there is a last one to drop.
    QByteArrayList lines = file.readAll().split('\n');
    // A line cut by a crash has no newline and is not trusted.
    lines.removeLast();
    return lines;
}

void CHandoffNote::Remove() {
    QFile::remove(m_path);
}
