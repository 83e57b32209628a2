#include "platform/messaging/tmail/tmail_settings.h"
#include "tests/messaging/transports/modem_manager/tmail_modem_fixture.h"

#include <QDir>
#include <QProcess>
#include <QThread>

#include <cstddef>
#include <cstdint>

namespace {

TEST(TmailModemSettings, AutoByDefaultAndTheModemKeys) {
    CTmailSettings none;
    Text error;
    ASSERT_TRUE(none.Parse("# nothing set\n", "tmail.conf", &error));
    EXPECT_EQ(none.transport, CTmailSettings::Transport::Auto);
    EXPECT_EQ(none.modemTimeoutSeconds, 120);

    CTmailSettings set;
    ASSERT_TRUE(set.Parse("transport = modemmanager\nmodem = 356938035643809\n"
                          "modem-timeout = 30\n",
                          "tmail.conf", &error))
        << error.toStdString();
    EXPECT_EQ(set.transport, CTmailSettings::Transport::ModemManager);
    EXPECT_EQ(set.modem, "356938035643809");
    EXPECT_EQ(set.modemTimeoutSeconds, 30);
    EXPECT_TRUE(set.warnings.isEmpty());

    for (const char* bad :
         {"modem-timeout = 0\n", "modem-timeout = soon\n", "transport = modem-manager\n"}) {
        SCOPED_TRACE(bad);
        CTmailSettings settings;
        EXPECT_FALSE(settings.Parse(bad, "tmail.conf", &error));
        EXPECT_TRUE(error.contains("tmail.conf:1")) << error.toStdString();
    }
}

using TmailModem = TmailModemFixture;

TEST_F(TmailModem, TextsArriveExactlyAsTypedAndEachNumberOnce) {
    Start();
    Settings("");
    const Text latin = QString::fromUtf8("Grüße aus Köln! Café, señor? 100 € @home");
    const Text cyrillic = QString::fromUtf8("Привет! Встречаемся в 8, ладно?");
    const Text emoji = QString::fromUtf8("Party tonight 🎉🥳👋 — bring 🍕");
    const std::int64_t a = Submit(latin, {{"Ada", "+1 555 0101"}, {"Ada again", "+1-555-0101"}});
    const std::int64_t b = Submit(cyrillic, {{"Bob", "+15550102"}}, true);
    const std::int64_t c = Submit(emoji, {{"Cid", "+15550103"}});
    const Run run = LaunchWithoutLocale();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();

    const auto sends = m_standIn.Sends();
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_EQ(sends[0].number, "+15550101");
    EXPECT_EQ(sends[0].text, latin);
    EXPECT_FALSE(sends[0].report);
    EXPECT_EQ(sends[1].number, "+15550102");
    EXPECT_EQ(sends[1].text, cyrillic);
    EXPECT_TRUE(sends[1].report);
    EXPECT_EQ(sends[2].text, emoji);
    EXPECT_EQ(RecipientsOf(a)[0].status, RecipientStatus::Sent);
    EXPECT_EQ(RecipientsOf(a)[1].status, RecipientStatus::Duplicate);
    for (std::int64_t id : {a, b, c})
        EXPECT_EQ(FolderOf(id), kSentFolder);
    EXPECT_TRUE(QDir(m_device + "/tmail-modem").isEmpty());

    // Nothing is handed twice when tmail runs again.
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(m_standIn.Sends().size(), 3u);
}

TEST_F(TmailModem, AnErrorReplyIsRetriedAsSetThenFailsWithTheError) {
    Start({"--fail-number", "+15550666"});
    Settings("retries = 1\n");
    const std::int64_t id = Submit("hello", {{"Bad", "+15550666"}, {"Good", "+15550101"}});
    const Run run = Launch();
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    EXPECT_EQ(SendsTo("+15550666"), 2); // the first attempt and one retry
    EXPECT_EQ(SendsTo("+15550101"), 1);
    const auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Failed);
    EXPECT_TRUE(r[0].detail.contains("org.freedesktop.ModemManager1.Error.Message.NetworkTimeout"))
        << r[0].detail.toStdString();
    EXPECT_EQ(r[1].status, RecipientStatus::Sent);
    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("NetworkTimeout")) << status.out.toStdString();
}

TEST_F(TmailModem, TheRateLimitSpacesTheSends) {
    Start();
    // One a second; the stand-in notes each Send when the bus brings it, which on a loaded
    // machine may be later or sooner by tens of milliseconds than tmail's own pacing.
    Settings("rate-limit = 60\n");
    Submit("paced", {{"A", "+15550101"}, {"B", "+15550102"}, {"C", "+15550103"}});
    EXPECT_EQ(Launch().code, 0);
    const auto sends = m_standIn.Sends();
    ASSERT_EQ(sends.size(), 3u);
    for (std::size_t i = 1; i < sends.size(); ++i)
        EXPECT_GE(sends[i].at - sends[i - 1].at, 0.75) << i;
}

TEST_F(TmailModem, ANumberThatNeverAnswersIsUnconfirmedAndNeverSentAgain) {
    Start({"--silent-number", "+15550777"});
    Settings("modem-timeout = 2\nretries = 3\n");
    const std::int64_t id = Submit("hello", {{"Silent", "+15550777"}, {"Good", "+15550101"}});
    const Run run = Launch();
    EXPECT_NE(run.code, 0) << "an unconfirmed SMS is no success";
    auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Unconfirmed);
    EXPECT_TRUE(r[0].detail.contains("may have been sent")) << r[0].detail.toStdString();
    EXPECT_EQ(r[1].status, RecipientStatus::Sent);
    Launch();
    EXPECT_EQ(SendsTo("+15550777"), 1);
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Unconfirmed);
}

TEST_F(TmailModem, DeliveryReportsUpdateTheRecipientsWhileTmailWatches) {
    // The first report is on the modem before tmail watches; the others come while it does.
    Start({"--report", "+15550102=0x00@0", "--report", "+15550103=0x41@800", "--report",
           "+15550104=0x21@800"});
    Settings("watch-timeout = 3\n");
    const std::int64_t id = Submit("report please",
                                   {{"Delivered", "+15550102"},
                                    {"Refused", "+15550103"},
                                    {"Pending", "+15550104"},
                                    {"Unheard", "+15550105"}},
                                   true);
    // Without --watch the reports are not waited for.
    EXPECT_EQ(Launch().code, 0);
    for (const RecipientRecord& r : RecipientsOf(id)) {
        EXPECT_EQ(r.status, RecipientStatus::Sent);
        EXPECT_EQ(r.detail, "delivery report requested");
    }
    const std::int64_t later = Submit("and now", {{"Delivered", "+15550102"}}, true);
    const Run run = Launch({"--watch"});
    EXPECT_EQ(run.code, 1) << run.err.toStdString(); // one was not delivered
    EXPECT_TRUE(run.err.contains("2 delivered, 1 not delivered, 1 still pending, 1 not heard"))
        << run.err.toStdString();
    const auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Sent);
    EXPECT_EQ(r[0].detail, "delivered");
    EXPECT_EQ(r[1].status, RecipientStatus::Failed);
    EXPECT_TRUE(r[1].detail.contains("not delivered")) << r[1].detail.toStdString();
    EXPECT_EQ(r[2].status, RecipientStatus::Sent);
    EXPECT_TRUE(r[2].detail.contains("pending")) << r[2].detail.toStdString();
    EXPECT_EQ(r[3].status, RecipientStatus::Sent);
    EXPECT_EQ(RecipientsOf(later)[0].detail, "delivered");
    EXPECT_EQ(m_standIn.Sends().size(), 5u);
}

TEST_F(TmailModem, AutoTakesTheModemWhereThereIsOneAndElseSaysWhyNot) {
    const std::int64_t id = Submit("auto", {{"Ada", "+15550101"}});
    // No system bus at all, then a bus without ModemManager: no transport, nothing lost.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            StartEmptyBus();
        }
        const Run run = Launch();
        EXPECT_EQ(run.code, 3) << run.err.toStdString();
        const char* why =
            round == 0 ? "system D-Bus cannot be reached" : "ModemManager is not running";
        EXPECT_TRUE(run.err.contains("no transport is set")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(why)) << run.err.toStdString();
        EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Queued);
        EXPECT_TRUE(Launch({"--status"}).out.startsWith("Transport: none (no transport is set"));
        EXPECT_TRUE(Launch({"--help"}).out.contains(why));
    }
    // A modem whose SIM is locked cannot serve either.
    Start({"--no-messaging"});
    EXPECT_EQ(Launch().code, 3);
    EXPECT_TRUE(Launch({"--status"}).out.contains("its SIM is locked"));

    Start();
    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.startsWith("Transport: modemmanager (chosen automatically"))
        << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("350000000000000")) << status.out.toStdString();
    EXPECT_TRUE(Launch({"--help"}).out.contains("Transport: modemmanager"));
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(m_standIn.SentNumbers(), QStringList({"+15550101"}));
    EXPECT_EQ(FolderOf(id), kSentFolder);
}

TEST_F(TmailModem, AutoNamesTheModemItWillSendWith) {
    struct Case {
        QByteArray settings;
        const char* says;
    } cases[] = {
        {"modem = 350000000000001\n", "(modem 350000000000001)"},
        {"modem = 1\n", "(modem 350000000000001)"},
        {"", "several modems can send SMS"},
        {"modem = 7\n", "no modem '7'"},
    };
    Start({"--modems", "2"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        WriteConfig(c.settings);
        const Run status = Launch({"--status"});
        EXPECT_TRUE(status.out.startsWith("Transport: modemmanager (")) << status.out.toStdString();
        EXPECT_TRUE(status.out.section('\n', 0, 0).contains(c.says)) << status.out.toStdString();
    }
}

TEST_F(TmailModem, WithoutAUsableModemRecipientsStayQueuedAndTmailSaysWhy) {
    struct Case {
        QStringList options; // empty: no stand-in on the bus
        QByteArray settings;
        const char* why;
    } cases[] = {
        {{}, "", "ModemManager is not running"},
        {{"--modems", "0"}, "", "has no modem"},
        {{"--no-messaging"}, "", "SIM is locked"},
        {{"--modems", "2"}, "", "name one with modem ="},
        {{"--modems", "2"}, "modem = 123456789012345\n", "no modem '123456789012345'"},
        {{"--vanish-after", "1"}, "", "has no modem"},
        {{"--unauthorized"}, "", "polkit"},
        {{"--deny-send"}, "", "polkit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.options.isEmpty()) {
            StartEmptyBus();
        } else {
            Start(c.options);
        }
        Settings(c.settings);
        const int before = static_cast<int>(m_standIn.Sends().size());
        const std::int64_t id = Submit("wait", {{"A", "+15550201"}, {"B", "+15550202"}});
        const Run run = Launch();
        EXPECT_EQ(run.code, 4) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.why)) << run.err.toStdString();
        EXPECT_EQ(FolderOf(id), kOutboxFolder);
        const auto r = RecipientsOf(id);
        const int sent = static_cast<int>(m_standIn.Sends().size()) - before;
        for (int i = sent; i < 2; ++i) {
            EXPECT_EQ(r[i].status, RecipientStatus::Queued) << i;
            EXPECT_TRUE(r[i].detail.contains(c.why)) << r[i].detail.toStdString();
        }
        EXPECT_EQ(m_db.MoveToFolder(id, kSentFolder), S_OK); // out of the next case's way
        m_standIn.Stop();
    }
}

TEST_F(TmailModem, ModemManagerStoppingMidRunLeavesTheRestQueued) {
    // ModemManager ends while it is sending the second SMS: that one may have left, the others
    // wait for it to come back.
    Start({"--reply-delay-ms", "400"});
    Settings("");
    const std::int64_t id = Submit(
        "hello", {{"A", "+15550301"}, {"B", "+15550302"}, {"C", "+15550303"}, {"D", "+15550304"}});
    QProcess tmail;
    tmail.setProcessEnvironment(Environment());
    tmail.start(VELOTEXT_TMAIL, {});
    for (int i = 0; i < 200 && m_standIn.Sends().size() < 2; ++i)
        QThread::msleep(20);
    ASSERT_EQ(m_standIn.Sends().size(), 2u);
    m_standIn.Stop();
    ASSERT_TRUE(tmail.waitForFinished(30000));
    const Text err = Text::fromUtf8(tmail.readAllStandardError());
    EXPECT_EQ(tmail.exitCode(), 4) << err.toStdString();
    EXPECT_TRUE(err.contains("ModemManager is not running")) << err.toStdString();
    auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Sent);
    EXPECT_EQ(r[1].status, RecipientStatus::Unconfirmed) << r[1].detail.toStdString();
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(r[i].status, RecipientStatus::Queued) << i;
        EXPECT_TRUE(r[i].detail.contains("ModemManager is not running"))
            << r[i].detail.toStdString();
    }

    Start();
    EXPECT_EQ(Launch().code, 0);
    r = RecipientsOf(id);
    EXPECT_EQ(r[2].status, RecipientStatus::Sent);
    EXPECT_EQ(r[3].status, RecipientStatus::Sent);
    EXPECT_EQ(r[1].status, RecipientStatus::Unconfirmed);
    EXPECT_EQ(m_standIn.SentNumbers(),
              QStringList({"+15550301", "+15550302", "+15550303", "+15550304"}));
    EXPECT_EQ(FolderOf(id), kSentFolder);
}

} // namespace
