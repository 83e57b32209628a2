#pragma once

#include "platform/os/text.h"

#include <QStringList>

#include <cstdint>

// One text as the SMS it goes out as: its alphabet and the parts it is cut into.
struct SmsParts {
    static constexpr int kSingleSeptets = 160;
    static constexpr int kPartSeptets = 153;
    static constexpr int kSingleUnits = 70;
    static constexpr int kPartUnits = 67;
    static constexpr int kMostParts = 255;

    bool unicode = false;
    QStringList parts; // one part: a single SMS without a header

    // GSM 7-bit when every character is in the default alphabet or its extension, else UCS-2.
    // A text that fits one SMS stays whole; a longer one is cut between characters, never
    // inside a surrogate pair, each part filled as far as its limit allows.
    static SmsParts Of(const Text& text);

    // The concatenation header of part `sequence` (1-based) as hex: 8-bit reference form.
    Text Header(std::uint8_t reference, int sequence) const;
};
