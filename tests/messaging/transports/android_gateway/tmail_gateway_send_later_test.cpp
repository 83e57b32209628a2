#include "tests/messaging/transports/android_gateway/tmail_gateway_fixture.h"

#include "platform/messaging/transports/android_gateway/android_gateway_transport.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <QTimeZone>

#include <cstdint>

namespace {

class TmailGatewaySendLater : public TmailGatewayFixture {
protected:
    std::vector<CGatewayStandIn::Request> Requests(const char* method) const {
        std::vector<CGatewayStandIn::Request> out;
        for (const CGatewayStandIn::Request& r : m_standIn.Requests())
            if (r.method == method && r.path != u"/health")
                out.push_back(r);
        return out;
    }

    // A phone whose app says version (none when empty) is not trusted with a send time:
    // tmail keeps the message, says why once, and hands it at its time without one.
    void KeptByTmailUntilItsTime(const char* version, const char* says) {
        Start({"--app-version", version});
        Settings();
        const std::int64_t at = QDateTime::currentSecsSinceEpoch() + 7;
        const std::int64_t id = Submit("later", {{"Ada", "+15550101"}}, false, at);
        const std::int64_t other = Submit("later too", {{"Bob", "+15550102"}}, false, at + 3600);
        const Run first = Launch();
        EXPECT_EQ(first.code, 0) << first.err.toStdString();
        EXPECT_TRUE(Requests("POST").empty()) << "given to a phone that would send it at once";
        for (const std::int64_t message : {id, other}) {
            EXPECT_EQ(RecipientsOf(message)[0].status, RecipientStatus::Queued);
            EXPECT_EQ(RecipientsOf(message)[0].attempts, 0);
        }
        const Run status = Launch({"--status"});
        EXPECT_EQ(status.out.count("does not keep messages until their time"), 1)
            << status.out.toStdString();
        EXPECT_TRUE(status.out.contains(says)) << status.out.toStdString();
        while (QDateTime::currentSecsSinceEpoch() < at)
            QThread::msleep(100);
        Launch();
        const auto posts = Requests("POST");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].body.value("phoneNumbers").toArray().first().toString(), "+15550101");
        EXPECT_FALSE(posts[0].body.contains("scheduleAt"));
        EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Handed);
        EXPECT_EQ(RecipientsOf(other)[0].status, RecipientStatus::Queued);
    }
};

TEST_F(TmailGatewaySendLater, ThePhoneGetsTheMessageAtOnceWithItsTimeAndCancelTakesItBack) {
    Start({"--app-version", "1.67.0"});
    Settings();
    const std::int64_t at = QDateTime::currentSecsSinceEpoch() + 3600;
    const std::int64_t id = Submit("later", {{"Ada", "+15550101"}}, false, at);
    const std::int64_t other = Submit("later too", {{"Bob", "+15550102"}}, false, at);
    Launch();
    const auto posts = Requests("POST");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].body.value("scheduleAt").toString(),
              QDateTime::fromSecsSinceEpoch(at).toUTC().toString("yyyy-MM-ddTHH:mm:ssZ"));
    const RecipientRecord r = RecipientsOf(id)[0];
    EXPECT_EQ(r.status, RecipientStatus::Handed) << Describe(r);
    EXPECT_EQ(r.held, RecipientRecord::Held::Cancellable);
    EXPECT_TRUE(r.detail.contains("until its time")) << Describe(r);
    EXPECT_TRUE(Launch({"--status"}).out.contains("on the phone until its time"));

    // A second run leaves it with the phone.
    Launch();
    EXPECT_EQ(Requests("POST").size(), 2u);

    bool deleted = true;
    ASSERT_EQ(m_db.CancelScheduled(id, &deleted), S_OK);
    EXPECT_FALSE(deleted);
    Launch();
    const auto deletes = Requests("DELETE");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].path, "/messages/" + CAndroidGatewayTransport::IdOf(r.ref));
    EXPECT_EQ(deletes[0].answer, 204);
    EXPECT_TRUE(RecipientsOf(id).empty()) << "a cancelled message stays in the history";
    EXPECT_EQ(RecipientsOf(other)[0].status, RecipientStatus::Handed);
}

TEST_F(TmailGatewaySendLater, AnAppBeforeCancelStillSendsWhatItHolds) {
    Start({"--app-version", "1.64.2"});
    Settings();
    const std::int64_t at = QDateTime::currentSecsSinceEpoch() + 3600;
    const std::int64_t id = Submit("later", {{"Ada", "+15550101"}}, false, at);
    Launch();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Handed);
    EXPECT_EQ(RecipientsOf(id)[0].held, RecipientRecord::Held::NotCancellable);
    bool deleted = false;
    ASSERT_EQ(m_db.CancelScheduled(id, &deleted), S_OK);
    EXPECT_TRUE(deleted); // nothing is left that tmail could take back
    Launch();
    EXPECT_TRUE(Requests("DELETE").empty());
}

TEST_F(TmailGatewaySendLater, AnOlderAppIsNotGivenTheTimeAndTmailHandsTheMessageAtIt) {
    KeptByTmailUntilItsTime("1.60.3", "1.60.3 cannot keep a message until its time");
}

TEST_F(TmailGatewaySendLater, AnAppThatDoesNotTellItsVersionIsNotGivenTheTimeEither) {
    KeptByTmailUntilItsTime("", "does not tell its app's version");
}

TEST_F(TmailGatewaySendLater, AnAppThatRefusesTheFieldKeepsTheMessageWithTmail) {
    // It says it is new enough, and refuses the field all the same.
    Start({"--app-version", "1.68.0"});
    Settings();
    m_standIn.Control(QJsonObject{{"answer", QJsonObject{{"+15550101", 400}}}});
    const std::int64_t at = QDateTime::currentSecsSinceEpoch() + 3600;
    const std::int64_t id = Submit("later", {{"Ada", "+15550101"}}, false, at);
    Launch();
    const RecipientRecord r = RecipientsOf(id)[0];
    EXPECT_EQ(r.status, RecipientStatus::Queued) << Describe(r);
    EXPECT_TRUE(r.detail.contains("kept by tmail until its time")) << Describe(r);
    EXPECT_EQ(FolderOf(id), kOutboxFolder);
}

} // namespace
