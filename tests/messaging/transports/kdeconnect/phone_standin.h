#pragma once

#include "tests/messaging/transports/dbus_standin.h"

#include <QVariantList>

#include <vector>

// The stand-in of KDE Connect's daemon and of GSConnect (phone_standin.py) on a private bus that
// the test makes tmail's session bus.
class CPhoneStandIn : public CDbusStandIn {
public:
    struct Send {
        Text service; // kdeconnect or gsconnect
        Text device;
        QStringList addresses;
        Text text;
        int attachments = 0;
        qint64 sub = 0;
        bool reachable = false; // whether the phone could get it at that moment
    };

    CPhoneStandIn();

    // Every send the stand-in was asked for, in order.
    std::vector<Send> Sends() const;
    // The addresses of every send, in order.
    QStringList SentNumbers() const;
    // How often the conversations interface was asked this (requestAllConversationThreads...).
    int Calls(const Text& method) const;

    // An SMS from this number comes in on the first phone, now.
    bool Receive(const Text& number, const Text& text);
    // The phone leaves and comes back: it forgets that it was asked for its conversations.
    bool Reconnect();

private:
    bool Control(const QString& method, const QVariantList& args);
};
