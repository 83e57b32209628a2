#include "platform/messaging/store/answer_word.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/store/reply_link.h"
#include "platform/messaging/store/stop_words.h"
#include "platform/sqlite/sql_statement.h"
#include "tests/support/older_store.h"
#include "tests/support/qt_print.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kT = 1'800'000'000; // when the replies of the table come

class ReplyStore : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("messages.db");
        ASSERT_EQ(m_db.Open(m_path), S_OK);
    }

    // A message to those numbers, each handed at that time.
    std::int64_t Sent(const std::vector<Text>& numbers, std::int64_t handedAt,
                      const Text& status = RecipientStatus::Sent) {
        std::vector<StoreRecord> stores;
        EXPECT_EQ(m_db.Stores(&stores), S_OK);
        FolderRecord outbox;
        EXPECT_EQ(m_db.FolderByEntryId(stores.at(0).outboxId, &outbox), S_OK);
        std::vector<RecipientRecord> recipients;
        for (const Text& number : numbers) {
            RecipientRecord r;
            r.position = static_cast<int>(recipients.size());
            r.address = number;
            r.displayName = QStringLiteral("Name of %1").arg(number);
            recipients.push_back(r);
        }
        std::int64_t id = 0;
        EXPECT_EQ(
            m_db.Submit(outbox.id, recipients, {{PR_SUBJECT_W, 0, "Reply YES or NO", {}}}, &id),
            S_OK);
        for (RecipientRecord& r : recipients)
            r.status = RecipientStatus::Sending;
        EXPECT_EQ(m_db.UpdateRecipients(id, recipients), S_OK);
        for (RecipientRecord& r : recipients)
            r.status = status;
        EXPECT_EQ(m_db.UpdateRecipients(id, recipients), S_OK);
        CSqlStatement at(m_db.Db(), "UPDATE recipients SET handed_at = ? WHERE message_id = ?");
        at.BindInt(1, handedAt);
        at.BindInt(2, id);
        EXPECT_EQ(at.Run(), S_OK);
        return id;
    }

    ReplyRecord Reply(const Text& sender, const Text& text, std::int64_t at, const Text& key) {
        ReplyRecord r;
        r.sender = sender;
        r.text = text;
        r.receivedAt = at;
        r.transport = QStringLiteral("gammu-smsd");
        r.key = key;
        return r;
    }

    QTemporaryDir m_dir;
    Text m_path;
    CMessagesDb m_db;
};

TEST_F(ReplyStore, AReplyAnswersTheLatestSendToItsNumberWithinTheWindow) {
    const std::int64_t old = Sent({"+49 170 111", "+4917022222222"}, kT - 20 * kDay);
    const std::int64_t recent = Sent({"+4917011122", "+49 170 2222 2222"}, kT - 3 * kDay);
    const std::int64_t sameSecondA = Sent({"+4930555"}, kT - 60);
    const std::int64_t sameSecondB = Sent({"+4930555"}, kT - 60);
    const std::int64_t later = Sent({"+4940777"}, kT + 10);
    const std::int64_t handedOnly = Sent({"+4989123456"}, kT - kDay, RecipientStatus::Handed);
    const std::int64_t failed = Sent({"+4989999999"}, kT - kDay, RecipientStatus::Failed);
    Sent({"+4940777"}, kT - 15 * kDay);
    struct Case {
        const char* name;
        Text sender;
        std::int64_t messageId;
        int position;
    };
    const Case cases[] = {
        {"another format of the same number", "0049-170-2222-2222", recent, 1},
        {"national form, same last eight digits", "017022222222", recent, 1},
        {"two messages in the same second: the later id", "+4930555", sameSecondB, 0},
        {"a Send after the reply does not count, nor one beyond the window", "+4940777", 0, -1},
        {"outside the window only", "+49170111", 0, -1},
        {"a number never sent to", "+4915155555", 0, -1},
        {"an alphanumeric sender", "ACME Bank", 0, -1},
        {"an empty sender", "", 0, -1},
        {"a handed one is answered", "+49 89 123456", handedOnly, 0},
        {"a failed one is not", "+4989999999", 0, -1},
    };
    std::vector<ReplyRecord> replies;
    for (const Case& c : cases)
        replies.push_back(Reply(c.sender, QStringLiteral("yes"), kT, c.name));
    CMessagesDb::RepliesStored stored;
    ASSERT_EQ(m_db.StoreReplies("gammu-smsd|inbox", replies, "cursor", 14, &stored), S_OK);
    EXPECT_EQ(stored.added, static_cast<int>(std::size(cases)));
    std::vector<ReplyRecord> all;
    ASSERT_EQ(m_db.AllReplies(&all), S_OK);
    ASSERT_EQ(all.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto it = std::find_if(all.begin(), all.end(),
                                     [&](const ReplyRecord& r) { return r.key == c.name; });
        ASSERT_NE(it, all.end());
        EXPECT_EQ(it->messageId, c.messageId);
        EXPECT_EQ(it->position, c.position);
        EXPECT_EQ(it->sender, c.sender);
    }
    (void)old;
    (void)sameSecondA;
    (void)later;
    (void)failed;
    // The window is a setting: 30 days reach the old message.
    ASSERT_EQ(m_db.StoreReplies("gammu-smsd|inbox", {Reply("+49170111", "yes", kT, "w30")}, "c", 30,
                                &stored),
              S_OK);
    std::vector<ReplyRecord> toOld;
    ASSERT_EQ(m_db.Replies(old, &toOld), S_OK);
    ASSERT_EQ(toOld.size(), 1u);
    EXPECT_EQ(toOld[0].name, "Name of +49 170 111");
    EXPECT_EQ(toOld[0].number, "+49170111");
}

TEST_F(ReplyStore, EachReplyIsKeptOnceWithItsCursorAndWholeText) {
    const Text text = QString::fromUtf8("Ja! Привет 😀 مرحبا ") + Text(1500, u'x');
    const ReplyRecord reply = Reply("+4917011122", text, kT, "IN_a");
    ASSERT_EQ(m_db.StoreReplies("s", {reply}, "one", 14), S_OK);
    CMessagesDb::RepliesStored stored;
    ASSERT_EQ(m_db.StoreReplies("s", {reply, Reply("+4917011122", "no", kT + 1, "IN_b")}, "two", 14,
                                &stored),
              S_OK);
    EXPECT_EQ(stored.added, 1);
    Text cursor;
    ASSERT_EQ(m_db.ReplyCursor("s", &cursor), S_OK);
    EXPECT_EQ(cursor, "two");
    std::vector<ReplyRecord> unlinked;
    ASSERT_EQ(m_db.Replies(0, &unlinked), S_OK);
    ASSERT_EQ(unlinked.size(), 2u);
    EXPECT_EQ(unlinked[0].text, "no"); // newest first
    EXPECT_EQ(unlinked[1].text, text);
    std::int64_t count = 0;
    ASSERT_EQ(m_db.UnlinkedReplyCount(&count), S_OK);
    EXPECT_EQ(count, 2);
}

TEST_F(ReplyStore, StopAndStartFoldedTheLaterWordWinsAndOptInByHand) {
    EXPECT_EQ(CStopWords::Classify("  stop \n"), CStopWords::Ask::OptOut);
    EXPECT_EQ(CStopWords::Classify(QString::fromUtf8("Arrêt")), CStopWords::Ask::OptOut);
    EXPECT_EQ(CStopWords::Classify(QString::fromUtf8("STOP\u200f")), CStopWords::Ask::OptOut);
    EXPECT_EQ(CStopWords::Classify("Stopp"), CStopWords::Ask::OptOut);
    EXPECT_EQ(CStopWords::Classify("baja"), CStopWords::Ask::OptOut);
    EXPECT_EQ(CStopWords::Classify("unstop"), CStopWords::Ask::OptIn);
    EXPECT_EQ(CStopWords::Classify("STOP 12345"), CStopWords::Ask::None);
    EXPECT_EQ(CStopWords::Classify("please stop"), CStopWords::Ask::None);
    EXPECT_EQ(CStopWords::Classify(""), CStopWords::Ask::None);

    // Read out of order: the START came after the STOP, so the number is in.
    ASSERT_EQ(m_db.StoreReplies("s", {Reply("+4917011122", "START", kT + 5, "b")}, "", 14), S_OK);
    ASSERT_EQ(m_db.StoreReplies("s", {Reply("+49 170 11122", "Stop", kT, "a")}, "", 14), S_OK);
    std::vector<OptOutRecord> out;
    ASSERT_EQ(m_db.OptedOut(&out), S_OK);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(m_db.StoreReplies(
                  "s",
                  {Reply("+4917011122", "QUIT", kT + 9, "c"), Reply("ACME", "STOP", kT + 9, "d")},
                  "", 14),
              S_OK);
    ASSERT_EQ(m_db.OptedOut(&out), S_OK);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].number, "+4917011122");
    EXPECT_EQ(out[0].since, kT + 9);
    EXPECT_EQ(out[0].replyText, "QUIT");
    EXPECT_EQ(m_db.OptIn("+49 170 111 22"), S_OK);
    EXPECT_EQ(m_db.OptIn("+4917011122"), S_FALSE);
    EXPECT_EQ(m_db.OptIn("ACME"), HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER));
    ASSERT_EQ(m_db.OptedOut(&out), S_OK);
    EXPECT_TRUE(out.empty());
}

TEST_F(ReplyStore, AStoreOfVersionTwoIsUpgradedWholeAndAnOlderProgramRefusesTheNewOne) {
    const std::int64_t id = Sent({"+4917011122"}, kT);
    // Back to version 2 as it was, but for a column in the way of the step's last change.
    ASSERT_EQ(m_db.Db().Exec(StoreBackTo(2).c_str()), S_OK);
    ASSERT_EQ(m_db.Db().Exec("ALTER TABLE recipients ADD COLUMN number_key TEXT"), S_OK);
    m_db.Db().Close();
    {
        CMessagesDb half;
        EXPECT_TRUE(FAILED(half.Open(m_path)));
    }
    {
        CMessagesDb check;
        ASSERT_EQ(check.OpenReadOnly(m_path), S_OK);
        CSqlStatement version(check.Db(), "SELECT value FROM meta WHERE key = 'schema_version'");
        ASSERT_EQ(version.Step(), S_OK);
        EXPECT_EQ(version.ColumnInt(0), 2);
        CSqlStatement replies(check.Db(), "SELECT 1 FROM sqlite_master WHERE name = 'replies'");
        EXPECT_EQ(replies.Step(), S_FALSE) << "nothing of the step is left";
        std::vector<ReplyRecord> none;
        EXPECT_EQ(check.AllReplies(&none), S_OK); // version 2 is read as it stands
        EXPECT_TRUE(none.empty());
    }
    {
        CSqlConnection plain;
        ASSERT_EQ(plain.Open(m_path, {}), S_OK);
        ASSERT_EQ(plain.Exec("ALTER TABLE recipients DROP COLUMN number_key"), S_OK);
    }
    // A whole version 2: upgraded, and the recipient handed before finds its reply.
    ASSERT_EQ(m_db.Open(m_path), S_OK);
    const std::int64_t soon = QDateTime::currentSecsSinceEpoch() + 3600;
    ASSERT_EQ(m_db.StoreReplies("s", {Reply("+4917011122", "yes", soon, "x")}, "", 14), S_OK);
    std::vector<ReplyRecord> found;
    ASSERT_EQ(m_db.Replies(id, &found), S_OK);
    EXPECT_EQ(found.size(), 1u);

    const QByteArray newerVersion =
        "UPDATE meta SET value = " + QByteArray::number(CMessagesDb::kSchemaVersion + 1) +
        " WHERE key = 'schema_version'";
    ASSERT_EQ(m_db.Db().Exec(newerVersion.constData()), S_OK);
    CMessagesDb newer;
    EXPECT_EQ(newer.Open(m_path), HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
}

// What the store keeps counted, beside what counting its rows gives: each query lists the
// rows where the two differ.
void ExpectCountsKept(CMessagesDb& db) {
    static const char* const kDiffer[] = {
        "SELECT n FROM kept_counts WHERE name = 'listed'"
        " EXCEPT SELECT count(*) FROM messages WHERE submitted = 1",
        "SELECT message_id, status, delivered, n FROM recipient_counts WHERE n > 0 EXCEPT"
        " SELECT message_id, status, coalesce(substr(detail, 1, 9) = 'delivered', 0), count(*)"
        " FROM recipients GROUP BY 1, 2, 3",
        "SELECT message_id, status, coalesce(substr(detail, 1, 9) = 'delivered', 0), count(*)"
        " FROM recipients GROUP BY 1, 2, 3 EXCEPT"
        " SELECT message_id, status, delivered, n FROM recipient_counts",
        "SELECT message_id, n FROM reply_counts WHERE n > 0 EXCEPT SELECT message_id, count(*)"
        " FROM replies WHERE message_id IS NOT NULL GROUP BY 1",
        "SELECT message_id, count(*) FROM replies WHERE message_id IS NOT NULL GROUP BY 1"
        " EXCEPT SELECT message_id, n FROM reply_counts",
    };
    for (const char* sql : kDiffer) {
        CSqlStatement differ(db.Db(), sql);
        EXPECT_EQ(differ.Step(), S_FALSE) << sql;
    }
    // The words of each recipient's latest reply, as the screens order them.
    std::vector<ReplyRecord> replies;
    ASSERT_EQ(db.AllReplies(&replies), S_OK);
    std::map<std::pair<std::int64_t, int>, Text> latest;
    for (const ReplyRecord& reply : replies)
        if (reply.messageId && reply.position >= 0)
            latest.emplace(std::pair(reply.messageId, reply.position), AnswerWord(reply.text));
    std::map<std::pair<std::int64_t, Text>, std::int64_t> counted;
    for (const auto& [recipient, word] : latest)
        ++counted[{recipient.first, word}];
    std::map<std::pair<std::int64_t, Text>, std::int64_t> kept;
    CSqlStatement words(db.Db(), "SELECT message_id, word, n FROM answer_counts WHERE n > 0");
    while (words.Step() == S_OK)
        kept[{words.ColumnInt(0), words.ColumnText(1)}] = words.ColumnInt(2);
    EXPECT_EQ(kept, counted);
}

// What the History screens read of a message: its page row, its counts and its answers.
struct ReadBack {
    std::vector<int> counts;
    int replies = 0;
    int recipients = 0;
    std::map<Text, int> answers;
    bool operator==(const ReadBack&) const = default;
};

ReadBack ReadAsHistory(const Text& path, std::int64_t id) {
    CMessageHistoryDb history;
    EXPECT_EQ(history.Open(path), S_OK);
    ReadBack read;
    std::vector<MessageSummary> page;
    EXPECT_EQ(history.MessagePage(0, 64, &page), S_OK);
    MessageSummary message;
    EXPECT_EQ(history.Message(id, &message), S_OK);
    for (const MessageSummary& row : page)
        if (row.id == id) {
            read.counts.assign(std::begin(row.counts), std::end(row.counts));
            read.replies = row.replies;
            EXPECT_TRUE(std::equal(std::begin(row.counts), std::end(row.counts),
                                   std::begin(message.counts)));
        }
    EXPECT_EQ(history.RecipientCount(id, &read.recipients), S_OK);
    std::vector<AnswerCount> answers;
    EXPECT_EQ(history.AnswerCounts(id, &answers), S_OK);
    for (const AnswerCount& answer : answers)
        read.answers[answer.word] = answer.count;
    return read;
}

TEST_F(ReplyStore, TheCountsItKeepsStayTrueThroughEveryWriteAndAnOlderStoreIsCountedAlike) {
    const std::int64_t asked = Sent({"+4917011", "+4917022", "+4917033", "+4917044"}, kT - 60);
    const std::int64_t other = Sent({"+4930555"}, kT - 3 * kDay, RecipientStatus::Failed);
    ExpectCountsKept(m_db);
    std::vector<RecipientRecord> reported(1);
    reported[0].position = 3;
    reported[0].status = RecipientStatus::Sent;
    reported[0].detail = QStringLiteral("delivered 12:00");
    ASSERT_EQ(m_db.UpdateRecipients(asked, reported), S_OK);
    ExpectCountsKept(m_db);

    // One changes its mind; a reply read late is older than the one kept; two in the same
    // second count in the order they were kept; a stranger answers nothing.
    ASSERT_EQ(
        m_db.StoreReplies("s",
                          {Reply("+4917011", "yes", kT, "a1"), Reply("+4917022", "Yes!", kT, "b1"),
                           Reply("+4917033", "no", kT, "c1"), Reply("+4917033", "yes", kT, "c2"),
                           Reply("+4930555", "ok", kT, "d1"), Reply("+4999999", "who?", kT, "x")},
                          "1", 14),
        S_OK);
    ASSERT_EQ(m_db.StoreReplies("s",
                                {Reply("+4917011", "NO, sorry", kT + 10, "a2"),
                                 Reply("+4917022", "maybe", kT - 30, "b0")},
                                "2", 14),
              S_OK);
    ExpectCountsKept(m_db);
    const ReadBack expected{{0, 0, 3, 1, 0, 0, 0, 0}, 6, 4, {{"NO", 1}, {"YES", 2}}};
    EXPECT_EQ(ReadAsHistory(m_path, asked), expected);

    ASSERT_EQ(m_db.DeleteFromHistory(other), S_OK);
    ExpectCountsKept(m_db);

    // The same store as the version before made it: read as it stands, then upgraded.
    ASSERT_EQ(m_db.Db().Exec(StoreBackTo(5).c_str()), S_OK);
    m_db.Db().Close();
    EXPECT_EQ(ReadAsHistory(m_path, asked), expected);
    ASSERT_EQ(m_db.Open(m_path), S_OK);
    EXPECT_EQ(m_db.Version(), CMessagesDb::kSchemaVersion);
    ExpectCountsKept(m_db);
    EXPECT_EQ(ReadAsHistory(m_path, asked), expected);
}

} // namespace
