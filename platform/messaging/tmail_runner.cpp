#include "platform/messaging/tmail_runner.h"

#include "platform/messaging/phone_number.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <thread>

namespace {

std::int64_t NowSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

// Long waits are cut short so messages submitted meanwhile are not kept waiting.
constexpr std::int64_t kLongestNap = 5;

Text Serial(const CMessagesDb& db, std::int64_t messageId, int position) {
    return QStringLiteral("%1M%2R%3").arg(db.InstanceTag()).arg(messageId).arg(position);
}

} // namespace

CTmailRunner::CTmailRunner(CMessagesDb& db, ISmsTransport& transport, Limits limits,
                           QTextStream& log)
    : m_db(db), m_transport(transport), m_limits(limits), m_log(log) {}

HRESULT CTmailRunner::MarkWaiting(CMessagesDb& db, const Text& reason) {
    std::vector<MessageRecord> messages;
    HRESULT hr = db.Messages(kOutboxFolder, &messages);
    for (const MessageRecord& message : messages) {
        if (FAILED(hr))
            break;
        std::vector<RecipientRecord> recipients;
        hr = db.Recipients(message.id, &recipients);
        std::vector<RecipientRecord> changed;
        for (RecipientRecord& r : recipients)
            if (!RecipientStatus::IsFinal(r.status)) {
                r.detail = QStringLiteral("waiting: %1").arg(reason);
                changed.push_back(r);
            }
        if (SUCCEEDED(hr) && !changed.empty())
            hr = db.UpdateRecipients(message.id, changed);
    }
    return hr;
}

bool CTmailRunner::HasWaiting(CMessagesDb& db) {
    std::vector<MessageRecord> messages;
    return SUCCEEDED(db.Messages(kOutboxFolder, &messages)) && !messages.empty();
}

int CTmailRunner::Run() {
    const HandResult ready = m_transport.Check();
    if (ready.outcome == HandResult::Outcome::TransportDown) {
        MarkWaiting(m_db, ready.detail);
        m_log << "tmail: " << ready.detail << "; messages stay in the Outbox\n";
        m_log.flush();
        return kTransportDown;
    }
    for (;;) {
        std::vector<MessageRecord> messages;
        if (FAILED(m_db.Messages(kOutboxFolder, &messages))) {
            m_log << "tmail: cannot read the message store\n";
            return kStoreFailed;
        }
        std::int64_t earliestDue = 0;
        bool waiting = false;
        for (const MessageRecord& message : messages) {
            switch (Process(message, &earliestDue)) {
            case Pass::Done:
                break;
            case Pass::Waiting:
                waiting = true;
                break;
            case Pass::Down:
                MarkWaiting(m_db, m_downReason);
                m_log << "tmail: " << m_downReason << "; messages stay in the Outbox\n";
                m_log.flush();
                return kTransportDown;
            case Pass::StoreFailed:
                m_log << "tmail: cannot write to the message store\n";
                return kStoreFailed;
            }
        }
        if (!waiting) {
            m_transport.Idle();
            return m_anyFailed ? kSomeFailed : kAllSent;
        }
        const std::int64_t nap =
            std::clamp<std::int64_t>(earliestDue - NowSeconds(), 0, kLongestNap);
        if (nap > 0)
            std::this_thread::sleep_for(std::chrono::seconds(nap));
    }
}

HandResult CTmailRunner::HandPaced(const SmsJob& job) {
    if (m_limits.ratePerMinute > 0 && m_handedBefore) {
        const auto gap = std::chrono::milliseconds(60000 / m_limits.ratePerMinute);
        std::this_thread::sleep_until(m_lastHand + gap);
    }
    HandResult result = m_transport.Hand(job);
    m_lastHand = std::chrono::steady_clock::now();
    m_handedBefore = true;
    return result;
}

bool CTmailRunner::Apply(RecipientRecord& r, const HandResult& result, std::int64_t* earliestDue) {
    switch (result.outcome) {
    case HandResult::Outcome::Handed:
        r.status = RecipientStatus::Sent;
        r.detail.clear();
        return true;
    case HandResult::Outcome::Unconfirmed:
        r.status = RecipientStatus::Unconfirmed;
        r.detail = result.detail;
        return true;
    case HandResult::Outcome::Permanent:
        r.status = RecipientStatus::Failed;
        r.detail = result.detail;
        m_anyFailed = true;
        return true;
    case HandResult::Outcome::Transient:
    case HandResult::Outcome::NotHanded:
        if (r.attempts > m_limits.retries) {
            r.status = RecipientStatus::Failed;
            r.detail =
                QStringLiteral("gave up after %1 attempts: %2").arg(r.attempts).arg(result.detail);
            m_anyFailed = true;
        } else {
            r.status = RecipientStatus::Pending;
            r.nextAttempt = NowSeconds() + m_limits.retryDelaySeconds;
            r.detail = QStringLiteral("attempt %1: %2").arg(r.attempts).arg(result.detail);
            *earliestDue = *earliestDue ? std::min(*earliestDue, r.nextAttempt) : r.nextAttempt;
        }
        return true;
    case HandResult::Outcome::TransportDown:
        // Not this recipient's fault: the attempt does not count.
        r.status = RecipientStatus::Pending;
        r.attempts = std::max(0, r.attempts - 1);
        r.detail = QStringLiteral("waiting: %1").arg(result.detail);
        m_downReason = result.detail;
        return false;
    }
    return true;
}

CTmailRunner::Pass CTmailRunner::Flush(std::int64_t messageId, std::vector<Hand>& batch,
                                       std::int64_t* earliestDue) {
    if (batch.empty())
        return Pass::Done;
    std::vector<RecipientRecord> changed;
    std::vector<SmsJob> jobs;
    for (const Hand& hand : batch) {
        changed.push_back(*hand.recipient);
        jobs.push_back(hand.job);
    }
    // Marked before handing, so a restart asks the transport what became of them.
    if (FAILED(m_db.UpdateRecipients(messageId, changed)))
        return Pass::StoreFailed;
    std::vector<HandResult> results;
    if (jobs.size() == 1)
        results.push_back(HandPaced(jobs[0]));
    else
        results = m_transport.HandBatch(jobs);
    bool down = false;
    changed.clear();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const HandResult result =
            i < results.size() ? results[i] : HandResult{HandResult::Outcome::NotHanded, Text()};
        down = !Apply(*batch[i].recipient, result, earliestDue) || down;
        changed.push_back(*batch[i].recipient);
    }
    if (FAILED(m_db.UpdateRecipients(messageId, changed)))
        return Pass::StoreFailed;
    for (const SmsJob& job : jobs)
        m_transport.Settled(job);
    batch.clear();
    return down ? Pass::Down : Pass::Done;
}

CTmailRunner::Pass CTmailRunner::Process(const MessageRecord& message, std::int64_t* earliestDue) {
    std::vector<RecipientRecord> recipients;
    if (FAILED(m_db.Recipients(message.id, &recipients)))
        return Pass::StoreFailed;
    const Text text = message.TextBody();
    const std::size_t batchSize =
        m_limits.ratePerMinute > 0 ? 1 : std::max<std::size_t>(1, m_transport.BatchSize());
    QHash<Text, int> firstWithNumber;
    std::vector<Hand> batch;
    for (RecipientRecord& r : recipients) {
        const Text number = NormalizedNumber(r.address);
        const auto earlier = firstWithNumber.constFind(number);
        const bool duplicate = earlier != firstWithNumber.constEnd();
        if (!duplicate)
            firstWithNumber.insert(number, r.position);
        if (RecipientStatus::IsFinal(r.status))
            continue;

        if (duplicate || !IsDialableNumber(number) || text.isEmpty()) {
            r.status = duplicate ? RecipientStatus::Duplicate : RecipientStatus::Failed;
            r.detail = duplicate ? QStringLiteral("same number as recipient %1").arg(*earlier + 1)
                       : text.isEmpty() ? QStringLiteral("the message has no text")
                                        : QStringLiteral("not a phone number: '%1'").arg(r.address);
            m_anyFailed = m_anyFailed || !duplicate;
            if (FAILED(m_db.UpdateRecipients(message.id, {r})))
                return Pass::StoreFailed;
            continue;
        }

        SmsJob job;
        job.messageId = message.id;
        job.position = r.position;
        job.number = number;
        job.text = text;
        job.deliveryReport = message.DeliveryReport();
        job.serial = Serial(m_db, message.id, r.position);

        if (r.status == RecipientStatus::Sending) {
            job.attempt = std::max(1, r.attempts);
            const HandResult found = m_transport.Recover(job);
            if (found.outcome != HandResult::Outcome::NotHanded) {
                const bool up = Apply(r, found, earliestDue);
                if (FAILED(m_db.UpdateRecipients(message.id, {r})))
                    return Pass::StoreFailed;
                m_transport.Settled(job);
                if (!up)
                    return Pass::Down;
                continue;
            }
        } else if (r.nextAttempt > NowSeconds()) {
            *earliestDue = *earliestDue ? std::min(*earliestDue, r.nextAttempt) : r.nextAttempt;
            continue;
        } else {
            r.attempts += 1;
            r.status = RecipientStatus::Sending;
            r.detail.clear();
            job.attempt = r.attempts;
        }
        batch.push_back({&r, job});
        if (batch.size() >= batchSize) {
            const Pass pass = Flush(message.id, batch, earliestDue);
            if (pass != Pass::Done)
                return pass;
        }
    }
    const Pass pass = Flush(message.id, batch, earliestDue);
    if (pass != Pass::Done)
        return pass;
    for (const RecipientRecord& r : recipients)
        if (!RecipientStatus::IsFinal(r.status))
            return Pass::Waiting;
    if (FAILED(m_db.MoveToFolder(message.id, kSentFolder)))
        return Pass::StoreFailed;
    return Pass::Done;
}
