#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class CSqliteStatement;

// One SQLite connection; closed with the object.
class CSqliteDb {
public:
    CSqliteDb() = default;
    ~CSqliteDb();
    CSqliteDb(const CSqliteDb&) = delete;
    CSqliteDb& operator=(const CSqliteDb&) = delete;

    // Opens an existing file (never creates one).
    HRESULT Open(const Text& path, bool readOnly);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Runs fixed statements that take no parameters.
    HRESULT Exec(const char* sql);
    HRESULT Prepare(std::string_view sql, CSqliteStatement* statement);

    // The result of the last failing call, for messages.
    Text LastMessage() const;
    HRESULT ResultFromCode(int code) const;
    std::int64_t Changes() const;
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// A prepared statement; finalized with the object.
class CSqliteStatement {
public:
    CSqliteStatement() = default;
    ~CSqliteStatement();
    CSqliteStatement(const CSqliteStatement&) = delete;
    CSqliteStatement& operator=(const CSqliteStatement&) = delete;

    bool IsPrepared() const { return m_stmt != nullptr; }
    // Clears bindings and rewinds for the next use.
    void Reset();
    void BindInt(int index, std::int64_t value);
    void BindText(int index, const Text& value);
    void BindNull(int index);

    // S_OK with a row, S_FALSE when done, a failure code otherwise.
    HRESULT Step();
    std::int64_t ColumnInt(int column) const;
    Text ColumnText(int column) const;
    bool ColumnIsNull(int column) const;

private:
    friend class CSqliteDb;
    sqlite3_stmt* m_stmt = nullptr;
    const CSqliteDb* m_owner = nullptr;
};
