#pragma once

#include "platform/messaging/transports/reply_source.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// One page of GET /inbox of the phone's local server: a JSON list, newest first, of
// {id, type, sender, recipient, simNumber, contentPreview, createdAt, attachments}; for an SMS
// contentPreview is the whole text.
struct GatewayInboxPage {
    std::vector<IncomingSms> replies; // with their keys
    std::vector<Text> skipped;        // one line per entry of another shape
    int entries = 0;                  // every entry of the list, read or not
    std::int64_t newest = 0;          // createdAt of the newest and oldest entry read (s)
    std::int64_t oldest = 0;

    // False with *error for an answer that is no JSON list; entries of another shape are
    // skipped, each with one line, and the others read.
    static bool Parse(const QByteArray& body, GatewayInboxPage* page, Text* error);
    // "<id> <createdAt in ms> <hash of sender and text>": the id alone is a hash of the content
    // that the app says may repeat.
    static Text KeyOf(const Text& id, std::int64_t createdAtMs, const Text& sender,
                      const Text& text);
};
