#pragma once

#include "tests/messaging/tmail/tmail_fixture.h"
#include "tests/messaging/transports/modem_manager/modem_standin.h"

// tmail run against the ModemManager stand-in, which is the test's system bus.
class TmailModemFixture : public TmailFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the stand-in with these options and makes its bus the system bus.
    void Start(const QStringList& options = {});
    // A bus with no ModemManager on it.
    void StartEmptyBus();
    // transport = modemmanager, no delay between attempts, and these lines.
    void Settings(const QByteArray& lines);
    // The stand-in's Sends to this number.
    int SendsTo(const Text& number) const;

    CModemStandIn m_standIn;

private:
    QByteArray m_isolated;
};
