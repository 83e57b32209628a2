#include "tests/messaging/transports/kdeconnect/phone_standin.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonValue>

CPhoneStandIn::CPhoneStandIn()
    : CDbusStandIn(
          QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("phone_standin.py")),
          "DBUS_SESSION_BUS_ADDRESS") {}

std::vector<CPhoneStandIn::Send> CPhoneStandIn::Sends() const {
    std::vector<Send> sends;
    for (const QJsonObject& one : Logged()) {
        if (one.contains("call"))
            continue;
        Send send;
        send.service = one.value("service").toString();
        send.device = one.value("device").toString();
        for (const QJsonValue& address : one.value("addresses").toArray())
            send.addresses << address.toString();
        send.text = one.value("text").toString();
        send.attachments = one.value("attachments").toInt();
        send.sub = one.value("sub").toInteger();
        send.reachable = one.value("reachable").toBool();
        sends.push_back(send);
    }
    return sends;
}

QStringList CPhoneStandIn::SentNumbers() const {
    QStringList numbers;
    for (const Send& send : Sends())
        numbers << send.addresses;
    return numbers;
}

int CPhoneStandIn::Calls(const Text& method) const {
    int calls = 0;
    for (const QJsonObject& one : Logged())
        calls += one.value("call").toString() == method ? 1 : 0;
    return calls;
}

bool CPhoneStandIn::Control(const QString& method, const QVariantList& args) {
    const QString name = QStringLiteral("phone-standin-control");
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.kde.kdeconnect", "/org/velotext/StandIn", "org.velotext.StandIn", method);
    call.setArguments(args);
    const bool ok = QDBusConnection::connectToBus(Address(), name).call(call).type() ==
                    QDBusMessage::ReplyMessage;
    QDBusConnection::disconnectFromBus(name);
    return ok;
}

bool CPhoneStandIn::Receive(const Text& number, const Text& text) {
    return Control(QStringLiteral("Receive"), {number, text});
}

bool CPhoneStandIn::Reconnect() {
    return Control(QStringLiteral("Reconnect"), {});
}
