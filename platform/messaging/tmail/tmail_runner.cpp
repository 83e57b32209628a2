#include "platform/messaging/tmail/tmail_runner.h"

#include "platform/messaging/sms/phone_number.h"
#include "platform/messaging/store/reply_link.h"
#include "platform/os/shown_text.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cstddef>
#include <thread>

namespace {

std::int64_t NowSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

// Long waits are cut short so messages submitted meanwhile are not kept waiting.
constexpr std::int64_t kLongestNap = 5;

void KeepEarliest(std::int64_t* earliest, std::int64_t due) {
    *earliest = *earliest ? std::min(*earliest, due) : due;
}

// Why a recipient can never be handed, or empty.
Text Unsendable(const Text& address, const Text& number, const Text& text) {
    if (address.contains(QChar(0)))
        return QStringLiteral("the number contains a NUL character: '%1'").arg(ShownText(address));
    if (!IsDialableNumber(number))
        return QStringLiteral("not a phone number: '%1'").arg(ShownText(address));
    if (text.isEmpty())
        return QStringLiteral("the message has no text");
    if (text.contains(QChar(0)))
        return QStringLiteral("the text contains a NUL character");
    return Text();
}

} // namespace

CTmailRunner::CTmailRunner(CMessagesDb& db, ISmsTransport& transport, Limits limits,
                           QTextStream& log)
    : m_db(db), m_transport(transport), m_limits(limits), m_log(log) {}

SmsJob CTmailRunner::JobFor(const CMessagesDb& db, const MessageRecord& message,
                            const RecipientRecord& r) {
    SmsJob job;
    job.messageId = message.id;
    job.position = r.position;
    job.attempt = std::max(1, r.attempts);
    job.number = NormalizedNumber(r.address);
    job.text = r.TextOf(message);
    job.deliveryReport = message.DeliveryReport();
    job.serial = QStringLiteral("%1M%2R%3").arg(db.InstanceTag()).arg(message.id).arg(r.position);
    job.ref = r.ref;
    job.sendAt = message.ScheduledAfter(NowSeconds()) ? message.sendAt : 0;
    return job;
}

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
            if (r.status == RecipientStatus::Queued) {
                r.detail = QStringLiteral("waiting: %1").arg(reason);
                changed.push_back(r);
            }
        if (SUCCEEDED(hr) && !changed.empty())
            hr = db.UpdateRecipients(message.id, changed);
    }
    return hr;
}

bool CTmailRunner::HasWaiting(CMessagesDb& db) {
    // One that waits for its send time is left to the run at that time.
    std::int64_t count = 0;
    return SUCCEEDED(db.CountDue(NowSeconds(), &count)) && count > 0;
}

bool CTmailRunner::Stored(HRESULT hr) {
    if (FAILED(hr))
        m_storeError = hr;
    return SUCCEEDED(hr);
}

int CTmailRunner::HandedLeft() {
    std::int64_t count = 0;
    m_db.CountRecipients(kOutboxFolder, {RecipientStatus::Handed}, &count);
    return static_cast<int>(count);
}

int CTmailRunner::Run() {
    const HandResult ready = m_transport.Check();
    if (ready.outcome == HandResult::Outcome::TransportDown) {
        m_downReason = ready.detail;
        MarkWaiting(m_db, ready.detail);
        m_log << "tmail: " << ready.detail << "; messages stay in the Outbox\n";
        m_log.flush();
        m_tally.handed = HandedLeft();
        return kTransportDown;
    }
    // The watch starts once everything is handed, so the last SMS has as long as the first; its
    // last look starts after the end, so a transport that gives up at the end is heard.
    std::int64_t watchUntilMs = 0;
    bool lookedAgain = false;
    for (;;) {
        const bool lastLook =
            lookedAgain && watchUntilMs && QDateTime::currentMSecsSinceEpoch() >= watchUntilMs;
        std::vector<MessageRecord> messages;
        if (!Stored(m_db.Messages(kOutboxFolder, &messages)) || !LoadOptedOut()) {
            m_log << "tmail: cannot read the message store: " << CMessagesDb::Describe(m_storeError)
                  << "\n";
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
                m_tally.handed = HandedLeft();
                return kTransportDown;
            case Pass::StoreFailed:
                m_log << "tmail: cannot write to the message store: "
                      << CMessagesDb::Describe(m_storeError) << "\n";
                return kStoreFailed;
            }
        }
        m_tally.handed = HandedLeft();
        if (!waiting) {
            if (!watchUntilMs)
                watchUntilMs = QDateTime::currentMSecsSinceEpoch() +
                               std::int64_t{m_limits.watchSeconds} * 1000;
            if (m_tally.handed == 0 || lastLook)
                break;
            // Once more at least: what was handed in this pass may have gone out already.
            if (lookedAgain)
                std::this_thread::sleep_for(std::chrono::seconds(1));
            if (m_passHook)
                m_passHook();
            lookedAgain = true;
            continue;
        }
        const std::int64_t nap =
            std::clamp<std::int64_t>(earliestDue - NowSeconds(), 0, kLongestNap);
        if (nap > 0)
            std::this_thread::sleep_for(std::chrono::seconds(nap));
    }
    m_transport.Idle();
    if (m_tally.failed || m_tally.unconfirmed)
        return kSomeFailed;
    return m_tally.handed ? kHanded : kAllSent;
}

bool CTmailRunner::LoadOptedOut() {
    m_optedOut.clear();
    if (!m_limits.honourStop)
        return true;
    std::vector<OptOutRecord> numbers;
    if (!Stored(m_db.OptedOut(&numbers)))
        return false;
    for (const OptOutRecord& n : numbers)
        m_optedOut.insert(CReplyLink::NumberKey(n.number),
                          QDateTime::fromSecsSinceEpoch(n.since).toString(u"yyyy-MM-dd"));
    return true;
}

bool CTmailRunner::HandPaced(const SmsJob& job, HandResult* result) {
    if (m_limits.ratePerMinute > 0) {
        // Kept in the store: every Send starts a tmail of its own.
        const std::int64_t gap = 60000 / m_limits.ratePerMinute;
        std::int64_t last = 0;
        if (!Stored(m_db.LastHandoff(&last)))
            return false;
        const std::int64_t wait =
            std::clamp<std::int64_t>(last + gap - QDateTime::currentMSecsSinceEpoch(), 0, gap);
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        if (!Stored(m_db.SetLastHandoff(QDateTime::currentMSecsSinceEpoch())))
            return false;
    }
    *result = m_transport.Hand(job);
    return true;
}

bool CTmailRunner::Apply(RecipientRecord& r, const HandResult& result, std::int64_t* earliestDue) {
    switch (result.outcome) {
    case HandResult::Outcome::Sent:
        r.status = RecipientStatus::Sent;
        r.detail = result.detail;
        r.ref = result.ref; // what may still be learned of it (a delivery report)
        ++m_tally.sent;
        return true;
    case HandResult::Outcome::Handed:
        r.status = RecipientStatus::Handed;
        r.ref = result.ref;
        r.detail = result.detail;
        r.held = result.hold == HandResult::Hold::Cancellable ? RecipientRecord::Held::Cancellable
                 : result.hold == HandResult::Hold::NotCancellable
                     ? RecipientRecord::Held::NotCancellable
                     : RecipientRecord::Held::No;
        return true;
    case HandResult::Outcome::CannotHold:
        // Kept here until its time instead; the attempt does not count.
        r.status = RecipientStatus::Queued;
        r.attempts = std::max(0, r.attempts - 1);
        r.detail = QStringLiteral("kept by tmail until its time: %1").arg(result.detail);
        if (!m_holdRefused) {
            m_holdRefused = true;
            m_db.SetHoldRefused(result.detail);
        }
        return true;
    case HandResult::Outcome::Unconfirmed:
        r.status = RecipientStatus::Unconfirmed;
        r.detail = result.detail;
        ++m_tally.unconfirmed;
        return true;
    case HandResult::Outcome::Failed:
        r.status = RecipientStatus::Failed;
        r.detail = result.detail;
        ++m_tally.failed;
        return true;
    case HandResult::Outcome::Transient:
    case HandResult::Outcome::NotHanded:
        if (r.attempts > m_limits.retries) {
            r.status = RecipientStatus::Failed;
            r.detail =
                QStringLiteral("gave up after %1 attempts: %2").arg(r.attempts).arg(result.detail);
            ++m_tally.failed;
        } else {
            r.status = RecipientStatus::Queued;
            r.nextAttempt = NowSeconds() + m_limits.retryDelaySeconds;
            r.detail = QStringLiteral("attempt %1: %2").arg(r.attempts).arg(result.detail);
            KeepEarliest(earliestDue, r.nextAttempt);
        }
        return true;
    case HandResult::Outcome::TransportDown:
        // Not this recipient's fault: the attempt does not count.
        r.status = RecipientStatus::Queued;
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
    // Marked before handing, so a restart asks the transport what became of them; one
    // cancelled meanwhile is left out.
    std::vector<int> claimed;
    if (!Stored(m_db.ClaimRecipients(messageId, changed, &claimed)))
        return Pass::StoreFailed;
    if (claimed.size() < batch.size()) {
        std::vector<Hand> kept;
        jobs.clear();
        for (const Hand& hand : batch)
            if (std::find(claimed.begin(), claimed.end(), hand.recipient->position) !=
                claimed.end()) {
                kept.push_back(hand);
                jobs.push_back(hand.job);
            } else {
                hand.recipient->status = RecipientStatus::Cancelled;
            }
        batch = std::move(kept);
        if (batch.empty())
            return Pass::Done;
    }
    std::vector<HandResult> results;
    if (jobs.size() == 1) {
        results.emplace_back();
        if (!HandPaced(jobs[0], &results[0]))
            return Pass::StoreFailed;
    } else {
        results = m_transport.HandBatch(jobs);
    }
    bool down = false;
    changed.clear();
    std::vector<SmsJob> settled;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const HandResult result =
            i < results.size() ? results[i] : HandResult{HandResult::Outcome::NotHanded, {}, {}};
        down = !Apply(*batch[i].recipient, result, earliestDue) || down;
        changed.push_back(*batch[i].recipient);
        if (RecipientStatus::IsFinal(batch[i].recipient->status) ||
            batch[i].recipient->status == RecipientStatus::Queued)
            settled.push_back(jobs[i]);
    }
    if (!Stored(m_db.UpdateRecipients(messageId, changed)))
        return Pass::StoreFailed;
    for (const SmsJob& job : settled)
        m_transport.Settled(job);
    batch.clear();
    return down ? Pass::Down : Pass::Done;
}

CTmailRunner::Pass CTmailRunner::Reconcile(const MessageRecord& message,
                                           std::vector<RecipientRecord>& recipients) {
    std::vector<RecipientRecord*> handed;
    std::vector<SmsJob> jobs;
    for (RecipientRecord& r : recipients)
        if (r.status == RecipientStatus::Handed) {
            handed.push_back(&r);
            jobs.push_back(JobFor(m_db, message, r));
        }
    if (jobs.empty())
        return Pass::Done;
    const std::vector<HandResult> results = m_transport.ReconcileBatch(jobs);
    std::vector<RecipientRecord> changed;
    std::vector<SmsJob> settled;
    for (std::size_t i = 0; i < handed.size() && i < results.size(); ++i) {
        const HandResult::Outcome outcome = results[i].outcome;
        // What the transport now says of one it still holds (the phone took it on).
        if (outcome == HandResult::Outcome::Handed && !results[i].detail.isEmpty() &&
            results[i].detail != handed[i]->detail) {
            handed[i]->detail = results[i].detail;
            changed.push_back(*handed[i]);
            continue;
        }
        // Anything else leaves it handed: it must never be handed a second time.
        if (outcome != HandResult::Outcome::Sent && outcome != HandResult::Outcome::Failed &&
            outcome != HandResult::Outcome::Unconfirmed)
            continue;
        std::int64_t unused = 0;
        Apply(*handed[i], results[i], &unused);
        changed.push_back(*handed[i]);
        settled.push_back(jobs[i]);
    }
    if (!changed.empty() && !Stored(m_db.UpdateRecipients(message.id, changed)))
        return Pass::StoreFailed;
    for (const SmsJob& job : settled)
        m_transport.Settled(job);
    return Pass::Done;
}

CTmailRunner::Pass CTmailRunner::Process(const MessageRecord& message, std::int64_t* earliestDue) {
    std::vector<RecipientRecord> recipients;
    if (!Stored(m_db.Recipients(message.id, &recipients)))
        return Pass::StoreFailed;
    Pass pass = Reconcile(message, recipients);
    if (pass == Pass::Done)
        pass = TakeBack(message, recipients);
    if (pass == Pass::Done)
        pass = ReleaseDue(message, recipients);
    if (pass != Pass::Done)
        return pass;
    const std::int64_t now = NowSeconds();
    if (message.ScheduledAfter(now) &&
        (m_holdRefused || !m_transport.HoldsUntilSendTime() || !HasQueued(recipients))) {
        // Soon due: this run waits for it rather than leave it to the next.
        if (message.sendAt - now <= kLongestNap && HasQueued(recipients)) {
            KeepEarliest(earliestDue, message.sendAt);
            return Pass::Waiting;
        }
        return Pass::Done;
    }
    const std::size_t batchSize =
        m_limits.ratePerMinute > 0 ? 1 : std::max<std::size_t>(1, m_transport.BatchSize());
    QHash<Text, int> firstWithNumber;
    std::vector<Hand> batch;
    bool waiting = false;
    for (RecipientRecord& r : recipients) {
        const Text number = NormalizedNumber(r.address);
        const auto earlier = firstWithNumber.constFind(number);
        const bool duplicate = earlier != firstWithNumber.constEnd();
        if (!duplicate)
            firstWithNumber.insert(number, r.position);
        if (RecipientStatus::IsFinal(r.status) || r.status == RecipientStatus::Handed ||
            r.status == RecipientStatus::Cancelling)
            continue;

        const Text unsendable =
            duplicate ? Text() : Unsendable(r.address, number, r.TextOf(message));
        if (duplicate || !unsendable.isEmpty()) {
            r.status = duplicate ? RecipientStatus::Duplicate : RecipientStatus::Failed;
            r.detail = duplicate ? QStringLiteral("same number as recipient %1").arg(*earlier + 1)
                                 : unsendable;
            m_tally.failed += duplicate ? 0 : 1;
            if (!Stored(m_db.UpdateRecipients(message.id, {r})))
                return Pass::StoreFailed;
            continue;
        }

        // Asked for no more SMS: never handed (one being handed is asked about first).
        const auto stop = r.status == RecipientStatus::Queued
                              ? m_optedOut.constFind(CReplyLink::NumberKey(number))
                              : m_optedOut.constEnd();
        if (stop != m_optedOut.constEnd()) {
            r.status = RecipientStatus::OptedOut;
            r.detail = QStringLiteral("replied STOP on %1").arg(*stop);
            ++m_tally.optedOut;
            if (!Stored(m_db.UpdateRecipients(message.id, {r})))
                return Pass::StoreFailed;
            continue;
        }

        SmsJob job = JobFor(m_db, message, r);
        if (r.status == RecipientStatus::Sending) {
            const HandResult found = m_transport.Recover(job);
            if (found.outcome != HandResult::Outcome::NotHanded) {
                const bool up = Apply(r, found, earliestDue);
                if (!Stored(m_db.UpdateRecipients(message.id, {r})))
                    return Pass::StoreFailed;
                if (r.status != RecipientStatus::Handed)
                    m_transport.Settled(job);
                if (!up)
                    return Pass::Down;
                waiting = waiting || r.status == RecipientStatus::Queued;
                continue;
            }
        } else if (r.nextAttempt > NowSeconds()) {
            KeepEarliest(earliestDue, r.nextAttempt);
            waiting = true;
            continue;
        } else {
            r.attempts += 1;
            r.status = RecipientStatus::Sending;
            r.detail.clear();
            r.ref.clear();
            job.attempt = r.attempts;
            job.ref.clear();
        }
        batch.push_back({&r, job});
        if (batch.size() >= batchSize) {
            pass = Flush(message.id, batch, earliestDue);
            if (pass != Pass::Done)
                return pass;
        }
    }
    pass = Flush(message.id, batch, earliestDue);
    if (pass != Pass::Done)
        return pass;
    bool open = false;
    bool cancelled = false;
    for (const RecipientRecord& r : recipients) {
        waiting = waiting || r.status == RecipientStatus::Queued;
        open = open || !RecipientStatus::IsFinal(r.status);
        cancelled = cancelled || r.status == RecipientStatus::Cancelled;
    }
    // Handed back to tmail by a transport that cannot hold it: handed at its time.
    if (waiting && message.ScheduledAfter(NowSeconds()))
        return Pass::Done;
    if (waiting)
        return Pass::Waiting;
    return open ? Pass::Done : Finish(message.id, cancelled);
}

CTmailRunner::Pass CTmailRunner::Finish(std::int64_t messageId, bool cancelled) {
    // A cancelled message goes as a finished one is deleted from the history.
    const HRESULT hr =
        cancelled ? m_db.DeleteFromHistory(messageId) : m_db.MoveToFolder(messageId, kSentFolder);
    return Stored(hr) ? Pass::Done : Pass::StoreFailed;
}

CTmailRunner::Pass CTmailRunner::ReleaseDue(const MessageRecord& message,
                                            std::vector<RecipientRecord>& recipients) {
    if (message.ScheduledAfter(NowSeconds()))
        return Pass::Done;
    // Its time came, or was brought forward: nothing held can be taken back any more.
    std::vector<RecipientRecord> changed;
    for (RecipientRecord& r : recipients) {
        if (r.status != RecipientStatus::Handed || r.held == RecipientRecord::Held::No)
            continue;
        if (m_transport.Release(JobFor(m_db, message, r)))
            r.detail.clear();
        r.held = RecipientRecord::Held::No;
        changed.push_back(r);
    }
    if (!changed.empty() && !Stored(m_db.UpdateRecipients(message.id, changed)))
        return Pass::StoreFailed;
    return Pass::Done;
}

bool CTmailRunner::HasQueued(const std::vector<RecipientRecord>& recipients) {
    return std::any_of(recipients.begin(), recipients.end(), [](const RecipientRecord& r) {
        return r.status == RecipientStatus::Queued || r.status == RecipientStatus::Sending;
    });
}

CTmailRunner::Pass CTmailRunner::TakeBack(const MessageRecord& message,
                                          std::vector<RecipientRecord>& recipients) {
    bool any = false;
    for (RecipientRecord& r : recipients) {
        if (r.status != RecipientStatus::Cancelling)
            continue;
        const SmsJob job = JobFor(m_db, message, r);
        const HandResult result = m_transport.Cancel(job);
        switch (result.outcome) {
        case HandResult::Outcome::NotHanded:
            r.status = RecipientStatus::Cancelled;
            r.detail.clear();
            break;
        case HandResult::Outcome::Sent:
            r.status = RecipientStatus::Sent;
            r.detail = QStringLiteral("cancelled too late: %1").arg(result.detail);
            ++m_tally.sent;
            break;
        case HandResult::Outcome::TransportDown:
        case HandResult::Outcome::Transient:
            r.detail = QStringLiteral("being cancelled: %1").arg(result.detail);
            break;
        default:
            r.status = RecipientStatus::Unconfirmed;
            r.detail = result.detail;
            ++m_tally.unconfirmed;
            break;
        }
        any = true;
        if (!Stored(m_db.UpdateRecipients(message.id, {r})))
            return Pass::StoreFailed;
        if (RecipientStatus::IsFinal(r.status))
            m_transport.Settled(job);
    }
    if (!any)
        return Pass::Done;
    // Nothing left to hand: the message ends here.
    const bool open =
        std::any_of(recipients.begin(), recipients.end(),
                    [](const RecipientRecord& r) { return !RecipientStatus::IsFinal(r.status); });
    return open ? Pass::Done
                : Finish(message.id, std::any_of(recipients.begin(), recipients.end(),
                                                 [](const RecipientRecord& r) {
                                                     return r.status == RecipientStatus::Cancelled;
                                                 }));
}
