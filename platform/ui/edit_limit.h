#pragma once

#include "platform/os/text.h"

// How an edit's limit counts its text: in UTF-16 units of the text as the edit hands it
// out, where a line break of a multi-line edit is CR LF, two units. `shown` is the text as
// the input holds it, with LF line breaks.
int LimitedLength(const Text& shown, bool multiLine);

// The longest start of `shown` that fits `room` units; never half a surrogate pair.
Text CutToRoom(const Text& shown, int room, bool multiLine);

// The end of what one change inserted that does not fit: after the input went from
// `before` to `after`, units [from, to) of `after`. A change may fill the edit up to its
// limit, or up to the length it had already when that was longer; what it removed makes
// room for what it inserts.
struct CEditOverflow {
    qsizetype from = 0;
    qsizetype to = 0;
    bool IsEmpty() const { return from >= to; }
};

CEditOverflow FindOverflow(const Text& before, const Text& after, int limit, bool multiLine);
