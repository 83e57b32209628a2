#include "tests/messaging/transports/gammu_sql/gammu_sql_tmail_fixture.h"

#include "platform/messaging/transports/gammu_sql/pg_connection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <chrono>
#include <thread>

void GammuSqlTmailFixture::SetUp() {
    TmailFixture::SetUp();
    ASSERT_TRUE(m_cluster.Ok()) << m_cluster.Error().toStdString();
    m_database = m_cluster.NewGammuDatabase();
    ASSERT_FALSE(m_database.isEmpty()) << m_cluster.Error().toStdString();
    WriteSqlConfig(m_cluster.Port(),
                   WritePasswordFile("pg-password", CPgTestCluster::RolePassword()));
}

Text GammuSqlTmailFixture::WritePasswordFile(const Text& name, const QByteArray& password) {
    const Text path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(password + "\n");
    return path;
}

void GammuSqlTmailFixture::WriteSqlConfig(int port, const Text& passwordFile,
                                          const QByteArray& more) {
    WriteConfig("transport = gammu-sql\npg-host = 127.0.0.1\npg-port = " +
                QByteArray::number(port) + "\npg-database = " + m_database.toUtf8() +
                "\npg-user = smsd\npg-password-file = " + passwordFile.toUtf8() + "\n" + more);
}

bool GammuSqlTmailFixture::LaunchAndKill(int delayUs) {
    QProcess tmail;
    tmail.setProcessEnvironment(Environment());
    tmail.start(VELOTEXT_TMAIL, QStringList());
    EXPECT_TRUE(tmail.waitForStarted());
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    const bool killed = tmail.state() == QProcess::Running;
    if (killed)
        tmail.kill();
    tmail.waitForFinished();
    return killed;
}

bool GammuSqlTmailFixture::StartUntilRowsGrow(QProcess& tmail, CPgConnection& watch) {
    const qint64 before = watch.Run("rows", {}).IntAt(0, 0);
    tmail.setProcessEnvironment(Environment());
    tmail.start(VELOTEXT_TMAIL, QStringList());
    if (!tmail.waitForStarted())
        return false;
    QElapsedTimer waited;
    waited.start();
    while (tmail.state() == QProcess::Running && waited.elapsed() < 60000 &&
           watch.Run("rows", {}).IntAt(0, 0) == before)
        ;
    return true;
}

Text GammuSqlTmailFixture::Sql(const Text& query) {
    return m_cluster.Query(m_database, query);
}

void GammuSqlTmailFixture::Exec(const Text& statements) {
    Text out;
    EXPECT_TRUE(m_cluster.Psql(m_database, statements, &out)) << out.toStdString();
}
