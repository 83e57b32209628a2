#include "tests/messaging/transports/modem_manager/modem_standin.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

QDBusMessage Control(const Text& address, const QString& method, const QVariantList& args) {
    const QString name = QStringLiteral("modem-standin-control");
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.ModemManager1", "/org/velotext/StandIn", "org.velotext.StandIn", method);
    call.setArguments(args);
    QDBusMessage reply = QDBusConnection::connectToBus(address, name).call(call);
    QDBusConnection::disconnectFromBus(name);
    return reply;
}

} // namespace

CModemStandIn::CModemStandIn()
    : CDbusStandIn(
          QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("modem_standin.py")),
          "DBUS_SYSTEM_BUS_ADDRESS") {}

std::vector<CModemStandIn::Send> CModemStandIn::Sends() const {
    std::vector<Send> sends;
    for (const QJsonObject& one : Logged())
        if (one.contains("number"))
            sends.push_back({one.value("number").toString(), one.value("text").toString(),
                             one.value("report").toBool(), one.value("at").toDouble()});
    return sends;
}

QStringList CModemStandIn::SentNumbers() const {
    QStringList numbers;
    for (const Send& send : Sends())
        numbers << send.number;
    return numbers;
}

QStringList CModemStandIn::Deleted() const {
    QStringList paths;
    for (const QJsonObject& one : Logged())
        if (one.contains("deleted"))
            paths << one.value("deleted").toString();
    return paths;
}

Text CModemStandIn::Deliver(const QJsonObject& message) {
    const QDBusMessage reply =
        Control(Address(), QStringLiteral("Deliver"),
                {Text::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact))});
    return reply.arguments().value(0).value<QDBusObjectPath>().path();
}

bool CModemStandIn::Complete(const Text& path, const Text& text) {
    return Control(Address(), QStringLiteral("Complete"),
                   {QVariant::fromValue(QDBusObjectPath(path)), text})
               .type() == QDBusMessage::ReplyMessage;
}
