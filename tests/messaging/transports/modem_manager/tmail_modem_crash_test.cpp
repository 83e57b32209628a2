#include "tests/messaging/transports/modem_manager/tmail_modem_fixture.h"

#include <QDir>
#include <QHash>

#include <cstdint>

namespace {

using TmailModemCrash = TmailModemFixture;

TEST_F(TmailModemCrash, KilledAtRandomMomentsNoRecipientIsSentTwiceOrLost) {
    // The stand-in answers each Send a little late, so that kills land inside one too.
    Start({"--reply-delay-ms", "8"});
    Settings("modem-timeout = 2\n");
    for (int i = 0; i < 4; ++i)
        Queue(25);
    // Each SMS takes a few writes to stable storage and two calls: kills reach well into it.
    EXPECT_GE(KillAtRandom(130, 20261224, 25, 60000), 100);
    EXPECT_GT(m_standIn.Sends().size(), 0u); // the kills met real work

    // Left alone at last, tmail finishes the queue.
    LaunchAlone();
    const QHash<Text, int> times = TimesEach(m_standIn.SentNumbers());
    int unconfirmed = 0;
    for (const std::int64_t id : m_messages) {
        EXPECT_EQ(FolderOf(id), kSentFolder);
        for (const RecipientRecord& r : RecipientsOf(id)) {
            SCOPED_TRACE(r.address.toStdString());
            EXPECT_LE(times.value(r.address), 1);
            if (r.status == RecipientStatus::Unconfirmed) {
                ++unconfirmed; // killed while the modem was sending: it may have left
                continue;
            }
            EXPECT_EQ(r.status, RecipientStatus::Sent) << r.detail.toStdString();
            EXPECT_EQ(times.value(r.address), 1);
        }
    }
    RecordProperty("unconfirmed", unconfirmed);
    EXPECT_TRUE(QDir(m_device + "/tmail-modem").isEmpty());
}

} // namespace
