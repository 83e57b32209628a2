#include "platform/messaging/transports/gammu_sql/gammu_sql_settings.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kLongestPassword = 4096;

} // namespace

bool CGammuSqlSettings::Take(const Text& key, const Text& value, const Text& where, bool* ok,
                             Text* error) {
    *ok = true;
    if (key == u"pg-host") {
        host = value;
    } else if (key == u"pg-port") {
        bool number = false;
        port = value.toInt(&number);
        if (!number || port < 1 || port > 65535) {
            *error = QStringLiteral("%1: pg-port wants a port number from 1 to 65535").arg(where);
            *ok = false;
        }
    } else if (key == u"pg-database") {
        database = value;
    } else if (key == u"pg-user") {
        user = value;
    } else if (key == u"pg-password-file") {
        passwordFile = value;
    } else if (key == u"sender-id") {
        // The daemon's column holds 255 characters.
        if (value.size() > 255) {
            *error = QStringLiteral("%1: sender-id is longer than 255 characters").arg(where);
            *ok = false;
        }
        senderId = value;
    } else if (key == u"pg-password") {
        *error = QStringLiteral("%1: a password is never kept in tmail.conf; put it in a file of "
                                "mode 0600 named by pg-password-file, or in ~/.pgpass")
                     .arg(where);
        *ok = false;
    } else {
        return false;
    }
    return true;
}

bool CGammuSqlSettings::Complete(const Text& origin, Text* error) const {
    if (database.isEmpty()) {
        *error = QStringLiteral("%1: transport gammu-sql needs pg-database").arg(origin);
        return false;
    }
    return true;
}

bool CGammuSqlSettings::Login(PgLogin* login, Text* error) const {
    login->host = host;
    login->port = port;
    login->database = database;
    login->user = user;
    login->password.clear();
    if (passwordFile.isEmpty())
        return true;
    const Text file = passwordFile.startsWith(QStringLiteral("~/"))
                          ? QDir::homePath() + passwordFile.mid(1)
                          : passwordFile;
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *error = QStringLiteral("cannot read pg-password-file %1: %2")
                     .arg(passwordFile, Text::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st;
    Text problem;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        problem = QStringLiteral("pg-password-file %1 is not a regular file").arg(passwordFile);
    else if (st.st_uid != ::geteuid())
        problem = QStringLiteral("pg-password-file %1 belongs to another user").arg(passwordFile);
    else if ((st.st_mode & 077) != 0)
        problem = QStringLiteral("pg-password-file %1 can be read by others (mode %2); "
                                 "chmod 600 it")
                      .arg(passwordFile)
                      .arg(st.st_mode & 0777, 4, 8, QChar(u'0'));
    else if (st.st_size > kLongestPassword)
        problem =
            QStringLiteral("pg-password-file %1 is too long for a password").arg(passwordFile);
    if (!problem.isEmpty()) {
        ::close(fd);
        *error = problem;
        return false;
    }
    QFile reader;
    if (!reader.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = QStringLiteral("cannot read pg-password-file %1").arg(passwordFile);
        return false;
    }
    QByteArray content = reader.read(kLongestPassword);
    // The password is the first line.
    const qsizetype end = content.indexOf('\n');
    if (end >= 0)
        content.truncate(end);
    if (content.endsWith('\r'))
        content.chop(1);
    if (content.isEmpty()) {
        *error = QStringLiteral("pg-password-file %1 is empty").arg(passwordFile);
        return false;
    }
    login->password = content;
    return true;
}
