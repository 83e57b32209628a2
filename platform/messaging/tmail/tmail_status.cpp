#include "platform/messaging/tmail/tmail_status.h"

#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/tmail/tmail_runner.h"
#include "platform/messaging/transports/sms_transport.h"
#include "platform/os/shown_text.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {

// The state a user is told; a hand-off under way is not in the transport's hands yet.
Text ShownState(const RecipientRecord& r) {
    return r.status == RecipientStatus::Sending ? RecipientStatus::Queued : r.status;
}

void LookAgain(ISmsTransport* transport, CMessagesDb& db, const MessageRecord& message,
               std::vector<RecipientRecord>& recipients) {
    if (!transport)
        return;
    std::vector<RecipientRecord*> handed;
    std::vector<SmsJob> jobs;
    // A sent SMS whose delivery report was asked for may have one by now.
    const auto reportDue = [&](const RecipientRecord& r) {
        return message.DeliveryReport() && r.status == RecipientStatus::Sent && !r.ref.isEmpty();
    };
    for (RecipientRecord& r : recipients)
        if (r.status == RecipientStatus::Handed || reportDue(r)) {
            handed.push_back(&r);
            jobs.push_back(CTmailRunner::JobFor(db, message, r));
        }
    if (jobs.empty())
        return;
    const std::vector<HandResult> found = transport->ReconcileBatch(jobs);
    for (std::size_t i = 0; i < handed.size() && i < found.size(); ++i) {
        if (reportDue(*handed[i]) && found[i].outcome != HandResult::Outcome::Sent)
            continue;
        switch (found[i].outcome) {
        case HandResult::Outcome::Sent:
            handed[i]->status = RecipientStatus::Sent;
            break;
        case HandResult::Outcome::Failed:
            handed[i]->status = RecipientStatus::Failed;
            break;
        case HandResult::Outcome::Unconfirmed:
            handed[i]->status = RecipientStatus::Unconfirmed;
            break;
        case HandResult::Outcome::Handed:
            if (found[i].detail.isEmpty())
                continue;
            break;
        default:
            continue;
        }
        handed[i]->detail = found[i].detail;
    }
}

// In the local time zone, as the user chose it.
Text LocalMinute(std::int64_t secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch)
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm t"));
}

} // namespace

void WriteTmailStatus(CMessagesDb& db, ISmsTransport* transport, QTextStream& out) {
    std::map<Text, int> totals;
    std::vector<std::pair<std::int64_t, int>> replyCounts;
    db.ReplyCounts(&replyCounts); // none shown when they cannot be read
    const std::map<std::int64_t, int> repliesTo(replyCounts.begin(), replyCounts.end());
    for (const Text& folder : {kOutboxFolder, kSentFolder}) {
        std::vector<MessageRecord> messages;
        if (FAILED(db.Messages(folder, &messages))) {
            out << "cannot read the " << folder << " folder\n";
            continue;
        }
        out << folder << ": " << messages.size()
            << (messages.size() == 1 ? " message\n" : " messages\n");
        for (const MessageRecord& message : messages) {
            out << "  message " << message.id << ", submitted " << message.submittedAt;
            if (message.sendAt > 0)
                out << (folder == kOutboxFolder ? ", scheduled for " : ", scheduled ")
                    << LocalMinute(message.sendAt);
            out << (message.DeliveryReport() ? ", delivery report" : "") << ": \""
                << ShownText(message.TextBody(), 60) << "\"\n";
            if (const auto replies = repliesTo.find(message.id); replies != repliesTo.end())
                out << "    " << replies->second << (replies->second == 1 ? " reply" : " replies")
                    << " (tmail --replies " << message.id << ")\n";
            std::vector<RecipientRecord> recipients;
            if (FAILED(db.Recipients(message.id, &recipients))) {
                out << "    cannot read the recipients\n";
                continue;
            }
            LookAgain(transport, db, message, recipients);
            for (const RecipientRecord& r : recipients) {
                const Text state = ShownState(r);
                ++totals[state];
                out << "    " << qSetFieldWidth(12) << Qt::left << state << qSetFieldWidth(0)
                    << ShownText(r.address, 40);
                if (!r.displayName.isEmpty())
                    out << " (" << ShownText(r.displayName, 60) << ")";
                if (r.status == RecipientStatus::Sending)
                    out << " - being handed to the transport";
                else if (!r.detail.isEmpty())
                    out << " - " << ShownText(r.detail);
                out << "\n";
            }
        }
    }
    Text refused;
    if (SUCCEEDED(db.HoldRefused(&refused)) && !refused.isEmpty())
        out << "The transport does not keep messages until their time (" << ShownText(refused)
            << "): tmail keeps scheduled messages and hands them at their time, so they go out "
               "only if tmail runs then.\n";
    if (totals.empty())
        return;
    out << "Recipients:";
    const char* separator = " ";
    for (const Text& state :
         {RecipientStatus::Queued, RecipientStatus::Handed, RecipientStatus::Sent,
          RecipientStatus::Failed, RecipientStatus::Unconfirmed, RecipientStatus::Duplicate,
          RecipientStatus::OptedOut}) {
        const auto it = totals.find(state);
        if (it == totals.end())
            continue;
        out << separator << it->second << " " << state;
        separator = ", ";
    }
    out << "\n";
}
