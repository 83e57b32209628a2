#pragma once

#include "tests/messaging/tmail/tmail_fixture.h"
#include "tests/messaging/transports/gammu_sql/pg_test_cluster.h"

class CPgConnection;
class QProcess;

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
    // Starts tmail and returns once the outbox holds more rows than before, counted by watch's
    // prepared "rows", or tmail has ended, or a minute has passed; false when it did not start.
    bool StartUntilRowsGrow(QProcess& tmail, CPgConnection& watch);
    Text Sql(const Text& query);
    void Exec(const Text& statements);

    CPgTestCluster& m_cluster = CPgTestCluster::Instance();
    Text m_database;
};
