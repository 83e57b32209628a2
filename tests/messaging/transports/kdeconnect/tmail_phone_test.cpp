#include "platform/messaging/tmail/tmail_settings.h"
#include "tests/messaging/transports/kdeconnect/tmail_phone_fixture.h"
#include "tests/messaging/transports/modem_manager/modem_standin.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <iterator>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

TEST(TmailPhoneSettings, TheKeysAndThePaceOfAPhone) {
    using Transport = CTmailSettings::Transport;
    CTmailSettings none;
    Text error;
    ASSERT_TRUE(none.Parse("# nothing set\n", "tmail.conf", &error));
    EXPECT_EQ(none.kdeconnectTimeoutSeconds, 25);
    EXPECT_TRUE(none.kdeconnectDevice.isEmpty());
    // A phone gets at most one SMS a second unless rate-limit says otherwise; other transports
    // keep no limit.
    EXPECT_EQ(none.RatePerMinuteFor(Transport::KdeConnect), 60);
    EXPECT_EQ(none.RatePerMinuteFor(Transport::ModemManager), 0);

    CTmailSettings set;
    ASSERT_TRUE(set.Parse("transport = kdeconnect\nkdeconnect-device = Ada's phone\n"
                          "kdeconnect-timeout = 5\nrate-limit = 0\n",
                          "tmail.conf", &error))
        << error.toStdString();
    EXPECT_EQ(set.transport, Transport::KdeConnect);
    EXPECT_EQ(set.kdeconnectDevice, "Ada's phone");
    EXPECT_EQ(set.kdeconnectTimeoutSeconds, 5);
    EXPECT_EQ(set.RatePerMinuteFor(Transport::KdeConnect), 0);
    EXPECT_TRUE(set.warnings.isEmpty());
    CTmailSettings slower;
    ASSERT_TRUE(slower.Parse("rate-limit = 20\n", "tmail.conf", &error));
    EXPECT_EQ(slower.RatePerMinuteFor(Transport::KdeConnect), 20);

    for (const char* bad :
         {"kdeconnect-timeout = 0\n", "kdeconnect-timeout = soon\n", "transport = kde-connect\n"}) {
        SCOPED_TRACE(bad);
        CTmailSettings settings;
        EXPECT_FALSE(settings.Parse(bad, "tmail.conf", &error));
        EXPECT_TRUE(error.contains("tmail.conf:1")) << error.toStdString();
    }
}

using TmailPhone = TmailPhoneFixture;

TEST_F(TmailPhone, OneCallPerRecipientWithItsOneNumberAndTheExactText) {
    // Rows with the field later versions add: it is skipped.
    Start({"--extra-field"});
    // No pause between SMS here: the pace has a test of its own.
    Settings("rate-limit = 0\n");
    const Text latin = QString::fromUtf8("Grüße aus Köln! Café, señor? 100 € @home");
    const Text cyrillic = QString::fromUtf8("Привет! Встречаемся в 8, ладно?");
    const Text emoji = QString::fromUtf8("Party tonight 🎉🥳👋 — bring 🍕");
    const Text thousand = QString::fromUtf8("Ж1é🎉").repeated(200);
    ASSERT_EQ(thousand.size(), 1000); // the emoji counts twice
    const std::int64_t a = Submit(latin, {{"Ada", "+1 555 0101"},
                                          {"Bob", "+15550102"},
                                          {"Ada again", "+1-555-0101"},
                                          {"Cid", "+15550103"}});
    const std::int64_t b = Submit(cyrillic, {{"Dan", "+15550104"}});
    const std::int64_t c = Submit(emoji, {{"Eve", "+15550105"}});
    const std::int64_t d = Submit(thousand, {{"Fay", "+15550106"}});
    const Run run = LaunchWithoutLocale();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("QDBus")) << "a call or an answer of the wrong shape";

    const auto sends = m_phone.Sends();
    ASSERT_EQ(sends.size(), 6u);
    const QStringList numbers = {"+15550101", "+15550102", "+15550103",
                                 "+15550104", "+15550105", "+15550106"};
    const QStringList texts = {latin, latin, latin, cyrillic, emoji, thousand};
    for (std::size_t i = 0; i < sends.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sends[i].service, "kdeconnect");
        EXPECT_EQ(sends[i].addresses, QStringList{numbers[int(i)]}); // never a group message
        EXPECT_EQ(sends[i].text, texts[int(i)]);
        EXPECT_EQ(sends[i].attachments, 0);
        EXPECT_EQ(sends[i].sub, -1); // the phone's default SIM
        EXPECT_TRUE(sends[i].reachable);
    }
    const auto r = RecipientsOf(a);
    EXPECT_EQ(r[0].status, RecipientStatus::Sent);
    EXPECT_TRUE(r[0].detail.contains("message list shows it sent")) << r[0].detail.toStdString();
    EXPECT_EQ(r[2].status, RecipientStatus::Duplicate);
    for (std::int64_t id : {a, b, c, d})
        EXPECT_EQ(FolderOf(id), kSentFolder);
    EXPECT_TRUE(QDir(m_device + "/tmail-phone").isEmpty());

    // Nothing is handed twice when tmail runs again.
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(m_phone.Sends().size(), 6u);
}

TEST_F(TmailPhone, WithoutARateLimitSetThePhoneIsPacedByTheRateLimiter) {
    Start();
    struct Case {
        QByteArray settings;
        bool paced;
    } cases[] = {{"", true}, {"rate-limit = 0\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.constData());
        ASSERT_EQ(m_db.SetLastHandoff(0), S_OK);
        Settings(c.settings);
        Submit("paced", {{"A", "+15550101"}});
        EXPECT_EQ(Launch().code, 0);
        // The rate limiter keeps the time of every hand-off it paced.
        std::int64_t last = 0;
        ASSERT_EQ(m_db.LastHandoff(&last), S_OK);
        EXPECT_EQ(last > 0, c.paced);
    }
    EXPECT_TRUE(Launch({"--help"}).out.contains("unset with kdeconnect: 60"));
}

TEST_F(TmailPhone, ThePhonesMessageListDecidesSentFailedOrUnconfirmed) {
    struct Case {
        const char* number;
        const char* row; // what the phone's list shows after the send
        Text state;
        const char* detail;
    } cases[] = {
        {"+15550101", "sent", RecipientStatus::Sent, "shows it sent"},
        {"+15550102", "failed", RecipientStatus::Failed, "the phone could not send it"},
        {"+15550103", "none", RecipientStatus::Unconfirmed, "does not report whether it sent"},
        {"+15550104", "wrong-body", RecipientStatus::Unconfirmed, "does not report whether"},
        {"+15550105", "old-date", RecipientStatus::Unconfirmed, "does not report whether"},
        {"+15550106", "outbox", RecipientStatus::Unconfirmed, "does not report whether"},
    };
    QStringList options;
    Recipients recipients;
    for (const Case& c : cases) {
        options << "--row" << QStringLiteral("%1=%2").arg(c.number, c.row);
        recipients.push_back({c.row, c.number});
    }
    Start(options);
    Settings("rate-limit = 0\nwatch-timeout = 2\n");
    const std::int64_t id = Submit("what became of it?", recipients);

    // A run that does not watch leaves what is not proven yet handed.
    Run run = Launch();
    EXPECT_EQ(run.code, 1) << run.err.toStdString(); // one failed
    auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Sent);
    EXPECT_EQ(r[1].status, RecipientStatus::Failed);
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(r[i].status, RecipientStatus::Handed) << i;
    EXPECT_TRUE(Launch({"--status"}).out.contains("4 handed"));

    // Watching: without evidence within watch-timeout they are unconfirmed.
    run = Launch({"--watch"});
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    r = RecipientsOf(id);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].row);
        EXPECT_EQ(r[i].status, cases[i].state);
        EXPECT_TRUE(r[i].detail.contains(cases[i].detail)) << r[i].detail.toStdString();
    }
    EXPECT_EQ(FolderOf(id), kSentFolder);
    EXPECT_EQ(m_phone.Sends().size(), 6u); // none sent again
}

TEST_F(TmailPhone, ValuesOfOtherShapesAmongTheRowsAreSkipped) {
    Start({"--odd-rows"});
    Settings("rate-limit = 0\n");
    const std::int64_t id = Submit("odd", {{"A", "+15550101"}, {"B", "+15550102"}});
    const Run run = Launch();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("QDBus")) << run.err.toStdString();
    for (const RecipientRecord& r : RecipientsOf(id))
        EXPECT_EQ(r.status, RecipientStatus::Sent) << r.detail.toStdString();
}

TEST_F(TmailPhone, TheSameTextSentAgainIsNotProvenByTheRowOfTheFirst) {
    // The first SMS shows as sent; of the second, a moment later, the list shows nothing.
    Start({"--row", "+15550101=sent,none"});
    Settings("rate-limit = 0\nwatch-timeout = 1\n");
    const std::int64_t first = Submit("same again", {{"A", "+15550101"}});
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(RecipientsOf(first)[0].status, RecipientStatus::Sent);
    const std::int64_t second = Submit("same again", {{"A", "+15550101"}});
    EXPECT_EQ(Launch({"--watch"}).code, 1);
    const RecipientRecord r = RecipientsOf(second)[0];
    EXPECT_EQ(r.status, RecipientStatus::Unconfirmed) << r.detail.toStdString();
    EXPECT_EQ(SendsTo("+15550101"), 2);
}

TEST_F(TmailPhone, GsConnectShowsNothingSoItsSmsAreUnconfirmedAtOnce) {
    Start({"--service", "gsconnect"});
    Settings("rate-limit = 0\n");
    const std::int64_t id = Submit("hello", {{"A", "+15550101"}, {"B", "+15550102"}});
    const Run run = LaunchWithoutLocale();
    EXPECT_EQ(run.code, 1) << "an unconfirmed SMS is no success";
    for (const RecipientRecord& r : RecipientsOf(id)) {
        EXPECT_EQ(r.status, RecipientStatus::Unconfirmed);
        EXPECT_TRUE(r.detail.contains("GSConnect; the phone does not report whether it sent it"))
            << r.detail.toStdString();
    }
    const auto sends = m_phone.Sends();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].service, "gsconnect");
    EXPECT_EQ(sends[0].addresses, QStringList{"+15550101"});
    EXPECT_EQ(sends[1].addresses, QStringList{"+15550102"});
    EXPECT_EQ(sends[1].text, "hello");
    EXPECT_TRUE(
        Launch({"--status"}).out.startsWith("Transport: kdeconnect (transport = kdeconnect in "))
        << "the transport line";
    EXPECT_TRUE(Launch({"--help"})
                    .out.contains("; phone \"Stand-in phone 0\" (standin0phone) through GSConnect "
                                  "(the only paired phone "
                                  "that can send SMS))"));

    // Where both run, KDE Connect is used.
    Start({"--service", "both"});
    Submit("both", {{"C", "+15550103"}});
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(m_phone.Sends().back().service, "kdeconnect");
}

TEST_F(TmailPhone, WithoutAPhoneThatCanSendRecipientsStayQueuedAndTmailSaysWhy) {
    struct Case {
        QStringList options; // empty: a bus with neither service; "dead": no bus
        QByteArray settings;
        const char* why;
    } cases[] = {
        {{"dead"}, "", "the session D-Bus does not answer"},
        {{}, "", "neither KDE Connect (kdeconnectd) nor GSConnect runs"},
        {{"--phones", "0"}, "", "no phone is paired"},
        {{"--unreachable"}, "", "is not reachable"},
        {{"--no-plugin"}, "", "does not let KDE Connect send SMS"},
        {{"--service", "gsconnect", "--no-plugin"}, "", "does not let GSConnect send SMS"},
        {{"--phones", "2"}, "", "name one with kdeconnect-device ="},
        {{"--phones", "2"}, "kdeconnect-device = Pixel\n", "has no paired phone 'Pixel'"},
        // A named phone out of reach is not replaced by the other one.
        {{"--phones", "2", "--away", "1"},
         "kdeconnect-device = standin1phone\n",
         "\"Stand-in phone 1\" (standin1phone) is not reachable"},
        {{"--silent"}, "kdeconnect-timeout = 1\n", "KDE Connect gave no answer within 1 s"},
        {{"--wrong-types"}, "", "KDE Connect answered with values of the wrong type"},
        {{"--service", "gsconnect", "--wrong-types"}, "", "values of the wrong type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.options == QStringList{"dead"})
            m_sessionBus = QStringLiteral("unix:path=%1/no-session-bus").arg(m_dir.path());
        else if (c.options.isEmpty())
            StartEmptyBus();
        else
            Start(c.options);
        Settings(c.settings);
        const std::int64_t id = Submit("wait", {{"A", "+15550201"}, {"B", "+15550202"}});
        const Run run = Launch();
        EXPECT_EQ(run.code, 4) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.why)) << run.err.toStdString();
        EXPECT_EQ(FolderOf(id), kOutboxFolder);
        for (const RecipientRecord& r : RecipientsOf(id)) {
            EXPECT_EQ(r.status, RecipientStatus::Queued);
            EXPECT_TRUE(r.detail.contains(c.why)) << r.detail.toStdString();
        }
        EXPECT_TRUE(m_phone.Sends().empty());
        EXPECT_EQ(m_db.MoveToFolder(id, kSentFolder), S_OK); // out of the next case's way
        m_phone.Stop();
    }
}

TEST_F(TmailPhone, ThePhoneLeavingMidRunLeavesTheRestQueuedAndNothingIsSentTwice) {
    Start({"--vanish-after", "2", "--back-after-ms", "1500"});
    Settings("rate-limit = 0\n");
    const std::int64_t id = Submit(
        "hello", {{"A", "+15550301"}, {"B", "+15550302"}, {"C", "+15550303"}, {"D", "+15550304"}});
    Run run = Launch();
    EXPECT_EQ(run.code, 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("is not reachable")) << run.err.toStdString();
    // The phone has the first two: its list tells later what became of them.
    auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Handed);
    EXPECT_EQ(r[1].status, RecipientStatus::Handed);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(r[i].status, RecipientStatus::Queued) << i;
        EXPECT_TRUE(r[i].detail.contains("is not reachable")) << r[i].detail.toStdString();
    }
    for (const auto& send : m_phone.Sends())
        EXPECT_TRUE(send.reachable) << "handed to a phone out of reach";

    // The phone comes back.
    for (int i = 0;
         i < 100 && Launch({"--status"}).out.section('\n', 0, 0).contains("not reachable"); ++i)
        QThread::msleep(100);
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(FolderOf(id), kSentFolder);
    for (const RecipientRecord& one : RecipientsOf(id))
        EXPECT_EQ(one.status, RecipientStatus::Sent);
    EXPECT_EQ(m_phone.SentNumbers(),
              QStringList({"+15550301", "+15550302", "+15550303", "+15550304"}));
}

TEST_F(TmailPhone, ASendWithoutAnAnswerIsUnconfirmedAndNeverSentAgain) {
    Start({"--silent-send"});
    Settings("rate-limit = 0\nkdeconnect-timeout = 1\nretries = 3\n");
    const std::int64_t id = Submit("hello", {{"A", "+15550101"}});
    EXPECT_EQ(Launch().code, 1);
    const auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Unconfirmed);
    EXPECT_TRUE(r[0].detail.contains("no answer within 1 s; the phone may have it"))
        << r[0].detail.toStdString();
    Launch();
    EXPECT_EQ(SendsTo("+15550101"), 1);
}

// Killed before the phone's answer, the SMS may or may not be on the phone: unconfirmed, even
// when the phone's list later shows it sent, and never sent again.
TEST_F(TmailPhone, KilledWhileThePhoneTakesTheSmsItIsUnconfirmedAndNeverSentAgain) {
    struct Case {
        QStringList options;
        Text state; // after the next tmail has watched the phone's list
        bool refusedBefore = false;
    } cases[] = {
        // The phone files it as sent while the answer is on its way.
        {{"--reply-delay-ms", "10000"}, RecipientStatus::Unconfirmed},
        // Nothing of it shows.
        {{"--silent-send"}, RecipientStatus::Unconfirmed},
        // An earlier call of this attempt was refused, and tmail was killed before it stored
        // that: the note of that call says nothing of the one made after it.
        {{"--reply-delay-ms", "10000"}, RecipientStatus::Unconfirmed, true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(round);
        Start(c.options);
        Settings("rate-limit = 0\nwatch-timeout = 2\nkdeconnect-timeout = 30\n");
        const Text number = QStringLiteral("+1555040%1").arg(round++);
        const std::int64_t id = Submit("killed", {{"A", number}});
        if (c.refusedBefore) {
            std::vector<RecipientRecord> r = RecipientsOf(id);
            r[0].status = RecipientStatus::Sending;
            r[0].attempts = 1;
            ASSERT_EQ(m_db.UpdateRecipients(id, r), S_OK);
            ASSERT_TRUE(QDir().mkpath(m_device + "/tmail-phone"));
            WriteFile(QStringLiteral("tmail-phone/%1M%2R0.1").arg(m_db.InstanceTag()).arg(id),
                      "call 1 0 /modules/kdeconnect/devices/standin0phone\nrefused\n");
        }
        QProcess tmail;
        tmail.setProcessEnvironment(Environment());
        tmail.start(VELOTEXT_TMAIL, {});
        for (int i = 0; i < 500 && SendsTo(number) == 0; ++i)
            QThread::msleep(20);
        ASSERT_EQ(SendsTo(number), 1);
        tmail.kill();
        tmail.waitForFinished();
        EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Sending);

        Launch({"--watch"});
        const RecipientRecord r = RecipientsOf(id)[0];
        EXPECT_EQ(r.status, c.state) << r.detail.toStdString();
        EXPECT_EQ(SendsTo(number), 1);
        EXPECT_EQ(FolderOf(id), kSentFolder);
    }
}

TEST_F(TmailPhone, OddPhoneNamesAreShownEscaped) {
    const Text quoted = QStringLiteral("Ada's \"work\"\nphone\x1b[31m");
    const Text long1000 = QString(1000, QChar(u'x'));
    Start({"--phones", "2", "--name", quoted, "--name", long1000});
    WriteConfig("");
    const Run status = Launch({"--status"});
    const Text first = status.out.section('\n', 0, 0);
    EXPECT_TRUE(first.contains("several paired phones can send SMS")) << first.toStdString();
    EXPECT_TRUE(first.contains("\"Ada's \\\"work\\\"\\nphone\\x1b[31m\"")) << first.toStdString();
    EXPECT_FALSE(first.contains(QChar(0x1b)));
    EXPECT_LT(first.size(), 600) << "a long name is cut";

    // Named by its odd name, it is taken.
    Settings("rate-limit = 0\nkdeconnect-device = " + long1000.toUtf8() + "\n");
    const std::int64_t id = Submit("hi", {{"A", "+15550101"}});
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(m_phone.Sends().at(0).device, "standin1phone");
    EXPECT_TRUE(RecipientsOf(id)[0].status == RecipientStatus::Sent);
}

TEST_F(TmailPhone, AutoTakesThePhoneWithoutAModemAndTheModemWhenBothCanSend) {
    Start();
    WriteConfig("rate-limit = 0\n");
    const std::int64_t first = Submit("auto", {{"Ada", "+15550101"}});
    Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.startsWith("Transport: kdeconnect (chosen automatically: no modem can "
                                      "send SMS ("))
        << status.out.toStdString();
    EXPECT_TRUE(
        status.out.section('\n', 0, 0)
            .contains("but phone \"Stand-in phone 0\" (standin0phone) can through KDE Connect"))
        << status.out.toStdString();
    EXPECT_TRUE(Launch({"--help"}).out.contains("Transport: kdeconnect (chosen automatically"));
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(m_phone.SentNumbers(), QStringList({"+15550101"}));
    EXPECT_EQ(FolderOf(first), kSentFolder);

    // Several phones and no kdeconnect-device: none, naming them (3: nothing can send).
    Start({"--phones", "2"});
    const std::int64_t second = Submit("auto", {{"Bob", "+15550102"}});
    Run run = Launch();
    EXPECT_EQ(run.code, 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("(standin0phone), phone \"Stand-in phone 1\" (standin1phone)"))
        << run.err.toStdString();
    EXPECT_EQ(RecipientsOf(second)[0].status, RecipientStatus::Queued);

    // With a modem that can send as well, ModemManager is used.
    const std::size_t throughPhone = m_phone.Sends().size();
    CModemStandIn modem;
    ASSERT_TRUE(modem.Start().isEmpty());
    const QByteArray systemBus = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", modem.Address().toUtf8());
    Start();
    status = Launch({"--status"});
    run = Launch();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", systemBus);
    EXPECT_TRUE(status.out.startsWith("Transport: modemmanager (chosen automatically"))
        << status.out.toStdString();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(modem.SentNumbers(), QStringList({"+15550102"}));
    EXPECT_EQ(m_phone.Sends().size(), throughPhone);
}

} // namespace
