#pragma once

#include "platform/os/text.h"

#include <optional>

// A recipient as a message is queued to it: name, number and, where the text has fields,
// the recipient's own text with them filled in.
struct OutboxRecipient {
    Text name;
    Text number;
    std::optional<Text> text;
};
