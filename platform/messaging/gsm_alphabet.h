#pragma once

#include "platform/os/text.h"

// Whether the text has a character outside the GSM 7-bit alphabet and its extension table.
bool NeedsUnicode(const Text& text);
