#include "platform/messaging/transports/android_gateway/gateway_inbox.h"
#include "platform/messaging/transports/android_gateway/gateway_reply_source.h"
#include "tests/messaging/transports/android_gateway/gateway_standin.h"
#include "tests/support/qt_print.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr std::int64_t kSince = 1785585600; // 2026-08-01T12:00:00Z
const QString kLong = QString::fromUtf8("Да, приду 👋 — ").repeated(107).left(1600);

QJsonObject Sms(const Text& sender, const Text& text, const Text& createdAt) {
    return {{"sender", sender}, {"text", text}, {"createdAt", createdAt}};
}

class GatewayReplySource : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const Text error = m_gateway.Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    CAndroidGatewaySettings Settings() const {
        CAndroidGatewaySettings settings;
        settings.url = QUrl(m_gateway.Url());
        settings.passwordFile = m_gateway.PasswordFile();
        settings.timeoutSeconds = 5;
        return settings;
    }
    CGatewayReplySource Source(int pageSize = 50, int mostPages = 40) const {
        return CGatewayReplySource(Settings(),
                                   {m_dir.filePath("gateway-inbox"), pageSize, mostPages, 3600});
    }
    static ReplyRead Since(std::int64_t since, const Text& cursor = Text()) {
        ReplyRead read;
        read.since = since;
        read.cursor = cursor;
        return read;
    }
    // The GETs of /inbox, as query items.
    std::vector<QUrlQuery> InboxAsked() const {
        std::vector<QUrlQuery> asked;
        for (const CGatewayStandIn::Request& r : m_gateway.Requests())
            if (r.method == "GET" && r.path == "/inbox") {
                EXPECT_TRUE(r.auth);
                asked.emplace_back(r.query);
            }
        return asked;
    }

    CGatewayStandIn m_gateway;
    QTemporaryDir m_dir;
};

TEST_F(GatewayReplySource, ReadsEveryPageFromTheCursorOnAndGivesEachReplyItsKey) {
    QJsonArray inbox{
        Sms("+4915550101", QString::fromUtf8("Grüße, ja! 你好 👋\x1b[2J\u202e"),
            "2026-08-01T14:15:42.123+02:00"),
        Sms("015550102", kLong, "2026-08-01T07:20:00.000-05:00"),
        Sms("MyBank", "Code 1234", "2026-08-01T12:25:00.000Z"),
        Sms("", "who?", "2026-08-01T12:26:00.000Z"),
        // Before the window: not asked for.
        Sms("+4915550109", "old", "2026-07-01T12:00:00.000Z"),
    };
    for (int i = 0; i < 120; ++i)
        inbox.append(
            Sms(QStringLiteral("+49155502%1").arg(i, 2, 10, QChar(u'0')),
                QStringLiteral("YES %1").arg(i),
                QStringLiteral("2026-08-01T13:%1:00.000Z").arg(i % 60, 2, 10, QChar(u'0'))));
    m_gateway.Control({{"inbox", inbox}});
    CGatewayReplySource source = Source(50);
    EXPECT_TRUE(source.Unavailable().isEmpty());
    ReplyBatch batch;
    Text detail;
    ASSERT_EQ(source.Read(Since(kSince), &batch, &detail), S_OK) << detail.toStdString();
    EXPECT_FALSE(batch.more);
    EXPECT_TRUE(batch.skipped.empty());
    ASSERT_EQ(batch.replies.size(), 124u);
    std::map<Text, IncomingSms> bySender;
    std::set<Text> keys;
    for (const IncomingSms& in : batch.replies) {
        bySender[in.sender] = in;
        keys.insert(in.key);
    }
    EXPECT_EQ(keys.size(), 124u);
    EXPECT_EQ(bySender["+4915550101"].text, QString::fromUtf8("Grüße, ja! 你好 👋\x1b[2J\u202e"));
    EXPECT_EQ(bySender["+4915550101"].receivedAt, kSince + 15 * 60 + 42);
    EXPECT_EQ(bySender["015550102"].text, kLong);
    EXPECT_EQ(bySender["015550102"].receivedAt, kSince + 20 * 60);
    EXPECT_EQ(bySender["MyBank"].text, "Code 1234");
    EXPECT_EQ(bySender[""].text, "who?");
    // Three pages from the start of the window, each with the same login and its offset.
    const std::vector<QUrlQuery> asked = InboxAsked();
    ASSERT_EQ(asked.size(), 3u);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].queryItemValue("type"), "SMS");
        EXPECT_EQ(asked[i].queryItemValue("from"), "2026-08-01T12:00:00Z");
        EXPECT_EQ(asked[i].queryItemValue("limit"), "50");
        EXPECT_EQ(asked[i].queryItemValue("offset"), QString::number(50 * i));
    }

    // The next read asks from the newest reply on: that one comes again, under its key.
    EXPECT_EQ(batch.cursor, QString::number(kSince + 3600 + 59 * 60));
    inbox.append(Sms("+4915550101", "later", "2026-08-01T15:00:00.000Z"));
    m_gateway.Control({{"inbox", inbox}});
    const std::set<Text> before = keys;
    ASSERT_EQ(source.Read(Since(kSince, batch.cursor), &batch, &detail), S_OK);
    EXPECT_EQ(InboxAsked().back().queryItemValue("from"), "2026-08-01T13:59:00Z");
    std::set<Text> again;
    for (const IncomingSms& in : batch.replies)
        again.insert(in.key);
    ASSERT_EQ(batch.replies.size(), 3u) << "two at 13:59 and the new one";
    for (const IncomingSms& in : batch.replies)
        EXPECT_EQ(before.count(in.key), in.text == "later" ? 0u : 1u) << in.text.toStdString();
}

TEST_F(GatewayReplySource, APageLimitLeavesTheOlderOnesForTheNextReadAndLosesNone) {
    QJsonArray inbox;
    for (int i = 0; i < 95; ++i)
        inbox.append(Sms("+4915550101", QStringLiteral("reply %1").arg(i),
                         QStringLiteral("2026-08-01T13:%1:%2.000Z")
                             .arg(i / 2, 2, 10, QChar(u'0'))
                             .arg(i % 2 * 30, 2, 10, QChar(u'0'))));
    m_gateway.Control({{"inbox", inbox}});
    CGatewayReplySource source = Source(10, 3);
    std::set<Text> texts;
    ReplyRead read = Since(kSince);
    int reads = 0;
    for (bool more = true; more && reads < 20; ++reads) {
        ReplyBatch batch;
        Text detail;
        ASSERT_EQ(source.Read(read, &batch, &detail), S_OK) << detail.toStdString();
        for (const IncomingSms& in : batch.replies)
            texts.insert(in.text);
        read.cursor = batch.cursor;
        more = batch.more;
    }
    EXPECT_EQ(texts.size(), 95u);
    EXPECT_LT(reads, 8);
    // Done: from the newest on.
    EXPECT_EQ(read.cursor, QString::number(kSince + 3600 + 47 * 60));
}

TEST_F(GatewayReplySource, AnAppTooOldOrAServerSaysWhatToUpdateAndIsAskedOnceAnHour) {
    struct Case {
        int status;
        const char* says;
    } cases[] = {{404, "update the app to version 1.59.0 or later"},
                 {501, "set gateway-url to the phone's local server"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        QFile::remove(m_dir.filePath("gateway-inbox"));
        m_gateway.Control({{"inbox_answer", c.status}});
        const std::size_t asked = InboxAsked().size();
        CGatewayReplySource source = Source();
        ReplyBatch batch;
        Text detail;
        EXPECT_EQ(source.Read(Since(kSince, "17"), &batch, &detail), S_OK) << detail.toStdString();
        EXPECT_TRUE(batch.replies.empty());
        EXPECT_EQ(batch.cursor, "17");
        EXPECT_TRUE(source.Unavailable().contains(c.says)) << source.Unavailable().toStdString();
        EXPECT_EQ(InboxAsked().size(), asked + 1);
        // Not again within the hour, by this run or the next.
        EXPECT_EQ(source.Read(Since(kSince, "17"), &batch, &detail), S_OK);
        EXPECT_EQ(Source().Read(Since(kSince, "17"), &batch, &detail), S_OK);
        EXPECT_TRUE(Source().Unavailable().contains(c.says));
        EXPECT_EQ(InboxAsked().size(), asked + 1);
        // What another gateway-url answered is not this one's answer.
        CAndroidGatewaySettings elsewhere = Settings();
        elsewhere.url = QUrl(m_gateway.Url() + "/api");
        EXPECT_TRUE(CGatewayReplySource(elsewhere, {m_dir.filePath("gateway-inbox"), 50, 40, 3600})
                        .Unavailable()
                        .isEmpty());
    }
    // An hour later the phone has the new app: asked again, read, and nothing to say any more.
    QFile state(m_dir.filePath("gateway-inbox"));
    ASSERT_TRUE(state.open(QIODevice::WriteOnly | QIODevice::Truncate));
    state.write(QStringLiteral("refused 404 %1 %2\n")
                    .arg(QDateTime::currentSecsSinceEpoch() - 3601)
                    .arg(m_gateway.Url())
                    .toUtf8());
    state.close();
    m_gateway.Control({{"inbox", QJsonArray{Sms("+4915550101", "YES", "2026-08-01T13:00:00Z")}}});
    CGatewayReplySource source = Source();
    ReplyBatch batch;
    Text detail;
    ASSERT_EQ(source.Read(Since(kSince), &batch, &detail), S_OK) << detail.toStdString();
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_TRUE(source.Unavailable().isEmpty());
}

TEST_F(GatewayReplySource, AnswersOfAnotherShapeAreSkippedAndStopNothing) {
    const Text huge(1 << 20, u'x');
    m_gateway.Control(
        {{"inbox", QJsonArray{
                       Sms("+4915550101", "one", "2026-08-01T13:00:00Z"),
                       QJsonObject{{"createdAt", "2026-08-01T13:01:00Z"}, {"raw", "not an object"}},
                       QJsonObject{{"createdAt", "2026-08-01T13:02:00Z"},
                                   {"raw", QJsonObject{{"sender", 5},
                                                       {"contentPreview", "x"},
                                                       {"createdAt", "2026-08-01T13:02:00Z"}}}},
                       QJsonObject{{"createdAt", "2026-08-01T13:03:00Z"},
                                   {"raw", QJsonObject{{"sender", "+4915550103"},
                                                       {"contentPreview", "no time"},
                                                       {"createdAt", "yesterday"}}}},
                       Sms(Text(200, u'9'), "sender too long", "2026-08-01T13:04:00Z"),
                       Sms("+4915550105", huge, "2026-08-01T13:05:00Z"),
                       QJsonObject{{"createdAt", "2026-08-01T13:06:00Z"},
                                   {"raw", QJsonObject{{"type", "MMS"},
                                                       {"sender", "+4915550106"},
                                                       {"contentPreview", "a picture"},
                                                       {"createdAt", "2026-08-01T13:06:00Z"}}}},
                       Sms("+4915550107", "two", "2026-08-01T13:07:00Z"),
                   }}});
    CGatewayReplySource source = Source(8);
    ReplyBatch batch;
    Text detail;
    ASSERT_EQ(source.Read(Since(kSince), &batch, &detail), S_OK) << detail.toStdString();
    QStringList texts;
    for (const IncomingSms& in : batch.replies)
        texts << in.text;
    texts.sort();
    EXPECT_EQ(texts, QStringList({"one", "two"}));
    const QStringList skipped(batch.skipped.begin(), batch.skipped.end());
    EXPECT_EQ(skipped.size(), 5) << skipped.join('\n').toStdString();
    EXPECT_TRUE(skipped.join('\n').contains("larger than 1 MiB"));

    // A list that is no list: one line, nothing read, the cursor stays.
    m_gateway.Control({{"inbox_answer", "not-a-list"}});
    ASSERT_EQ(source.Read(Since(kSince, "17"), &batch, &detail), S_OK);
    EXPECT_TRUE(batch.replies.empty());
    EXPECT_EQ(batch.cursor, "17");
    ASSERT_EQ(batch.skipped.size(), 1u);
    EXPECT_TRUE(batch.skipped[0].contains("not a JSON list"));
}

TEST_F(GatewayReplySource, AWrongPasswordOrNoPhoneIsAFailureWithTheReason) {
    CAndroidGatewaySettings settings = Settings();
    QFile wrong(m_dir.filePath("wrong"));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write("nope\n");
    wrong.close();
    wrong.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    settings.passwordFile = wrong.fileName();
    CGatewayReplySource refused(settings, {m_dir.filePath("state"), 50, 40, 3600});
    ReplyBatch batch;
    Text detail;
    EXPECT_NE(refused.Read(Since(kSince), &batch, &detail), S_OK);
    EXPECT_TRUE(detail.contains("refused user sms")) << detail.toStdString();
    m_gateway.Stop();
    EXPECT_NE(Source().Read(Since(kSince), &batch, &detail), S_OK);
    EXPECT_TRUE(detail.contains("cannot reach the gateway")) << detail.toStdString();
    EXPECT_TRUE(Source().Unavailable().isEmpty());
}

TEST(GatewayInbox, KeysTellApartWhatTheAppsIdsDoNot) {
    const Text a = GatewayInboxPage::KeyOf("text:1", 1000, "+1555", "YES");
    EXPECT_EQ(a, GatewayInboxPage::KeyOf("text:1", 1000, "+1555", "YES"));
    EXPECT_NE(a, GatewayInboxPage::KeyOf("text:1", 1000, "+1555", "NO"));
    EXPECT_NE(a, GatewayInboxPage::KeyOf("text:1", 1001, "+1555", "YES"));
    EXPECT_NE(a, GatewayInboxPage::KeyOf("text:2", 1000, "+1555", "YES"));
    GatewayInboxPage page;
    Text error;
    ASSERT_TRUE(GatewayInboxPage::Parse(
        R"([{"id":"a b","sender":"+1","contentPreview":"x","createdAt":1719045971123}])", &page,
        &error));
    ASSERT_EQ(page.replies.size(), 1u);
    EXPECT_EQ(page.replies[0].receivedAt, 1719045971);
    EXPECT_FALSE(page.replies[0].key.contains("a b"));
    for (const char* odd : {"", "{}", "null", "[1", "\"[]\""})
        EXPECT_FALSE(GatewayInboxPage::Parse(odd, &page, &error)) << odd;
}

} // namespace
