#include "tests/messaging/transports/gammu_sql/pg_test_cluster.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char kSchema[] = "/usr/share/doc/gammu-smsd/examples/pgsql.sql";

Text Script() {
    return QStringLiteral(VELOTEXT_SOURCE_DIR "/scripts/pg-test-cluster");
}

} // namespace

QByteArray CPgTestCluster::RolePassword() {
    // Another account on this machine may reach the server's port.
    static const QByteArray password =
        "smsd-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    return password;
}

CPgTestCluster& CPgTestCluster::Instance() {
    static CPgTestCluster cluster;
    return cluster;
}

CPgTestCluster::CPgTestCluster() {
    // The server may run as another account: the folder is its own.
    m_cluster = m_dir.path() + QStringLiteral("/cluster");
    QFile::setPermissions(m_dir.path(),
                          QFile::permissions(m_dir.path()) | QFile::ExeGroup | QFile::ExeOther);
    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PG_TEST_OWNER_PID"),
               QString::number(QCoreApplication::applicationPid()));
    start.setProcessEnvironment(env);
    start.start(Script(), {QStringLiteral("start"), m_cluster});
    if (!start.waitForFinished(120000) || start.exitCode() != 0) {
        m_error = QStringLiteral("pg-test-cluster start failed: ") +
                  Text::fromUtf8(start.readAllStandardError());
        return;
    }
    const int port = Text::fromUtf8(start.readAllStandardOutput()).trimmed().toInt();
    m_port = port;
    const Text role = QStringLiteral("CREATE ROLE smsd LOGIN PASSWORD '%1'")
                          .arg(Text::fromLatin1(RolePassword()));
    Text out;
    if (!Psql(QStringLiteral("postgres"), role, &out) ||
        !Psql(QStringLiteral("postgres"),
              QStringLiteral("CREATE DATABASE gammu_template OWNER smsd"), &out)) {
        m_error = out;
        m_port = 0;
        return;
    }
    QProcess load;
    QProcessEnvironment loadEnv = QProcessEnvironment::systemEnvironment();
    loadEnv.insert(QStringLiteral("PGPASSWORD"), Text::fromLatin1(RolePassword()));
    load.setProcessEnvironment(loadEnv);
    load.start(QStringLiteral("psql"),
               {QStringLiteral("-q"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-U"),
                QStringLiteral("smsd"), QStringLiteral("-d"), QStringLiteral("gammu_template"),
                QStringLiteral("-f"), QString::fromLatin1(kSchema)});
    load.waitForFinished(60000);
    if (Query(QStringLiteral("gammu_template"), QStringLiteral("SELECT \"Version\" FROM gammu")) !=
        u"17") {
        m_error = QStringLiteral("the daemon's schema did not load: ") +
                  Text::fromUtf8(load.readAllStandardError());
        m_port = 0;
    }
}

CPgTestCluster::~CPgTestCluster() {
    // Runs after the application object is gone: no QProcess here.
    const std::string command =
        QStringLiteral("'%1' stop '%2'").arg(Script(), m_cluster).toStdString();
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "pg-test-cluster stop failed\n");
}

bool CPgTestCluster::Psql(const Text& database, const Text& sql, Text* out) {
    QProcess psql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSFILE"), m_cluster + QStringLiteral("/pgpass"));
    env.remove(QStringLiteral("PGPASSWORD"));
    psql.setProcessEnvironment(env);
    psql.setProcessChannelMode(QProcess::MergedChannels);
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-XqAt"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                QString::number(m_port), QStringLiteral("-U"), QStringLiteral("admin"),
                QStringLiteral("-d"), database});
    // On stdin, not with -c: statements may hold passwords, and a command line is public.
    psql.write(sql.toUtf8());
    psql.closeWriteChannel();
    const bool finished = psql.waitForFinished(60000);
    const Text output = Text::fromUtf8(psql.readAll());
    if (out)
        *out = output;
    return finished && psql.exitCode() == 0;
}

Text CPgTestCluster::Query(const Text& database, const Text& sql) {
    Text out;
    if (!Psql(database, sql, &out))
        return QStringLiteral("<error: %1>").arg(out);
    return out.section(u'\n', 0, 0);
}

Text CPgTestCluster::NewGammuDatabase() {
    const Text name = QStringLiteral("gammu_%1").arg(++m_databases);
    Text out;
    if (!Psql(QStringLiteral("postgres"),
              QStringLiteral("CREATE DATABASE %1 OWNER smsd TEMPLATE gammu_template").arg(name),
              &out)) {
        m_error = out;
        return Text();
    }
    return name;
}

PgLogin CPgTestCluster::Login(const Text& database) const {
    PgLogin login;
    login.host = QStringLiteral("127.0.0.1");
    login.port = m_port;
    login.database = database;
    login.user = QStringLiteral("smsd");
    login.password = RolePassword();
    return login;
}
