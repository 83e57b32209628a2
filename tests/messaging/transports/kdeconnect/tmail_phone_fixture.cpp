#include "tests/messaging/transports/kdeconnect/tmail_phone_fixture.h"

void TmailPhoneFixture::Start(const QStringList& options) {
    const Text error = m_phone.Start(options);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    m_sessionBus = m_phone.Address();
}

void TmailPhoneFixture::StartEmptyBus() {
    const Text error = m_phone.StartBus();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    m_sessionBus = m_phone.Address();
}

void TmailPhoneFixture::Settings(const QByteArray& lines) {
    WriteConfig("transport = kdeconnect\nretry-delay = 0\n" + lines);
}

int TmailPhoneFixture::SendsTo(const Text& number) const {
    return static_cast<int>(m_phone.SentNumbers().count(number));
}
