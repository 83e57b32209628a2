/*
 * Wraps one SQLite connection and its prepared statements, turning SQLite result codes into
 * HRESULTs. A caller opens the connection, prepares a statement through it, then binds, steps and
 * reads columns, and resets the statement before using it again. A statement keeps a plain pointer
 * to its connection object so that a failed step can be translated with that connection's system
 * error; the connection object must therefore outlive the stepping of its statements.
 */
#include "platform/pim/sqlite_db.h"

#include <QFile>

#include <sqlite3.h>

CSqliteDb::~CSqliteDb() {
    Close();
}

HRESULT CSqliteDb::Open(const Text& path, bool readOnly) {
    Close();
    const QByteArray name = QFile::encodeName(path);
    // SQLITE_OPEN_CREATE is not among the flags, so a missing file is an error. NOMUTEX leaves out
    // SQLite's own locking of the connection: two threads must not use it at the same time.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        HRESULT hr = E_FAIL;
        if (db) {
            // ResultFromCode reads the system error through m_db, so the failed handle is lent to
            // m_db for that call and closed afterwards.
            m_db = db;
            hr = ResultFromCode(rc);
            sqlite3_close_v2(db);
            m_db = nullptr;
        } else {
            hr = E_OUTOFMEMORY;
        }
        return hr;
    }
    m_db = db;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 5000);
    return S_OK;
}

void CSqliteDb::Close() {
    if (m_db) {
        // With close_v2, a connection that still has unfinalized statements lives on inside SQLite
        // until the last of them is finalized.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

HRESULT CSqliteDb::Exec(const char* sql) {
    if (!m_db)
        return HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);
    return ResultFromCode(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr));
}

HRESULT CSqliteDb::Prepare(std::string_view sql, CSqliteStatement* statement) {
    if (!m_db)
        return HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);
    // A statement object may be prepared again; its old statement is finalized first, or it would
    // leak.
    if (statement->m_stmt) {
        sqlite3_finalize(statement->m_stmt);
        statement->m_stmt = nullptr;
    }
    const int rc = sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement->m_stmt, nullptr);
    statement->m_owner = this;
    return ResultFromCode(rc);
}

Text CSqliteDb::LastMessage() const {
    return m_db ? Text::fromUtf8(sqlite3_errmsg(m_db)) : Text();
}

std::int64_t CSqliteDb::Changes() const {
    return m_db ? sqlite3_changes64(m_db) : 0;
}

HRESULT CSqliteDb::ResultFromCode(int code) const {
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xFF is 10, SQLITE_IOERR.
    switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return S_OK;
    case SQLITE_NOMEM:
        return E_OUTOFMEMORY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT);
    case SQLITE_FULL:
        return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return HRESULT_FROM_WIN32(ERROR_BUSY);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    case SQLITE_CONSTRAINT:
        return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: {
        const int err = m_db ? sqlite3_system_errno(m_db) : 0;
        return HRESULT_FROM_WIN32(err ? Win32ErrorFromErrno(err) : ERROR_GEN_FAILURE);
    }
    default:
        return E_FAIL;
    }
}

CSqliteStatement::~CSqliteStatement() {
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

void CSqliteStatement::Reset() {
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

void CSqliteStatement::BindInt(int index, std::int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
}

void CSqliteStatement::BindText(int index, const Text& value) {
    // Null Text binds as empty text: every text column is NOT NULL unless bound with BindNull.
    static const char16_t empty = 0;
    const void* data = value.isNull() ? static_cast<const void*>(&empty) : value.utf16();
    // SQLite wants the length in bytes, two for each UTF-16 unit, so "abc" passes 6.
    // SQLITE_TRANSIENT makes it take its own copy, so value may be gone before Step.
    sqlite3_bind_text16(m_stmt, index, data, static_cast<int>(value.size() * 2), SQLITE_TRANSIENT);
}

void CSqliteStatement::BindNull(int index) {
    sqlite3_bind_null(m_stmt, index);
}

HRESULT CSqliteStatement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return S_OK;
    // S_FALSE is a success code too: SUCCEEDED() cannot tell a row from the end, so loops have to
    // compare with S_OK.
    if (rc == SQLITE_DONE)
        return S_FALSE;
    return m_owner ? m_owner->ResultFromCode(rc) : E_FAIL;
}

std::int64_t CSqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

Text CSqliteStatement::ColumnText(int column) const {
    const void* data = sqlite3_column_text16(m_stmt, column);
    if (!data)
        return Text();
    // Asked for after sqlite3_column_text16, which may convert the stored value; the count then
    // belongs to the UTF-16 text that data points to.
    const int bytes = sqlite3_column_bytes16(m_stmt, column);
    return Text(reinterpret_cast<const QChar*>(data), bytes / 2);
}

bool CSqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}
