#pragma once

#include "platform/os/text.h"

#include <QDBusConnection>
#include <QTimer>

#include <cstdint>
#include <optional>

// Sees to it that tmail runs when a scheduled message is due: the user's systemd timer
// (velotext-tmail.timer) where a user systemd answers on the session bus, also while this
// program is closed; else this program itself, while it runs.
class CSendLaterKeeper {
public:
    static CSendLaterKeeper& Instance();

    // Whether the systemd timer can run tmail (false: only this program can, while it runs).
    bool TimerAnswers();
    // A message was scheduled: the timer is enabled and started, or this program waits for
    // the next send time itself.
    void Scheduled();
    // Messages left the schedule: the timer is stopped once none waits.
    void Unscheduled();
    // At start: where there is no timer, this program waits for what is scheduled.
    void Start();

    // Tests: the session bus to find systemd on; the messages store to read.
    void UseBus(const QDBusConnection& bus) { m_bus = bus; }
    void UseStore(const Text& path) { m_storePath = path; }
    // When this program's own wait ends next (seconds since the epoch); 0 when it does not
    // wait.
    std::int64_t OwnWaitUntil() const { return m_ownUntil; }

private:
    CSendLaterKeeper();
    QDBusConnection Bus() const;
    // Messages of the Outbox with a send time, and the next of those times still ahead.
    bool ReadSchedule(std::int64_t* count, std::int64_t* next) const;
    void WaitOwn();
    void OnOwnTimer();

    std::optional<QDBusConnection> m_bus;
    Text m_storePath;
    QTimer m_timer;
    std::int64_t m_ownUntil = 0;
};
