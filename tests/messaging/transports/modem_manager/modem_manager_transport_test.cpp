#include "platform/messaging/transports/modem_manager/modem_directory.h"
#include "platform/messaging/transports/modem_manager/modem_manager_errors.h"
#include "platform/messaging/transports/modem_manager/modem_manager_transport.h"
#include "tests/messaging/transports/modem_manager/modem_standin.h"
#include "tests/support/qt_print.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Outcome = HandResult::Outcome;

TEST(ModemManagerErrors, ErrorRepliesAndMissingRepliesMeanWhatTheySay) {
    struct Case {
        const char* name;
        Outcome send;
        Outcome create;
    } cases[] = {
        {"org.freedesktop.DBus.Error.NoReply", Outcome::Unconfirmed, Outcome::Transient},
        {"org.freedesktop.DBus.Error.Timeout", Outcome::Unconfirmed, Outcome::Transient},
        {"org.freedesktop.DBus.Error.Disconnected", Outcome::Unconfirmed, Outcome::TransportDown},
        {"org.freedesktop.DBus.Error.ServiceUnknown", Outcome::TransportDown,
         Outcome::TransportDown},
        {"org.freedesktop.DBus.Error.UnknownObject", Outcome::TransportDown,
         Outcome::TransportDown},
        {"org.freedesktop.DBus.Error.UnknownMethod", Outcome::TransportDown,
         Outcome::TransportDown},
        {"org.freedesktop.DBus.Error.AccessDenied", Outcome::TransportDown, Outcome::TransportDown},
        {"org.freedesktop.ModemManager1.Error.Core.Unauthorized", Outcome::TransportDown,
         Outcome::TransportDown},
        {"org.freedesktop.ModemManager1.Error.Core.WrongState", Outcome::TransportDown,
         Outcome::TransportDown},
        {"org.freedesktop.ModemManager1.Error.Message.SimPin", Outcome::TransportDown,
         Outcome::TransportDown},
        {"org.freedesktop.ModemManager1.Error.Message.NoNetwork", Outcome::TransportDown,
         Outcome::TransportDown},
        // QMI modems report the same conditions as the mobile equipment's errors.
        {"org.freedesktop.ModemManager1.Error.MobileEquipment.NoNetwork", Outcome::TransportDown,
         Outcome::TransportDown},
        {"org.freedesktop.ModemManager1.Error.MobileEquipment.SimNotInserted",
         Outcome::TransportDown, Outcome::TransportDown},
        {"org.freedesktop.ModemManager1.Error.MobileEquipment.NetworkTimeout", Outcome::Transient,
         Outcome::Transient},
        {"org.freedesktop.ModemManager1.Error.Core.InvalidArgs", Outcome::Failed, Outcome::Failed},
        {"org.freedesktop.ModemManager1.Error.Message.InvalidTextParameter", Outcome::Failed,
         Outcome::Failed},
        {"org.freedesktop.ModemManager1.Error.Message.NetworkTimeout", Outcome::Transient,
         Outcome::Transient},
        {"org.freedesktop.ModemManager1.Error.Core.Failed", Outcome::Transient, Outcome::Transient},
        {"org.freedesktop.ModemManager1.Error.Message.Unknown", Outcome::Transient,
         Outcome::Transient},
        {"com.example.Unheard.Of", Outcome::Transient, Outcome::Transient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDBusError error(QDBusMessage::createError(c.name, "why"));
        EXPECT_EQ(ModemManagerErrors::OfSend(error), c.send);
        EXPECT_EQ(ModemManagerErrors::OfCreate(error), c.create);
        const Text described = ModemManagerErrors::Describe(error);
        EXPECT_TRUE(described.startsWith(QString(c.name) + ": why")) << described.toStdString();
        EXPECT_EQ(described.contains("polkit"), QString(c.name).endsWith("Unauthorized") ||
                                                    QString(c.name).endsWith("AccessDenied"));
    }
}

// The stand-in on a private bus and one connection of this process to it.
class ModemManagerTransport : public testing::Test {
protected:
    void TearDown() override {
        if (m_connected)
            QDBusConnection::disconnectFromBus(m_name);
    }

    QDBusConnection Bus() {
        m_connected = true;
        return QDBusConnection::connectToBus(m_standIn.Address(), m_name);
    }
    void Start(const QStringList& options = {}) {
        const Text error = m_standIn.Start(options);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    CModemManagerTransport Transport(const Text& modem = Text(), int sendTimeoutMs = 120000) {
        return CModemManagerTransport(Bus(), {modem, m_notes.path(), sendTimeoutMs, 10000});
    }
    static SmsJob Job(const Text& number, const Text& text, int position = 0) {
        SmsJob job;
        job.messageId = 1;
        job.position = position;
        job.number = number;
        job.text = text;
        job.serial = QStringLiteral("M1R%1").arg(position);
        return job;
    }
    // What the modem still holds.
    QStringList Messages(const Text& modem = "/org/freedesktop/ModemManager1/Modem/0") {
        QDBusMessage list =
            QDBusMessage::createMethodCall("org.freedesktop.ModemManager1", modem,
                                           "org.freedesktop.ModemManager1.Modem.Messaging", "List");
        const QDBusMessage reply = Bus().call(list);
        QStringList paths;
        for (const QDBusObjectPath& path :
             qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().value(0)))
            paths << path.path();
        return paths;
    }

    // An SMS made on modem 0 as another program would make it; its path.
    Text CreateSms(const Text& number, const Text& text) {
        QVariantMap properties{{"number", number}, {"text", text}};
        QDBusMessage create = QDBusMessage::createMethodCall(
            "org.freedesktop.ModemManager1", "/org/freedesktop/ModemManager1/Modem/0",
            "org.freedesktop.ModemManager1.Modem.Messaging", "Create");
        create << properties;
        return Bus().call(create).arguments().value(0).value<QDBusObjectPath>().path();
    }
    bool SendSms(const Text& sms) {
        return Bus()
                   .call(QDBusMessage::createMethodCall("org.freedesktop.ModemManager1", sms,
                                                        "org.freedesktop.ModemManager1.Sms",
                                                        "Send"))
                   .type() == QDBusMessage::ReplyMessage;
    }

    CModemStandIn m_standIn;
    QTemporaryDir m_notes;
    const Text m_name = QStringLiteral("modem-test");
    bool m_connected = false;
};

TEST_F(ModemManagerTransport, ChoosesTheModemOrSaysWhyThereIsNone) {
    struct Case {
        QStringList options;
        const char* wanted;
        const char* found; // path, or empty
        const char* why;   // part of the reason when none is found
    } cases[] = {
        {{}, "", "/org/freedesktop/ModemManager1/Modem/0", ""},
        {{"--modems", "2"}, "", "", "several modems can send SMS"},
        {{"--modems", "2"}, "350000000000001", "/org/freedesktop/ModemManager1/Modem/1", ""},
        {{"--modems", "2"}, "1", "/org/freedesktop/ModemManager1/Modem/1", ""},
        {{"--modems", "2"}, "7", "", "no modem '7'"},
        {{"--modems", "0"}, "", "", "has no modem"},
        {{"--no-messaging"}, "", "", "SIM is locked"},
        {{"--no-messaging"}, "0", "", "SIM is locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString() + " / " + c.wanted);
        Start(c.options);
        CModemDirectory directory(Bus());
        ModemInfo modem;
        Text why;
        const bool found = directory.Choose(c.wanted, &modem, &why);
        EXPECT_EQ(found, *c.found != 0);
        if (found)
            EXPECT_EQ(modem.path, c.found);
        else
            EXPECT_TRUE(why.contains(c.why)) << why.toStdString();
        QDBusConnection::disconnectFromBus(m_name);
    }

    m_standIn.Stop();
    ModemInfo modem;
    Text why;
    EXPECT_FALSE(CModemDirectory(Bus()).Choose(Text(), &modem, &why));
    EXPECT_TRUE(why.contains("ModemManager is not running")) << why.toStdString();
    EXPECT_FALSE(
        CModemDirectory(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "nowhere"))
            .Choose(Text(), &modem, &why));
    EXPECT_TRUE(why.contains("system D-Bus cannot be reached")) << why.toStdString();
    QDBusConnection::disconnectFromBus("nowhere");
}

TEST_F(ModemManagerTransport, TextsArriveAsTypedAndTheSmsObjectsGo) {
    Start();
    CModemManagerTransport transport = Transport();
    ASSERT_EQ(transport.Check().outcome, Outcome::Handed);
    // The last is six SMS long: ModemManager splits it, tmail hands it whole.
    const Text texts[] = {QString::fromUtf8("Grüße aus Köln, señor"),
                          QString::fromUtf8("Привет, как дела?"),
                          QString::fromUtf8("Party 🎉🥳 at 8 👋"),
                          QString::fromUtf8("Длинное сообщение 👋 ").repeated(20)};
    for (int i = 0; i < 4; ++i) {
        SmsJob job = Job(QStringLiteral("+1555000010%1").arg(i), texts[i], i);
        job.deliveryReport = i == 1;
        const HandResult result = transport.Hand(job);
        EXPECT_EQ(result.outcome, Outcome::Sent) << result.detail.toStdString();
    }
    const auto sends = m_standIn.Sends();
    ASSERT_EQ(sends.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sends[i].number, QStringLiteral("+1555000010%1").arg(i));
        EXPECT_EQ(sends[i].text, texts[i]);
        EXPECT_EQ(sends[i].report, i == 1);
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(' ').toStdString();
}

TEST_F(ModemManagerTransport, AnErrorReplyIsAFailureWithItsNameAndANoteSaysSoAfterAKill) {
    Start({"--fail-number", "+15550000666"});
    CModemManagerTransport transport = Transport();
    const SmsJob job = Job("+15550000666", "hello");
    const HandResult result = transport.Hand(job);
    EXPECT_EQ(result.outcome, Outcome::Transient);
    EXPECT_TRUE(
        result.detail.contains("org.freedesktop.ModemManager1.Error.Message.NetworkTimeout"))
        << result.detail.toStdString();
    EXPECT_TRUE(Messages().isEmpty());
    // tmail stopped before it recorded the outcome: the next one learns it from the note.
    const HandResult found = Transport().Recover(job);
    EXPECT_EQ(found.outcome, Outcome::Transient);
    EXPECT_TRUE(found.detail.contains("NetworkTimeout")) << found.detail.toStdString();
    transport.Settled(job);
    EXPECT_EQ(Transport().Recover(job).outcome, Outcome::NotHanded);
    EXPECT_EQ(m_standIn.Sends().size(), 1u);
}

TEST_F(ModemManagerTransport, NoAnswerInTimeIsUnconfirmedAndTheSmsIsLeftToTheModem) {
    Start({"--silent-number", "+15550000777"});
    CModemManagerTransport transport = Transport(Text(), 1500);
    const SmsJob job = Job("+15550000777", "hello");
    const HandResult result = transport.Hand(job);
    EXPECT_EQ(result.outcome, Outcome::Unconfirmed);
    EXPECT_TRUE(result.detail.contains("may have been sent")) << result.detail.toStdString();
    EXPECT_EQ(Messages().size(), 1);
    // Asked again after a restart, it is still not known: never a second Send.
    EXPECT_EQ(Transport(Text(), 1500).Recover(job).outcome, Outcome::Unconfirmed);
    EXPECT_EQ(m_standIn.Sends().size(), 1u);
}

TEST_F(ModemManagerTransport, AfterAKillTheNoteAndTheSmsObjectTellWhatHappened) {
    Start();
    const SmsJob job = Job("+15550000101", "hello");
    {
        CModemManagerTransport transport = Transport();
        ASSERT_EQ(transport.Hand(job).outcome, Outcome::Sent);
    }
    EXPECT_EQ(Transport().Recover(job).outcome, Outcome::Sent);

    // Killed between the note and the reply: the SMS object itself says it was sent.
    const SmsJob other = Job("+15550000102", "hello", 1);
    QDir notes(m_notes.path());
    const Text sms = CreateSms(other.number, other.text);
    ASSERT_FALSE(sms.isEmpty());
    QFile note(notes.filePath("M1R1.1"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("sms /org/freedesktop/ModemManager1/Modem/0 " + sms.toUtf8() + "\n");
    note.close();
    EXPECT_EQ(Transport().Recover(other).outcome, Outcome::Unconfirmed);
    ASSERT_TRUE(SendSms(sms));
    EXPECT_EQ(Transport().Recover(other).outcome, Outcome::Sent);
    EXPECT_TRUE(Messages().isEmpty());

    // A note cut short by the kill is no note.
    ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::Truncate));
    note.write("sms /org/freedesktop/ModemManager1/Modem/0 /org/freedesktop/Mod");
    note.close();
    EXPECT_EQ(Transport().Recover(other).outcome, Outcome::NotHanded);
}

TEST_F(ModemManagerTransport, AfterAKillAnSmsObjectThatIsNotOursTellsNothing) {
    // ModemManager restarted meanwhile and counts its SMS objects from 0 again: the path in the
    // note now names another SMS, one that was sent.
    Start();
    const SmsJob ours = Job("+15550000101", "hello");
    struct Case {
        const char* number;
        const char* text;
    } cases[] = {{"+15550000999", "hello"}, {"+15550000101", "another text"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const Text sms = CreateSms(c.number, c.text);
        ASSERT_FALSE(sms.isEmpty());
        ASSERT_TRUE(SendSms(sms));
        QFile note(QDir(m_notes.path()).filePath("M1R0.1"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::Truncate));
        note.write("begin\nsms /org/freedesktop/ModemManager1/Modem/0 " + sms.toUtf8() + " 0\n");
        note.close();
        const HandResult found = Transport().Recover(ours);
        EXPECT_EQ(found.outcome, Outcome::Unconfirmed) << found.detail.toStdString();
        EXPECT_TRUE(Messages().contains(sms)) << "someone else's SMS stays";
    }
}

TEST_F(ModemManagerTransport, AModemThatGoesAwayTakesNothingMore) {
    Start({"--vanish-after", "1"});
    CModemManagerTransport transport = Transport();
    ASSERT_EQ(transport.Hand(Job("+15550000101", "one")).outcome, Outcome::Sent);
    const HandResult second = transport.Hand(Job("+15550000102", "two", 1));
    EXPECT_EQ(second.outcome, Outcome::TransportDown);
    EXPECT_TRUE(second.detail.contains("has no modem")) << second.detail.toStdString();
    EXPECT_EQ(m_standIn.Sends().size(), 1u);
}

} // namespace
