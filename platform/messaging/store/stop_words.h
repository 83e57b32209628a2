#pragma once

#include "platform/os/text.h"

// What a reply asks of further SMS: its whole text, trimmed, with case and accents folded, is
// one of the opt-out or opt-in words, or neither.
class CStopWords {
public:
    enum class Ask { None, OptOut, OptIn };
    static Ask Classify(const Text& reply);
    // Upper case without accents or surrounding space, as the words are compared.
    static Text Folded(const Text& text);
};
