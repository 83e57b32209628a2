#pragma once

#include "platform/messaging/transports/gammu_sql/gammu_sql_handoffs.h"
#include "platform/messaging/transports/gammu_sql/gammu_sql_outbox.h"
#include "platform/messaging/transports/gammu_sql/gammu_sql_settings.h"
#include "platform/messaging/transports/sms_transport.h"

#include <QTextStream>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CMessagesDb;

// Hands each SMS to gammu-smsd's SQL outbox on PostgreSQL, which any number of daemons drain.
// A batch is one transaction; each recipient's row "ID" is kept in the message store, and a
// row whose insert was interrupted is looked up by its "CreatorID", so none is inserted twice.
class CGammuSqlTransport final : public ISmsTransport {
public:
    // Warnings about the database's set-up go to log.
    CGammuSqlTransport(CGammuSqlSettings settings, CMessagesDb& db, QTextStream& log);

    HandResult Check() override;
    HandResult Hand(const SmsJob& job) override;
    std::size_t BatchSize() const override { return 250; }
    // Handed with the row's "ID" as ref.
    std::vector<HandResult> HandBatch(const std::vector<SmsJob>& jobs) override;
    HandResult Recover(const SmsJob& job) override;
    HandResult Reconcile(const SmsJob& job) override;
    // Sent or failed by sentitems; a row gone from the outbox without one failed; Handed while
    // it waits. A row a daemon claimed twice is sent "possibly sent twice".
    std::vector<HandResult> ReconcileBatch(const std::vector<SmsJob>& jobs) override;
    Text HandedWaitReason() override;
    void Settled(const SmsJob& job) override;
    // The row's "SendingDateTime" holds it until its time.
    bool HoldsUntilSendTime() override { return true; }
    // Sets the row's "SendingDateTime" to now.
    bool Release(const SmsJob& job) override;
    // Deletes the row while no daemon has claimed it.
    HandResult Cancel(const SmsJob& job) override;

    // velotext:<store>:<message>:<recipient>
    Text CreatorId(const SmsJob& job) const;
    // Why the daemon could not send it as it is, or empty.
    static Text Refusal(const SmsJob& job, const SmsParts& parts);

private:
    HandResult Down(const Text& reason);
    // Handed, held until its time when it has one.
    static HandResult Held(const SmsJob& job, const Text& ref);
    bool OpenJournal(Text* error);
    // Settles earlier attempts of these jobs: the row "ID" in ids[i] when job i's row exists.
    bool Settle(const std::vector<SmsJob>& jobs, std::vector<std::int64_t>* ids, Text* error);
    OutboxSms Row(const SmsJob& job, const SmsParts& parts) const;

    CGammuSqlSettings m_settings;
    CMessagesDb& m_messages;
    QTextStream& m_log;
    bool m_warnedClaims = false;
    CGammuSqlHandoffs m_handoffs;
    bool m_journalOpen = false;
    std::unique_ptr<CGammuSqlOutbox> m_outbox;
};
