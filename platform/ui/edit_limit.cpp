/*
 * Measures text in the units an edit hands out and finds the part of a change that goes past the
 * limit. FindOverflow compares both texts to isolate what was removed and inserted, then lets
 * CutToRoom decide how much of the insertion stays. Nothing here keeps state or alters its
 * arguments.
 */
#include "platform/ui/edit_limit.h"

#include <algorithm>

namespace {

int UnitsOf(QChar c, bool multiLine) {
    return multiLine && c == QLatin1Char('\n') ? 2 : 1;
}

} // namespace

int LimitedLength(const Text& shown, bool multiLine) {
    return static_cast<int>(shown.size() + (multiLine ? shown.count(QLatin1Char('\n')) : 0));
}

Text CutToRoom(const Text& shown, int room, bool multiLine) {
    qsizetype kept = 0;
    int used = 0;
    for (QChar c : shown) {
        const int units = UnitsOf(c, multiLine);
        if (used + units > room)
            break;
        used += units;
        ++kept;
    }
    if (kept > 0 && shown.at(kept - 1).isHighSurrogate())
        --kept;
    return shown.left(kept);
}

CEditOverflow FindOverflow(const Text& before, const Text& after, int limit, bool multiLine) {
    // The change is what lies between the common start and the common end of both texts.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before.at(start) == after.at(start))
        ++start;
    qsizetype tail = 0;
    // The bound keeps start and tail from overlapping: from "aa" to "aaa" start is 2, so tail must
    // stay 0.
    while (tail < shorter - start &&
           before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    // A character of two units is changed whole or not at all.
    if (start > 0 && after.at(start - 1).isHighSurrogate())
        --start;
    if (tail > 0 && after.at(after.size() - tail).isLowSurrogate())
        --tail;
    const Text inserted = after.mid(start, after.size() - tail - start);
    const Text removed = before.mid(start, before.size() - tail - start);
    const int had = LimitedLength(before, multiLine);
    // With limit 10, 8 units before and 3 removed, room is 10 - 8 + 3 = 5; a text already at 12
    // gets only the 3 it lost.
    const int room = std::max(limit, had) - had + LimitedLength(removed, multiLine);
    if (LimitedLength(inserted, multiLine) <= room)
        return {};
    return {start + CutToRoom(inserted, room, multiLine).size(), after.size() - tail};
}
