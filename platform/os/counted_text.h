#pragma once

#include "platform/os/text.h"

// A text that names a count, in the language in use: English keeps "1 reply" and "%n replies"
// apart word for word; a translation takes the plural forms of its own language from `many`.
// Both texts are marked where they are written, `one` with QT_TRANSLATE_NOOP and `many` with
// QT_TRANSLATE_N_NOOP, in the same context.
Text CountedText(const char* context, int count, const char* one, const char* many);
