#include "platform/os/systemd/tmail_timer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>

#include <utility>

namespace {

const char kService[] = "org.freedesktop.systemd1";
const char kPath[] = "/org/freedesktop/systemd1";
const char kManager[] = "org.freedesktop.systemd1.Manager";

} // namespace

CTmailTimer::CTmailTimer(QDBusConnection bus) : m_bus(std::move(bus)) {}

bool CTmailTimer::Answers() {
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    const QDBusReply<bool> registered =
        m_bus.interface()->isServiceRegistered(QString::fromLatin1(kService));
    return registered.isValid() && registered.value();
}

bool CTmailTimer::Call(const char* method, const QVariantList& args, Text* why) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kManager),
        QString::fromLatin1(method));
    call.setArguments(args);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    *why = QStringLiteral("systemd's %1 failed: %2").arg(QString::fromLatin1(method),
                                                        reply.errorMessage());
    return false;
}

bool CTmailTimer::Enable(Text* why) {
    if (!Answers()) {
        *why = QStringLiteral("no user systemd answers on the session bus");
        return false;
    }
    const QStringList units{QString::fromLatin1(kTimerUnit)};
    // As systemctl --user enable --now: the link, the manager's new view, then the start.
    return Call("EnableUnitFiles", {units, false, true}, why) && Call("Reload", {}, why) &&
           Call("StartUnit", {QString::fromLatin1(kTimerUnit), QStringLiteral("replace")}, why);
}

bool CTmailTimer::Disable(Text* why) {
    if (!Answers()) {
        *why = QStringLiteral("no user systemd answers on the session bus");
        return false;
    }
    const QStringList units{QString::fromLatin1(kTimerUnit)};
    return Call("StopUnit", {QString::fromLatin1(kTimerUnit), QStringLiteral("replace")}, why) &&
           Call("DisableUnitFiles", {units, false}, why) && Call("Reload", {}, why);
}
