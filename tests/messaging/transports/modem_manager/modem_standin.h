#pragma once

#include "tests/messaging/transports/dbus_standin.h"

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
};
