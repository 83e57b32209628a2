#include "tests/messaging/transports/gammu_sql/gammu_fleet.h"
#include "tests/messaging/transports/gammu_sql/gammu_sql_tmail_fixture.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QThread>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The DISABLED_ ones run the real daemons for a minute or more; scripts/test.d/gammu-sql.sh
// runs them.
namespace {

class GammuSqlFleet : public GammuSqlTmailFixture {
protected:
    void SetUp() override {
        GammuSqlTmailFixture::SetUp();
        m_fleet = std::make_unique<CGammuFleet>(m_cluster, m_database, m_dir.filePath("fleet"));
    }

    Recipients Numbers(int count) {
        Recipients out;
        for (int i = 0; i < count; ++i, ++m_nextNumber)
            out.push_back({QStringLiteral("R%1").arg(m_nextNumber),
                           QStringLiteral("+4917%1").arg(m_nextNumber, 7, 10, QChar(u'0'))});
        return out;
    }

    // Parts of each row, by sentitems.
    std::map<int, int> Parts() {
        Text out;
        m_cluster.Psql(m_database, R"(SELECT "ID", count(*) FROM sentitems GROUP BY "ID")", &out);
        std::map<int, int> parts;
        for (const Text& line : out.split(u'\n', Qt::SkipEmptyParts))
            parts[line.section(u'|', 0, 0).toInt()] = line.section(u'|', 1, 1).toInt();
        return parts;
    }

    // How often each part of each outbox row was sent, by the daemons' own logs.
    std::map<int, int> Transmissions(int daemons) {
        std::map<int, int> sends;
        static const QRegularExpression line(QStringLiteral("Transmitted (\\d+) "));
        for (int n = 1; n <= daemons; ++n) {
            auto it = line.globalMatch(m_fleet->Log(n));
            while (it.hasNext())
                ++sends[it.next().captured(1).toInt()];
        }
        return sends;
    }

    std::unique_ptr<CGammuFleet> m_fleet;
    int m_nextNumber = 0;
};

TEST_F(GammuSqlFleet, DISABLED_ThreeDaemonsSendEveryRecipientOnceWithTheExactText) {
    Text error;
    ASSERT_TRUE(m_fleet->Prepare(60, &error)) << error.toStdString();
    Text latin300;
    for (int i = 0; i < 300; ++i)
        latin300 += QChar(u'a' + i % 26);
    const std::vector<std::pair<Text, int>> messages = {
        {QStringLiteral("Training moved to Thursday, 18:00 {hall B} - bring 5€"), 2400},
        {QStringLiteral("Тренировка перенесена на четверг"), 200},
        {QStringLiteral("Party tonight ") + QString::fromUtf8("\xF0\x9F\x8E\x89\xF0\x9F\x8E\x88"),
         200},
        {latin300, 200},
    };
    std::vector<std::int64_t> ids;
    for (const auto& [text, count] : messages)
        ids.push_back(Submit(text, Numbers(count)));
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(m_fleet->Start(n)) << n;
    const Run handed = Launch();
    EXPECT_TRUE(handed.code == 6 || handed.code == 0) << handed.err.toStdString();
    EXPECT_FALSE(handed.err.contains("velotext_claims")) << handed.err.toStdString();
    ASSERT_TRUE(m_fleet->Drained(300)) << Sql("SELECT count(*) FROM outbox").toStdString();
    m_fleet->StopAll();

    EXPECT_EQ(Sql(R"(SELECT count(DISTINCT "ID") || ' ' || count(DISTINCT "CreatorID")
                     FROM sentitems WHERE "Status" = 'SendingOKNoReport')"),
              QStringLiteral("3000 3000"));
    // One transmission per part: nothing went out twice.
    const std::map<int, int> parts = Parts();
    const std::map<int, int> sends = Transmissions(3);
    EXPECT_EQ(sends.size(), 3000u);
    for (const auto& [row, count] : sends)
        EXPECT_EQ(count, parts.at(row)) << "row " << row;
    // Spread over the three phones.
    const QStringList spread = Sql(R"(SELECT string_agg(n::text, ' ' ORDER BY "SenderID") FROM
        (SELECT "SenderID", count(DISTINCT "ID") AS n FROM sentitems GROUP BY "SenderID") s)")
                                   .split(u' ');
    ASSERT_EQ(spread.size(), 3) << spread.join(u' ').toStdString();
    for (const Text& n : spread)
        EXPECT_GT(n.toInt(), 300) << spread.join(u' ').toStdString();
    // Each SMS, its parts joined, is the message's text exactly.
    for (std::size_t m = 0; m < messages.size(); ++m) {
        Text out;
        ASSERT_TRUE(m_cluster.Psql(
            m_database,
            QStringLiteral(R"(SELECT t, count(*) FROM (SELECT string_agg("TextDecoded", ''
                              ORDER BY "SequencePosition") AS t FROM sentitems
                              WHERE "CreatorID" LIKE 'velotext:%:%1:%' GROUP BY "ID") s
                              GROUP BY t)")
                .arg(ids[m]),
            &out));
        EXPECT_EQ(out.trimmed(), messages[m].first + QStringLiteral("|%1").arg(messages[m].second));
    }
    const Run done = Launch();
    EXPECT_EQ(done.code, 0) << done.err.toStdString();
    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("Recipients: 3000 sent"))
        << status.out.right(300).toStdString();
}

TEST_F(GammuSqlFleet, DISABLED_ADaemonKilledMidRunCostsAtMostOneRepeatAndItIsShown) {
    Text error;
    // A shorter lock, so that the row the killed daemon held is taken again soon.
    ASSERT_TRUE(m_fleet->Prepare(8, &error)) << error.toStdString();
    const std::int64_t id = Submit(QStringLiteral("Kill one daemon"), Numbers(600));
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(m_fleet->Start(n)) << n;
    ASSERT_TRUE(Launch().code == 6);
    // Killed while it holds a row: after sending it, or before. It is frozen while that is
    // looked at, or it could finish the row between the look and the kill.
    bool held = false;
    for (int i = 0; i < 2000 && !held; ++i) {
        m_fleet->Pause(1, true);
        held = Sql(R"(SELECT count(*) > 0 FROM velotext_claims c JOIN outbox o USING ("ID")
                      WHERE c."PhoneID" = 'p1' AND o."SendingTimeOut" > now()
                      AND (SELECT count(*) FROM sentitems) > 100)") == u"t";
        if (held) {
            m_fleet->Kill(1);
        } else {
            m_fleet->Pause(1, false);
            QThread::msleep(5);
        }
    }
    ASSERT_TRUE(held);
    ASSERT_TRUE(m_fleet->Drained(120));
    m_fleet->StopAll();

    EXPECT_EQ(Sql(R"(SELECT count(DISTINCT "ID") FROM sentitems)"), QStringLiteral("600"));
    int repeats = 0;
    for (const auto& [row, sends] : Transmissions(3)) {
        EXPECT_LE(sends, 2) << "row " << row;
        repeats += sends - 1;
    }
    EXPECT_LE(repeats, 1);
    const Text twice = Sql(R"(SELECT count(*) FROM (SELECT "ID" FROM velotext_claims
                              GROUP BY "ID" HAVING count(*) > 1) c)");
    EXPECT_EQ(twice, QStringLiteral("1"));
    EXPECT_EQ(Launch().code, 0);
    const std::vector<RecipientRecord> recipients = RecipientsOf(id);
    int shown = 0;
    for (const RecipientRecord& r : recipients) {
        EXPECT_EQ(r.status, RecipientStatus::Sent) << r.address.toStdString();
        shown += r.detail.contains(u"possibly sent twice") ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    const Run status = Launch({"--status"});
    EXPECT_EQ(status.out.count(u"possibly sent twice"), 1);
    EXPECT_TRUE(status.out.contains("Recipients: 600 sent")) << status.out.right(300).toStdString();
}

// What the phone is handed, by the daemon's own log of each SMS it encodes: its length in
// septets (7-bit, header included) or UTF-16 units. The daemon cuts a part that is too long
// and still records the whole text, so sentitems alone would not show a cut.
TEST_F(GammuSqlFleet, EachPartReachesThePhoneWholeAtTheLengthLimits) {
    const Text a = QStringLiteral("a");
    const Text zh = QStringLiteral("ж");
    const Text party = QString::fromUtf8("\xF0\x9F\x8E\x89");
    const Text b10 = QStringLiteral("b").repeated(10);
    Text mixed300;
    for (int i = 0; i < 30; ++i)
        mixed300 += QStringLiteral("€[]{}~^\\|x");
    struct Case {
        Text text;
        std::vector<int> lengths;
    };
    // Parts of a joined SMS carry 7 septets of header in 7-bit.
    const std::vector<Case> cases = {
        {a.repeated(160), {160}},
        {a.repeated(161), {160, 15}},
        {a.repeated(158) + QStringLiteral("€"), {160}},
        {a.repeated(159) + QStringLiteral("€"), {160, 15}},
        {a.repeated(152) + QStringLiteral("[") + b10, {159, 19}},
        {a.repeated(151) + QStringLiteral("{") + b10, {160, 17}},
        {a.repeated(153) + QStringLiteral("~") + b10, {160, 19}},
        {a.repeated(150) + QStringLiteral("\\^|") + b10, {159, 21}},
        {mixed300, {159, 159, 159, 121}},
        {zh.repeated(70), {70}},
        {zh.repeated(71), {67, 4}},
        {zh.repeated(68) + party, {70}},
        {zh.repeated(69) + party, {67, 4}},
        {zh.repeated(66) + party + zh.repeated(5), {66, 7}},
        {zh.repeated(65) + party + zh.repeated(5), {67, 5}},
    };
    Text error;
    ASSERT_TRUE(m_fleet->Prepare(60, &error)) << error.toStdString();
    m_fleet->LogEncoding();
    std::map<qint64, std::size_t> caseOfMessage;
    std::vector<std::int64_t> messages;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        messages.push_back(Submit(cases[c].text, Numbers(1)));
        caseOfMessage[messages.back()] = c;
    }
    ASSERT_EQ(Launch().code, 6);
    ASSERT_TRUE(m_fleet->Start(1));
    ASSERT_TRUE(m_fleet->Drained(60)) << m_fleet->Log(1).right(600).toStdString();
    m_fleet->StopAll();

    // Row ids by creator, then each encoded SMS in the log given to the row claimed last.
    std::map<int, std::size_t> caseOfRow;
    for (const Text& line :
         Sql(R"(SELECT string_agg(DISTINCT "ID" || '=' || "CreatorID", ' ') FROM sentitems)")
             .split(u' ', Qt::SkipEmptyParts))
        caseOfRow[line.section(u'=', 0, 0).toInt()] =
            caseOfMessage.at(line.section(u'=', 1).section(u':', 2, 2).toLongLong());
    static const QRegularExpression event(QStringLiteral(
        R"(claimed AS \(UPDATE outbox .* WHERE "ID" = '(\d+)'|(7 bit|Unicode) SMS, length (\d+)(, (\d+))?)"));
    std::map<int, std::vector<int>> seen;
    int row = 0;
    for (auto it = event.globalMatch(m_fleet->Log(1)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty())
            row = m.captured(1).toInt();
        else
            seen[row].push_back(m.captured(m.captured(2) == u"Unicode" ? 3 : 5).toInt());
    }
    ASSERT_EQ(caseOfRow.size(), cases.size());
    for (const auto& [id, c] : caseOfRow)
        EXPECT_EQ(seen[id], cases[c].lengths) << "case " << c;
    for (std::size_t c = 0; c < cases.size(); ++c)
        EXPECT_EQ(Sql(QStringLiteral(R"(SELECT string_agg("TextDecoded", '' ORDER BY
                                         "SequencePosition") FROM sentitems
                                         WHERE "CreatorID" LIKE 'velotext:%:%1:0')")
                          .arg(messages[c])),
                  cases[c].text)
            << "case " << c;
}

TEST_F(GammuSqlFleet, ARowAStoppedDaemonHadRecordedIsSentOnceMoreAndShown) {
    Text error;
    ASSERT_TRUE(m_fleet->Prepare(60, &error)) << error.toStdString();
    const std::int64_t id = Submit(QStringLiteral("Once more at most"), Numbers(1));
    ASSERT_EQ(Launch().code, 6);
    // As a daemon leaves it that was killed after sending and recording, before deleting.
    Exec(R"(INSERT INTO sentitems ("ID", "SequencePosition", "Status", "Text", "UDH",
              "SenderID", "CreatorID", "DestinationNumber", "TextDecoded")
              SELECT "ID", 1, 'SendingOKNoReport', '', '', 'p9', "CreatorID",
              "DestinationNumber", "TextDecoded" FROM outbox;
            INSERT INTO velotext_claims ("ID", "PhoneID") SELECT "ID", 'p9' FROM outbox;)");
    ASSERT_TRUE(m_fleet->Start(1));
    // Without the recommended settings the daemon's insert fails on the existing row and the
    // row stays for another attempt ten minutes later.
    EXPECT_TRUE(m_fleet->Drained(30)) << m_fleet->Log(1).right(600).toStdString();
    m_fleet->StopAll();
    EXPECT_EQ(Sql(R"(SELECT count(*) || ' ' || min("SenderID") FROM sentitems)"),
              QStringLiteral("1 p1"));
    EXPECT_EQ(Transmissions(1).size(), 1u);
    EXPECT_EQ(Launch().code, 0);
    const std::vector<RecipientRecord> recipients = RecipientsOf(id);
    EXPECT_EQ(recipients[0].status, RecipientStatus::Sent);
    EXPECT_EQ(recipients[0].detail, QStringLiteral("possibly sent twice"));
}

TEST_F(GammuSqlFleet, ARepliedSmsGoesFromTheDummyPhoneThroughTheInboxToTmail) {
    Text error;
    ASSERT_TRUE(m_fleet->Prepare(60, &error)) << error.toStdString();
    WriteSqlConfig(m_cluster.Port(),
                   WritePasswordFile("pg-password", CPgTestCluster::RolePassword()),
                   "daemon-time-zone = Asia/Tokyo\n");
    const std::int64_t id = Submit(QStringLiteral("Reply YES or NO"), Numbers(2));
    ASSERT_EQ(Launch().code, 6);
    m_fleet->SetTimeZone(QStringLiteral("Asia/Tokyo"));
    ASSERT_TRUE(m_fleet->Start(1));
    ASSERT_TRUE(m_fleet->Drained(30)) << m_fleet->Log(1).right(600).toStdString();

    Text reply = QString::fromUtf8("YES, Привет 你好 \xF0\x9F\x98\x80 ");
    while (reply.size() < 200)
        reply += QStringLiteral("ok ");
    const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(2);
    ASSERT_TRUE(m_fleet->PlaceInPhone(1, QStringLiteral("+49170000000"), reply, at, &error))
        << error.toStdString();
    const int parts = static_cast<int>((reply.size() + 66) / 67);
    for (int i = 0; i < 300 && Sql("SELECT count(*) FROM inbox").toInt() < parts; ++i)
        QThread::msleep(100);
    ASSERT_EQ(Sql("SELECT count(*) FROM inbox").toInt(), parts) << m_fleet->Log(1).toStdString();

    Run run = LaunchWithoutLocale({"--receive"});
    EXPECT_TRUE(run.err.contains("1 new reply (1 answer a Send)")) << run.err.toStdString();
    EXPECT_TRUE(LaunchWithoutLocale({"--receive"}).err.contains("0 new replies"));
    std::vector<ReplyRecord> replies;
    ASSERT_EQ(m_db.Replies(id, &replies), S_OK);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].text, reply);
    EXPECT_EQ(replies[0].position, 0);
    EXPECT_EQ(replies[0].receivedAt, at.toSecsSinceEpoch());
    m_fleet->StopAll();
}

} // namespace

namespace {

// The daemons compare the row's time with now() in the time zone the database gives their
// sessions; tmail runs in other zones, also PGTZ's, and still names the same instant.
TEST_F(GammuSqlFleet, AScheduledRowWaitsInTheOutboxAndTheDaemonSendsItFromItsTime) {
    Exec(QStringLiteral("ALTER DATABASE \"%1\" SET timezone = 'Asia/Tokyo'").arg(m_database));
    m_extraEnv.insert("TZ", "America/New_York");
    m_extraEnv.insert("PGTZ", "Europe/Berlin");
    ASSERT_TRUE(m_fleet->Start(1));
    const std::int64_t at = QDateTime::currentSecsSinceEpoch() + 10;
    const std::int64_t id = Submit("at ten", {{"Ada", "+15550101"}}, false, at);
    const std::int64_t cancelled = Submit("never", {{"Bob", "+15550102"}}, false, at + 3600);
    const Run run = Launch();
    EXPECT_EQ(run.code, 6) << run.err.toStdString();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Handed);
    EXPECT_EQ(RecipientsOf(id)[0].held, RecipientRecord::Held::Cancellable);
    EXPECT_EQ(
        Sql(R"(SELECT to_char("SendingDateTime", 'YYYY-MM-DD HH24:MI:SS') FROM outbox
                     WHERE "DestinationNumber" = '+15550101')"),
        QDateTime::fromSecsSinceEpoch(at, QTimeZone("Asia/Tokyo")).toString("yyyy-MM-dd HH:mm:ss"));

    // Not before its time, also with the daemon polling all along.
    while (QDateTime::currentSecsSinceEpoch() < at - 1) {
        ASSERT_EQ(Sql("SELECT count(*) FROM sentitems"), QStringLiteral("0"))
            << "sent before its time";
        QThread::msleep(200);
    }
    std::int64_t sentAt = 0;
    for (int i = 0; i < 150 && !sentAt; ++i) {
        if (Sql("SELECT count(*) FROM sentitems") == u"1")
            sentAt = QDateTime::currentSecsSinceEpoch();
        else
            QThread::msleep(100);
    }
    ASSERT_GT(sentAt, 0) << "the daemon did not send it";
    EXPECT_GE(sentAt, at);
    EXPECT_EQ(Sql(R"(SELECT "DestinationNumber" FROM sentitems)"), QStringLiteral("+15550101"));

    // Cancelled, the row that waits for its time is taken out of the outbox.
    bool deleted = true;
    ASSERT_EQ(m_db.CancelScheduled(cancelled, &deleted), S_OK);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(RecipientsOf(cancelled)[0].status, RecipientStatus::Cancelling);
    Launch();
    EXPECT_EQ(Sql(R"(SELECT count(*) FROM outbox WHERE "DestinationNumber" = '+15550102')"),
              QStringLiteral("0"));
    EXPECT_TRUE(RecipientsOf(cancelled).empty());
    EXPECT_EQ(FolderOf(id), kSentFolder);
}

} // namespace
