#include "tests/messaging/transports/gammu_sql/gammu_sql_tmail_fixture.h"

#include "platform/messaging/transports/gammu_sql/pg_connection.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimeZone>

#include <csignal>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The test plays the daemon.
class GammuSqlTmail : public GammuSqlTmailFixture {
protected:
    // What a daemon does once it has sent the rows that match: a sentitems row per part, then
    // the outbox row deleted.
    void SendRows(const Text& where, const Text& status = QStringLiteral("SendingOKNoReport")) {
        Exec(QStringLiteral(R"(
            INSERT INTO sentitems ("ID", "SequencePosition", "Status", "Text", "UDH", "SenderID",
              "CreatorID", "DestinationNumber", "TextDecoded")
              SELECT "ID", 1, '%1', '', '', 'p1', "CreatorID", "DestinationNumber", "TextDecoded"
              FROM outbox WHERE %2;
            DELETE FROM outbox WHERE %2;)")
                 .arg(status, where));
    }
};

TEST_F(GammuSqlTmail, HandedUntilTheDaemonRecordsItThenSentOrFailed) {
    const std::int64_t id =
        Submit(QStringLiteral("Grüße, Привет"),
               {{"Ada", "+15550101"}, {"Bob", "+15550102"}, {"Cid", "+15550103"}});
    Run run = Launch();
    EXPECT_EQ(run.code, 6) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("no gammu-smsd daemon is connected")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("no velotext_claims table")) << run.err.toStdString();
    EXPECT_EQ(Sql(R"(SELECT count(*) FROM outbox WHERE "TextDecoded" = 'Grüße, Привет'
                     AND "Coding" = 'Unicode_No_Compression')"),
              QStringLiteral("3"));
    for (const RecipientRecord& r : RecipientsOf(id)) {
        EXPECT_EQ(r.status, RecipientStatus::Handed);
        EXPECT_FALSE(r.ref.isEmpty());
    }
    EXPECT_TRUE(Launch({"--status"}).out.contains("3 handed"));

    SendRows(R"("DestinationNumber" = '+15550101')");
    // The daemon drops a row it cannot decode, without a trace in sentitems.
    Exec(R"(DELETE FROM outbox WHERE "DestinationNumber" = '+15550102')");
    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("1 handed, 1 sent, 1 failed")) << status.out.toStdString();
    run = Launch();
    EXPECT_EQ(run.code, 1) << run.err.toStdString(); // learned of the failure
    SendRows(R"("DestinationNumber" = '+15550103')");
    run = Launch();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const std::vector<RecipientRecord> recipients = RecipientsOf(id);
    ASSERT_EQ(recipients.size(), 3u);
    EXPECT_EQ(recipients[0].status, RecipientStatus::Sent);
    EXPECT_EQ(recipients[1].status, RecipientStatus::Failed);
    EXPECT_TRUE(recipients[1].detail.contains("dropped it unsent"))
        << recipients[1].detail.toStdString();
    EXPECT_EQ(recipients[2].status, RecipientStatus::Sent);
    EXPECT_EQ(FolderOf(id), kSentFolder);
    // Nothing was handed twice on the way.
    EXPECT_EQ(Sql("SELECT count(*) FROM sentitems"), QStringLiteral("2"));
}

TEST_F(GammuSqlTmail, TextsArriveExactWithoutALocale) {
    const Text text = QStringLiteral("Grüße, Привет ") + QString::fromUtf8("\xF0\x9F\x8E\x89");
    Submit(text, {{"Ada", "+15550101"}});
    QProcessEnvironment env = Environment();
    for (const char* name : {"LANG", "LC_ALL", "LC_CTYPE", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    QProcess tmail;
    tmail.setProcessEnvironment(env);
    tmail.start(VELOTEXT_TMAIL, QStringList());
    ASSERT_TRUE(tmail.waitForFinished(60000));
    EXPECT_EQ(tmail.exitCode(), 6) << tmail.readAllStandardError().toStdString();
    EXPECT_EQ(Sql(R"(SELECT "TextDecoded" || '|' || "Coding" FROM outbox)"),
              text + QStringLiteral("|Unicode_No_Compression"));
}

TEST_F(GammuSqlTmail, DeliveryReportsShowInTheStatus) {
    const std::int64_t id = Submit("Report me", {{"Ada", "+15550101"}}, true);
    ASSERT_EQ(Launch().code, 6);
    EXPECT_EQ(Sql(R"(SELECT "DeliveryReport" FROM outbox)"), QStringLiteral("yes"));
    SendRows("true", QStringLiteral("SendingOK"));
    EXPECT_EQ(Launch().code, 0);
    EXPECT_TRUE(Launch({"--status"}).out.contains("no delivery report yet"));
    Exec(R"(UPDATE sentitems SET "Status" = 'DeliveryFailed')");
    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("not delivered (DeliveryFailed)")) << status.out.toStdString();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Sent);
}

TEST_F(GammuSqlTmail, AnUnreachableDatabaseKeepsRecipientsQueued) {
    const std::int64_t id = Submit("Later", {{"Ada", "+15550101"}});
    WriteSqlConfig(1, m_dir.filePath("pg-password"));
    const Run run = Launch();
    EXPECT_EQ(run.code, 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("cannot connect to the SMS database")) << run.err.toStdString();
    const std::vector<RecipientRecord> recipients = RecipientsOf(id);
    EXPECT_EQ(recipients[0].status, RecipientStatus::Queued);
    EXPECT_TRUE(recipients[0].detail.contains("cannot connect"))
        << recipients[0].detail.toStdString();
}

TEST_F(GammuSqlTmail, AWrongPasswordIsNamedButNeverShown) {
    WriteSqlConfig(m_cluster.Port(), WritePasswordFile("wrong", "Hunter2-not-it"));
    Submit("x", {{"Ada", "+15550101"}});
    const Run run = Launch();
    EXPECT_EQ(run.code, 4);
    EXPECT_TRUE(run.err.contains("password authentication failed")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("Hunter2"));
    EXPECT_FALSE(Launch({"--status"}).out.contains("Hunter2"));
}

TEST_F(GammuSqlTmail, APasswordInTheSettingsIsRefused) {
    WriteSqlConfig(m_cluster.Port(), m_dir.filePath("pg-password"), "pg-password = Hunter2\n");
    Submit("x", {{"Ada", "+15550101"}});
    const Run run = Launch();
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("never kept in tmail.conf")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("Hunter2"));
}

TEST_F(GammuSqlTmail, ConnectionsCutDuringHandOffLoseNothingAndDoubleNothing) {
    Recipients recipients;
    for (int i = 0; i < 3000; ++i)
        recipients.push_back(
            {QStringLiteral("R%1").arg(i), QStringLiteral("+4916%1").arg(i, 7, 10, QChar(u'0'))});
    Submit(QStringLiteral("Cut me off"), recipients);
    CPgConnection cutter;
    Text error;
    ASSERT_TRUE(cutter.Open(m_cluster.Login(m_database), &error)) << error.toStdString();
    ASSERT_TRUE(cutter.Prepare("rows", "SELECT count(*) FROM outbox", &error));
    // As a server restart or a network failure would: mid-batch, or with a COMMIT under way.
    ASSERT_TRUE(cutter.Prepare("cut",
                               "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                               "WHERE application_name = 'tmail' AND pid <> pg_backend_pid()",
                               &error));
    int cuts = 0;
    for (int round = 0; round < 12; ++round) {
        QProcess tmail;
        ASSERT_TRUE(StartUntilRowsGrow(tmail, cutter));
        // Frozen while its connection is cut, so that the cut meets this batch's hand-off
        // however fast tmail goes on.
        const pid_t pid = static_cast<pid_t>(tmail.processId());
        const bool frozen = tmail.state() == QProcess::Running && ::kill(pid, SIGSTOP) == 0;
        cuts += cutter.Run("cut", {}).IntAt(0, 0) > 0 ? 1 : 0;
        if (frozen)
            ::kill(pid, SIGCONT);
        ASSERT_TRUE(tmail.waitForFinished(60000));
        if (tmail.exitCode() == 4) {
            EXPECT_TRUE(tmail.readAllStandardError().contains("SMS database"));
        }
    }
    EXPECT_GE(cuts, 5);
    const Run last = LaunchAlone();
    EXPECT_EQ(last.code, 6) << last.err.toStdString();
    EXPECT_EQ(Sql(R"(SELECT count(*) || ' ' || count(DISTINCT "CreatorID") FROM outbox)"),
              QStringLiteral("3000 3000"));
    EXPECT_TRUE(Launch({"--status"}).out.contains("3000 handed"));
}

TEST_F(GammuSqlTmail, KilledAtRandomMomentsDuringHandOffNoRowIsInsertedTwiceOrLost) {
    int queued = 0;
    // New work for every round, so that each start meets a hand-off.
    auto queue = [&](int count) {
        Recipients recipients;
        for (int i = 0; i < count; ++i, ++queued)
            recipients.push_back({QStringLiteral("R%1").arg(queued),
                                  QStringLiteral("+4915%1").arg(queued, 7, 10, QChar(u'0'))});
        Submit(QStringLiteral("Kill test %1, long enough to need two parts: ").arg(queued) +
                   Text(150, u'k'),
               recipients);
    };
    // One whole run tells how long start-up and a hand-off take with this build.
    queue(300);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(Launch().code, 6);
    const int runUs = static_cast<int>(timer.nsecsElapsed() / 1000);
    queue(300);
    std::mt19937 random(20261224);
    int longestUs = runUs;
    int kills = 0;
    for (int round = 0; round < 600 && kills < 120; ++round) {
        const int delay = std::uniform_int_distribution<int>(longestUs / 3, longestUs)(random);
        if (LaunchAndKill(delay))
            ++kills;
        else // it ran faster than the first run: later kills must come sooner
            longestUs = delay;
        queue(40);
    }
    EXPECT_GE(kills, 100) << "in " << longestUs << " us";
    EXPECT_GT(Sql("SELECT count(*) FROM outbox").toInt(), 0); // the kills met real work

    // Killed the moment a batch is committed, before tmail has noted the row ids.
    CPgConnection watch;
    Text error;
    ASSERT_TRUE(watch.Open(m_cluster.Login(m_database), &error)) << error.toStdString();
    ASSERT_TRUE(watch.Prepare("rows", "SELECT count(*) FROM outbox", &error));
    int afterCommit = 0;
    for (int round = 0; round < 30; ++round) {
        queue(300);
        QProcess tmail;
        ASSERT_TRUE(StartUntilRowsGrow(tmail, watch));
        if (tmail.state() == QProcess::Running) {
            tmail.kill();
            ++afterCommit;
        }
        tmail.waitForFinished();
    }
    EXPECT_GE(afterCommit, 20) << "of 30";
    const Run last = LaunchAlone();
    EXPECT_EQ(last.code, 6) << last.err.toStdString();
    const Text n = QString::number(queued);
    EXPECT_EQ(Sql(R"(SELECT count(*) || ' ' || count(DISTINCT "CreatorID") || ' ' ||
                     count(DISTINCT "DestinationNumber") FROM outbox)"),
              n + u' ' + n + u' ' + n);
    EXPECT_EQ(Sql(R"(SELECT count(*) FROM outbox_multipart)"), n);
    EXPECT_EQ(Sql(R"(SELECT count(*) FROM outbox o WHERE NOT EXISTS
                     (SELECT 1 FROM outbox_multipart m WHERE m."ID" = o."ID"))"),
              QStringLiteral("0"));
    EXPECT_TRUE(Launch({"--status"}).out.contains(n + " handed"));
}

TEST_F(GammuSqlTmail, RepliesFromTheInboxAreStoredOnceAndTiedToTheirSend) {
    // The daemon in Tokyo writes its own clock's time.
    WriteSqlConfig(m_cluster.Port(),
                   WritePasswordFile("pg-password", CPgTestCluster::RolePassword()),
                   "daemon-time-zone = Asia/Tokyo\n");
    const std::int64_t id = Submit(QStringLiteral("Practice moves to Thursday"),
                                   {{"Ada", "+15550101"}, {"Bob", "+15550102"}});
    ASSERT_EQ(Launch().code, 6);
    const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(5);
    const Text tokyo = at.toTimeZone(QTimeZone("Asia/Tokyo")).toString("yyyy-MM-dd HH:mm:ss");
    const Text text = QString::fromUtf8("Ja, gerne! Привет \xF0\x9F\x98\x80 ") + Text(150, u'x');
    Exec(QStringLiteral(R"(INSERT INTO inbox ("ReceivingDateTime", "Text", "SenderNumber", "Coding",
          "UDH", "TextDecoded", "RecipientID") VALUES
          ('%1', '', '+1 555 0101', 'Unicode_No_Compression', '050003110301', $v$%2$v$, 'p1'),
          ('%1', '', '+1 555 0101', 'Unicode_No_Compression', '050003110302', $v$%3$v$, 'p1'),
          ('%1', '', '+1 555 0101', 'Unicode_No_Compression', '050003110303', $v$%4$v$, 'p1'),
          ('%1', '', '+15550199', 'Default_No_Compression', '', 'wrong number?', 'p1'))")
             .arg(tokyo, text.left(67), text.mid(67, 67), text.mid(134)));

    Run run = LaunchWithoutLocale({"--receive"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("2 new replies (1 answer a Send)")) << run.err.toStdString();
    EXPECT_EQ(Sql("SELECT count(*) FROM outbox"), "2") << "--receive sends nothing";
    run = LaunchWithoutLocale({"--receive"});
    EXPECT_TRUE(run.err.contains("0 new replies")) << run.err.toStdString();
    // Another run that sends reads them too, still once.
    EXPECT_EQ(Launch().code, 6);

    run = LaunchWithoutLocale({"--replies", "--json"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonArray replies = QJsonDocument::fromJson(run.out.toUtf8()).array();
    ASSERT_EQ(replies.size(), 2) << run.out.toStdString();
    QJsonObject ada;
    for (const QJsonValue& reply : replies)
        if (reply[u"number"].toString() == u"+15550101")
            ada = reply.toObject();
    EXPECT_EQ(ada[u"text"].toString(), text);
    EXPECT_EQ(ada[u"messageId"].toInteger(), id);
    EXPECT_EQ(ada[u"recipient"].toInt(), 0);
    EXPECT_EQ(ada[u"transport"].toString(), "gammu-sql");
    EXPECT_EQ(ada[u"receivedAt"].toString(), at.toString(Qt::ISODate));
    EXPECT_TRUE(Launch({"--status"}).out.contains("1 reply"))
        << Launch({"--status"}).out.toStdString();
    EXPECT_EQ(Sql(R"(SELECT count(*) FROM inbox WHERE NOT "Processed")"), "4");
}

} // namespace
