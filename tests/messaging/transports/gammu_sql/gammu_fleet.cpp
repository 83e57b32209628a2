#include "tests/messaging/transports/gammu_sql/gammu_fleet.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <utility>

namespace {

Text ReadAll(const Text& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Text::fromUtf8(file.readAll()) : Text();
}

} // namespace

CGammuFleet::CGammuFleet(CPgTestCluster& cluster, Text database, Text folder)
    : m_cluster(cluster), m_database(std::move(database)), m_folder(std::move(folder)) {}

CGammuFleet::~CGammuFleet() {
    StopAll();
}

bool CGammuFleet::Prepare(int claimSeconds, Text* error) {
    Text out;
    const Text claims = ReadAll(QStringLiteral(
        VELOTEXT_SOURCE_DIR "/platform/messaging/transports/gammu_sql/gammu-smsd-claims.sql"));
    m_overrides = ReadAll(QStringLiteral(
        VELOTEXT_SOURCE_DIR "/platform/messaging/transports/gammu_sql/gammu-smsd-sql.conf"));
    if (claims.isEmpty() || !m_overrides.contains(u"interval '60 seconds'")) {
        *error = QStringLiteral("the daemon settings of platform/messaging are missing");
        return false;
    }
    m_overrides.replace(QStringLiteral("interval '60 seconds'"),
                        QStringLiteral("interval '%1 seconds'").arg(claimSeconds));
    const Text statements[] = {
        claims,
        QStringLiteral("ALTER TABLE velotext_claims OWNER TO smsd"),
        QStringLiteral("ALTER TABLE phones DROP CONSTRAINT phones_pkey"),
        QStringLiteral(R"(ALTER TABLE phones ADD PRIMARY KEY ("IMEI", "ID"))"),
    };
    for (const Text& sql : statements)
        if (!m_cluster.Psql(m_database, sql, &out)) {
            *error = out;
            return false;
        }
    return true;
}

bool CGammuFleet::Start(int n) {
    const Text dir = m_folder + QStringLiteral("/smsd%1").arg(n);
    QDir().mkpath(dir + QStringLiteral("/phone"));
    const Text config = dir + QStringLiteral("/smsdrc");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const Text text =
        QStringLiteral("[gammu]\nconnection = none\nmodel = dummy\ndevice = %1/phone\n"
                       "[smsd]\nservice = sql\ndriver = native_pgsql\nhost = 127.0.0.1:%2\n"
                       "user = smsd\npassword = %3\ndatabase = %4\nphoneid = p%5\n"
                       "logfile = %1/smsd.log\ndebuglevel = %6\ncommtimeout = 0\nloopsleep = 0\n"
                       "statusfrequency = 0\ncheckbattery = 0\nchecksignal = 0\n"
                       "checknetwork = 0\nchecksecurity = 0\n")
            .arg(dir)
            .arg(m_cluster.Port())
            .arg(Text::fromLatin1(CPgTestCluster::RolePassword()), m_database)
            .arg(n)
            .arg(m_debugLevel) +
        m_overrides +
        QStringLiteral("\ndelete_phone = DELETE FROM phones WHERE \"IMEI\" = %I "
                       "AND \"ID\" = %P\n");
    file.write(text.toUtf8());
    file.close();
    auto daemon = std::make_unique<QProcess>();
    // No locale, as a system service often has.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    if (!m_timeZone.isEmpty())
        env.insert(QStringLiteral("TZ"), m_timeZone);
    daemon->setProcessEnvironment(env);
    daemon->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon->setStandardOutputFile(dir + QStringLiteral("/stdout"));
    daemon->start(QStringLiteral("gammu-smsd"), {QStringLiteral("-c"), config});
    if (!daemon->waitForStarted())
        return false;
    if (static_cast<int>(m_daemons.size()) < n)
        m_daemons.resize(n);
    m_daemons[n - 1] = std::move(daemon);
    // Running once its phone is registered.
    for (int i = 0; i < 100; ++i) {
        if (m_cluster.Query(
                m_database,
                QStringLiteral(R"(SELECT count(*) FROM phones WHERE "ID" = 'p%1')").arg(n)) == u"1")
            return true;
        if (m_daemons[n - 1]->state() != QProcess::Running)
            return false;
        QThread::msleep(100);
    }
    return false;
}

void CGammuFleet::Kill(int n) {
    QProcess* daemon = m_daemons[n - 1].get();
    ::kill(static_cast<pid_t>(daemon->processId()), SIGKILL);
    daemon->waitForFinished(10000);
}

void CGammuFleet::Pause(int n, bool paused) {
    ::kill(static_cast<pid_t>(m_daemons[n - 1]->processId()), paused ? SIGSTOP : SIGCONT);
}

void CGammuFleet::StopAll() {
    for (const auto& daemon : m_daemons)
        if (daemon && daemon->state() == QProcess::Running)
            daemon->terminate();
    for (const auto& daemon : m_daemons)
        if (daemon && !daemon->waitForFinished(15000))
            daemon->kill();
}

Text CGammuFleet::Log(int n) const {
    return ReadAll(m_folder + QStringLiteral("/smsd%1/smsd.log").arg(n));
}

bool CGammuFleet::Drained(int seconds) {
    for (int i = 0; i < seconds * 5; ++i) {
        if (m_cluster.Query(m_database, QStringLiteral("SELECT count(*) FROM outbox")) == u"0")
            return true;
        QThread::msleep(200);
    }
    return false;
}

bool CGammuFleet::PlaceInPhone(int n, const Text& sender, const Text& text, const QDateTime& at,
                               Text* error) {
    const Text scratch = m_folder + QStringLiteral("/scratch");
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch + QStringLiteral("/phone"));
    QFile rc(scratch + QStringLiteral("/gammurc"));
    if (!rc.open(QIODevice::WriteOnly))
        return false;
    rc.write("[gammu]\nconnection = none\nmodel = dummy\ndevice = " + QFile::encodeName(scratch) +
             "/phone\n");
    rc.close();
    QProcess gammu;
    // The tool reads the text of its arguments by its locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    gammu.setProcessEnvironment(env);
    gammu.start(QStringLiteral("gammu"),
                {QStringLiteral("-c"), rc.fileName(), QStringLiteral("savesms"),
                 QStringLiteral("TEXT"), QStringLiteral("-folder"), QStringLiteral("1"),
                 QStringLiteral("-unread"), QStringLiteral("-sender"), sender,
                 QStringLiteral("-unicode"), QStringLiteral("-autolen"), QStringLiteral("2000"),
                 QStringLiteral("-text"), text});
    if (!gammu.waitForFinished(20000) || gammu.exitCode() != 0) {
        *error = Text::fromUtf8(gammu.readAllStandardError());
        return false;
    }
    // It saves what it makes as an SMS to send; the phone's inbox holds received ones, with the
    // network's time.
    const QDir saved(scratch + QStringLiteral("/phone/sms/1"));
    const QByteArray date = at.toUTC().toString(QStringLiteral("yyyyMMddTHHmmss")).toLatin1() + 'Z';
    const Text inbox = m_folder + QStringLiteral("/smsd%1/phone/sms/1").arg(n);
    QDir().mkpath(inbox);
    for (const Text& name : saved.entryList(QDir::Files, QDir::Name)) {
        QByteArray content = ReadAll(saved.filePath(name)).toUtf8();
        content.replace("PDU = Submit", "PDU = Deliver");
        const qsizetype line = content.indexOf("\nDateTime = ");
        if (line >= 0)
            content.replace(line + 12, content.indexOf('\n', line + 1) - line - 12, date);
        QFile placed(inbox + QStringLiteral("/%1").arg(++m_placed + 100));
        if (!placed.open(QIODevice::WriteOnly) || placed.write(content) != content.size())
            return false;
    }
    return true;
}
