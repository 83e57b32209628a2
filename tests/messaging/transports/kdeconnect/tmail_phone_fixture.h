#pragma once

#include "tests/messaging/tmail/tmail_fixture.h"
#include "tests/messaging/transports/kdeconnect/phone_standin.h"

// tmail run against the stand-in of KDE Connect (or GSConnect), which is the test's session bus.
class TmailPhoneFixture : public TmailFixture {
protected:
    // Starts the stand-in with these options and makes its bus tmail's session bus.
    void Start(const QStringList& options = {});
    // A session bus with neither service on it.
    void StartEmptyBus();
    // transport = kdeconnect, no delay between attempts, and these lines.
    void Settings(const QByteArray& lines);
    // The stand-in's sends to this number.
    int SendsTo(const Text& number) const;

    CPhoneStandIn m_phone;
};
