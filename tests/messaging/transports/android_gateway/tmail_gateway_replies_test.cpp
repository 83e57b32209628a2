#include "tests/messaging/transports/android_gateway/tmail_gateway_fixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QThread>
#include <QUrlQuery>

namespace {

using TmailGatewayReplies = TmailGatewayFixture;

const QString kLong = QString::fromUtf8("Да, приду 👋 — ").repeated(107).left(1600);

Text Now() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

int InboxAsks(const CGatewayStandIn& standIn) {
    int asks = 0;
    for (const CGatewayStandIn::Request& r : standIn.Requests())
        asks += r.method == "GET" && r.path == "/inbox" ? 1 : 0;
    return asks;
}

TEST_F(TmailGatewayReplies, ReceiveKeepsEachReplyOnceAndTiesItToTheSend) {
    Start();
    Settings();
    m_standIn.Control({{"auto", "Sent"}});
    const std::int64_t id = Submit(QStringLiteral("Practice moves to Thursday. Reply YES or NO"),
                                   {{"Ada", "+4915550101"}, {"Bob", "+4915550102"}});
    Run sent = Launch();
    ASSERT_EQ(sent.code, 0) << sent.err.toStdString();
    QThread::msleep(1100);
    // Bob's phone writes his number its own way; a stranger writes too.
    m_standIn.Control(
        {{"auto", "Sent"},
         {"inbox",
          QJsonArray{QJsonObject{{"sender", "+4915550101"},
                                 {"text", QString::fromUtf8("YES 👋 Grüße")},
                                 {"createdAt", Now()}},
                     QJsonObject{{"sender", "015550102"}, {"text", kLong}, {"createdAt", Now()}},
                     QJsonObject{{"sender", "+4915550199"},
                                 {"text", "who is this?"},
                                 {"createdAt", Now()}}}}});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const Run receive = LaunchWithoutLocale({"--receive"});
        EXPECT_EQ(receive.code, 0) << receive.err.toStdString();
        std::vector<ReplyRecord> replies;
        ASSERT_EQ(m_db.AllReplies(&replies), S_OK);
        ASSERT_EQ(replies.size(), 3u) << "each reply once";
        std::map<Text, ReplyRecord> bySender;
        for (const ReplyRecord& r : replies)
            bySender[r.sender] = r;
        EXPECT_EQ(bySender["+4915550101"].text, QString::fromUtf8("YES 👋 Grüße"));
        EXPECT_EQ(bySender["+4915550101"].messageId, id);
        EXPECT_EQ(bySender["015550102"].text, kLong);
        EXPECT_EQ(bySender["015550102"].messageId, id);
        EXPECT_EQ(bySender["015550102"].position, 1);
        EXPECT_EQ(bySender["+4915550199"].messageId, 0);
        for (const ReplyRecord& r : replies)
            EXPECT_EQ(r.transport, "android-gateway");
    }
    const Run listed = LaunchWithoutLocale({"--replies", QString::number(id)});
    EXPECT_TRUE(listed.out.contains(QString::fromUtf8("YES 👋 Grüße"))) << listed.out.toStdString();
    // --receive sends nothing.
    EXPECT_EQ(AcceptedFor("+4915550101"), 1);
}

TEST_F(TmailGatewayReplies, AnAppTooOldIsToldByStatusAndNotAskedAgainWithinTheHour) {
    Start();
    Settings();
    m_standIn.Control({{"auto", "Sent"}, {"inbox_answer", 404}});
    Submit(QStringLiteral("hello"), {{"Ada", "+4915550101"}});
    const Run sent = Launch();
    EXPECT_EQ(sent.code, 0) << sent.err.toStdString();
    const int asks = InboxAsks(m_standIn);
    EXPECT_EQ(asks, 1);
    const Run receive = Launch({"--receive"});
    EXPECT_EQ(receive.code, 0) << receive.err.toStdString();
    const Run status = Launch({"--status"});
    EXPECT_EQ(status.code, 0) << status.err.toStdString();
    EXPECT_TRUE(status.out.contains("update the app to version 1.59.0 or later"))
        << status.out.toStdString();
    EXPECT_EQ(InboxAsks(m_standIn), asks);
}

} // namespace
