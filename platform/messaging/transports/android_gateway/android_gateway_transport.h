#pragma once

#include "platform/messaging/transports/android_gateway/android_gateway_settings.h"
#include "platform/messaging/transports/android_gateway/gateway_client.h"
#include "platform/messaging/transports/android_gateway/gateway_message.h"
#include "platform/messaging/transports/sms_transport.h"

#include <QHash>

#include <cstddef>
#include <memory>
#include <vector>

// Hands each SMS to an Android phone's SMS gateway (its local server, or a server it is
// linked to): one POST .../messages per recipient, with an id of ours that is the same for
// every attempt, so the gateway refuses a second copy (409) and GET .../messages/{id} tells
// after any interruption whether the phone has it and what became of it. The phone's states
// are the recipient's: Pending and Processed handed, Sent sent, Delivered sent and delivered,
// Failed and Cancelled failed.
class CAndroidGatewayTransport final : public ISmsTransport {
public:
    // Asked about in one ReconcileBatch at most; the others wait for the next pass.
    static constexpr std::size_t kMostLooks = 200;
    // A recipient asked about this recently is not asked again yet.
    static constexpr qint64 kLookAgainMs = 3000;

    explicit CAndroidGatewayTransport(CAndroidGatewaySettings settings);

    HandResult Check() override;
    HandResult Hand(const SmsJob& job) override;
    std::size_t BatchSize() const override { return 32; }
    std::vector<HandResult> HandBatch(const std::vector<SmsJob>& jobs) override;
    HandResult Recover(const SmsJob& job) override;
    HandResult Reconcile(const SmsJob& job) override;
    // Also for sent recipients whose delivery report is awaited (their ref is kept).
    std::vector<HandResult> ReconcileBatch(const std::vector<SmsJob>& jobs) override;
    Text HandedWaitReason() override;
    // With "scheduleAt", from app 1.61.0 on; an older app, or one whose version the gateway
    // does not tell, gives CannotHold.
    bool HoldsUntilSendTime() override { return true; }
    // DELETE .../messages/{id}, from app 1.67.0 on.
    HandResult Cancel(const SmsJob& job) override;

    // The gateway's id for this recipient of this message: at most 36 characters, the same
    // for every attempt, unique across message stores.
    static Text MessageId(const SmsJob& job);
    // What a recipient handed here keeps: "gateway <id>".
    static Text RefOf(const Text& id);
    // The id in a ref of this transport; empty for any other ref.
    static Text IdOf(const Text& ref);

private:
    QByteArray Body(const SmsJob& job) const;
    HandResult OfPost(const SmsJob& job, const GatewayAnswer& answer);
    HandResult OfState(const SmsJob& job, const Text& id, const GatewayMessage& message);
    // Nothing can be handed now: why, and what to check.
    HandResult Down(const GatewayAnswer& answer);
    // An answer that tells nothing about the message itself, for the user.
    Text Problem(const GatewayAnswer& answer) const;
    HandResult DownBecause(const Text& why);
    // Whether the app is of that version or later, by GET /health (asked once); *version gets
    // what it said.
    bool AppAtLeast(int major, int minor, Text* version);
    // Why a job cannot wait on the phone for its time, or empty.
    Text CannotHold();

    CAndroidGatewaySettings m_settings;
    std::unique_ptr<CGatewayClient> m_client;
    QHash<Text, qint64> m_lookedAt; // id -> ms since the epoch
    Text m_lastProblem;
    // Until then the gateway is not asked again: it could not be reached (ms since the epoch).
    qint64 m_quietUntil = 0;
    bool m_versionAsked = false;
    Text m_appVersion; // as GET /health gave it; empty when it did not
};
