#include "platform/messaging/transports/gammu_sql/gammu_sql_handoffs.h"

#include "platform/sqlite/sql_statement.h"
#include "platform/sqlite/sql_transaction.h"

HRESULT CGammuSqlHandoffs::Open() {
    return m_db.Exec("CREATE TABLE IF NOT EXISTS gammu_sql_handoffs ("
                     " message_id INTEGER NOT NULL, position INTEGER NOT NULL,"
                     " creator TEXT NOT NULL, outbox_id INTEGER, parts INTEGER NOT NULL,"
                     " backend_pid INTEGER NOT NULL, PRIMARY KEY (message_id, position))");
}

HRESULT CGammuSqlHandoffs::Find(std::int64_t messageId, int position, SqlHandoff* handoff) {
    CSqlStatement find(m_db, "SELECT creator, outbox_id, parts, backend_pid FROM "
                             "gammu_sql_handoffs WHERE message_id = ?1 AND position = ?2");
    if (FAILED(find.Prepared()))
        return find.Prepared();
    find.BindInt(1, messageId);
    find.BindInt(2, position);
    const HRESULT hr = find.Step();
    if (hr != S_OK)
        return hr;
    handoff->messageId = messageId;
    handoff->position = position;
    handoff->creator = find.ColumnText(0);
    handoff->outboxId = find.ColumnIsNull(1) ? 0 : find.ColumnInt(1);
    handoff->parts = static_cast<int>(find.ColumnInt(2));
    handoff->backendPid = static_cast<int>(find.ColumnInt(3));
    return S_OK;
}

HRESULT CGammuSqlHandoffs::Save(const std::vector<SqlHandoff>& handoffs) {
    CSqlTransaction transaction(m_db);
    if (FAILED(transaction.Begun()))
        return transaction.Begun();
    CSqlStatement save(m_db,
                       "INSERT OR REPLACE INTO gammu_sql_handoffs (message_id, position, "
                       "creator, outbox_id, parts, backend_pid) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (FAILED(save.Prepared()))
        return save.Prepared();
    for (const SqlHandoff& h : handoffs) {
        save.BindInt(1, h.messageId);
        save.BindInt(2, h.position);
        save.BindText(3, h.creator);
        if (h.outboxId > 0)
            save.BindInt(4, h.outboxId);
        else
            save.BindNull(4);
        save.BindInt(5, h.parts);
        save.BindInt(6, h.backendPid);
        const HRESULT hr = save.Run();
        if (FAILED(hr))
            return hr;
    }
    return transaction.Commit();
}

HRESULT CGammuSqlHandoffs::Forget(const std::vector<SqlHandoff>& handoffs) {
    CSqlTransaction transaction(m_db);
    if (FAILED(transaction.Begun()))
        return transaction.Begun();
    CSqlStatement forget(m_db,
                         "DELETE FROM gammu_sql_handoffs WHERE message_id = ?1 AND position = ?2");
    if (FAILED(forget.Prepared()))
        return forget.Prepared();
    for (const SqlHandoff& h : handoffs) {
        forget.BindInt(1, h.messageId);
        forget.BindInt(2, h.position);
        const HRESULT hr = forget.Run();
        if (FAILED(hr))
            return hr;
    }
    return transaction.Commit();
}
