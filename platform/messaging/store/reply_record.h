#pragma once

#include "platform/os/text.h"

#include <cstdint>

// An SMS that came back, as the message store keeps it.
struct ReplyRecord {
    std::int64_t id = 0;
    Text sender;                 // as received
    Text number;                 // normalized; empty for an alphanumeric or empty sender
    Text text;                   // whole and exact
    std::int64_t receivedAt = 0; // seconds since the epoch, UTC
    Text transport;              // "gammu-smsd", "gammu-sql", "modemmanager", ...
    std::int64_t messageId = 0;  // the Send it answers; 0 for none
    int position = -1;           // that message's recipient; -1 for none
    Text key;                    // the transport's own name for it; keeps it once
    Text name;                   // the recipient's name as that message has it; read only
};

struct OptOutRecord {
    Text number;            // normalized
    std::int64_t since = 0; // when the STOP was received, seconds since the epoch, UTC
    Text replyText;         // the reply that opted out
};
