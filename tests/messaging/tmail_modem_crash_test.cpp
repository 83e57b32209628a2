#include "tests/messaging/modem_standin.h"
#include "tests/messaging/tmail_fixture.h"
#include "tests/messaging/tmail_kills.h"

#include <QDir>
#include <QHash>
#include <QProcess>

namespace {

class TmailModemCrash : public TmailFixture {
protected:
    CModemStandIn m_standIn;
};

TEST_F(TmailModemCrash, KilledAtRandomMomentsNoRecipientIsSentTwiceOrLost) {
    // The stand-in answers each Send a little late, so that kills land inside one too.
    const Text error = m_standIn.Start({"--reply-delay-ms", "8"});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    WriteConfig("transport = modemmanager\nretry-delay = 0\nmodem-timeout = 2\n");
    QStringList numbers;
    std::vector<std::int64_t> messages;
    const auto queue = [&, this](int count) {
        TmailFixture::Recipients recipients;
        for (int i = 0; i < count; ++i) {
            numbers << QStringLiteral("+1555%1").arg(numbers.size(), 6, 10, QChar('0'));
            recipients.push_back({QStringLiteral("R%1").arg(numbers.size()), numbers.back()});
        }
        messages.push_back(
            Submit(QString::fromUtf8("Привет %1 👋").arg(messages.size()), recipients));
    };
    for (int i = 0; i < 4; ++i)
        queue(25);

    QProcessEnvironment env = Environment();
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", m_standIn.Address());
    const int kills = KillTmailAtRandom(env, 130, 40000, 20261224, [&](int round) {
        if (round % 25 == 12)
            queue(10); // submitted while tmail comes and goes
    });
    EXPECT_GE(kills, 100);
    EXPECT_GT(m_standIn.Sends().size(), 0u); // the kills met real work

    // Left alone at last, tmail finishes the queue.
    QProcess last;
    last.setProcessEnvironment(env);
    last.start(VELOTEXT_TMAIL, QStringList());
    ASSERT_TRUE(last.waitForFinished(120000));

    QHash<Text, int> times;
    for (const Text& number : m_standIn.SentNumbers())
        ++times[number];
    int unconfirmed = 0;
    for (const std::int64_t id : messages) {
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
