#pragma once

#include "platform/messaging/sms/message_fields.h"
#include "platform/os/text.h"

#include <vector>

// The composer's counter line and Preview: how many SMS a text makes, for each recipient
// with its fields filled in, by the SMS rules (GSM 7-bit, or UCS-2 for a text with a
// character outside that alphabet).
class CSmsCounter {
public:
    // "64 characters, 1 SMS each, 40 SMS in all" for a text without fields sent to `rows`
    // recipients; "1–2 SMS each, 57 SMS in all" over the recipients' values once it has a
    // field.
    static Text Line(const Text& text, int rows, const std::vector<FieldValues>& values);
    // The text as one recipient gets it, with its SMS count and alphabet.
    static Text Preview(const Text& text, const Text& recipient, const FieldValues& values);
    // SMS a text goes out as; none for an empty text.
    static int PartsOf(const Text& text);
};
