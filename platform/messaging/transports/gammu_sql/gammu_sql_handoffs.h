#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"
#include "platform/sqlite/sql_connection.h"

#include <cstdint>
#include <vector>

// What tmail knows of each recipient it put into the daemons' SQL outbox, kept in the message
// store beside the recipients: the row's "ID" once the insert is committed, before that the
// server process that inserts it, so that an interrupted run is settled by looking the row up.
struct SqlHandoff {
    std::int64_t messageId = 0;
    int position = 0;
    Text creator;
    std::int64_t outboxId = 0; // 0 while the insert is not known to be committed
    int parts = 1;
    int backendPid = 0;
};

class CGammuSqlHandoffs {
public:
    explicit CGammuSqlHandoffs(CSqlConnection& db) : m_db(db) {}

    HRESULT Open();
    // S_OK with *handoff, S_FALSE when there is none.
    HRESULT Find(std::int64_t messageId, int position, SqlHandoff* handoff);
    // Adds or replaces them, all in one transaction.
    HRESULT Save(const std::vector<SqlHandoff>& handoffs);
    HRESULT Forget(const std::vector<SqlHandoff>& handoffs);

private:
    CSqlConnection& m_db;
};
