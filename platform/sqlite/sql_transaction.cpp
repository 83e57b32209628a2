/*
 * Starts the transaction in the constructor and rolls back in the destructor while m_open holds. A
 * failed COMMIT keeps m_open set, so the rollback still follows.
 */
#include "platform/sqlite/sql_transaction.h"

CSqlTransaction::CSqlTransaction(CSqlConnection& db) : m_db(db) {
    m_beginResult = m_db.Exec("BEGIN IMMEDIATE");
    m_open = SUCCEEDED(m_beginResult);
}

CSqlTransaction::~CSqlTransaction() {
    if (m_open)
        m_db.Exec("ROLLBACK");
}

HRESULT CSqlTransaction::Commit() {
    if (!m_open)
        return FAILED(m_beginResult) ? m_beginResult : E_UNEXPECTED;
    const HRESULT hr = m_db.Exec("COMMIT");
    if (SUCCEEDED(hr))
        m_open = false;
    return hr;
}
