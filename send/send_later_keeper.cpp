#include "send/send_later_keeper.h"

#include "platform/messaging/store/messages_db.h"
#include "platform/os/systemd/tmail_timer.h"
#include "platform/os/wall_clock.h"
#include "send/outbox_queue.h"

#include <algorithm>

namespace {

// A timer of Qt waits at most this long at once; a longer wait is taken in steps.
constexpr std::int64_t kLongestWaitSeconds = 3600;

} // namespace

CSendLaterKeeper& CSendLaterKeeper::Instance() {
    static CSendLaterKeeper keeper;
    return keeper;
}

CSendLaterKeeper::CSendLaterKeeper() {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { OnOwnTimer(); });
}

QDBusConnection CSendLaterKeeper::Bus() const {
    return m_bus ? *m_bus : QDBusConnection::sessionBus();
}

bool CSendLaterKeeper::TimerAnswers() {
    return CTmailTimer(Bus()).Answers();
}

bool CSendLaterKeeper::ReadSchedule(std::int64_t* count, std::int64_t* next) const {
    *count = 0;
    *next = 0;
    CMessagesDb db;
    const Text path = m_storePath.isEmpty() ? CMessagesDb::DefaultPath() : m_storePath;
    return SUCCEEDED(db.OpenReadOnly(path)) &&
           SUCCEEDED(db.Scheduled(CWallClock::Now().toSecsSinceEpoch(), count, next));
}

void CSendLaterKeeper::Scheduled() {
    Text why;
    if (CTmailTimer(Bus()).Enable(&why)) {
        m_timer.stop();
        m_ownUntil = 0;
        return;
    }
    WaitOwn();
}

void CSendLaterKeeper::Unscheduled() {
    std::int64_t count = 0;
    std::int64_t next = 0;
    if (!ReadSchedule(&count, &next))
        return;
    if (m_ownUntil)
        WaitOwn();
    Text why;
    if (count == 0)
        CTmailTimer(Bus()).Disable(&why);
}

void CSendLaterKeeper::Start() {
    std::int64_t count = 0;
    std::int64_t next = 0;
    if (ReadSchedule(&count, &next) && next > 0 && !TimerAnswers())
        WaitOwn();
}

void CSendLaterKeeper::WaitOwn() {
    std::int64_t count = 0;
    std::int64_t next = 0;
    m_timer.stop();
    m_ownUntil = 0;
    if (!ReadSchedule(&count, &next) || next == 0)
        return;
    m_ownUntil = next;
    const std::int64_t wait =
        std::clamp<std::int64_t>(next - CWallClock::Now().toSecsSinceEpoch(), 0,
                                 kLongestWaitSeconds);
    m_timer.start(static_cast<int>(wait * 1000));
}

void CSendLaterKeeper::OnOwnTimer() {
    if (m_ownUntil && CWallClock::Now().toSecsSinceEpoch() >= m_ownUntil)
        StartMessagingApplication();
    WaitOwn();
}
