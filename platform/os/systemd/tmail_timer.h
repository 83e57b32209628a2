#pragma once

#include "platform/os/text.h"

#include <QDBusConnection>

// The systemd user timer that runs tmail every minute (velotext-tmail.timer, with its
// velotext-tmail.service), switched through the manager of the user's systemd on the session
// bus, as systemctl --user does: enabled and started when a message waits for its time,
// stopped and disabled when none does.
class CTmailTimer {
public:
    static constexpr const char* kTimerUnit = "velotext-tmail.timer";
    // Calls to the manager are given up after this long.
    static constexpr int kTimeoutMs = 5000;

    // The session bus of this process, unless a test gives another.
    explicit CTmailTimer(QDBusConnection bus = QDBusConnection::sessionBus());

    // Whether a user systemd answers on the bus.
    bool Answers();
    // False with the reason when the manager refuses or does not answer.
    bool Enable(Text* why);
    bool Disable(Text* why);

private:
    bool Call(const char* method, const QVariantList& args, Text* why);

    QDBusConnection m_bus;
};
