#include "platform/messaging/transports/gammu_sql/gammu_sql_settings.h"

#include "platform/os/secret_file.h"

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
    } else if (key == u"daemon-time-zone") {
        daemonTimeZone = QTimeZone(value.toUtf8());
        if (!daemonTimeZone.isValid()) {
            *error =
                QStringLiteral("%1: daemon-time-zone wants a zone such as Europe/Berlin or UTC")
                    .arg(where);
            *ok = false;
        }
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
    return CSecretFile::ReadFirstLine(QStringLiteral("pg-password-file"), passwordFile,
                                      &login->password, error);
}
