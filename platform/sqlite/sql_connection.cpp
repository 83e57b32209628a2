#include "platform/sqlite/sql_connection.h"

#include <QByteArray>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HRESULT HResultFromSqlCode(int rc) {
    // The low byte is the primary code: 2067, a broken UNIQUE rule, is 8 * 256 + 19 and lands on
    // SQLITE_CONSTRAINT, which is 19. That case compares the whole code, so it needs extended
    // result codes to tell a taken key from other constraints.
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return S_OK;
    case SQLITE_NOMEM:
        return E_OUTOFMEMORY;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return HRESULT_FROM_WIN32(ERROR_BUSY);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    case SQLITE_FULL:
        return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    case SQLITE_CANTOPEN:
        return HRESULT_FROM_WIN32(ERROR_OPEN_FAILED);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT);
    case SQLITE_IOERR:
        return HRESULT_FROM_WIN32(ERROR_GEN_FAILURE);
    case SQLITE_CONSTRAINT:
        // A taken key is a name that exists; any other broken rule is a bad value.
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY ||
            rc == SQLITE_CONSTRAINT_ROWID)
            return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
        return E_INVALIDARG;
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
        return E_INVALIDARG;
    default:
        return E_FAIL;
    }
}

CSqlConnection::~CSqlConnection() {
    Close();
}

HRESULT CSqlConnection::CreateFileIfMissing(const Text& path, bool* created, Text* reason) {
    *created = false;
    const QByteArray name = QFile::encodeName(path);
    // Only a file that does not exist yet is touched here: closing a descriptor of a file
    // another connection of this process has open would drop that connection's locks.
    struct stat st;
    if (::stat(name.constData(), &st) == 0)
        return S_OK;
    // O_EXCL settles the race between the check and this call: if another process makes the file
    // first, this fails with EEXIST, which counts as success with *created left false.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Saved at once, as later calls may overwrite errno.
        const int err = errno;
        if (err == EEXIST)
            return S_OK;
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(err));
        return HRESULT_FROM_WIN32(Win32ErrorFromErrno(err));
    }
    ::close(fd);
    *created = true;
    return S_OK;
}

HRESULT CSqlConnection::Open(const Text& path, const CSqlOpenOptions& options) {
    Close();
    m_systemErrors = options.systemErrors;
    if (options.create) {
        bool created = false;
        const HRESULT hr = CreateFileIfMissing(path, &created);
        if (FAILED(hr))
            return hr;
    }
    const QByteArray name = QFile::encodeName(path);
    int flags =
        (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (options.noFollow)
        flags |= SQLITE_OPEN_NOFOLLOW;
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const HRESULT hr = m_db ? ResultFromCode(rc) : E_OUTOFMEMORY;
        Close();
        return hr;
    }
    sqlite3_extended_result_codes(m_db, 1);
    // By default long enough for another program's short write, short enough not to freeze
    // a screen.
    sqlite3_busy_timeout(m_db, options.busyTimeoutMs);
    if (options.wal) {
        const HRESULT hr = UseWal();
        if (FAILED(hr)) {
            Close();
            return hr;
        }
    }
    return S_OK;
}

void CSqlConnection::Close() {
    if (m_db) {
        // With statements still unfinalised, sqlite3_close_v2 keeps the connection alive inside
        // until the last of them is finalised.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

HRESULT CSqlConnection::UseWal() {
    // The journal mode stays in the file, while the other two hold for this connection only and
    // must be set on every open.
    return Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON");
}

void CSqlConnection::SkipCheckpointOnClose() {
    if (m_db)
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

HRESULT CSqlConnection::Exec(const char* sql) {
    if (!m_db)
        return E_UNEXPECTED;
    return ResultFromCode(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr));
}

std::int64_t CSqlConnection::LastInsertId() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

std::int64_t CSqlConnection::Changes() const {
    return m_db ? sqlite3_changes64(m_db) : 0;
}

Text CSqlConnection::LastMessage() const {
    return m_db ? Text::fromUtf8(sqlite3_errmsg(m_db)) : Text();
}

HRESULT CSqlConnection::ResultFromCode(int rc) const {
    const int primary = rc & 0xFF;
    if (m_systemErrors && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)) {
        const int err = m_db ? sqlite3_system_errno(m_db) : 0;
        return HRESULT_FROM_WIN32(err ? Win32ErrorFromErrno(err) : ERROR_GEN_FAILURE);
    }
    return HResultFromSqlCode(rc);
}
