#pragma once

#include "platform/messaging/tmail/tmail_settings.h"

#include <QDBusConnection>

// The transport tmail uses and why: `transport = auto` takes ModemManager where the system bus
// has a modem that can send SMS, else the one paired phone that can send SMS through KDE Connect
// (or GSConnect) on the session bus, and else stays without a transport.
struct TransportChoice {
    CTmailSettings::Transport transport = CTmailSettings::Transport::None; // never Auto
    Text why;

    static TransportChoice Make(const CTmailSettings& settings, const Text& settingsPath,
                                QDBusConnection bus);
    // "modemmanager", "kdeconnect", "gammu-smsd", ...
    Text Name() const;
};
