#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <cstdint>

struct sqlite3;

// The nearest HRESULT for an SQLite result code, by the code alone.
HRESULT HResultFromSqlCode(int rc);

// How a connection opens its file.
struct CSqlOpenOptions {
    bool readOnly = false;
    // Makes a missing file with mode 0600 first; otherwise only an existing file opens.
    bool create = false;
    // WAL journal, synchronous=NORMAL and foreign keys, set as soon as the file opens.
    bool wal = false;
    // A path that is a symbolic link does not open.
    bool noFollow = false;
    // Open and I/O failures carry the system's reason instead of one fixed code each.
    bool systemErrors = false;
    // How long a statement waits for another connection's lock.
    int busyTimeoutMs = 2000;
};

// One SQLite connection, closed with the object.
class CSqlConnection {
public:
    CSqlConnection() = default;
    ~CSqlConnection();
    CSqlConnection(const CSqlConnection&) = delete;
    CSqlConnection& operator=(const CSqlConnection&) = delete;

    // Makes an empty file with mode 0600 when nothing is at path; *created tells whether this
    // call made it, *reason why it could not.
    static HRESULT CreateFileIfMissing(const Text& path, bool* created, Text* reason = nullptr);

    // Busy connections wait as the options say. A damaged file may open and fail later, on the
    // first statement; with options.wal that is within Open.
    HRESULT Open(const Text& path, const CSqlOpenOptions& options);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // The WAL journal with synchronous=NORMAL, and foreign keys on.
    HRESULT UseWal();
    // Closing then leaves the file as it is, without a last checkpoint.
    void SkipCheckpointOnClose();

    // Runs fixed statements that take no parameters, one or more.
    HRESULT Exec(const char* sql);
    std::int64_t LastInsertId() const;
    // Rows changed by the last statement.
    std::int64_t Changes() const;
    // What SQLite said of the last failing call, for messages.
    Text LastMessage() const;
    HRESULT ResultFromCode(int rc) const;
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    bool m_systemErrors = false;
};
