#include "platform/messaging/transports/iso_time.h"

#include <QDateTime>

namespace {

// Reads n decimal digits at *at; false when any is not a digit.
bool Digits(const Text& text, qsizetype* at, int n, int* value) {
    if (*at + n > text.size())
        return false;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[*at + i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    *at += n;
    *value = v;
    return true;
}

bool Expect(const Text& text, qsizetype* at, char16_t c) {
    if (*at >= text.size() || text[*at].unicode() != c)
        return false;
    ++*at;
    return true;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to this date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

} // namespace

bool ParseIsoTime(const Text& text, std::int64_t* seconds) {
    qsizetype at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, &at, 4, &year) || !Expect(text, &at, u'-') || !Digits(text, &at, 2, &month) ||
        !Expect(text, &at, u'-') || !Digits(text, &at, 2, &day))
        return false;
    if (!Expect(text, &at, u'T') && !Expect(text, &at, u' '))
        return false;
    if (!Digits(text, &at, 2, &hour) || !Expect(text, &at, u':') ||
        !Digits(text, &at, 2, &minute) || !Expect(text, &at, u':') ||
        !Digits(text, &at, 2, &second))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 ||
        minute > 59 || second > 60)
        return false;
    // Fractions say nothing a second does not.
    if (Expect(text, &at, u'.') || Expect(text, &at, u',')) {
        const qsizetype first = at;
        int digit = 0;
        while (at - first < 9 && Digits(text, &at, 1, &digit)) {
        }
        if (at == first)
            return false;
    }
    int offset = 0;
    if (Expect(text, &at, u'Z') || Expect(text, &at, u'z')) {
        offset = 0;
    } else {
        int sign = 0;
        if (Expect(text, &at, u'+'))
            sign = 1;
        else if (Expect(text, &at, u'-'))
            sign = -1;
        else
            return false;
        int hours = 0, minutes = 0;
        if (!Digits(text, &at, 2, &hours))
            return false;
        if (at < text.size()) {
            Expect(text, &at, u':');
            if (!Digits(text, &at, 2, &minutes))
                return false;
        }
        if (hours > 18 || minutes > 59 || (hours == 18 && minutes > 0))
            return false;
        offset = sign * (hours * 3600 + minutes * 60);
    }
    if (at != text.size())
        return false;
    // A leap second is the last second of its minute here.
    if (second == 60)
        second = 59;
    *seconds =
        DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
    return true;
}

Text IsoTimeUtc(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}
