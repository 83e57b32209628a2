#include "platform/messaging/transports/kdeconnect/phone_reply_source.h"
#include "tests/messaging/transports/kdeconnect/phone_standin.h"
#include "tests/support/qt_print.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QString kLong = QString::fromUtf8("Ja, ich komme 👋 — ").repeated(90).left(1600);

class PhoneReplySource : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override { QDBusConnection::disconnectFromBus(m_name); }
    // The phone holds these rows when the stand-in starts.
    void Start(const QJsonArray& incoming, const QStringList& more = {}) {
        QFile file(m_dir.filePath("incoming.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(incoming).toJson());
        file.close();
        const Text error =
            m_phone.Start(QStringList{"--incoming", m_dir.filePath("incoming.json")} + more);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    CPhoneReplySource Source() {
        return CPhoneReplySource({Text(), 10000, 3000},
                                 QDBusConnection::connectToBus(m_phone.Address(), m_name));
    }
    // Sent to two numbers a minute ago.
    static ReplyRead Sent() {
        ReplyRead read;
        const std::int64_t minuteAgo = QDateTime::currentSecsSinceEpoch() - 60;
        read.sentNumbers = {{"+4915550101", minuteAgo}, {"+4915550102", minuteAgo - 5}};
        read.since = minuteAgo - 14 * 86400;
        return read;
    }
    static std::map<Text, Text> Texts(const ReplyBatch& batch) {
        std::map<Text, Text> texts;
        for (const IncomingSms& in : batch.replies)
            texts[in.sender] += texts[in.sender].isEmpty() ? in.text : "|" + in.text;
        return texts;
    }

    CPhoneStandIn m_phone;
    QTemporaryDir m_dir;
    const Text m_name = QStringLiteral("phone-replies-test");
};

TEST_F(PhoneReplySource, TakesWhatTheNumbersSentToAnsweredAfterTheSend) {
    Start(
        {
            QJsonObject{{"number", "+4915550101"}, {"text", "before the Send"}, {"ago_ms", 120000}},
            QJsonObject{{"number", "+4915550101"},
                        {"text", QString::fromUtf8("Grüße, ja! 你好 👋\x1b[2J\u202e")},
                        {"ago_ms", 30000}},
            // The phone writes the number its own way.
            QJsonObject{{"number", "015550102"}, {"text", kLong}, {"ago_ms", 20000}},
            // Sent by the phone's owner, not received.
            QJsonObject{
                {"number", "+4915550101"}, {"text", "mine"}, {"ago_ms", 10000}, {"type", 2}},
            // Never sent to.
            QJsonObject{{"number", "+4915550199"}, {"text", "spam"}, {"ago_ms", 10000}},
            QJsonObject{{"number", "MyBank"}, {"text", "Code 1234"}, {"ago_ms", 10000}},
        },
        {"--odd-rows"});
    CPhoneReplySource source = Source();
    EXPECT_TRUE(source.Unavailable().isEmpty());
    ReplyBatch batch;
    Text detail;
    ASSERT_EQ(source.Read(Sent(), &batch, &detail), S_OK) << detail.toStdString();
    const std::map<Text, Text> expected{
        {"+4915550101", QString::fromUtf8("Grüße, ja! 你好 👋\x1b[2J\u202e")},
        {"015550102", kLong},
    };
    EXPECT_EQ(Texts(batch), expected);
    for (const IncomingSms& in : batch.replies) {
        EXPECT_GT(in.receivedAt, QDateTime::currentSecsSinceEpoch() - 40);
        EXPECT_FALSE(in.key.isEmpty());
    }
    // Values of another shape among the phone's answers: one line, and the others read.
    ASSERT_EQ(batch.skipped.size(), 1u);
    EXPECT_TRUE(batch.skipped[0].contains("another shape")) << batch.skipped[0].toStdString();
    EXPECT_EQ(m_phone.Calls("requestAllConversationThreads"), 1);
    EXPECT_EQ(m_phone.Calls("requestConversation"), 2);

    // Read again: the same replies with the same keys (tmail keeps each once), and what came
    // since; the conversations are not asked for again in the same connection.
    std::set<Text> keys;
    for (const IncomingSms& in : batch.replies)
        keys.insert(in.key);
    ASSERT_TRUE(m_phone.Receive("+4915550101", "later"));
    ASSERT_TRUE(m_phone.Receive("+4915550199", "more spam"));
    ASSERT_EQ(source.Read(Sent(), &batch, &detail), S_OK) << detail.toStdString();
    EXPECT_EQ(Texts(batch).at("+4915550101"),
              QString::fromUtf8("Grüße, ja! 你好 👋\x1b[2J\u202e|later"));
    EXPECT_EQ(batch.replies.size(), 3u);
    for (const IncomingSms& in : batch.replies)
        EXPECT_EQ(keys.count(in.key), in.text == "later" ? 0u : 1u) << in.text.toStdString();
    EXPECT_EQ(m_phone.Calls("requestAllConversationThreads"), 1);

    // After the phone reconnects it has to be asked again, or it passes nothing on.
    ASSERT_TRUE(m_phone.Reconnect());
    ASSERT_EQ(source.Read(Sent(), &batch, &detail), S_OK) << detail.toStdString();
    EXPECT_EQ(batch.replies.size(), 3u);
    EXPECT_EQ(m_phone.Calls("requestAllConversationThreads"), 2);
}

TEST_F(PhoneReplySource, ANewSourceFindsTheSameRepliesUnderTheSameKeys) {
    Start({QJsonObject{{"number", "+4915550101"}, {"text", "YES"}, {"ago_ms", 30000}},
           QJsonObject{{"number", "+4915550101"}, {"text", "YES"}, {"ago_ms", 29000}}});
    std::set<Text> first;
    {
        CPhoneReplySource source = Source();
        ReplyBatch batch;
        Text detail;
        ASSERT_EQ(source.Read(Sent(), &batch, &detail), S_OK) << detail.toStdString();
        for (const IncomingSms& in : batch.replies)
            first.insert(in.key);
        QDBusConnection::disconnectFromBus(m_name);
    }
    EXPECT_EQ(first.size(), 2u) << "two SMS alike are two replies";
    CPhoneReplySource again = Source();
    ReplyBatch batch;
    Text detail;
    ASSERT_EQ(again.Read(Sent(), &batch, &detail), S_OK) << detail.toStdString();
    std::set<Text> second;
    for (const IncomingSms& in : batch.replies)
        second.insert(in.key);
    EXPECT_EQ(second, first);
}

TEST_F(PhoneReplySource, GsConnectSaysWhyAndIsNoError) {
    Start({}, {"--service", "gsconnect"});
    CPhoneReplySource source = Source();
    ReplyBatch batch;
    Text detail;
    EXPECT_EQ(source.Read(Sent(), &batch, &detail), S_OK) << detail.toStdString();
    EXPECT_TRUE(batch.replies.empty());
    EXPECT_TRUE(source.Unavailable().contains("replies cannot be read through GSConnect"))
        << source.Unavailable().toStdString();
}

TEST_F(PhoneReplySource, WithoutAPhoneTheReadFailsWithTheReason) {
    ASSERT_TRUE(m_phone.StartBus().isEmpty());
    CPhoneReplySource source = Source();
    ReplyBatch batch;
    Text detail;
    EXPECT_NE(source.Read(Sent(), &batch, &detail), S_OK);
    EXPECT_TRUE(detail.contains("runs on the session D-Bus")) << detail.toStdString();
    EXPECT_TRUE(source.Unavailable().isEmpty());
}

} // namespace
