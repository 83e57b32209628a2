#include "platform/ui/edit_limit.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a change from `before` to `after` keeps under the limit.
Text Kept(const Text& before, const Text& after, int limit, bool multiLine) {
    const CEditOverflow overflow = FindOverflow(before, after, limit, multiLine);
    // The span runs from `from` up to but not including `to`: "aXYZbc" at limit 5 loses the Z at 3
    // to 4, leaving "aXY" + "bc".
    return overflow.IsEmpty() ? after : after.left(overflow.from) + after.mid(overflow.to);
}

TEST(EditLimit, AChangeKeepsWhatFitsOfWhatItInsertedAndNothingElse) {
    const Text smile = QStringLiteral("\U0001F600");
    const Text laugh = QStringLiteral("\U0001F606"); // the same first unit as smile
    struct Case {
        const char* what;
        Text before;
        Text after;
        int limit;
        bool multiLine;
        Text kept;
    };
    // With multiLine, "ab\ncX" counts 2 + 2 + 2 = 6 units and loses the X at limit 5; without it
    // the count is 5 and all stays.
    const std::vector<Case> cases = {
        {"fits", "abc", "abXc", 4, false, "abXc"},
        {"cut at the end of the insertion", "abc", "aXYZbc", 5, false, "aXYbc"},
        {"a full field takes nothing", "abcde", "abcdeX", 5, false, "abcde"},
        {"what it removes makes room", "abcde", "aXYZe", 5, false, "aXYZe"},
        {"a line break is two units", "abc", "ab\ncX", 5, true, "ab\nc"},
        {"a line break is one unit on one line", "abc", "ab\ncX", 5, false, "ab\ncX"},
        {"no half of a character", "abc", "abc" + smile, 4, false, "abc"},
        {"a character replaced by one sharing its first unit", "ab" + smile, "ab" + laugh, 4, false,
         "ab" + laugh},
        {"the same, where the new one does not fit", "ab" + smile, "ab" + laugh + "x", 4, false,
         "ab" + laugh},
        {"a longer text may shrink", "abcdefg", "abcdef", 5, false, "abcdef"},
        {"and never grow", "abcdefg", "abcdefgh", 5, false, "abcdefg"},
        {"or change at its length", "abcdefg", "abXdefg", 5, false, "abXdefg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kept(c.before, c.after, c.limit, c.multiLine), c.kept) << c.what;
}

} // namespace
