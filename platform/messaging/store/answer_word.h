#pragma once

#include "platform/os/text.h"

// The word a reply counts under: its first word with the punctuation around it trimmed, case
// and accents folded ("Oui!" and "oui" are "OUI"); empty when the reply has no word.
Text AnswerWord(const Text& reply);

// How many recipients answered with a word.
struct AnswerCount {
    Text word;
    int count = 0;
};
