#pragma once

#include "platform/os/text.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <vector>

// The minute a message is to go out, as the user gives it on the Send Later screen: a day
// (Today, Tomorrow or a date) and a time of day, typed and shown in the user's locale, in the
// system's time zone (TZ).
class CSendTime {
public:
    enum class Verdict { Ok, BadDay, BadTime, Past, TooFar, Skipped };

    // The instant (seconds since the epoch) of that day and time, seconds zero; a time the
    // clocks pass twice is the first of the two. Refused: a time not after now, one more than
    // a year after it, one the clocks skip.
    static Verdict Choose(const Text& day, const Text& time, const QDateTime& now,
                          std::int64_t* sendAt);

    // What the day field takes besides Today and Tomorrow: the locale's short date with the
    // year in full.
    static Text DateFormat();
    // The locale's short time.
    static Text TimeFormat();
    static Text DateText(const QDate& date);
    static Text TimeText(const QTime& time);

    // "Wed 6 Jan, 18:00", in the user's locale and time zone.
    static Text Shown(std::int64_t sendAt);
    // "18:00", or the date and time when it is not on the day of `besides`.
    static Text ShownNear(std::int64_t sendAt, std::int64_t besides);

    // The instants at which the clocks of the system's time zone show that day and time,
    // earliest first: none for a time they skip, two for one they pass twice.
    static std::vector<std::int64_t> InstantsOf(const QDate& date, const QTime& time);

private:
    static QDate ParseDay(const Text& day, const QDate& today);
    static QTime ParseTime(const Text& time);
};
