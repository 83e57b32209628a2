#include "platform/messaging/tmail/reply_views.h"

#include "platform/os/counted_text.h"
#include "platform/os/shown_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

namespace {

Text LocalTime(std::int64_t secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toString(u"yyyy-MM-dd HH:mm:ss");
}

} // namespace

void WriteReplyStatus(CMessagesDb& db, ReplyChannel& channel, int windowDays, QTextStream& out) {
    std::int64_t unlinked = 0;
    std::vector<std::pair<std::int64_t, int>> counts;
    if (SUCCEEDED(db.ReplyCounts(&counts)) && SUCCEEDED(db.UnlinkedReplyCount(&unlinked))) {
        std::int64_t all = unlinked;
        for (const auto& [unused, count] : counts)
            all += count;
        if (all > 0)
            out << CountedText("tmail", static_cast<int>(unlinked),
                               QT_TRANSLATE_NOOP("tmail",
                                                 "Replies: %1 in all, 1 answers no Send (tmail "
                                                 "--replies)"),
                               QT_TRANSLATE_N_NOOP("tmail", "Replies: %1 in all, %n answer no Send "
                                                            "(tmail --replies)"))
                       .arg(all)
                << "\n";
    }
    std::vector<OptOutRecord> optedOut;
    if (SUCCEEDED(db.OptedOut(&optedOut)))
        for (const OptOutRecord& n : optedOut)
            out << QCoreApplication::translate(
                       "tmail", "Opted out: %1 since %2 (\"%3\"; tmail --opt-in lifts it)")
                       .arg(ShownText(n.number, 40), LocalTime(n.since), ShownText(n.replyText, 40))
                << "\n";
    if (!channel.source) {
        out << QCoreApplication::translate("tmail", "Replies cannot be read: %1").arg(channel.why)
            << "\n";
        return;
    }
    if (!channel.advice.isEmpty())
        out << QCoreApplication::translate("tmail", "Replies: %1").arg(channel.advice) << "\n";
    std::vector<IncomingSms> waiting;
    const CReplyReader::Tally tally = CReplyReader(db, channel, windowDays).Peek(&waiting);
    if (!tally.failure.isEmpty())
        out << QCoreApplication::translate("tmail", "Replies cannot be read now: %1")
                   .arg(tally.failure)
            << "\n";
    if (const int came = static_cast<int>(waiting.size()); came > 0)
        out << QCoreApplication::translate(
                   "tmail", "Replies: %n came in and wait to be kept (tmail --receive)", nullptr,
                   came)
            << "\n";
    for (const Text& line : tally.skipped)
        out << QCoreApplication::translate("tmail", "Replies: skipped %1").arg(line) << "\n";
}

bool WriteReplies(CMessagesDb& db, std::int64_t messageId, bool json, QTextStream& out,
                  QTextStream& err) {
    std::vector<ReplyRecord> replies;
    const HRESULT hr = messageId < 0 ? db.AllReplies(&replies) : db.Replies(messageId, &replies);
    if (FAILED(hr)) {
        err << "tmail: "
            << QCoreApplication::translate("tmail", "cannot read the replies: %1")
                   .arg(CMessagesDb::Describe(hr))
            << "\n";
        return false;
    }
    if (json) {
        QJsonArray array;
        for (const ReplyRecord& r : replies) {
            QJsonObject o;
            o[u"id"] = static_cast<qint64>(r.id);
            o[u"receivedAt"] =
                QDateTime::fromSecsSinceEpoch(r.receivedAt, Qt::UTC).toString(Qt::ISODate);
            o[u"sender"] = r.sender;
            o[u"number"] = r.number;
            o[u"name"] = r.name;
            o[u"text"] = r.text;
            o[u"transport"] = r.transport;
            o[u"messageId"] = r.messageId ? QJsonValue(static_cast<qint64>(r.messageId))
                                          : QJsonValue(QJsonValue::Null);
            o[u"recipient"] = r.messageId ? QJsonValue(r.position) : QJsonValue(QJsonValue::Null);
            array.append(o);
        }
        out << QJsonDocument(array).toJson(QJsonDocument::Indented);
        return true;
    }
    if (replies.empty()) {
        out << (messageId > 0 ? QCoreApplication::translate("tmail", "No replies to this message")
                              : QCoreApplication::translate("tmail", "No replies"))
            << "\n";
        return true;
    }
    for (const ReplyRecord& r : replies) {
        out << LocalTime(r.receivedAt) << "  " << ShownText(r.sender, 40);
        if (!r.name.isEmpty())
            out << " (" << ShownText(r.name, 60) << ")";
        if (messageId < 0)
            out << (r.messageId
                        ? QCoreApplication::translate("tmail", " to message %1").arg(r.messageId)
                        : QCoreApplication::translate("tmail", " to no Send"));
        out << ": " << ShownText(r.text, 2000) << "\n";
    }
    return true;
}
