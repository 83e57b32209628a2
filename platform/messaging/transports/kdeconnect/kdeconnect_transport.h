#pragma once

#include "platform/messaging/transports/kdeconnect/conversation_watch.h"
#include "platform/messaging/transports/kdeconnect/phone_directory.h"
#include "platform/messaging/transports/sms_transport.h"

#include <QDBusConnection>
#include <QSet>

#include <cstdint>
#include <memory>
#include <vector>

// Hands each SMS to the phone paired through KDE Connect (or GSConnect, where only it runs):
// one sendSms per recipient with that one number, since several numbers make one group MMS.
// Neither reports whether the phone sent it; with KDE Connect the phone's own message list is
// the evidence: a row to the number with the text, dated after the hand-off, of type sent or
// failed. Without one within the evidence time (GSConnect shows none: at once) the recipient is
// unconfirmed. A note on disk before each call tells a tmail started after an interruption that
// the phone may have it.
class CKdeConnectTransport final : public ISmsTransport {
public:
    struct Options {
        Text device;     // id or name; empty: the only phone that can send SMS
        Text noteFolder; // where the notes of hand-offs in progress live
        int callTimeoutMs = 25000;
        int evidenceMs = 600000; // how long after the hand-off the phone's list may prove it
    };
    explicit CKdeConnectTransport(Options options);
    ~CKdeConnectTransport() override;

    HandResult Check() override;
    HandResult Hand(const SmsJob& job) override;
    HandResult Recover(const SmsJob& job) override;
    HandResult Reconcile(const SmsJob& job) override;
    std::vector<HandResult> ReconcileBatch(const std::vector<SmsJob>& jobs) override;
    void Settled(const SmsJob& job) override;
    void Idle() override;

    const PhoneInfo& Phone() const { return m_phone; }

private:
    bool Connect(Text* why);
    // After the phone stopped answering as it should: why, as the phones look now.
    HandResult Gone(const Text& why);
    QDBusMessage SendCall(const SmsJob& job) const;

    Options m_options;
    QDBusConnection m_bus;
    bool m_connected = false;
    PhoneInfo m_phone;
    std::unique_ptr<CConversationWatch> m_watch;
    QSet<int> m_claimed; // rows of the phone's list already taken as evidence, by index
};
