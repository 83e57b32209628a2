#include "tests/messaging/transports/kdeconnect/tmail_phone_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>

#include <cstddef>
#include <cstdint>
#include <iostream>

namespace {

using TmailPhoneCrash = TmailPhoneFixture;

TEST_F(TmailPhoneCrash, KilledAtRandomMomentsNoRecipientIsSentTwiceOrLost) {
    // The stand-in answers each send a little late, so that kills land inside one too.
    Start({"--reply-delay-ms", "30"});
    // rate-limit = 0 lifts the phone's pace of one SMS a second, at which 300 SMS would take
    // five minutes; the pace does not change what a kill can leave behind.
    Settings("rate-limit = 0\nwatch-timeout = 3\n");
    for (int i = 0; i < 8; ++i)
        Queue(25);
    QElapsedTimer took;
    took.start();
    // Five more messages of 20 are queued while tmail comes and goes: 300 recipients.
    const int kills = KillAtRandom(130, 20270103, 25, 250000);
    EXPECT_GE(kills, 100);
    const std::size_t sendsWhileKilled = m_phone.Sends().size();
    EXPECT_GT(sendsWhileKilled, 0u); // the kills met real work
    ASSERT_EQ(m_numbers.size(), 300);

    // Left alone at last, tmail finishes the queue and watches the phone's list.
    LaunchAlone({"--watch"});
    const QHash<Text, int> times = TimesEach(m_phone.SentNumbers());
    int unconfirmed = 0;
    for (const std::int64_t id : m_messages) {
        EXPECT_EQ(FolderOf(id), kSentFolder);
        for (const RecipientRecord& r : RecipientsOf(id)) {
            SCOPED_TRACE(r.address.toStdString());
            if (r.status == RecipientStatus::Unconfirmed) {
                // Killed after the call was noted, before the phone answered: the phone may
                // have it or not, and it is never sent again.
                ++unconfirmed;
                EXPECT_LE(times.value(r.address), 1) << r.detail.toStdString();
                EXPECT_TRUE(r.detail.contains("the phone may have it")) << r.detail.toStdString();
                continue;
            }
            EXPECT_EQ(r.status, RecipientStatus::Sent) << r.detail.toStdString();
            EXPECT_EQ(times.value(r.address), 1);
        }
    }
    for (const auto& send : m_phone.Sends())
        EXPECT_EQ(send.addresses.size(), 1);
    RecordProperty("kills", kills);
    RecordProperty("unconfirmed", unconfirmed);
    std::cout << "kills " << kills << ", sends while killed " << sendsWhileKilled
              << ", sends in all " << m_phone.Sends().size() << ", unconfirmed " << unconfirmed
              << ", " << took.elapsed() << " ms\n";
    EXPECT_TRUE(QDir(m_device + "/tmail-phone").isEmpty());
}

} // namespace
