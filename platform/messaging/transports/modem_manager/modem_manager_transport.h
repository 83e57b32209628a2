#pragma once

#include "platform/messaging/transports/handoff_note.h"
#include "platform/messaging/transports/modem_manager/modem_directory.h"
#include "platform/messaging/transports/sms_transport.h"

#include <QDBusConnection>

// Hands each SMS to ModemManager: Messaging.Create on the chosen modem, then Sms.Send, whose
// reply is the outcome. A recipient sent with a delivery report wanted keeps the reference
// ("report <modem> <message reference>") for the report that follows. Before Send is called a note
// with the SMS object is on disk, so a tmail started after an interruption asks that object instead
// of sending again.
class CModemManagerTransport final : public ISmsTransport {
public:
    struct Options {
        Text modem;      // equipment identifier or index; empty: the only one that can send
        Text noteFolder; // where the notes of hand-offs in progress live
        int sendTimeoutMs = 120000;
        int callTimeoutMs = 10000;
    };
    CModemManagerTransport(QDBusConnection bus, Options options);

    HandResult Check() override;
    HandResult Hand(const SmsJob& job) override;
    HandResult Recover(const SmsJob& job) override;
    void Settled(const SmsJob& job) override;
    void Idle() override;

    const ModemInfo& Modem() const { return m_modem; }

private:
    Text NotePath(const SmsJob& job) const;
    // The SMS left: its reference when a delivery report will follow, and the object goes.
    HandResult Sent(const SmsJob& job, const Text& modemPath, const Text& smsPath,
                    CHandoffNote& note);
    // After a reply that says the modem cannot be used: why, as far as can be told.
    HandResult Gone(const Text& why);
    HandResult OfSendError(const QDBusError& failure) const;
    void DeleteSms(const Text& modemPath, const Text& smsPath);

    QDBusConnection m_bus;
    Options m_options;
    ModemInfo m_modem;
};
