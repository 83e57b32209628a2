/*
 * Runs one SQL statement through prepare, bind, step and column reads. A failed prepare is kept in
 * m_prepareResult and reported by Prepared and Step, since a constructor returns nothing. Bind
 * indexes start at 1, column indexes at 0, and column values are read after Step returned S_OK.
 */
#include "platform/messaging/sql_statement.h"

#include <sqlite3.h>

CSqlStatement::CSqlStatement(CSqlConnection& db, const char* sql) {
    if (!db.Handle()) {
        m_prepareResult = E_UNEXPECTED;
        return;
    }
    const int rc = sqlite3_prepare_v2(db.Handle(), sql, -1, &m_stmt, nullptr);
    m_prepareResult = HResultFromSqlCode(rc);
    if (rc != SQLITE_OK && m_prepareResult == S_OK)
        m_prepareResult = E_FAIL;
}

CSqlStatement::~CSqlStatement() {
    sqlite3_finalize(m_stmt);
}

void CSqlStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
}

void CSqlStatement::Bind(int index, const Text& value) {
    // The length is in bytes, two per UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy the data, so
    // value may go right after the call.
    sqlite3_bind_text16(m_stmt, index, value.utf16(), static_cast<int>(value.size() * 2),
                        SQLITE_TRANSIENT);
}

void CSqlStatement::Bind(int index, const QByteArray& value) {
    sqlite3_bind_blob(m_stmt, index, value.constData(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
}

void CSqlStatement::BindNull(int index) {
    sqlite3_bind_null(m_stmt, index);
}

HRESULT CSqlStatement::Step() {
    // An empty SQL text prepares without an error but yields no statement, hence the second code.
    if (!m_stmt)
        return FAILED(m_prepareResult) ? m_prepareResult : E_UNEXPECTED;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return S_OK;
    if (rc == SQLITE_DONE)
        return S_FALSE;
    const HRESULT hr = HResultFromSqlCode(rc);
    return SUCCEEDED(hr) ? E_FAIL : hr;
}

HRESULT CSqlStatement::Run() {
    const HRESULT hr = Step();
    // The bindings are cleared as well, so parameters must be bound again before the next Run.
    Reset();
    return SUCCEEDED(hr) ? S_OK : hr;
}

void CSqlStatement::Reset() {
    // Its return value only repeats the failure of the last step, which Step has already reported.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::int64_t CSqlStatement::Int(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

Text CSqlStatement::String(int column) const {
    // The text call comes first because it may convert the value to UTF-16, and the byte count has
    // to match the converted form.
    const void* data = sqlite3_column_text16(m_stmt, column);
    const int bytes = sqlite3_column_bytes16(m_stmt, column);
    if (!data)
        return Text();
    return Text(reinterpret_cast<const QChar*>(data), bytes / 2);
}

QByteArray CSqlStatement::Blob(int column) const {
    const void* data = sqlite3_column_blob(m_stmt, column);
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return data ? QByteArray(static_cast<const char*>(data), bytes) : QByteArray();
}

bool CSqlStatement::IsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}
