#include "platform/messaging/tmail/tmail_settings.h"
#include "tests/messaging/tmail/fake_notifications.h"
#include "tests/messaging/transports/android_gateway/tmail_gateway_fixture.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

TEST(TmailGatewaySettings, TheGatewayKeysAndWhereAPasswordMayTravel) {
    CTmailSettings set;
    Text error;
    ASSERT_TRUE(set.Parse("transport = android-gateway\ngateway-url = http://192.168.1.20:8080/\n"
                          "gateway-password-file = ~/.config/velotext/gateway-password\n"
                          "gateway-sim = 2\ngateway-device = dev1\ngateway-ca-file = /ca.pem\n"
                          "gateway-timeout = 5\n",
                          "tmail.conf", &error))
        << error.toStdString();
    EXPECT_EQ(set.transport, CTmailSettings::Transport::AndroidGateway);
    EXPECT_EQ(set.gateway.Where(), "http://192.168.1.20:8080, user sms");
    EXPECT_EQ(set.gateway.sim, 2);
    EXPECT_EQ(set.gateway.device, "dev1");
    EXPECT_EQ(set.gateway.timeoutSeconds, 5);
    EXPECT_TRUE(set.warnings.isEmpty());

    const char* const nearby[] = {"http://10.0.0.7:8080",
                                  "http://172.31.255.1:8080",
                                  "http://169.254.3.4:8080",
                                  "http://127.0.0.1:8080",
                                  "http://localhost:8080",
                                  "http://pixel.local:8080",
                                  "http://[fd12::1]:8080",
                                  "http://[fe80::1]:8080",
                                  "https://api.sms-gate.app/3rdparty/v1",
                                  "https://sms.example.org/api/3rdparty/v1/"};
    for (const char* url : nearby) {
        SCOPED_TRACE(url);
        CTmailSettings settings;
        EXPECT_TRUE(settings.Parse(QByteArray("transport = android-gateway\ngateway-url = ") + url +
                                       "\ngateway-password-file = /pw\n",
                                   "tmail.conf", &error))
            << error.toStdString();
    }

    struct Case {
        QByteArray lines;
        const char* says;
    } cases[] = {
        {"gateway-url = http://203.0.113.5:8080\n", "only for the phone on the same Wi-Fi"},
        {"gateway-url = http://172.32.0.1:8080\n", "needs https://"},
        {"gateway-url = http://sms.example.org\n", "in the clear"},
        {"gateway-url = ftp://192.168.1.20\n", "http:// or https:// URL"},
        {"gateway-url = 192.168.1.20:8080\n", "http:// or https:// URL"},
        {"gateway-url = http://sms:pw@192.168.1.20:8080\n", "gateway-password-file"},
        {"gateway-url = http://192.168.1.20:8080/?x=1\n", "without '?'"},
        {"gateway-password = s3cr3t\n", "never kept in tmail.conf"},
        {"gateway-sim = 4\n", "1, 2 or 3"},
        {"gateway-timeout = 0\n", "seconds from 1 to 600"},
        {"gateway-user = a:b\n", "without ':'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        CTmailSettings settings;
        const QByteArray content = "transport = android-gateway\ngateway-url = "
                                   "http://192.168.1.20:8080\ngateway-password-file = /pw\n" +
                                   c.lines;
        EXPECT_FALSE(settings.Parse(content, "tmail.conf", &error));
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
        EXPECT_TRUE(error.contains("tmail.conf:4")) << error.toStdString();
        EXPECT_FALSE(error.contains("s3cr3t"));
    }
    CTmailSettings missing;
    EXPECT_FALSE(missing.Parse("transport = android-gateway\ngateway-password-file = /pw\n",
                               "tmail.conf", &error));
    EXPECT_TRUE(error.contains("needs gateway-url")) << error.toStdString();
    CTmailSettings noFile;
    EXPECT_FALSE(noFile.Parse("transport = android-gateway\ngateway-url = http://10.0.0.2\n",
                              "tmail.conf", &error));
    EXPECT_TRUE(error.contains("needs gateway-password-file")) << error.toStdString();
}

using TmailGateway = TmailGatewayFixture;

TEST_F(TmailGateway, ExactTextsOneAuthenticatedRequestPerRecipientOnFewConnections) {
    Start();
    Settings("gateway-sim = 2\n");
    m_standIn.Control({{"auto", "Sent"}});
    const Text latin = QString::fromUtf8("Grüße aus Köln! Café, señor? 100 € @home");
    const Text cyrillic = QString::fromUtf8("Привет! Встречаемся в 8, ладно?");
    const Text cjk = QString::fromUtf8("你好，明天见！こんにちは 안녕하세요");
    const Text emoji = QString::fromUtf8("Party tonight 🎉🥳👋 — bring 🍕");
    Text longText;
    while (longText.size() < 1000)
        longText += QString::fromUtf8("Ünïcödé ").left(1000 - longText.size());
    ASSERT_EQ(longText.size(), 1000);
    const std::int64_t a = Submit(latin, {{"Ada", "+1 555 0101"}, {"Ada again", "+1-555-0101"}});
    Submit(cyrillic, {{"Bob", "+15550102"}, {"Local", "0170 1234567"}}, true);
    Submit(cjk, {{"Cid", "+15550103"}});
    Submit(emoji, {{"Dan", "+15550104"}});
    const std::int64_t e = Submit(longText, {{"Eve", "+15550105"}});
    const Run run = LaunchWithoutLocale();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();

    struct Expected {
        const char* number;
        Text text;
        bool report;
    } expected[] = {{"+15550101", latin, false},     {"+15550102", cyrillic, true},
                    {"01701234567", cyrillic, true}, {"+15550103", cjk, false},
                    {"+15550104", emoji, false},     {"+15550105", longText, false}};
    // Requests in flight together may come in either order: each is found by its number.
    QHash<Text, CGatewayStandIn::Request> posts;
    QSet<Text> ids;
    const auto requests = m_standIn.Requests();
    for (const CGatewayStandIn::Request& r : requests) {
        EXPECT_TRUE(r.auth) << "every request carries the Basic-auth header: "
                            << r.method.toStdString() << " " << r.path.toStdString();
        const QJsonArray numbers = r.body.value("phoneNumbers").toArray();
        if (r.method != u"POST")
            continue;
        EXPECT_EQ(numbers.size(), 1) << "one number per request";
        posts.insert(numbers.first().toString(), r);
        ids.insert(r.body.value("id").toString());
    }
    ASSERT_EQ(posts.size(), std::size(expected));
    for (const Expected& want : expected) {
        SCOPED_TRACE(want.number);
        ASSERT_TRUE(posts.contains(want.number));
        const CGatewayStandIn::Request& post = posts[want.number];
        const QJsonObject& body = post.body;
        EXPECT_EQ(post.path, "/messages");
        EXPECT_EQ(post.query, "skipPhoneValidation=true");
        EXPECT_EQ(body.value("textMessage").toObject().value("text").toString(), want.text);
        EXPECT_EQ(body.value("withDeliveryReport").toBool(true), want.report);
        EXPECT_EQ(body.value("simNumber").toInt(), 2);
        const Text id = body.value("id").toString();
        EXPECT_FALSE(id.isEmpty());
        EXPECT_LE(id.size(), 36);
        EXPECT_EQ(post.answer, 202);
    }
    EXPECT_EQ(ids.size(), posts.size()) << "an id of its own for each recipient";
    // Kept open and reused, never more than a few at once.
    EXPECT_LE(m_standIn.Connections(), 4);
    EXPECT_LT(m_standIn.Connections(), static_cast<int>(requests.size()));
    EXPECT_EQ(RecipientsOf(a)[0].status, RecipientStatus::Sent) << Describe(RecipientsOf(a)[0]);
    EXPECT_EQ(RecipientsOf(a)[1].status, RecipientStatus::Duplicate);
    EXPECT_EQ(FolderOf(e), kSentFolder);

    // Nothing is handed twice when tmail runs again.
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(m_standIn.AcceptedNumbers().size(), std::size(expected));
    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.startsWith(
        QStringLiteral("Transport: android-gateway (%1, user sms)\n").arg(m_standIn.Url())))
        << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("Recipients: 6 sent, 1 duplicate")) << status.out.toStdString();
}

TEST_F(TmailGateway, ThePhonesStatesMoveTheRecipients) {
    Start();
    Settings("watch-timeout = 20\n");
    const std::int64_t id =
        Submit("states", {{"Ada", "+15550201"}, {"Bob", "+15550202"}, {"Cid", "+15550203"}}, true);
    const auto expect = [&](int i, const Text& state, const char* detail) {
        const RecipientRecord r = RecipientsOf(id)[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.status, state) << Describe(r);
        EXPECT_TRUE(r.detail.contains(detail)) << Describe(r);
    };
    Run run = Launch();
    EXPECT_EQ(run.code, 6) << run.err.toStdString();
    for (int i = 0; i < 3; ++i)
        expect(i, RecipientStatus::Handed, "Pending");

    m_standIn.Control({{"state", QJsonObject{{"+15550201", "Processed"},
                                             {"+15550202", "Processed"},
                                             {"+15550203", "Failed"}}},
                       {"error", QJsonObject{{"+15550203", "RESULT_ERROR_LIMIT_EXCEEDED"}}}});
    run = Launch();
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    expect(0, RecipientStatus::Handed, "Processed");
    expect(2, RecipientStatus::Failed,
           "the phone refused: RESULT_ERROR_LIMIT_EXCEEDED (Android's limit of SMS per 30 "
           "minutes");
    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("sms_outgoing_check_max_count")) << status.out.toStdString();

    m_standIn.Control({{"state", QJsonObject{{"+15550201", "Sent"}, {"+15550202", "Cancelled"}}}});
    run = Launch();
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    expect(0, RecipientStatus::Sent, "delivery report requested");
    expect(1, RecipientStatus::Failed, "cancelled on the phone");
    EXPECT_EQ(FolderOf(id), kSentFolder);
    // --status shows what the phone says now, without writing it.
    m_standIn.Control({{"state", QJsonObject{{"+15550201", "Delivered"}}}});
    EXPECT_TRUE(Launch({"--status"}).out.contains("sent        +15550201 (Ada) - delivered"));
    expect(0, RecipientStatus::Sent, "delivery report requested");

    run = Launch({"--watch"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("delivery reports: 1 delivered, 0 failed, 0 not heard"))
        << run.err.toStdString();
    expect(0, RecipientStatus::Sent, "delivered");
    EXPECT_TRUE(RecipientsOf(id)[0].ref.isEmpty());
    EXPECT_EQ(m_standIn.AcceptedNumbers().size(), 3);
}

TEST_F(TmailGateway, WatchWaitsForThePhoneUntilNoneIsHanded) {
    Start();
    Settings("watch-timeout = 20\n");
    const std::int64_t id = Submit("watched", {{"Ada", "+15550301"}});
    QProcess tmail;
    tmail.setProcessEnvironment(Environment());
    tmail.start(VELOTEXT_TMAIL, {"--watch"});
    ASSERT_TRUE(tmail.waitForStarted());
    for (int i = 0; i < 500 && m_standIn.AcceptedNumbers().isEmpty(); ++i)
        QThread::msleep(10);
    QThread::msleep(500);
    EXPECT_EQ(tmail.state(), QProcess::Running) << "it waits while the phone holds it";
    m_standIn.Control({{"auto", "Sent"}});
    ASSERT_TRUE(tmail.waitForFinished(30000));
    EXPECT_EQ(tmail.exitCode(), 0) << tmail.readAllStandardError().toStdString();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Sent);
}

TEST_F(TmailGateway, ErrorAnswersKeepTheQueueOrFailOnlyTheirRecipient) {
    struct Case {
        const char* name;
        QJsonObject control;
        QByteArray settings;
        int code;
        Text first; // the state of the first recipient (+1555040x) after the run
        const char* detail;
        int firstAccepted; // how often the phone took the first one in the end
    } cases[] = {
        {"401",
         {{"answer", QJsonObject{{"*", 401}}}},
         "",
         4,
         RecipientStatus::Queued,
         "the gateway refused user sms and its password",
         1},
        {"503",
         {{"answer", QJsonObject{{"*", 503}}}},
         "",
         4,
         RecipientStatus::Queued,
         "cannot take more messages now (503: stand-in answers 503)",
         1},
        {"500",
         {{"answer", QJsonObject{{"*", 500}}}},
         "",
         4,
         RecipientStatus::Queued,
         "the gateway failed (500",
         1},
        {"400",
         {{"answer", QJsonObject{{"first", 400}}}},
         "",
         1,
         RecipientStatus::Failed,
         "the gateway refused it: stand-in answers 400",
         0},
        {"409",
         {{"answer", QJsonObject{{"first", 409}}}},
         "",
         6,
         RecipientStatus::Handed,
         "Pending", // as the phone tells when asked next
         0},
        {"slow",
         {{"answer", QJsonObject{{"first", "slow"}}}, {"slow_s", 3}},
         "gateway-timeout = 1\n",
         4,
         RecipientStatus::Queued,
         "no answer within 1 s",
         1},
        {"cut",
         {{"answer", QJsonObject{{"first", "cut"}}}},
         "",
         4,
         RecipientStatus::Queued,
         "closed before the whole answer came",
         1},
        {"shapeless",
         {{"answer", QJsonObject{{"*", "shapeless"}}}},
         "",
         4,
         RecipientStatus::Queued,
         "has no message state",
         1},
        {"302",
         {{"answer", QJsonObject{{"*", 302}}}},
         "",
         4,
         RecipientStatus::Queued,
         "redirect",
         1},
        {"garbage",
         {{"answer", QJsonObject{{"*", "garbage"}}}},
         "",
         4,
         RecipientStatus::Queued,
         "not a JSON object",
         1},
        {"huge",
         {{"answer", QJsonObject{{"*", "huge"}}}},
         "",
         4,
         RecipientStatus::Queued,
         "larger than 1 MiB; check gateway-url", // it answered: not a question of the Wi-Fi
         1},
    };
    Start();
    int round = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Text first = QStringLiteral("+155504%1").arg(round, 2, 10, QChar(u'0'));
        const Text second = QStringLiteral("+155505%1").arg(round++, 2, 10, QChar(u'0'));
        QJsonObject answer = c.control.value("answer").toObject();
        if (answer.contains("first")) {
            answer.insert(first, answer.take("first"));
            c.control.insert("answer", answer);
        }
        m_standIn.Control(c.control);
        Settings(c.settings);
        const std::int64_t id = Submit("errors", {{"First", first}, {"Second", second}});
        const Run run = Launch();
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        const RecipientRecord r = RecipientsOf(id)[0];
        EXPECT_EQ(r.status, c.first) << Describe(r);
        EXPECT_TRUE(r.detail.contains(c.detail)) << Describe(r);
        if (c.code == 4) {
            EXPECT_TRUE(run.err.contains(c.detail)) << run.err.toStdString();
        }
        EXPECT_FALSE(run.err.contains(CGatewayStandIn::kPassword));
        EXPECT_FALSE(r.detail.contains(CGatewayStandIn::kPassword));

        // Once the gateway answers again, each SMS is on the phone once, even where the phone
        // took it while its answer was lost.
        m_standIn.Control({{"auto", "Sent"}});
        QThread::msleep(c.control.contains("slow_s") ? 3000 : 0);
        const Run again = Launch();
        EXPECT_TRUE(again.code == 0 || again.code == 1) << again.err.toStdString();
        EXPECT_EQ(AcceptedFor(first), c.firstAccepted);
        EXPECT_EQ(AcceptedFor(second), 1);
        EXPECT_EQ(FolderOf(id), kSentFolder);
        const RecipientRecord after = RecipientsOf(id)[0];
        EXPECT_EQ(after.status, r.status == RecipientStatus::Failed ? RecipientStatus::Failed
                                                                    : RecipientStatus::Sent)
            << Describe(after);
    }
}

TEST_F(TmailGateway, APhoneThatForgetsAHandedMessageLeavesItUnconfirmed) {
    Start();
    Settings();
    const std::int64_t id = Submit("forgotten", {{"Ada", "+15550601"}, {"Bob", "+15550602"}});
    EXPECT_EQ(Launch().code, 6);
    // A gateway-url that misses the API answers 404 to everything: that is no phone forgetting.
    WriteConfig("transport = android-gateway\ngateway-url = " + m_standIn.Url().toUtf8() +
                "/elsewhere\ngateway-password-file = " + m_standIn.PasswordFile().toUtf8() + "\n");
    EXPECT_EQ(Launch().code, 6);
    for (const RecipientRecord& r : RecipientsOf(id))
        EXPECT_EQ(r.status, RecipientStatus::Handed) << Describe(r);
    EXPECT_TRUE(Launch({"--status"}).out.contains("no messages API (404); check gateway-url"));
    Settings();
    m_standIn.Control({{"forget", QJsonArray{"+15550601"}}, {"auto", "Sent"}});
    EXPECT_EQ(Launch().code, 1);
    const auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Unconfirmed) << Describe(r[0]);
    EXPECT_TRUE(r[0].detail.contains("no longer knows")) << Describe(r[0]);
    EXPECT_EQ(r[1].status, RecipientStatus::Sent) << Describe(r[1]);
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(AcceptedFor("+15550601"), 1);
}

TEST_F(TmailGateway, AGatewayThatNeverAnswersIsNotAskedAgainAndAgain) {
    Start();
    Settings("gateway-timeout = 1\n");
    for (int i = 0; i < 3; ++i)
        Queue(6);
    EXPECT_EQ(Launch().code, 6);
    const auto gets = [&] {
        int count = 0;
        for (const CGatewayStandIn::Request& r : m_standIn.Requests())
            // Looks at messages; the replies' GET /inbox is not one.
            count += r.method == u"GET" && r.path != u"/inbox" && r.answer == 0 ? 1 : 0;
        return count;
    };
    m_standIn.Control({{"answer", QJsonObject{{"*", "hang"}}}, {"slow_s", 30}});
    const Run status = Launch({"--status"});
    EXPECT_EQ(status.code, 0);
    EXPECT_TRUE(status.out.contains("handed      +1555000017 (R18) - cannot reach the gateway"))
        << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("no answer within 1 s")) << status.out.toStdString();
    // One look at a time reaches it, not one per handed recipient.
    EXPECT_LE(gets(), 4);
    const Run run = Launch();
    EXPECT_EQ(run.code, 6) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("18 recipients wait for the transport to confirm: cannot reach"))
        << run.err.toStdString();
    EXPECT_LE(gets(), 8);
}

TEST_F(TmailGateway, EachRunAsksAboutABoundedNumberOfHandedRecipients) {
    Start();
    Settings();
    Queue(250);
    const auto gets = [&] {
        int count = 0;
        for (const CGatewayStandIn::Request& r : m_standIn.Requests())
            count += r.method == u"GET" && r.path != u"/inbox" ? 1 : 0;
        return count;
    };
    EXPECT_EQ(Launch().code, 6);
    EXPECT_EQ(gets(), 200); // once more after handing: the phone may have sent some already
    m_standIn.Control({{"auto", "Sent"}});
    for (int run = 0; run < 10 && FolderOf(m_messages[0]) != kSentFolder; ++run)
        Launch();
    EXPECT_EQ(FolderOf(m_messages[0]), kSentFolder) << "every recipient is asked in the end";
    EXPECT_EQ(m_standIn.AcceptedNumbers().size(), 250);
}

TEST_F(TmailGateway, NoPhoneToReachKeepsTheQueueAndTheDesktopSaysWhatToCheck) {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    CFakeNotifications desktop;
    ASSERT_TRUE(desktop.Start(m_dir.path(), true));
    Start();
    Settings();
    m_standIn.Stop();
    const std::int64_t id = Submit("nobody home", {{"Ada", "+15550701"}});
    const Run run = LaunchOnBus(desktop.Address());
    EXPECT_EQ(run.code, 4) << run.err.toStdString();
    const char* check = "connection refused. Is the phone on the same Wi-Fi and the app's local "
                        "server started?";
    EXPECT_TRUE(run.err.contains(check)) << run.err.toStdString();
    ASSERT_EQ(desktop.shown.size(), 1);
    EXPECT_EQ(desktop.shown[0].summary, "SMS cannot go out");
    EXPECT_TRUE(desktop.shown[0].body.contains(check)) << desktop.shown[0].body.toStdString();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Queued);
    EXPECT_TRUE(Launch({"--status"}).out.contains("Is the phone on the same Wi-Fi"));

    // The phone that takes an SMS and fails it is news for the desktop too.
    Start();
    Settings();
    m_standIn.Control(
        {{"auto", "Failed"}, {"error", QJsonObject{{"+15550701", "GENERIC_FAILURE"}}}});
    EXPECT_EQ(LaunchOnBus(desktop.Address()).code, 1);
    ASSERT_EQ(desktop.shown.size(), 2);
    EXPECT_EQ(desktop.shown[1].summary, "Some SMS were not sent");
    EXPECT_TRUE(RecipientsOf(id)[0].detail.contains("the phone refused: GENERIC_FAILURE"));
}

TEST_F(TmailGateway, APasswordFileThatIsNotTheUsersAloneIsRefusedBeforeAnyRequest) {
    Start();
    const std::int64_t id = Submit("guarded", {{"Ada", "+15550801"}});
    const Text open = m_dir.filePath("open-password");
    QFile::copy(m_standIn.PasswordFile(), open);
    QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const Text link = m_dir.filePath("link-password");
    QFile::link(m_standIn.PasswordFile(), link);
    struct Case {
        Text file;
        const char* says;
    } cases[] = {{m_dir.filePath("none"), "cannot read gateway-password-file"},
                 {open, "can be read by others (mode 0604); chmod 600 it"},
                 {link, "cannot read gateway-password-file"},
                 {m_dir.path(), "is not a regular file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        WriteConfig("transport = android-gateway\ngateway-url = " + m_standIn.Url().toUtf8() +
                    "\ngateway-password-file = " + c.file.toUtf8() + "\n");
        const Run run = Launch();
        EXPECT_EQ(run.code, 4) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Queued);
    }
    EXPECT_TRUE(m_standIn.Requests().empty());

    // A plain-http URL to a public address is refused before anything is sent.
    WriteConfig("transport = android-gateway\ngateway-url = http://203.0.113.5:8080\n"
                "gateway-password-file = " +
                m_standIn.PasswordFile().toUtf8() + "\n");
    const Run run = Launch();
    EXPECT_EQ(run.code, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("anything else needs https://")) << run.err.toStdString();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Queued);

    // The password is nowhere tmail writes.
    Settings();
    m_standIn.Control({{"answer", QJsonObject{{"*", 401}}}});
    const Run refused = Launch();
    const Run status = Launch({"--status"});
    for (const Text& said : {refused.out, refused.err, status.out, status.err})
        EXPECT_FALSE(said.contains(CGatewayStandIn::kPassword)) << said.toStdString();
    QFile store(m_device + "/messages.db");
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_FALSE(store.readAll().contains(CGatewayStandIn::kPassword));
}

TEST_F(TmailGateway, ThePhoneOnTheWiFiIsReachedDirectlyNeverThroughAProxy) {
    // A proxy named by the environment may be anywhere: plain http through it would hand it
    // the password.
    QTcpServer proxy;
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(proxy.serverPort());
    qputenv("http_proxy", address);
    qputenv("all_proxy", address);
    Start();
    WriteConfig("transport = android-gateway\ngateway-url = http://169.254.77.1:8080\n"
                "gateway-timeout = 1\ngateway-password-file = " +
                m_standIn.PasswordFile().toUtf8() + "\n");
    const std::int64_t id = Submit("direct", {{"Ada", "+15551001"}});
    const Run run = Launch();
    qunsetenv("http_proxy");
    qunsetenv("all_proxy");
    EXPECT_EQ(run.code, 4) << run.err.toStdString();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Queued);
    EXPECT_FALSE(proxy.waitForNewConnection(100)) << "the request went to the proxy";
}

TEST_F(TmailGateway, APrivateServerOverHttpsIsCheckedAgainstItsOwnCa) {
    // A server's API lives below a path of its own.
    Start({"--base", "/api/3rdparty/v1"}, true);
    const std::int64_t id = Submit("over tls", {{"Ada", "+15550901"}});
    const auto settings = [&](const Text& path, const QByteArray& lines) {
        WriteConfig(
            "transport = android-gateway\ngateway-url = " + (m_standIn.Url() + path).toUtf8() +
            "\ngateway-password-file = " + m_standIn.PasswordFile().toUtf8() + "\n" + lines);
    };
    // Without the CA the certificate does not check: nothing is sent, the recipient waits.
    settings("/api/3rdparty/v1", "");
    Run run = Launch();
    EXPECT_EQ(run.code, 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("the certificate of 127.0.0.1 does not check"))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("set gateway-ca-file")) << run.err.toStdString();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Queued);
    EXPECT_TRUE(m_standIn.Requests().empty());

    // Another CA than the one that signed it: the file named is what to check.
    CGatewayStandIn other;
    ASSERT_EQ(other.Start({}, true), Text());
    settings("/api/3rdparty/v1", "gateway-ca-file = " + other.CaFile().toUtf8() + "\n");
    run = Launch();
    EXPECT_EQ(run.code, 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("does not check")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("check that gateway-ca-file " + other.CaFile()))
        << run.err.toStdString();
    EXPECT_TRUE(m_standIn.Requests().empty());

    const QByteArray ca = "gateway-ca-file = " + m_standIn.CaFile().toUtf8() + "\n";
    settings("", ca);
    run = Launch();
    EXPECT_EQ(run.code, 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("has no messages API (404); check gateway-url"))
        << run.err.toStdString();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Queued);

    settings("/api/3rdparty/v1/", ca + "gateway-device = dev-1\n");
    m_standIn.Control({{"auto", "Sent"}});
    run = Launch();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Sent);
    EXPECT_EQ(m_standIn.AcceptedNumbers(), QStringList{"+15550901"});
    // Every request went below the API's path (the stand-in strips it).
    for (const CGatewayStandIn::Request& r : m_standIn.Requests()) {
        if (r.accepted) {
            EXPECT_EQ(r.path, "/messages");
            EXPECT_EQ(r.body.value("deviceId").toString(), "dev-1");
        }
    }
}

} // namespace
