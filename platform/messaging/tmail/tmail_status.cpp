#include "platform/messaging/tmail/tmail_status.h"

#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/tmail/tmail_runner.h"
#include "platform/messaging/transports/sms_transport.h"
#include "platform/os/counted_text.h"
#include "platform/os/shown_text.h"

#include <QCoreApplication>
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
            out << QCoreApplication::translate("tmail", "cannot read the %1 folder").arg(folder)
                << "\n";
            continue;
        }
        const int count = static_cast<int>(messages.size());
        out << (folder == kOutboxFolder
                    ? CountedText("tmail", count, QT_TRANSLATE_NOOP("tmail", "Outbox: 1 message"),
                                  QT_TRANSLATE_N_NOOP("tmail", "Outbox: %n messages"))
                    : CountedText("tmail", count, QT_TRANSLATE_NOOP("tmail", "Sent: 1 message"),
                                  QT_TRANSLATE_N_NOOP("tmail", "Sent: %n messages")))
            << "\n";
        for (const MessageRecord& message : messages) {
            out << "  "
                << QCoreApplication::translate("tmail", "message %1, submitted %2")
                       .arg(QString::number(message.id), message.submittedAt);
            if (message.sendAt > 0)
                out << (folder == kOutboxFolder
                            ? QCoreApplication::translate("tmail", ", scheduled for %1")
                            : QCoreApplication::translate("tmail", ", scheduled %1"))
                           .arg(LocalMinute(message.sendAt));
            if (message.DeliveryReport())
                out << QCoreApplication::translate("tmail", ", delivery report");
            out << ": \"" << ShownText(message.TextBody(), 60) << "\"\n";
            if (const auto replies = repliesTo.find(message.id); replies != repliesTo.end())
                out << "    "
                    << CountedText("tmail", replies->second,
                                   QT_TRANSLATE_NOOP("tmail", "1 reply (tmail --replies %1)"),
                                   QT_TRANSLATE_N_NOOP("tmail", "%n replies (tmail --replies %1)"))
                           .arg(message.id)
                    << "\n";
            std::vector<RecipientRecord> recipients;
            if (FAILED(db.Recipients(message.id, &recipients))) {
                out << "    " << QCoreApplication::translate("tmail", "cannot read the recipients")
                    << "\n";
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
                    out << " - "
                        << QCoreApplication::translate("tmail", "being handed to the transport");
                else if (!r.detail.isEmpty())
                    out << " - " << ShownText(r.detail);
                out << "\n";
            }
        }
    }
    Text refused;
    if (SUCCEEDED(db.HoldRefused(&refused)) && !refused.isEmpty())
        out << QCoreApplication::translate(
                   "tmail", "The transport does not keep messages until their time (%1): "
                            "tmail keeps scheduled messages and hands them at "
                            "their time, so they go out only if tmail runs "
                            "then.")
                   .arg(ShownText(refused))
            << "\n";
    if (totals.empty())
        return;
    // The states as scripts read them; only the heading is the user's language.
    out << QCoreApplication::translate("tmail", "Recipients:");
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
