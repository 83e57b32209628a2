#pragma once

#include "platform/os/text.h"

// Text from outside as it may be shown on a terminal: control characters and the marks that
// turn the direction of what follows become visible escapes ("\n", "\0", "\x1b", "\u202e"),
// and more than maxLength characters are cut with an ellipsis.
Text ShownText(const Text& text, qsizetype maxLength = 200);
