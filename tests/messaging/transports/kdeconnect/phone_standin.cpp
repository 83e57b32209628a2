#include "tests/messaging/transports/kdeconnect/phone_standin.h"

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
