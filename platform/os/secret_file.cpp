#include "platform/os/secret_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kLongestSecret = 4096;

} // namespace

bool CSecretFile::ReadFirstLine(const Text& key, const Text& path, QByteArray* secret,
                                Text* error) {
    secret->clear();
    const Text file = path.startsWith(QStringLiteral("~/")) ? QDir::homePath() + path.mid(1) : path;
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *error = QStringLiteral("cannot read %1 %2: %3")
                     .arg(key, path, Text::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st;
    Text problem;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        problem = QStringLiteral("%1 %2 is not a regular file").arg(key, path);
    else if (st.st_uid != ::geteuid())
        problem = QStringLiteral("%1 %2 belongs to another user").arg(key, path);
    else if ((st.st_mode & 077) != 0)
        problem = QStringLiteral("%1 %2 can be read by others (mode %3); chmod 600 it")
                      .arg(key, path)
                      .arg(st.st_mode & 0777, 4, 8, QChar(u'0'));
    else if (st.st_size > kLongestSecret)
        problem = QStringLiteral("%1 %2 is too long for a password").arg(key, path);
    if (!problem.isEmpty()) {
        ::close(fd);
        *error = problem;
        return false;
    }
    QFile reader;
    if (!reader.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = QStringLiteral("cannot read %1 %2").arg(key, path);
        return false;
    }
    QByteArray content = reader.read(kLongestSecret);
    const qsizetype end = content.indexOf('\n');
    if (end >= 0)
        content.truncate(end);
    if (content.endsWith('\r'))
        content.chop(1);
    if (content.isEmpty()) {
        *error = QStringLiteral("%1 %2 is empty").arg(key, path);
        return false;
    }
    *secret = content;
    return true;
}
