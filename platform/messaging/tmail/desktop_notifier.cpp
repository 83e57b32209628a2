#include "platform/messaging/tmail/desktop_notifier.h"

#include "platform/os/bus_answers.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include <chrono>

namespace {

const char kService[] = "org.freedesktop.Notifications";
constexpr int kTimeoutMs = 3000;

bool ServiceThere(QDBusConnection& bus) {
    QDBusConnectionInterface* names = bus.interface();
    if (!names)
        return false;
    const QDBusReply<bool> running = names->isServiceRegistered(QString::fromLatin1(kService));
    if (running.isValid() && running.value())
        return true;
    // A service the bus starts on the first call.
    const QDBusReply<QStringList> startable = names->activatableServiceNames();
    return startable.isValid() && startable.value().contains(QString::fromLatin1(kService));
}

} // namespace

bool CDesktopNotifier::Notify(const Text& summary, const Text& body) {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // A bus that did not answer once is not waited for again.
    static bool silent = false;
    if (address.isEmpty() || silent)
        return false;
    if (!BusAnswers(address, std::chrono::milliseconds(kTimeoutMs))) {
        silent = true;
        return false;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !ServiceThere(bus))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QStringLiteral("/org/freedesktop/Notifications"),
        QString::fromLatin1(kService), QStringLiteral("Notify"));
    call << QStringLiteral("tmail") << 0u << QStringLiteral("mail-send") << summary << body
         << QStringList() << QVariantMap() << -1;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}
