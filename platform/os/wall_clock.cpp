#include "platform/os/wall_clock.h"

#include <utility>

namespace {

std::function<QDateTime()>& Override() {
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime CWallClock::Now() {
    return Override() ? Override()().toUTC() : QDateTime::currentDateTimeUtc();
}

CWallClock::CScope::CScope(std::function<QDateTime()> clock) {
    Override() = std::move(clock);
}

CWallClock::CScope::~CScope() {
    Override() = nullptr;
}
