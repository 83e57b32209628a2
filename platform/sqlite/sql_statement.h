#pragma once

#include "platform/sqlite/sql_connection.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

// A prepared statement, finalised with the object. Parameters are bound, never spliced.
class CSqlStatement {
public:
    CSqlStatement() = default;
    // Prepares at once; Prepared() tells how that went.
    CSqlStatement(CSqlConnection& db, std::string_view sql);
    ~CSqlStatement();
    CSqlStatement(const CSqlStatement&) = delete;
    CSqlStatement& operator=(const CSqlStatement&) = delete;

    // Prepares sql in place of what was there, for a statement that is kept and used again.
    HRESULT Prepare(CSqlConnection& db, std::string_view sql);
    bool IsPrepared() const { return m_stmt != nullptr; }
    HRESULT Prepared() const { return m_prepareResult; }

    void BindInt(int index, std::int64_t value);
    // Null text binds as empty text; only BindNull binds NULL.
    void BindText(int index, const Text& value);
    void BindBlob(int index, const QByteArray& value);
    void BindNull(int index);

    // S_OK with a row, S_FALSE when done, or a failure code.
    HRESULT Step();
    // Runs a statement that returns no rows, then resets it.
    HRESULT Run();
    // Clears the bindings and rewinds; a statement left mid-way would keep its read snapshot,
    // and with it old data, alive.
    void Reset();

    std::int64_t ColumnInt(int column) const;
    Text ColumnText(int column) const;
    QByteArray ColumnBlob(int column) const;
    // The bytes of a blob, or a text in UTF-8, without a copy: valid until the statement
    // steps or resets.
    QByteArrayView ColumnView(int column) const;
    bool ColumnIsNull(int column) const;

private:
    HRESULT PrepareWith(CSqlConnection& db, std::string_view sql, unsigned int flags);

    sqlite3_stmt* m_stmt = nullptr;
    const CSqlConnection* m_db = nullptr;
    HRESULT m_prepareResult = E_UNEXPECTED;
};
