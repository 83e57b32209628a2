#include "tests/messaging/transports/modem_manager/tmail_modem_fixture.h"

void TmailModemFixture::SetUp() {
    TmailFixture::SetUp();
    m_isolated = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

void TmailModemFixture::TearDown() {
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_isolated);
}

void TmailModemFixture::Start(const QStringList& options) {
    const Text error = m_standIn.Start(options);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_standIn.Address().toUtf8());
}

void TmailModemFixture::StartEmptyBus() {
    const Text error = m_standIn.StartBus();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_standIn.Address().toUtf8());
}

void TmailModemFixture::Settings(const QByteArray& lines) {
    WriteConfig("transport = modemmanager\nretry-delay = 0\n" + lines);
}

int TmailModemFixture::SendsTo(const Text& number) const {
    return static_cast<int>(m_standIn.SentNumbers().count(number));
}
