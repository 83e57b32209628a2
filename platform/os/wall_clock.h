#pragma once

#include <QDateTime>

#include <functional>

// The time of day as the program reads it: the system's clock, or one a test sets.
class CWallClock {
public:
    // Now, in UTC, to the millisecond.
    static QDateTime Now();
    // Replaces the clock until the scope ends; the time zone stays the system's (TZ).
    class CScope {
    public:
        explicit CScope(std::function<QDateTime()> clock);
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
    };
};
