#include "tests/messaging/transports/android_gateway/tmail_gateway_fixture.h"

#include <QHash>

#include <cstdint>

namespace {

using TmailGatewayCrash = TmailGatewayFixture;

TEST_F(TmailGatewayCrash, KilledAtRandomMomentsNoRecipientIsAcceptedTwiceOrLost) {
    // Each answer comes a little late, so that kills land between the phone taking a message
    // and tmail hearing of it.
    Start({"--delay-ms", "40"});
    Settings();
    m_standIn.Control({{"auto", "Sent"}});
    for (int i = 0; i < 10; ++i)
        Queue(100);
    ASSERT_EQ(m_numbers.size(), 1000);
    const int kills = KillAtRandom(130, 20270103, 1000, 60000);
    EXPECT_GE(kills, 100);
    const int acceptedWhileKilled = static_cast<int>(m_standIn.AcceptedNumbers().size());
    EXPECT_GT(acceptedWhileKilled, 0); // the kills met real work
    RecordProperty("kills", kills);
    RecordProperty("accepted_while_killed", acceptedWhileKilled);

    // Left alone at last, tmail hands the rest; run again, it learns that the phone sent them.
    const Run last = LaunchAlone();
    EXPECT_TRUE(last.code == 0 || last.code == 6) << last.err.toStdString();
    const Run again = Launch();
    EXPECT_EQ(again.code, 0) << again.err.toStdString();
    QHash<Text, int> times;
    for (const Text& number : m_standIn.AcceptedNumbers())
        ++times[number];
    EXPECT_EQ(times.size(), 1000);
    for (const std::int64_t id : m_messages) {
        EXPECT_EQ(FolderOf(id), kSentFolder);
        for (const RecipientRecord& r : RecipientsOf(id)) {
            SCOPED_TRACE(r.address.toStdString());
            EXPECT_EQ(times.value(r.address), 1);
            EXPECT_EQ(r.status, RecipientStatus::Sent) << Describe(r);
        }
    }
    int refusedAsKnown = 0;
    for (const CGatewayStandIn::Request& r : m_standIn.Requests())
        refusedAsKnown += r.answer == 409 ? 1 : 0;
    RecordProperty("answered_409", refusedAsKnown);
    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("\nRecipients: 1000 sent\n")) << status.out.toStdString();
}

} // namespace
