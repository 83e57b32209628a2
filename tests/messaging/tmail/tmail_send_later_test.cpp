#include "tests/messaging/tmail/tmail_fixture.h"

#include "platform/sqlite/sql_statement.h"
#include "tests/messaging/transports/dbus_standin.h"
#include "tests/support/older_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

std::int64_t Now() {
    return QDateTime::currentSecsSinceEpoch();
}

void SleepUntil(std::int64_t secondsSinceEpoch) {
    while (QDateTime::currentMSecsSinceEpoch() < secondsSinceEpoch * 1000 + 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

class TmailSendLater : public TmailFixture {
protected:
    // A command that notes each number with the second it was given.
    void UseClockedProgram() {
        const Text program =
            WriteProgram("program", "printf '%s %s\\n' \"$1\" \"$(date +%s)\" >> \"$0.log\"\n");
        WriteConfig("transport = command\ncommand = " + program.toUtf8() +
                    " {number}\nretry-delay = 0\n");
    }
    // The numbers handed so far, each with the second it was handed.
    QList<QByteArrayList> Handed() {
        QList<QByteArrayList> lines;
        for (const QByteArray& line : ReadFile("program.log").split('\n'))
            if (!line.isEmpty())
                lines.push_back(line.split(' '));
        return lines;
    }
};

TEST_F(TmailSendLater, TheStoreKeepsTheSendTimeAndAnOlderStoreIsBroughtUpToIt) {
    const std::int64_t at = Now() + 3600;
    const std::int64_t later = Submit("later", {{"A", "+4911"}}, false, at);
    const std::int64_t now = Submit("now", {{"B", "+4912"}});
    std::vector<MessageRecord> messages;
    ASSERT_EQ(m_db.Messages(kOutboxFolder, &messages), S_OK);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].id, later);
    EXPECT_EQ(messages[0].sendAt, at);
    EXPECT_EQ(messages[0].TextBody(), "later");
    EXPECT_EQ(messages[0].Prop(PR_DEFERRED_SEND_TIME), nullptr); // kept with the message
    EXPECT_EQ(messages[1].id, now);
    EXPECT_EQ(messages[1].sendAt, 0);
    std::int64_t count = 0;
    std::int64_t next = 0;
    ASSERT_EQ(m_db.Scheduled(Now(), &count, &next), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(next, at);

    // A store of the version before: its messages go at once, and new ones can wait.
    ASSERT_EQ(m_db.Db().Exec(StoreBackTo(4).c_str()), S_OK);
    m_db.Db().Close();
    CMessagesDb older;
    ASSERT_EQ(older.OpenReadOnly(m_device + "/messages.db"), S_OK);
    ASSERT_EQ(older.Messages(kOutboxFolder, &messages), S_OK);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].sendAt, 0);
    older.Db().Close();
    ASSERT_EQ(m_db.Open(m_device + "/messages.db"), S_OK);
    EXPECT_EQ(m_db.Version(), CMessagesDb::kSchemaVersion);
    const std::int64_t third = Submit("third", {{"C", "+4913"}}, false, at);
    ASSERT_EQ(m_db.Messages(kOutboxFolder, &messages), S_OK);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].sendAt, 0);
    EXPECT_EQ(messages[2].id, third);
    EXPECT_EQ(messages[2].sendAt, at);
}

TEST_F(TmailSendLater, AScheduledMessageWaitsForItsTimeAndGoesAfterIt) {
    UseClockedProgram();
    // Far enough ahead that a run does not wait for it.
    const std::int64_t at = Now() + 8;
    const std::int64_t later = Submit("later", {{"A", "+4921"}, {"B", "+4922"}}, false, at);
    const std::int64_t now = Submit("now", {{"C", "+4923"}});

    Run run = Launch();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    ASSERT_EQ(Handed().size(), 1);
    EXPECT_EQ(Handed()[0][0], "+4923");
    EXPECT_EQ(FolderOf(now), kSentFolder);
    EXPECT_EQ(FolderOf(later), kOutboxFolder);
    for (const RecipientRecord& r : RecipientsOf(later)) {
        EXPECT_EQ(r.status, RecipientStatus::Queued);
        EXPECT_EQ(r.attempts, 0);
    }
    const Run status = Launch({"--status"});
    const Text local = QDateTime::fromSecsSinceEpoch(at).toString("yyyy-MM-dd HH:mm");
    EXPECT_TRUE(status.out.contains("scheduled for " + local)) << status.out.toStdString();

    SleepUntil(at);
    run = Launch();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const auto handed = Handed();
    ASSERT_EQ(handed.size(), 3);
    for (int i = 1; i < 3; ++i)
        EXPECT_GE(handed[i][1].toLongLong(), at) << "handed before its time";
    EXPECT_EQ(FolderOf(later), kSentFolder);
    std::vector<MessageRecord> sent;
    ASSERT_EQ(m_db.Messages(kSentFolder, &sent), S_OK);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, later);
    EXPECT_EQ(sent[0].sendAt, at);
    EXPECT_GE(QDateTime::fromString(sent[0].movedAt, Qt::ISODate).toSecsSinceEpoch(), at);
}

TEST_F(TmailSendLater, ARunStartedJustBeforeTheTimeWaitsForItRatherThanSendEarly) {
    UseClockedProgram();
    const std::int64_t at = Now() + 3;
    const std::int64_t id = Submit("soon", {{"A", "+4931"}}, false, at);
    const Run run = Launch();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const auto handed = Handed();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_GE(handed[0][1].toLongLong(), at);
    EXPECT_EQ(FolderOf(id), kSentFolder);
}

TEST_F(TmailSendLater, AMessageDueWhileTheComputerWasOffGoesAtTheNextRun) {
    UseClockedProgram();
    const std::int64_t at = Now() - 42 * 60;
    const std::int64_t id = Submit("overdue", {{"A", "+4941"}}, false, at);
    EXPECT_EQ(Launch().code, 0);
    ASSERT_EQ(Handed().size(), 1);
    EXPECT_EQ(FolderOf(id), kSentFolder);
    std::vector<MessageRecord> sent;
    ASSERT_EQ(m_db.Messages(kSentFolder, &sent), S_OK);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sendAt, at);
    const QDateTime moved = QDateTime::fromString(sent[0].movedAt, Qt::ISODate);
    EXPECT_GE(moved.toSecsSinceEpoch(), at + 42 * 60 - 5);
    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("scheduled " +
                                    QDateTime::fromSecsSinceEpoch(at).toString("yyyy-MM-dd HH:mm")))
        << status.out.toStdString();
}

TEST_F(TmailSendLater, TheGammuSpoolGetsTheFilesOnlyFromTheTime) {
    const Text spool = m_dir.filePath("spool");
    ASSERT_TRUE(QDir().mkpath(spool + "/outbox"));
    ASSERT_TRUE(QDir().mkpath(spool + "/sent"));
    WriteFile("smsdrc", "[smsd]\nservice = files\noutboxpath = " + spool.toUtf8() +
                            "/outbox/\nsentsmspath = " + spool.toUtf8() + "/sent/\n");
    WriteConfig("transport = gammu-smsd\ngammu-smsd-config = " + (m_device + "/smsdrc").toUtf8() +
                "\n");
    const std::int64_t at = Now() + 8;
    const std::int64_t id = Submit("later", {{"A", "+4951"}}, false, at);
    Launch();
    EXPECT_TRUE(QDir(spool + "/outbox").entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Queued);
    SleepUntil(at);
    EXPECT_EQ(Launch().code, 6); // in the daemon's hands now
    const QStringList files = QDir(spool + "/outbox").entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith("OUTA_+4951_")) << files[0].toStdString();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Handed);
}

TEST_F(TmailSendLater, CancelAndSendNowOfAMessageTmailStillKeeps) {
    UseClockedProgram();
    const std::int64_t at = Now() + 3600;
    const std::int64_t cancelled = Submit("cancel me", {{"A", "+4961"}, {"B", "+4962"}}, false, at);
    const std::int64_t early = Submit("send me now", {{"C", "+4963"}}, false, at);
    EXPECT_EQ(Launch().code, 0);
    EXPECT_TRUE(Handed().isEmpty());

    bool deleted = false;
    ASSERT_EQ(m_db.CancelScheduled(cancelled, &deleted), S_OK);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(RecipientsOf(cancelled).empty());
    std::vector<MessageRecord> all;
    ASSERT_EQ(m_db.Messages(Text(), &all), S_OK);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, early);
    EXPECT_EQ(m_db.CancelScheduled(cancelled, &deleted), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));

    ASSERT_EQ(m_db.SetSendAt(early, Now()), S_OK);
    EXPECT_EQ(Launch().code, 0);
    ASSERT_EQ(Handed().size(), 1);
    EXPECT_EQ(Handed()[0][0], "+4963");
    EXPECT_EQ(FolderOf(early), kSentFolder);
    // Gone out: neither cancelled nor sent again.
    EXPECT_EQ(m_db.CancelScheduled(early, &deleted), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
    EXPECT_EQ(m_db.SetSendAt(early, Now()), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
    std::int64_t count = 0;
    std::int64_t next = 0;
    ASSERT_EQ(m_db.Scheduled(Now(), &count, &next), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(TmailSendLater, ARecipientCancelledWhileTmailWorksIsNotHanded) {
    // The command cancels the message between the first recipient and the second, as the
    // user's Cancel can come while tmail runs once the time has come.
    const Text program = WriteProgram(
        "program", "printf '%s\\n' \"$1\" >> \"$0.log\"\n"
                   "sqlite3 \"$(dirname \"$0\")/messages.db\" \".timeout 5000\" "
                   "\"UPDATE recipients SET status = 'cancelled' WHERE status = 'queued'\"\n");
    WriteConfig("transport = command\ncommand = " + program.toUtf8() + " {number}\n");
    const std::int64_t id = Submit("two", {{"A", "+4971"}, {"B", "+4972"}}, false, Now() - 1);
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(ReadFile("program.log"), "+4971\n");
    const auto r = RecipientsOf(id);
    ASSERT_EQ(r.size(), 0u) << "the cancelled message stays in the history";
}

TEST_F(TmailSendLater, RunByTheTimerTmailStopsItOnceNothingWaitsForItsTime) {
    CDbusStandIn systemd(QStringLiteral(VELOTEXT_SOURCE_DIR "/tests/send/systemd_standin.py"),
                         "DBUS_SESSION_BUS_ADDRESS");
    const Text units = m_dir.filePath("units");
    ASSERT_TRUE(QDir().mkpath(units));
    WriteFile("../units/velotext-tmail.timer", "");
    ASSERT_EQ(systemd.Start({QStringLiteral("--unit-dir"), units}), Text());
    m_sessionBus = systemd.Address();
    m_extraEnv.insert("VELOTEXT_TMAIL_TIMER", "1");
    UseClockedProgram();
    const std::int64_t id = Submit("later", {{"A", "+4981"}}, false, Now() + 3600);
    Launch();
    EXPECT_TRUE(systemd.Logged().empty()) << "stopped while a message waits";
    bool deleted = false;
    ASSERT_EQ(m_db.CancelScheduled(id, &deleted), S_OK);
    Launch();
    QStringList methods;
    for (const QJsonObject& call : systemd.Logged())
        methods << call.value("method").toString();
    EXPECT_EQ(methods, (QStringList{"StopUnit", "DisableUnitFiles", "Reload"}));
    // Started by hand, it leaves the timer alone.
    m_extraEnv.remove("VELOTEXT_TMAIL_TIMER");
    Launch();
    EXPECT_EQ(systemd.Logged().size(), 3u);
}

} // namespace
