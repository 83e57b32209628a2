#pragma once

#include "platform/messaging/gammu_sql_handoffs.h"
#include "platform/messaging/gammu_sql_outbox.h"
#include "platform/messaging/gammu_sql_settings.h"
#include "platform/messaging/sms_transport.h"

#include <memory>

class CMessagesDb;

// Hands each SMS to gammu-smsd's SQL outbox on PostgreSQL, which any number of daemons drain.
// A batch is one transaction; each recipient's row "ID" is kept in the message store, and a
// row whose insert was interrupted is looked up by its "CreatorID", so none is inserted twice.
class CGammuSqlTransport final : public ISmsTransport {
public:
    CGammuSqlTransport(CGammuSqlSettings settings, CMessagesDb& db);

    HandResult Check() override;
    HandResult Hand(const SmsJob& job) override;
    std::size_t BatchSize() const override { return 250; }
    std::vector<HandResult> HandBatch(const std::vector<SmsJob>& jobs) override;
    HandResult Recover(const SmsJob& job) override;

    // What the daemons made of handed jobs: Handed while a row waits in the outbox, else
    // the outcome (sent or failed, with the daemon's status in the detail).
    struct Outcome {
        enum class State { Waiting, Sent, Failed, Unknown } state = State::Unknown;
        Text detail;
        bool possiblyTwice = false;
    };
    bool Outcomes(const std::vector<SmsJob>& jobs, std::vector<Outcome>* outcomes, Text* error);
    // Forgets the row ids of jobs whose outcome is recorded for good.
    void Forget(const std::vector<SmsJob>& jobs);

    // velotext:<store>:<message>:<recipient>
    Text CreatorId(const SmsJob& job) const;
    // Why the daemon could not send it as it is, or empty.
    static Text Refusal(const SmsJob& job, const SmsParts& parts);

private:
    HandResult Down(const Text& reason);
    // Settles earlier attempts of these jobs: true in found[i] when job i's row exists.
    bool Settle(const std::vector<SmsJob>& jobs, std::vector<bool>* found, Text* error);
    OutboxSms Row(const SmsJob& job, const SmsParts& parts) const;

    CGammuSqlSettings m_settings;
    CMessagesDb& m_messages;
    CGammuSqlHandoffs m_handoffs;
    std::unique_ptr<CGammuSqlOutbox> m_outbox;
    Text m_downReason;
};
