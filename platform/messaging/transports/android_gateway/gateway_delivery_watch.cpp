#include "platform/messaging/transports/android_gateway/gateway_delivery_watch.h"

#include "platform/messaging/transports/android_gateway/android_gateway_transport.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

CGatewayDeliveryWatch::CGatewayDeliveryWatch(CMessagesDb& db, ISmsTransport& transport,
                                             QTextStream& log)
    : m_db(db), m_transport(transport), m_log(log) {}

bool CGatewayDeliveryWatch::LoadAwaited(std::vector<Awaited>* awaited) {
    std::vector<SentRecipient> sent;
    if (FAILED(m_db.SentRecipients(&sent)))
        return false;
    for (const SentRecipient& s : sent)
        if (s.deliveryReport && !CAndroidGatewayTransport::IdOf(s.recipient.ref).isEmpty())
            awaited->push_back({s.messageId, s.recipient});
    return true;
}

bool CGatewayDeliveryWatch::AskOnce(std::vector<Awaited>& awaited) {
    std::vector<SmsJob> jobs;
    for (const Awaited& a : awaited) {
        SmsJob job;
        job.messageId = a.messageId;
        job.position = a.recipient.position;
        job.deliveryReport = true;
        job.ref = a.recipient.ref;
        jobs.push_back(job);
    }
    const std::vector<HandResult> found = m_transport.ReconcileBatch(jobs);
    std::vector<Awaited> left;
    for (std::size_t i = 0; i < awaited.size(); ++i) {
        RecipientRecord& r = awaited[i].recipient;
        const HandResult result = i < found.size() ? found[i] : HandResult();
        switch (result.outcome) {
        case HandResult::Outcome::Sent:
            if (!result.ref.isEmpty()) {
                left.push_back(awaited[i]);
                continue;
            }
            r.detail = result.detail;
            ++m_tally.delivered;
            break;
        case HandResult::Outcome::Failed:
            r.status = RecipientStatus::Failed;
            r.detail = result.detail;
            ++m_tally.failed;
            break;
        case HandResult::Outcome::Unconfirmed:
            // It was sent; only its report can no longer come.
            r.detail = QStringLiteral("sent; the phone no longer knows it, so no delivery report "
                                      "will come");
            break;
        default:
            left.push_back(awaited[i]);
            continue;
        }
        r.ref.clear();
        if (FAILED(m_db.UpdateRecipients(awaited[i].messageId, {r})))
            m_log << "tmail: cannot write to the message store\n";
    }
    awaited.swap(left);
    return awaited.empty();
}

CGatewayDeliveryWatch::Tally CGatewayDeliveryWatch::Watch(std::int64_t deadlineMs) {
    std::vector<Awaited> awaited;
    if (!LoadAwaited(&awaited)) {
        m_log << "tmail: cannot read the message store\n";
        return m_tally;
    }
    m_tally.awaited = static_cast<int>(awaited.size());
    if (awaited.empty())
        return m_tally;
    m_log << "tmail: waiting up to "
          << std::max<std::int64_t>(0,
                                    (deadlineMs - QDateTime::currentMSecsSinceEpoch() + 999) / 1000)
          << " s for delivery reports\n";
    m_log.flush();
    while (!AskOnce(awaited)) {
        const std::int64_t left = deadlineMs - QDateTime::currentMSecsSinceEpoch();
        if (left <= 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::int64_t>(left, 1000)));
    }
    return m_tally;
}
