#include "tests/messaging/transports/android_gateway/tmail_gateway_fixture.h"

void TmailGatewayFixture::Start(const QStringList& options, bool tls) {
    const Text error = m_standIn.Start(options, tls);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

void TmailGatewayFixture::Settings(const QByteArray& lines) {
    WriteConfig("transport = android-gateway\ngateway-url = " + m_standIn.Url().toUtf8() +
                "\ngateway-password-file = " + m_standIn.PasswordFile().toUtf8() +
                "\nretry-delay = 0\n" + lines);
}

int TmailGatewayFixture::AcceptedFor(const Text& number) const {
    return static_cast<int>(m_standIn.AcceptedNumbers().count(number));
}

std::string TmailGatewayFixture::Describe(const RecipientRecord& r) {
    return (r.address + u' ' + r.status + QStringLiteral(": ") + r.detail).toStdString();
}
