#include "shell/send_time.h"

#include "resources/ids.h"
#include "shell/screen_helpers.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace {

QDateTime Local(std::int64_t secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, QTimeZone::systemTimeZone());
}

// A two-digit year is taken in this century, not the one Qt assumes.
QDate InThisCentury(QDate date) {
    return date.isValid() && date.year() < 2000 ? date.addYears(100) : date;
}

} // namespace

Text CSendTime::DateFormat() {
    Text format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

Text CSendTime::TimeFormat() {
    return QLocale().timeFormat(QLocale::ShortFormat);
}

Text CSendTime::DateText(const QDate& date) {
    return QLocale().toString(date, DateFormat());
}

Text CSendTime::TimeText(const QTime& time) {
    return QLocale().toString(time, QLocale::ShortFormat);
}

QDate CSendTime::ParseDay(const Text& day, const QDate& today) {
    const Text typed = day.trimmed();
    if (typed.compare(LoadString(IDS_LATER_TODAY), Qt::CaseInsensitive) == 0)
        return today;
    if (typed.compare(LoadString(IDS_LATER_TOMORROW), Qt::CaseInsensitive) == 0)
        return today.addDays(1);
    const QLocale locale;
    QDate date = locale.toDate(typed, DateFormat());
    if (!date.isValid())
        date = InThisCentury(locale.toDate(typed, QLocale::ShortFormat));
    if (!date.isValid())
        date = locale.toDate(typed, QLocale::LongFormat);
    if (!date.isValid())
        date = QDate::fromString(typed, Qt::ISODate);
    return date;
}

QTime CSendTime::ParseTime(const Text& time) {
    const Text typed = time.trimmed();
    const QLocale locale;
    QTime parsed = locale.toTime(typed, QLocale::ShortFormat);
    for (const char* format : {"H:mm", "H.mm", "Hmm"}) {
        if (parsed.isValid())
            break;
        parsed = QTime::fromString(typed, QString::fromLatin1(format));
    }
    return parsed.isValid() ? QTime(parsed.hour(), parsed.minute()) : QTime();
}

std::vector<std::int64_t> CSendTime::InstantsOf(const QDate& date, const QTime& time) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // The wall time read as if it were UTC; each offset the zone has around it may name it.
    const std::int64_t wall = QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
    std::vector<std::int64_t> instants;
    for (const std::int64_t around : {wall - 86400, wall + 86400}) {
        const int offset =
            zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(around, QTimeZone::utc()));
        const std::int64_t instant = wall - offset;
        if (zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc())) == offset)
            instants.push_back(instant);
    }
    std::sort(instants.begin(), instants.end());
    instants.erase(std::unique(instants.begin(), instants.end()), instants.end());
    return instants;
}

CSendTime::Verdict CSendTime::Choose(const Text& day, const Text& time, const QDateTime& now,
                                     std::int64_t* sendAt) {
    *sendAt = 0;
    const QDate date = ParseDay(day, now.toTimeZone(QTimeZone::systemTimeZone()).date());
    if (!date.isValid())
        return Verdict::BadDay;
    const QTime clock = ParseTime(time);
    if (!clock.isValid())
        return Verdict::BadTime;
    const std::vector<std::int64_t> instants = InstantsOf(date, clock);
    if (instants.empty())
        return Verdict::Skipped;
    const std::int64_t chosen = instants.front();
    if (chosen <= now.toSecsSinceEpoch())
        return Verdict::Past;
    if (chosen > now.addYears(1).toSecsSinceEpoch())
        return Verdict::TooFar;
    *sendAt = chosen;
    return Verdict::Ok;
}

Text CSendTime::Shown(std::int64_t sendAt) {
    const QDateTime local = Local(sendAt);
    const QLocale locale;
    return QStringLiteral("%1, %2").arg(locale.toString(local.date(), QStringLiteral("ddd d MMM")),
                                        TimeText(local.time()));
}

Text CSendTime::ShownNear(std::int64_t sendAt, std::int64_t besides) {
    return Local(sendAt).date() == Local(besides).date() ? TimeText(Local(sendAt).time())
                                                         : Shown(sendAt);
}
