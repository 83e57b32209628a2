#include "tests/messaging/transports/modem_manager/modem_standin.h"

#include <QDir>
#include <QFileInfo>

CModemStandIn::CModemStandIn()
    : CDbusStandIn(
          QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("modem_standin.py")),
          "DBUS_SYSTEM_BUS_ADDRESS") {}

std::vector<CModemStandIn::Send> CModemStandIn::Sends() const {
    std::vector<Send> sends;
    for (const QJsonObject& one : Logged())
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
