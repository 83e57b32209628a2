#pragma once

#include "tests/messaging/pg_test_cluster.h"
#include "tests/messaging/tmail_fixture.h"

// The real tmail with transport gammu-sql on a database of the daemon's schema of its own.
class GammuSqlTmailFixture : public TmailFixture {
protected:
    void SetUp() override;

    // tmail.conf for that server and password file; more lines after it.
    void WriteSqlConfig(int port, const Text& passwordFile, const QByteArray& more = {});
    // A password file of mode 0600.
    Text WritePasswordFile(const Text& name, const QByteArray& password);
    // Starts tmail and kills it with SIGKILL after delayUs; false when it ended by itself first.
    bool LaunchAndKill(int delayUs);
    Text Sql(const Text& query);
    void Exec(const Text& statements);

    CPgTestCluster& m_cluster = CPgTestCluster::Instance();
    Text m_database;
};
