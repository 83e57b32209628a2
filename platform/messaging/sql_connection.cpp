#include "platform/messaging/sql_connection.h"

#include "platform/messaging/sql_statement.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HRESULT HResultFromSqlCode(int rc) {
    // Extended codes carry the primary code in their low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xFF
    // is 5, SQLITE_BUSY.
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
        return HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT);
    case SQLITE_IOERR:
        return HRESULT_FROM_WIN32(ERROR_GEN_FAILURE);
    case SQLITE_CONSTRAINT:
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

void CSqlConnection::Close() {
    if (m_db) {
        // The v2 close tolerates statements that are not finalised yet; SQLite frees the
        // connection when the last of them goes.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

HRESULT CSqlConnection::Open(const Text& path) {
    Close();
    const QByteArray name = QFile::encodeName(path);
    // Only a file that does not exist yet is touched here: closing a descriptor of a file
    // another connection of this process has open would drop that connection's locks.
    struct stat st;
    if (::stat(name.constData(), &st) != 0) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // EEXIST means another process created the file since the stat, which is just as good.
        if (fd < 0 && errno != EEXIST)
            return HRESULT_FROM_WIN32(Win32ErrorFromErrno(errno));
        if (fd >= 0)
            ::close(fd);
    }
    // There is no create flag, as the file must exist by now. NOMUTEX turns off SQLite's own
    // locking of the connection, so two threads must not use it at once.
    int rc = sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // SQLite usually sets the handle even when opening fails, so it has to be closed.
    if (rc != SQLITE_OK) {
        Close();
        return HResultFromSqlCode(rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // A statement waits up to 5 seconds for a lock before it reports busy.
    sqlite3_busy_timeout(m_db, 5000);
    // A damaged file shows itself on the first statement.
    HRESULT hr = Exec("PRAGMA journal_mode=WAL");
    if (SUCCEEDED(hr))
        hr = Exec("PRAGMA synchronous=NORMAL");
    if (SUCCEEDED(hr))
        hr = Exec("PRAGMA foreign_keys=ON");
    if (FAILED(hr))
        Close();
    return hr;
}

HRESULT CSqlConnection::Exec(const char* sql) {
    if (!m_db)
        return E_UNEXPECTED;
    CSqlStatement statement(*this, sql);
    if (FAILED(statement.Prepared()))
        return statement.Prepared();
    HRESULT hr;
    while ((hr = statement.Step()) == S_OK) {
    }
    return SUCCEEDED(hr) ? S_OK : hr;
}

std::int64_t CSqlConnection::LastInsertId() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}
