/*
 * Ties a database transaction to the lifetime of an object that borrows its connection, so the
 * connection must outlive it; Begun reports whether it started.
 */
#pragma once

#include "platform/messaging/sql_statement.h"

// Rolls back unless committed.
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
