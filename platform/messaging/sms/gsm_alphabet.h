#pragma once

#include "platform/os/text.h"

// Whether the text has a character outside the GSM 7-bit alphabet and its extension table.
bool NeedsUnicode(const Text& text);
// Septets the character takes in the GSM 7-bit alphabet: 1, 2 for the extension table (sent
// behind an escape), 0 when it has none.
int GsmSeptets(QChar c);
