#pragma once

#include "platform/messaging/transports/gammu_sql/pg_connection.h"

#include <QTimeZone>

// The tmail.conf lines of the gammu-sql transport: where the daemons' database is, as whom
// tmail logs in, and optionally the one phone that sends.
class CGammuSqlSettings {
public:
    // True when key belongs to this transport; then false in *ok with *error for a bad value.
    bool Take(const Text& key, const Text& value, const Text& where, bool* ok, Text* error);
    // What the transport needs is there.
    bool Complete(const Text& origin, Text* error) const;
    // The login, with the password read from pg-password-file when one is set. That file must
    // be a regular file that only its owner can read or write.
    bool Login(PgLogin* login, Text* error) const;

    Text host;
    int port = 0;
    Text database;
    Text user;
    Text passwordFile;
    Text senderId; // empty: any phone of the fleet
    // The zone of the daemons' clocks, in which they write when an SMS came in.
    QTimeZone daemonTimeZone = QTimeZone::systemTimeZone();
};
