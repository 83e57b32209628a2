#include "platform/messaging/transports/gammu_sql/pg_connection.h"

#include <QStringList>

#include <libpq-fe.h>

namespace {

Text Trimmed(const char* message) {
    return Text::fromUtf8(message ? message : "").trimmed();
}

} // namespace

CPgResult::~CPgResult() {
    if (m_result)
        PQclear(m_result);
}

CPgResult& CPgResult::operator=(CPgResult&& other) noexcept {
    if (this != &other) {
        if (m_result)
            PQclear(m_result);
        m_result = other.m_result;
        other.m_result = nullptr;
    }
    return *this;
}

bool CPgResult::Ok() const {
    const ExecStatusType status = m_result ? PQresultStatus(m_result) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

int CPgResult::Rows() const {
    return m_result ? PQntuples(m_result) : 0;
}

bool CPgResult::IsNull(int row, int column) const {
    return PQgetisnull(m_result, row, column) != 0;
}

Text CPgResult::TextAt(int row, int column) const {
    return Text::fromUtf8(PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
}

qint64 CPgResult::IntAt(int row, int column) const {
    return QByteArray(PQgetvalue(m_result, row, column)).toLongLong();
}

QByteArray CPgResult::State() const {
    const char* state = m_result ? PQresultErrorField(m_result, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QByteArray(state) : QByteArray();
}

Text CPgResult::Error() const {
    return m_result ? Trimmed(PQresultErrorMessage(m_result)) : QStringLiteral("no result");
}

CPgConnection::~CPgConnection() {
    if (m_conn)
        PQfinish(m_conn);
}

bool CPgConnection::Open(const PgLogin& login, Text* error) {
    const QByteArray host = login.host.toUtf8();
    const QByteArray port = login.port > 0 ? QByteArray::number(login.port) : QByteArray();
    const QByteArray database = login.database.toUtf8();
    const QByteArray user = login.user.toUtf8();
    std::vector<const char*> keys;
    std::vector<const char*> values;
    // The values must outlive the call: locals above or literals.
    auto add = [&](const char* key, const char* value) {
        if (value && *value) {
            keys.push_back(key);
            values.push_back(value);
        }
    };
    add("host", host.constData());
    add("port", port.constData());
    add("dbname", database.constData());
    add("user", user.constData());
    add("password", login.password.constData());
    add("client_encoding", "UTF8");
    // No call waits without a bound: a server or network that stops answering is given up.
    add("connect_timeout", "10");
    add("keepalives_idle", "10");
    add("keepalives_interval", "5");
    add("keepalives_count", "3");
    add("tcp_user_timeout", "30000");
    // The session keeps the time zone the database gives it, as the daemons' sessions do,
    // whatever PGTZ says: their times are compared in it.
    add("options", "-c statement_timeout=60000");
    const QByteArray zone = qgetenv("PGTZ");
    if (!zone.isEmpty())
        qunsetenv("PGTZ");
    add("application_name", "tmail");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!zone.isEmpty())
        qputenv("PGTZ", zone);
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        return true;
    *error = m_conn ? Trimmed(PQerrorMessage(m_conn)) : QStringLiteral("out of memory");
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    return false;
}

bool CPgConnection::Broken() const {
    return !m_conn || PQstatus(m_conn) != CONNECTION_OK;
}

int CPgConnection::BackendPid() const {
    return m_conn ? PQbackendPID(m_conn) : 0;
}

bool CPgConnection::Prepare(const char* name, const char* sql, Text* error) {
    const CPgResult result(PQprepare(m_conn, name, sql, 0, nullptr));
    if (result.Ok())
        return true;
    *error = result.Error();
    return false;
}

CPgResult CPgConnection::Run(const char* name, const std::vector<QByteArray>& params) {
    std::vector<const char*> values;
    for (const QByteArray& p : params)
        values.push_back(p.isNull() ? nullptr : p.constData());
    return CPgResult(PQexecPrepared(m_conn, name, static_cast<int>(values.size()), values.data(),
                                    nullptr, nullptr, 0));
}

CPgResult CPgConnection::Exec(const char* sql) {
    return CPgResult(PQexec(m_conn, sql));
}

Text CPgConnection::LastError() const {
    return m_conn ? Trimmed(PQerrorMessage(m_conn)) : QStringLiteral("not connected");
}

QByteArray PgTextArray(const QStringList& items) {
    QByteArray out = "{";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        out += '"';
        for (const char c : items[i].toUtf8()) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
    }
    out += '}';
    return out;
}
