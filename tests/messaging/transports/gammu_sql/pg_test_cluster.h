#pragma once

#include "platform/messaging/transports/gammu_sql/pg_connection.h"

#include <QStringList>
#include <QTemporaryDir>

// A private PostgreSQL server for this test process, started on first use by
// scripts/pg-test-cluster and stopped when the process ends; each test takes a database of its
// own with the SMS daemon's schema, owned by the role "smsd".
class CPgTestCluster {
public:
    static CPgTestCluster& Instance();
    ~CPgTestCluster();

    bool Ok() const { return m_port > 0; }
    Text Error() const { return m_error; }
    int Port() const { return m_port; }
    static QByteArray RolePassword();

    // A fresh copy of the daemon's schema; empty on failure (see Error()).
    Text NewGammuDatabase();
    // Runs statements as the superuser; false with psql's output in *out.
    bool Psql(const Text& database, const Text& sql, Text* out = nullptr);
    // The first row of a query, as the superuser, its columns joined by '|'.
    Text Query(const Text& database, const Text& sql);
    PgLogin Login(const Text& database) const;

private:
    CPgTestCluster();

    QTemporaryDir m_dir;
    Text m_cluster;
    int m_port = 0;
    int m_databases = 0;
    Text m_error;
};
