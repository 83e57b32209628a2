#pragma once

#include "tests/messaging/tmail/tmail_fixture.h"
#include "tests/messaging/transports/android_gateway/gateway_standin.h"

#include <string>

// tmail run against the stand-in of the phone's SMS gateway.
class TmailGatewayFixture : public TmailFixture {
protected:
    // Starts the stand-in with these options (see its --help).
    void Start(const QStringList& options = {}, bool tls = false);
    // transport = android-gateway at the stand-in, no delay between attempts, and these lines.
    void Settings(const QByteArray& lines = {});
    // How often the stand-in accepted a message to this number.
    int AcceptedFor(const Text& number) const;
    // The recipient's state and detail, for messages on failure.
    static std::string Describe(const RecipientRecord& r);

    CGatewayStandIn m_standIn;
};
