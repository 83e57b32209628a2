#include "platform/messaging/transports/modem_manager/modem_reply_source.h"
#include "tests/messaging/transports/modem_manager/modem_standin.h"
#include "tests/support/qt_print.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString kLong = QString::fromUtf8("Да, приду 👋 — ").repeated(107).left(1600);

// The SMS a modem holds when ModemManager starts: replies, and what is no reply.
QJsonArray Held() {
    return {
        QJsonObject{{"number", "+4915550101"},
                    {"text", QString::fromUtf8("Grüße, ja! 你好 👋")},
                    {"timestamp", "2026-08-01T14:15:42+02"}},
        QJsonObject{
            {"number", "015550102"}, {"text", kLong}, {"timestamp", "2026-08-01T12:20:00Z"}},
        // Our own SMS, and a status report: no replies.
        QJsonObject{{"number", "+4915550101"}, {"text", "out"}, {"pdu", 2}, {"state", 5}},
        QJsonObject{{"number", "+4915550101"}, {"pdu", 3}, {"timestamp", "2026-08-01T12:00:00Z"}},
        // A long one whose last part has not come yet.
        QJsonObject{{"number", "+4915550103"}, {"text", ""}, {"state", 2}},
        // A CDMA phone's, with an offset of half hours; control characters stay as they came.
        QJsonObject{{"number", "+15550104"},
                    {"text", QString::fromUtf8("ok\x1b[2J\u202e")},
                    {"pdu", 32},
                    {"timestamp", "2026-08-01T17:50:00+05:30"}},
        // A sender that is a name, and none.
        QJsonObject{
            {"number", "MyBank"}, {"text", "Code 1234"}, {"timestamp", "2026-08-01T12:25:00Z"}},
        QJsonObject{{"number", ""}, {"text", "who?"}, {"timestamp", "2026-08-01T12:26:00Z"}},
        // Values of another type than ModemManager gives, and an SMS without text.
        QJsonObject{{"number", "+4915550105"}, {"wrong", QJsonObject{{"Text", 7}}}},
        QJsonObject{{"number", "+4915550106"}, {"text", "x"}, {"wrong", QJsonObject{{"State", 3}}}},
        QJsonObject{{"number", "+4915550107"}, {"text", ""}, {"data", QJsonArray{1, 2, 3}}},
        // No time from the network: kept, at the time it was read.
        QJsonObject{{"number", "+4915550108"}, {"text", "no time"}, {"timestamp", ""}},
        // Long before anything was sent.
        QJsonObject{
            {"number", "+4915550109"}, {"text", "2019"}, {"timestamp", "2019-01-01T00:00:00Z"}},
        // Twice the same in the same second: two SMS all the same.
        QJsonObject{
            {"number", "+4915550110"}, {"text", "YES"}, {"timestamp", "2026-08-01T12:30:00Z"}},
        QJsonObject{
            {"number", "+4915550110"}, {"text", "YES"}, {"timestamp", "2026-08-01T12:30:00Z"}},
    };
}

class ModemReplySource : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QFile inbox(m_dir.filePath("inbox.json"));
        ASSERT_TRUE(inbox.open(QIODevice::WriteOnly));
        inbox.write(QJsonDocument(Held()).toJson());
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(m_name); }
    void Start(const QStringList& more = {}) {
        const Text error =
            m_standIn.Start(QStringList{"--inbox", m_dir.filePath("inbox.json")} + more);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    QDBusConnection Bus() { return QDBusConnection::connectToBus(m_standIn.Address(), m_name); }
    static ReplyRead Since(std::int64_t since) {
        ReplyRead read;
        read.since = since;
        return read;
    }
    // The texts read, by key.
    static std::map<Text, IncomingSms> ByKey(const ReplyBatch& batch) {
        std::map<Text, IncomingSms> replies;
        for (const IncomingSms& in : batch.replies)
            replies[in.key] = in;
        return replies;
    }

    CModemStandIn m_standIn;
    QTemporaryDir m_dir;
    const Text m_name = QStringLiteral("modem-replies-test");
};

constexpr std::int64_t kSince = 1785585600; // 2026-08-01T12:00:00Z

TEST_F(ModemReplySource, TakesWholeRepliesFromTheNetworkOnceAndDeletesNothing) {
    Start();
    CModemReplySource source(Bus(), {});
    ReplyBatch batch;
    Text detail;
    ReplyRead read = Since(kSince);
    ASSERT_EQ(source.Read(read, &batch, &detail), S_OK) << detail.toStdString();
    // As tmail does: the cursor is stored with the replies and given back.
    const Text first = read.cursor;
    read.cursor = batch.cursor;
    std::map<Text, Text> texts;
    std::map<Text, std::int64_t> times;
    for (const IncomingSms& in : batch.replies) {
        texts[in.sender] += in.text;
        times[in.sender] = in.receivedAt;
    }
    const std::map<Text, Text> expected{
        {"+4915550101", QString::fromUtf8("Grüße, ja! 你好 👋")},
        {"015550102", kLong},
        {"+15550104", QString::fromUtf8("ok\x1b[2J\u202e")},
        {"MyBank", "Code 1234"},
        {"", "who?"},
        {"+4915550108", "no time"},
        {"+4915550110", "YESYES"},
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(batch.replies.size(), 8u);
    EXPECT_EQ(times["+4915550101"], kSince + 15 * 60 + 42);
    EXPECT_EQ(times["015550102"], kSince + 20 * 60);
    EXPECT_EQ(times["+15550104"], kSince + 20 * 60);
    EXPECT_GE(times["+4915550108"], QDateTime::currentSecsSinceEpoch() - 60);
    EXPECT_EQ(ByKey(batch).size(), batch.replies.size()) << "keys are unique";
    // One line for each SMS that could not be read; none stopped the others.
    ASSERT_EQ(batch.skipped.size(), 3u)
        << QStringList(batch.skipped.begin(), batch.skipped.end()).join("\n").toStdString();
    EXPECT_TRUE(QStringList(batch.skipped.begin(), batch.skipped.end())
                    .join("\n")
                    .contains("data SMS (3 bytes) from +4915550107"));

    // What comes in while it runs is announced; the long one is taken once whole.
    const Text arriving = m_standIn.Deliver(
        {{"number", "+4915550111"}, {"text", "later"}, {"timestamp", "2026-08-01T13:00:00Z"}});
    ASSERT_FALSE(arriving.isEmpty());
    ASSERT_EQ(source.Read(read, &batch, &detail), S_OK) << detail.toStdString();
    read.cursor = batch.cursor;
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].text, "later");
    EXPECT_TRUE(batch.skipped.empty());

    ASSERT_TRUE(m_standIn.Complete("/org/freedesktop/ModemManager1/SMS/4", kLong + "!"));
    ASSERT_EQ(source.Read(read, &batch, &detail), S_OK) << detail.toStdString();
    read.cursor = batch.cursor;
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].sender, "+4915550103");
    EXPECT_EQ(batch.replies[0].text, kLong + "!");
    ASSERT_EQ(source.Read(read, &batch, &detail), S_OK);
    EXPECT_TRUE(batch.replies.empty());
    EXPECT_EQ(batch.cursor, read.cursor);

    // Replies whose store failed (the old cursor comes back) are given again, all of them.
    read.cursor = first;
    ASSERT_EQ(source.Read(read, &batch, &detail), S_OK) << detail.toStdString();
    EXPECT_EQ(batch.replies.size(), 10u);
    EXPECT_TRUE(m_standIn.Deleted().isEmpty()) << m_standIn.Deleted().join(' ').toStdString();
}

TEST_F(ModemReplySource, AReplyAnnouncedAgainAfterARestartKeepsItsKey) {
    Start();
    std::map<Text, IncomingSms> before;
    {
        CModemReplySource source(Bus(), {});
        ReplyBatch batch;
        Text detail;
        ASSERT_EQ(source.Read(Since(kSince), &batch, &detail), S_OK) << detail.toStdString();
        before = ByKey(batch);
        // ModemManager restarts: its SMS objects get other paths, in another order.
        Start({"--reverse-inbox"});
        ASSERT_EQ(source.Read(Since(kSince), &batch, &detail), S_OK) << detail.toStdString();
        std::map<Text, IncomingSms> again = ByKey(batch);
        ASSERT_EQ(again.size(), before.size());
        for (const auto& [key, in] : before) {
            ASSERT_TRUE(again.count(key)) << key.toStdString();
            EXPECT_EQ(again[key].text, in.text);
            // Without the network's time it is the time it was read.
            if (in.sender != "+4915550108") {
                EXPECT_EQ(again[key].receivedAt, in.receivedAt);
            }
        }
    }
    // A new tmail run sees the same keys again.
    CModemReplySource fresh(Bus(), {});
    ReplyBatch batch;
    Text detail;
    ASSERT_EQ(fresh.Read(Since(kSince), &batch, &detail), S_OK) << detail.toStdString();
    for (const auto& [key, in] : before)
        EXPECT_TRUE(ByKey(batch).count(key)) << key.toStdString();
    EXPECT_TRUE(m_standIn.Deleted().isEmpty());
}

TEST_F(ModemReplySource, TheKeyIsTheSmsNotItsObject) {
    const Text key = CModemReplySource::KeyOf("+4915550101", "YES", true, kSince);
    EXPECT_EQ(key, CModemReplySource::KeyOf("+4915550101", "YES", true, kSince));
    EXPECT_NE(key, CModemReplySource::KeyOf("+4915550101", "YES", true, kSince + 1));
    EXPECT_NE(key, CModemReplySource::KeyOf("+4915550102", "YES", true, kSince));
    EXPECT_NE(key, CModemReplySource::KeyOf("+4915550101", "YES!", true, kSince));
    EXPECT_NE(key, CModemReplySource::KeyOf("+4915550101", "YES", false, kSince));
    // Where the sender ends and the text begins is part of it.
    EXPECT_NE(CModemReplySource::KeyOf("+1", "2", true, 0),
              CModemReplySource::KeyOf("+12", "", true, 0));
}

TEST_F(ModemReplySource, WithoutModemManagerTheReadFailsWithTheReason) {
    ASSERT_TRUE(m_standIn.StartBus().isEmpty());
    CModemReplySource source(Bus(), {});
    ReplyBatch batch;
    Text detail;
    EXPECT_NE(source.Read(Since(kSince), &batch, &detail), S_OK);
    EXPECT_TRUE(detail.contains("ModemManager is not running")) << detail.toStdString();
    Start({"--no-messaging"});
    EXPECT_NE(source.Read(Since(kSince), &batch, &detail), S_OK);
    EXPECT_TRUE(detail.contains("SIM is locked")) << detail.toStdString();
}

} // namespace
