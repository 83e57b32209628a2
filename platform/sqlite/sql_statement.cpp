/*
 * Runs one SQL statement on a connection, from compiling it to reading its columns. The usual path
 * is to prepare, bind, call Step until S_FALSE while reading columns after each S_OK, then Reset
 * before binding new values. A failed prepare is remembered and comes back from Step. The
 * connection is held by pointer and has to outlive the statement's use. Bind indexes start at 1,
 * column indexes at 0.
 */
#include "platform/sqlite/sql_statement.h"

#include <sqlite3.h>

CSqlStatement::CSqlStatement(CSqlConnection& db, std::string_view sql) {
    PrepareWith(db, sql, 0);
}

CSqlStatement::~CSqlStatement() {
    sqlite3_finalize(m_stmt);
}

HRESULT CSqlStatement::Prepare(CSqlConnection& db, std::string_view sql) {
    return PrepareWith(db, sql, SQLITE_PREPARE_PERSISTENT);
}

HRESULT CSqlStatement::PrepareWith(CSqlConnection& db, std::string_view sql, unsigned int flags) {
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_db = &db;
    if (!db.Handle()) {
        m_prepareResult = E_UNEXPECTED;
        return m_prepareResult;
    }
    const int rc = sqlite3_prepare_v3(db.Handle(), sql.data(), static_cast<int>(sql.size()), flags,
                                      &m_stmt, nullptr);
    m_prepareResult = db.ResultFromCode(rc);
    if (rc != SQLITE_OK && m_prepareResult == S_OK)
        m_prepareResult = E_FAIL;
    return m_prepareResult;
}

void CSqlStatement::BindInt(int index, std::int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
}

void CSqlStatement::BindText(int index, const Text& value) {
    static const char16_t empty = 0;
    // A null data pointer would bind SQL NULL, so null text points at a static zero. The length is
    // in bytes: five UTF-16 units are passed as 10.
    const void* data = value.isNull() ? static_cast<const void*>(&empty) : value.utf16();
    sqlite3_bind_text16(m_stmt, index, data, static_cast<int>(value.size() * 2), SQLITE_TRANSIENT);
}

void CSqlStatement::BindBlob(int index, const QByteArray& value) {
    sqlite3_bind_blob(m_stmt, index, value.constData(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
}

void CSqlStatement::BindNull(int index) {
    sqlite3_bind_null(m_stmt, index);
}

HRESULT CSqlStatement::Step() {
    // Text that holds no statement, such as a lone comment, prepares with S_OK but leaves m_stmt
    // null, hence E_UNEXPECTED.
    if (!m_stmt)
        return FAILED(m_prepareResult) ? m_prepareResult : E_UNEXPECTED;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return S_OK;
    if (rc == SQLITE_DONE)
        return S_FALSE;
    const HRESULT hr = m_db->ResultFromCode(rc);
    return SUCCEEDED(hr) ? E_FAIL : hr;
}

HRESULT CSqlStatement::Run() {
    const HRESULT hr = Step();
    // Reset also drops the bindings, so values must be bound again before each Run.
    Reset();
    return SUCCEEDED(hr) ? S_OK : hr;
}

void CSqlStatement::Reset() {
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

std::int64_t CSqlStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

Text CSqlStatement::ColumnText(int column) const {
    const void* data = sqlite3_column_text16(m_stmt, column);
    if (!data)
        return Text();
    // The size is asked for after the text, because fetching it as UTF-16 may convert the value
    // and change its length.
    const int bytes = sqlite3_column_bytes16(m_stmt, column);
    return Text(reinterpret_cast<const QChar*>(data), bytes / 2);
}

QByteArray CSqlStatement::ColumnBlob(int column) const {
    const void* data = sqlite3_column_blob(m_stmt, column);
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    // SQLite gives a null pointer for a zero-length blob as well, so only ColumnIsNull tells it
    // from NULL.
    return data ? QByteArray(static_cast<const char*>(data), bytes) : QByteArray();
}

bool CSqlStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}
