#pragma once

#include "platform/messaging/tmail/reply_reader.h"

#include <QTextStream>

#include <cstdint>

// What --status adds about replies: how many answer no Send, the numbers opted out, whether
// and how this transport gives replies, and what waits to be read (only looking).
void WriteReplyStatus(CMessagesDb& db, ReplyChannel& channel, int windowDays, QTextStream& out);
// The replies to that message (all with -1, those answering no Send with 0), newest first:
// one line each, or one JSON array. False when the store cannot be read.
bool WriteReplies(CMessagesDb& db, std::int64_t messageId, bool json, QTextStream& out,
                  QTextStream& err);
