#pragma once

#include "platform/messaging/transports/gammu_sql/pg_connection.h"
#include "platform/messaging/transports/reply_source.h"

#include <QTimeZone>

#include <memory>

// Reads the SMS the daemons saved in the inbox table, one row per part, and never writes there
// (its session is read-only): the user's own SMS program may mark the rows. Its cursor keeps,
// per database, the last "ID" it has passed and since when each unfinished long SMS has waited.
// Parts are joined by MessageID from schema 18 on, else by sender and the concatenation header.
// A long SMS with a part missing waits for it, at most gapWaitSeconds; then it is kept as it
// stands. The daemons write ReceivingDateTime in their own clock's zone, daemonZone.
class CGammuSqlInboxReader final : public IReplySource {
public:
    struct Options {
        PgLogin login;
        QTimeZone daemonZone = QTimeZone::systemTimeZone();
        int gapWaitSeconds = 3600;
        int pageRows = 2000; // rows per read, each kept in one transaction
    };
    explicit CGammuSqlInboxReader(Options options);

    HRESULT Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) override;

private:
    bool Connect(Text* detail);

    Options m_options;
    std::unique_ptr<CPgConnection> m_db;
    Text m_identity; // of the database, in each key: another database's IDs are other SMS
    int m_version = 0;
};
