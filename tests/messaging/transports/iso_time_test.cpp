#include "platform/messaging/transports/iso_time.h"

#include <gtest/gtest.h>

namespace {

TEST(IsoTime, ReadsTheOffsetsPeersWriteAndRefusesWhatIsNoTime) {
    // 2021-10-15T14:15:42Z
    constexpr std::int64_t kUtc = 1634307342;
    struct Case {
        const char* text;
        bool ok;
        std::int64_t seconds;
    } cases[] = {
        // As ModemManager writes them: hours only, or hours and minutes.
        {"2021-10-15T16:15:42+02", true, kUtc},
        {"2021-10-15T09:15:42-05", true, kUtc},
        {"2021-10-15T14:15:42Z", true, kUtc},
        {"2021-10-15T19:45:42+05:30", true, kUtc},
        {"2021-10-15T19:45:42+0530", true, kUtc},
        {"2021-10-15T04:15:42-10:00", true, kUtc},
        {"2011-02-28T11:50:50-05", true, 1298911850},
        {"2011-01-01T12:34:56Z", true, 1293885296},
        // As the Android gateway writes them: milliseconds and an offset.
        {"2024-06-22T15:46:11.000+07:00", true, 1719045971},
        {"2024-06-22T08:46:11.999Z", true, 1719045971},
        // Across a day, a year and a leap day.
        {"2024-01-01T01:30:00+02", true, 1704065400},
        {"2024-02-29T00:00:00Z", true, 1709164800},
        {"1970-01-01T00:00:00Z", true, 0},
        {"1969-12-31T23:59:59Z", true, -1},
        {"2016-12-31T23:59:60Z", true, 1483228799},
        // No time.
        {"", false, 0},
        {"2021-10-15", false, 0},
        {"2021-10-15T16:15:42", false, 0}, // no zone: whose clock?
        {"2021-10-15T16:15+02", false, 0},
        {"2021-10-15T16:15:42+2", false, 0},
        {"2021-10-15T16:15:42+02:", false, 0},
        {"2021-10-15T16:15:42+02:3", false, 0},
        {"2021-10-15T16:15:42+19", false, 0},
        {"2021-10-15T16:15:42+02:60", false, 0},
        {"2021-10-15T16:15:42.+02", false, 0},
        {"2021-10-15T16:15:42Z ", false, 0},
        {"2021-10-15T16:15:42ZZ", false, 0},
        {"2021-02-29T00:00:00Z", false, 0},
        {"2021-13-01T00:00:00Z", false, 0},
        {"2021-00-10T00:00:00Z", false, 0},
        {"2021-10-32T00:00:00Z", false, 0},
        {"2021-10-15T24:00:00Z", false, 0},
        {"2021-10-15T23:60:00Z", false, 0},
        {"２０２１-10-15T14:15:42Z", false, 0}, // digits of another script
        {"20211015T141542Z", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int64_t seconds = 42;
        EXPECT_EQ(ParseIsoTime(QString::fromUtf8(c.text), &seconds), c.ok);
        EXPECT_EQ(seconds, c.ok ? c.seconds : 42);
    }
}

TEST(IsoTime, WritesUtcThatReadsBack) {
    for (const std::int64_t seconds :
         {std::int64_t(0), std::int64_t(1719045971), std::int64_t(4102444799)}) {
        const Text text = IsoTimeUtc(seconds);
        std::int64_t back = 0;
        EXPECT_TRUE(ParseIsoTime(text, &back)) << text.toStdString();
        EXPECT_EQ(back, seconds);
    }
    EXPECT_EQ(IsoTimeUtc(1719045971), "2024-06-22T08:46:11Z");
}

} // namespace
