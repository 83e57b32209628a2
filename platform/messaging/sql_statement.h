#pragma once

#include "platform/messaging/sql_connection.h"

struct sqlite3_stmt;

// A prepared statement, finalised with the object. Parameters are bound, never spliced.
class CSqlStatement {
public:
    CSqlStatement(CSqlConnection& db, const char* sql);
    ~CSqlStatement();
    CSqlStatement(const CSqlStatement&) = delete;
    CSqlStatement& operator=(const CSqlStatement&) = delete;

    HRESULT Prepared() const { return m_prepareResult; }
    void Bind(int index, std::int64_t value);
    void Bind(int index, const Text& value);
    void Bind(int index, const QByteArray& value);
    void BindNull(int index);
    // S_OK with a row, S_FALSE when done, or a failure code.
    HRESULT Step();
    // Runs a statement that returns no rows.
    HRESULT Run();
    void Reset();

    std::int64_t Int(int column) const;
    Text String(int column) const;
    QByteArray Blob(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    HRESULT m_prepareResult = E_FAIL;
};
