#pragma once

#include "platform/os/text.h"

// The number as it is dialled: spaces, dashes, dots and brackets dropped.
Text NormalizedNumber(const Text& number);
// A normalized number an SMS can go to: an optional '+' and 1 to 20 digits.
bool IsDialableNumber(const Text& normalized);
// Whether two ways of writing a number (as dialled, as a network or a phone writes it back)
// name the same line: the last eight digits agree.
bool SameNumber(const Text& a, const Text& b);
