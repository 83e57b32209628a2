#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <QByteArray>

#include <cstdint>

struct sqlite3;

// The nearest HRESULT for an SQLite result code.
HRESULT HResultFromSqlCode(int rc);

// One SQLite connection, closed with the object.
class CSqlConnection {
public:
    CSqlConnection() = default;
    ~CSqlConnection();
    CSqlConnection(const CSqlConnection&) = delete;
    CSqlConnection& operator=(const CSqlConnection&) = delete;

    // Creates the file with mode 0600 when missing; WAL journal and a busy timeout.
    HRESULT Open(const Text& path);
    void Close();
    HRESULT Exec(const char* sql);
    std::int64_t LastInsertId() const;
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};
