#pragma once

#include "tests/messaging/transports/dbus_standin.h"

#include <QJsonObject>

#include <vector>

// The ModemManager stand-in (modem_standin.py) on a private bus that the test makes the system
// bus.
class CModemStandIn : public CDbusStandIn {
public:
    struct Send {
        Text number;
        Text text;
        bool report = false;
        double at = 0; // seconds, on the stand-in's own clock
    };

    CModemStandIn();

    // Every Send the stand-in was asked for, in order.
    std::vector<Send> Sends() const;
    // Numbers of Sends, in order.
    QStringList SentNumbers() const;
    // Every SMS object some client asked it to delete, in order.
    QStringList Deleted() const;

    // An SMS comes in on modem 0 (see the script for the keys); its object's path, or empty.
    Text Deliver(const QJsonObject& message);
    // A long SMS still RECEIVING gets its last part: the whole text, and the state RECEIVED.
    bool Complete(const Text& path, const Text& text);
};
