#include "tests/messaging/tmail/fake_notifications.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>

namespace {

const char kConnection[] = "fake-notifications";

} // namespace

CFakeNotifications::~CFakeNotifications() {
    if (m_connected)
        QDBusConnection::disconnectFromBus(QString::fromLatin1(kConnection));
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate(); // by its PID
        if (!m_bus.waitForFinished(5000)) {
            m_bus.kill();
            m_bus.waitForFinished();
        }
    }
}

bool CFakeNotifications::Start(const QString& folder, bool serve, const QString& listen) {
    const QString config = folder + "/bus.conf";
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<busconfig><type>session</type><listen>" +
               (listen.isEmpty() ? "unix:dir=" + QFile::encodeName(folder) : listen.toUtf8()) +
               "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/>"
               "</policy></busconfig>\n");
    file.close();
    m_bus.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address=1"});
    if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(10000))
        return false;
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (!serve)
        return !m_address.isEmpty();
    QDBusConnection bus =
        QDBusConnection::connectToBus(m_address, QString::fromLatin1(kConnection));
    m_connected = true;
    return bus.isConnected() && bus.registerVirtualObject("/org/freedesktop/Notifications", this) &&
           bus.registerService("org.freedesktop.Notifications");
}

QString CFakeNotifications::introspect(const QString&) const {
    return "<interface name=\"org.freedesktop.Notifications\"><method name=\"Notify\">"
           "<arg type=\"s\" direction=\"in\"/><arg type=\"u\" direction=\"in\"/>"
           "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
           "<arg type=\"s\" direction=\"in\"/><arg type=\"as\" direction=\"in\"/>"
           "<arg type=\"a{sv}\" direction=\"in\"/><arg type=\"i\" direction=\"in\"/>"
           "<arg type=\"u\" direction=\"out\"/></method></interface>";
}

bool CFakeNotifications::handleMessage(const QDBusMessage& message,
                                       const QDBusConnection& connection) {
    if (message.interface() != "org.freedesktop.Notifications")
        return false;
    const QList<QVariant> args = message.arguments();
    if (message.member() == "GetCapabilities") {
        const QStringList capabilities =
            offerActions ? QStringList{"body", "actions"} : QStringList{"body"};
        connection.send(message.createReply(capabilities));
        return true;
    }
    if (message.member() == "CloseNotification" && args.size() == 1) {
        closed.append(args[0].toUInt());
        connection.send(message.createReply());
        return true;
    }
    if (message.member() != "Notify")
        return false;
    if (args.size() != 8) {
        connection.send(message.createErrorReply(QDBusError::InvalidArgs, "eight arguments"));
        return true;
    }
    const uint id = static_cast<uint>(shown.size()) + 1;
    shown.append({args[0].toString(), args[3].toString(), args[4].toString(),
                  args[5].toStringList(), qdbus_cast<QVariantMap>(args[6]), id});
    connection.send(message.createReply(QVariant::fromValue(id)));
    return true;
}

void CFakeNotifications::Invoke(uint id, const QString& action) {
    QDBusMessage signal = QDBusMessage::createSignal(
        "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
    signal << id << action;
    QDBusConnection(QString::fromLatin1(kConnection)).send(signal);
}
