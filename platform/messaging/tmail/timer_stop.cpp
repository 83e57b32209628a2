#include "platform/messaging/tmail/timer_stop.h"

#include "platform/messaging/store/messages_db.h"
#include "platform/os/systemd/tmail_timer.h"

#include <QDateTime>

namespace {

bool NothingScheduled(bool* nothing) {
    CMessagesDb db;
    std::int64_t count = 0;
    std::int64_t next = 0;
    const bool read = SUCCEEDED(db.OpenReadOnly(CMessagesDb::DefaultPath())) &&
                      SUCCEEDED(db.Scheduled(QDateTime::currentSecsSinceEpoch(), &count, &next));
    *nothing = read && count == 0;
    return read;
}

} // namespace

void StopTimerWhenNothingWaits() {
    if (qEnvironmentVariable("VELOTEXT_TMAIL_TIMER") != u"1")
        return;
    bool nothing = false;
    if (!NothingScheduled(&nothing) || !nothing)
        return;
    CTmailTimer timer;
    Text why;
    if (!timer.Disable(&why))
        return;
    // The app may have scheduled one meanwhile and found the timer running.
    if (NothingScheduled(&nothing) && !nothing)
        timer.Enable(&why);
}
