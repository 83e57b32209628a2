#pragma once

#include "platform/messaging/store/message_history_db.h"
#include "platform/os/text.h"

#include <QDateTime>

#include <cstdint>
#include <vector>

// How the History screens put what the message store holds into words.

// Text from outside on one line of the screen: line breaks and tabs become spaces, other
// control characters a replacement mark, marks that turn the direction of what follows are
// left out, and more than maxLength characters are cut with "…". The store keeps it whole.
Text ScreenLine(const Text& text, qsizetype maxLength);
// The same for a text that may keep its line breaks.
Text ScreenLines(const Text& text, qsizetype maxLength);

// When it was queued: the time for today, else the date, in the user's locale. `stored` is
// ISO 8601 in UTC as the store keeps it; `now` is the local time to compare with.
Text QueuedWhen(const Text& stored, const QDateTime& now);
// Date and time in the user's locale, for details; empty for an empty or unreadable stamp.
Text StoredTime(const Text& stored);
Text EpochTime(std::int64_t secondsSinceEpoch);

// For a message with a send time: "Scheduled for Wed 6 Jan, 18:00" while it waits, "scheduled
// 18:00, sent 18:42" once it went; empty for one sent at once.
Text ScheduledWhen(const MessageSummary& message);
// "12 sent, 1 failed, 2 waiting": the states that have recipients, in a fixed order.
Text RecipientSummary(const MessageSummary& message);
// "12 sent, 1 failed · 7 replies": the states, and the replies when there are any.
Text SummaryWithReplies(const MessageSummary& message, int replies);
// "7 replies", "1 reply".
Text ReplyCount(int replies);
// When a reply came: the time for today, else the date and time, in the user's locale.
Text ReplyWhen(std::int64_t secondsSinceEpoch, const QDateTime& now);
// One or two words for the state, and a sentence saying what it means.
Text StateWord(ShownState state);
Text StateMeaning(ShownState state);
// The name, else the number.
Text RecipientName(const RecipientRecord& recipient);
// Who sent a reply: the name the message has for it, else the number as received.
Text ReplySender(const ReplyRecord& reply);
// Every reply whole, each under its time (and its sender when asked), safe to show.
Text ReplyDetails(const std::vector<ReplyRecord>& replies, bool withSender);

// What a row of the History shows, column by column, and what a screen reader says for it.
struct MessageRowTexts {
    Text columns[4]; // the text on one line, when it was queued, its recipients and replies
    Text accessibleName;
};
MessageRowTexts MessageRow(const MessageSummary& message, const QDateTime& now);
// The same for a recipient of a message: name, number, state, and its latest reply (null for
// none) with its time.
MessageRowTexts RecipientRow(const HistoryRecipient& recipient, const ReplyRecord* latest,
                             const QDateTime& now);
