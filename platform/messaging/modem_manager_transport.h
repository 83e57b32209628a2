#pragma once

#include "platform/messaging/modem_directory.h"
#include "platform/messaging/sms_transport.h"

#include <QDBusConnection>

#include <functional>

// Hands each SMS to ModemManager: Messaging.Create on the chosen modem, then Sms.Send, whose
// reply is the outcome. Before Send is called a note with the SMS object is on disk, so a tmail
// started after an interruption asks that object instead of sending again.
class CModemManagerTransport final : public ISmsTransport {
public:
    struct Options {
        Text modem;      // equipment identifier or index; empty: the only one that can send
        Text noteFolder; // where the notes of hand-offs in progress live
        int sendTimeoutMs = 120000;
        int callTimeoutMs = 10000;
    };
    // Told of every SMS the modem took that asked for a delivery report, with its reference.
    using SentWithReport =
        std::function<void(const SmsJob&, const Text& modemPath, uint reference)>;

    CModemManagerTransport(QDBusConnection bus, Options options,
                           SentWithReport sentWithReport = {});

    HandResult Check() override;
    HandResult Hand(const SmsJob& job) override;
    HandResult Recover(const SmsJob& job) override;
    void Settled(const SmsJob& job) override;
    void Idle() override;

    const ModemInfo& Modem() const { return m_modem; }

private:
    Text NotePath(const SmsJob& job) const;
    HandResult Sent(const SmsJob& job, const Text& modemPath, const Text& smsPath);
    // After a reply that says the modem cannot be used: why, as far as can be told.
    HandResult Gone(const Text& why);
    HandResult OfSendError(const QDBusError& failure) const;
    void DeleteSms(const Text& modemPath, const Text& smsPath);

    QDBusConnection m_bus;
    Options m_options;
    SentWithReport m_sentWithReport;
    ModemInfo m_modem;
};
