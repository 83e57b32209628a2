#pragma once

#include "platform/os/text.h"

// The number as it is dialled: spaces, dashes, dots and brackets dropped.
Text NormalizedNumber(const Text& number);
// A normalized number an SMS can go to: an optional '+' and 1 to 20 digits.
bool IsDialableNumber(const Text& normalized);
