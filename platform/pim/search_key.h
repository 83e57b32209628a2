#pragma once

#include "platform/os/text.h"

#include <QStringList>

// The form of a name that searching and sorting compare: without accents, case folded,
// inner white space collapsed.
Text SearchKey(const Text& text);

// The digits of a phone number (any script's decimal digits as 0-9).
Text PhoneDigits(const Text& number);

// What makes two numbers of one contact the same number: the digits, with a leading "+"
// kept; the folded text for a number without digits.
Text PhoneMatchKey(const Text& number);

// The label shown for a number of these vCard types.
Text PhoneLabel(const QStringList& types);
