#pragma once

#include "platform/os/text.h"

#include <QByteArray>

#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

// One result of a PostgreSQL call, cleared with the object.
class CPgResult {
public:
    explicit CPgResult(pg_result* result = nullptr) : m_result(result) {}
    ~CPgResult();
    CPgResult(CPgResult&& other) noexcept : m_result(other.m_result) { other.m_result = nullptr; }
    CPgResult& operator=(CPgResult&& other) noexcept;
    CPgResult(const CPgResult&) = delete;
    CPgResult& operator=(const CPgResult&) = delete;

    // The command ran (with or without rows).
    bool Ok() const;
    int Rows() const;
    bool IsNull(int row, int column) const;
    Text TextAt(int row, int column) const;
    qint64 IntAt(int row, int column) const;
    // The server's SQLSTATE, such as "42P01" for a missing table.
    QByteArray State() const;
    Text Error() const;

private:
    pg_result* m_result;
};

// Where and as whom to connect. The password stays in memory only; empty leaves it to libpq's
// own sources (PGPASSFILE, ~/.pgpass).
struct PgLogin {
    Text host;
    int port = 0;
    Text database;
    Text user;
    QByteArray password;
};

// One PostgreSQL connection, closed with the object. Statements take their values as
// parameters only.
class CPgConnection {
public:
    CPgConnection() = default;
    ~CPgConnection();
    CPgConnection(const CPgConnection&) = delete;
    CPgConnection& operator=(const CPgConnection&) = delete;

    // False with the server's or libpq's reason, which never holds the password.
    bool Open(const PgLogin& login, Text* error);
    bool IsOpen() const { return m_conn != nullptr; }
    // Whether the connection is still usable after a failed call.
    bool Broken() const;
    int BackendPid() const;

    bool Prepare(const char* name, const char* sql, Text* error);
    // A NULL parameter is a null QByteArray.
    CPgResult Run(const char* name, const std::vector<QByteArray>& params);
    // A fixed statement without parameters (transaction control, settings).
    CPgResult Exec(const char* sql);
    Text LastError() const;

private:
    pg_conn* m_conn = nullptr;
};

// A text array literal for a text[] parameter: {"a","b"} with quotes and backslashes escaped.
QByteArray PgTextArray(const QStringList& items);
