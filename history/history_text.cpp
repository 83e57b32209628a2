#include "history/history_text.h"

#include "resources/ids.h"
#include "shell/screen_helpers.h"
#include "shell/send_time.h"

#include <QList>
#include <QLocale>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>

namespace {

const QChar kEllipsis(0x2026);
const QChar kReplacement(0xFFFD);

bool TurnsDirection(char32_t c) {
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool BreaksLine(char32_t c) {
    return c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

// The last character gives way to the ellipsis.
Text CutShort(Text shown) {
    if (!shown.isEmpty())
        shown.chop(shown.back().isLowSurrogate() && shown.size() > 1 ? 2 : 1);
    return shown + kEllipsis;
}

Text Shown(const Text& text, qsizetype maxLength, bool keepBreaks) {
    // Only the start can be shown: a long text is not walked to its end.
    const qsizetype window = maxLength * 2 + 2;
    const QList<uint> codes = text.left(window).toUcs4();
    Text shown;
    shown.reserve(std::min<qsizetype>(text.size(), window));
    qsizetype characters = 0;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        if (TurnsDirection(c))
            continue;
        if (characters == maxLength)
            return CutShort(shown);
        ++characters;
        if (BreaksLine(c)) {
            // A CR LF pair is one break.
            if (c == u'\r' && i + 1 < codes.size() && codes[i + 1] == u'\n')
                ++i;
            shown.append(keepBreaks ? QChar(u'\n') : QChar(u' '));
        } else if (c == u'\t') {
            shown.append(QChar(u' '));
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c & 0xFFFE) == 0xFFFE) {
            shown.append(kReplacement);
        } else {
            shown.append(QString::fromUcs4(&c, 1));
        }
    }
    return text.size() > window ? CutShort(shown) : shown;
}

QDateTime FromStored(const Text& stored) {
    QDateTime time = QDateTime::fromString(stored, Qt::ISODate);
    if (time.isValid() && time.timeSpec() == Qt::LocalTime)
        time.setTimeZone(QTimeZone::utc());
    return time.toLocalTime();
}

} // namespace

Text ScreenLine(const Text& text, qsizetype maxLength) {
    return Shown(text, maxLength, false);
}

Text ScreenLines(const Text& text, qsizetype maxLength) {
    return Shown(text, maxLength, true);
}

Text QueuedWhen(const Text& stored, const QDateTime& now) {
    const QDateTime time = FromStored(stored);
    if (!time.isValid())
        return Text();
    const QLocale locale;
    return time.date() == now.date() ? locale.toString(time.time(), QLocale::ShortFormat)
                                     : locale.toString(time.date(), QLocale::ShortFormat);
}

Text StoredTime(const Text& stored) {
    const QDateTime time = FromStored(stored);
    return time.isValid() ? QLocale().toString(time, QLocale::ShortFormat) : Text();
}

Text EpochTime(std::int64_t secondsSinceEpoch) {
    if (secondsSinceEpoch <= 0)
        return Text();
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toLocalTime(),
                              QLocale::ShortFormat);
}

Text ScheduledWhen(const MessageSummary& message) {
    if (message.sendAt <= 0)
        return Text();
    if (message.Scheduled())
        return FormatText(LoadString(IDS_SCHEDULED_FOR), CSendTime::Shown(message.sendAt));
    const QDateTime sent = FromStored(message.movedAt);
    if (!sent.isValid())
        return Text();
    return FormatText(LoadString(IDS_SCHEDULED_SENT),
                      CSendTime::ShownNear(message.sendAt, sent.toSecsSinceEpoch()),
                      CSendTime::ShownNear(sent.toSecsSinceEpoch(), message.sendAt));
}

Text RecipientSummary(const MessageSummary& message) {
    const struct {
        int count;
        int stringId;
    } parts[] = {
        {message.Count(ShownState::Delivered), IDS_COUNT_DELIVERED},
        {message.Count(ShownState::Sent), IDS_COUNT_SENT},
        {message.Count(ShownState::Failed), IDS_COUNT_FAILED},
        {message.Count(ShownState::Unconfirmed), IDS_COUNT_UNCONFIRMED},
        {message.Count(ShownState::Queued) + message.Count(ShownState::Handed), IDS_COUNT_WAITING},
        {message.Count(ShownState::Duplicate), IDS_COUNT_DUPLICATE},
        {message.Count(ShownState::OptedOut), IDS_COUNT_OPTED_OUT},
    };
    Text summary;
    for (const auto& part : parts) {
        if (part.count == 0)
            continue;
        if (!summary.isEmpty())
            summary += QStringLiteral(", ");
        summary += FormatText(LoadString(part.stringId, part.count), part.count);
    }
    return summary.isEmpty() ? LoadString(IDS_COUNT_NONE) : summary;
}

Text ReplyCount(int replies) {
    return replies == 1 ? LoadString(IDS_COUNT_REPLY_ONE)
                        : FormatText(LoadString(IDS_COUNT_REPLIES, replies), replies);
}

Text SummaryWithReplies(const MessageSummary& message, int replies) {
    const Text states = RecipientSummary(message);
    return replies <= 0
               ? states
               : FormatText(LoadString(IDS_HISTORY_SUMMARY_REPLIES), states, ReplyCount(replies));
}

Text ReplyWhen(std::int64_t secondsSinceEpoch, const QDateTime& now) {
    if (secondsSinceEpoch <= 0)
        return Text();
    const QDateTime time = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toLocalTime();
    const QLocale locale;
    return time.date() == now.date() ? locale.toString(time.time(), QLocale::ShortFormat)
                                     : locale.toString(time, QLocale::ShortFormat);
}

Text StateWord(ShownState state) {
    return LoadString(IDS_STATE_QUEUED + static_cast<int>(state));
}

Text StateMeaning(ShownState state) {
    return LoadString(IDS_STATE_QUEUED_MEANS + static_cast<int>(state));
}

Text RecipientName(const RecipientRecord& recipient) {
    return recipient.displayName.trimmed().isEmpty() ? recipient.address : recipient.displayName;
}

Text ReplySender(const ReplyRecord& reply) {
    if (!reply.name.trimmed().isEmpty())
        return reply.name;
    return reply.sender.isEmpty() ? reply.number : reply.sender;
}

Text ReplyDetails(const std::vector<ReplyRecord>& replies, bool withSender) {
    // A reply is at most a few SMS long; it is shown whole.
    constexpr qsizetype kWhole = 4000;
    QStringList lines;
    for (const ReplyRecord& reply : replies) {
        if (!lines.isEmpty())
            lines << Text();
        if (withSender)
            lines << ScreenLine(ReplySender(reply), 300);
        lines << FormatText(LoadString(IDS_DETAIL_REPLY), EpochTime(reply.receivedAt));
        lines << ScreenLines(reply.text, kWhole);
    }
    return lines.join(QStringLiteral("\r\n"));
}

MessageRowTexts MessageRow(const MessageSummary& message, const QDateTime& now) {
    constexpr qsizetype kTextShown = 80;
    MessageRowTexts row;
    row.columns[0] = ScreenLine(message.text, kTextShown);
    const Text scheduled = ScheduledWhen(message);
    row.columns[1] = scheduled.isEmpty() ? QueuedWhen(message.submittedAt, now) : scheduled;
    row.columns[2] = SummaryWithReplies(message, message.replies);
    // A message that did not reach everyone says so first.
    const bool failed = message.Count(ShownState::Failed) > 0;
    row.accessibleName = FormatText(LoadString(failed ? IDS_HISTORY_ROW_FAILED : IDS_HISTORY_ROW),
                                    row.columns[0], row.columns[1], row.columns[2]);
    return row;
}

MessageRowTexts RecipientRow(const HistoryRecipient& recipient, const ReplyRecord* latest,
                             const QDateTime& now) {
    constexpr qsizetype kNameShown = 60;
    constexpr qsizetype kReplyShown = 40;
    MessageRowTexts row;
    row.columns[0] = ScreenLine(RecipientName(recipient.record), kNameShown);
    row.columns[1] = ScreenLine(recipient.record.address, kNameShown);
    row.columns[2] = StateWord(recipient.State());
    if (!latest) {
        row.accessibleName = FormatText(LoadString(IDS_RECIPIENT_ROW), row.columns[0],
                                        row.columns[1], row.columns[2]);
        return row;
    }
    const Text when = ReplyWhen(latest->receivedAt, now);
    const Text text = ScreenLine(latest->text, kReplyShown);
    // The words first: where the column is narrow they matter more than the time.
    row.columns[3] = text + QStringLiteral(" \u00B7 ") + when;
    row.accessibleName = FormatText(LoadString(IDS_RECIPIENT_ROW_REPLY), row.columns[0],
                                    row.columns[1], row.columns[2], when, text);
    return row;
}
