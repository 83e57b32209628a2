/*
 * Ties a write transaction to a scope: check Begun() before writing and call Commit() last, while
 * the connection, held by reference, outlives the object.
 */
#pragma once

#include "platform/sqlite/sql_connection.h"

// BEGIN IMMEDIATE at once; rolls back unless committed.
class CSqlTransaction {
public:
    explicit CSqlTransaction(CSqlConnection& db);
    ~CSqlTransaction();
    CSqlTransaction(const CSqlTransaction&) = delete;
    CSqlTransaction& operator=(const CSqlTransaction&) = delete;

    HRESULT Begun() const { return m_beginResult; }
    HRESULT Commit();

private:
    CSqlConnection& m_db;
    HRESULT m_beginResult;
    bool m_open = false;
};
