#include "platform/messaging/transports/kdeconnect/phone_message.h"

#include <gtest/gtest.h>

namespace {

TEST(PhoneMessage, OnlyAnSmsToTheOneNumberWithTheTextAfterTheHandOffProvesAnything) {
    constexpr std::int64_t handed = 1'800'000'000'000;
    const PhoneMessage sent{1, "hello", {"+15550101"}, handed + 2000, 2, 7, 1};
    struct Case {
        const char* what;
        PhoneMessage row;
        int proves;
    } cases[] = {
        {"sent", sent, 2},
        {"failed", {1, "hello", {"+15550101"}, handed, 5, 7, 1}, 5},
        {"the phone's clock 59 s behind", {1, "hello", {"+15550101"}, handed - 59000, 2, 7, 1}, 2},
        {"older than a minute", {1, "hello", {"+15550101"}, handed - 61000, 2, 7, 1}, 0},
        {"written as the phone writes it", {1, "hello", {"(555) 0101"}, handed, 2, 7, 1}, 2},
        {"another number", {1, "hello", {"+15550102"}, handed, 2, 7, 1}, 0},
        {"another text", {1, "hello!", {"+15550101"}, handed, 2, 7, 1}, 0},
        {"a group", {3, "hello", {"+15550101", "+15550102"}, handed, 2, 7, 1}, 0},
        {"in the outbox", {1, "hello", {"+15550101"}, handed, 4, 7, 1}, 0},
        {"queued", {1, "hello", {"+15550101"}, handed, 6, 7, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.row.Proves("+15550101", "hello", handed, 0), c.proves);
    }
    // The same SMS a moment earlier, already in the list at the hand-off, proves nothing.
    EXPECT_EQ(sent.Proves("+15550101", "hello", handed, handed + 2000), 0);
    EXPECT_EQ(sent.Proves("+15550101", "hello", handed, handed + 1999), 2);
}

} // namespace
