#include "platform/messaging/tmail/transport_choice.h"

#include "platform/messaging/transports/kdeconnect/phone_directory.h"
#include "platform/messaging/transports/modem_manager/modem_directory.h"

#include <algorithm>
#include <vector>

namespace {

// Asking which phone would serve waits no longer than asking for modems.
constexpr int kLookupTimeoutMs = 5000;

bool FindPhone(const CTmailSettings& settings, PhoneInfo* phone, Text* why) {
    const int timeoutMs = std::min(kLookupTimeoutMs, settings.kdeconnectTimeoutSeconds * 1000);
    QDBusConnection bus(QStringLiteral("velotext-no-session-bus"));
    return CPhoneDirectory::SessionBus(timeoutMs, &bus, why) &&
           CPhoneDirectory(bus, timeoutMs).Choose(settings.kdeconnectDevice, phone, why);
}

// Named as the run will take it, or why the run will not find it.
Text PhoneChoice(const CTmailSettings& settings) {
    PhoneInfo phone;
    Text why;
    if (!FindPhone(settings, &phone, &why))
        return QStringLiteral("no phone can send now: %1").arg(why);
    return QStringLiteral("%1 through %2 (%3)")
        .arg(DescribePhone(phone), ServiceName(phone.service),
             settings.kdeconnectDevice.isEmpty()
                 ? QStringLiteral("the only paired phone that can send SMS")
                 : QStringLiteral("named by kdeconnect-device"));
}

} // namespace

TransportChoice TransportChoice::Make(const CTmailSettings& settings, const Text& settingsPath,
                                      QDBusConnection bus) {
    using Transport = CTmailSettings::Transport;
    if (settings.transport != Transport::Auto) {
        TransportChoice chosen{settings.transport, Text()};
        chosen.why = chosen.transport == Transport::None
                         ? QStringLiteral("no transport is set in %1").arg(settingsPath)
                         : QStringLiteral("transport = %1 in %2").arg(chosen.Name(), settingsPath);
        if (chosen.transport == Transport::KdeConnect)
            chosen.why += QStringLiteral("; %1").arg(PhoneChoice(settings));
        // Where it sends says more than where that is set.
        if (chosen.transport == Transport::AndroidGateway)
            chosen.why = settings.gateway.Where();
        return chosen;
    }
    std::vector<ModemInfo> modems;
    Text error;
    if (CModemDirectory(bus, 5000).List(&modems, &error)) {
        const bool anyReady = std::any_of(modems.begin(), modems.end(),
                                          [](const ModemInfo& m) { return m.messaging; });
        if (anyReady) {
            // Named as the run will take it, or why the run will not find it.
            ModemInfo modem;
            Text why;
            if (CModemDirectory::Pick(modems, settings.modem, &modem, &why))
                why = QStringLiteral("modem %1")
                          .arg(modem.equipmentId.isEmpty() ? modem.index : modem.equipmentId);
            return {Transport::ModemManager,
                    QStringLiteral("chosen automatically: ModemManager has a modem that can send "
                                   "SMS (%1)")
                        .arg(why)};
        }
        error = CModemDirectory::WhyNoneReady(modems);
    }
    PhoneInfo phone;
    Text phoneWhy;
    if (FindPhone(settings, &phone, &phoneWhy))
        return {Transport::KdeConnect,
                QStringLiteral("chosen automatically: no modem can send SMS (%1), but %2 can "
                               "through %3")
                    .arg(error, DescribePhone(phone), ServiceName(phone.service))};
    return {Transport::None, QStringLiteral("no transport is set in %1, and none was found: %2; %3")
                                 .arg(settingsPath, error, phoneWhy)};
}

Text TransportChoice::Name() const {
    switch (transport) {
    case CTmailSettings::Transport::GammuSpool:
        return QStringLiteral("gammu-smsd");
    case CTmailSettings::Transport::Command:
        return QStringLiteral("command");
    case CTmailSettings::Transport::ModemManager:
        return QStringLiteral("modemmanager");
    case CTmailSettings::Transport::GammuSql:
        return QStringLiteral("gammu-sql");
    case CTmailSettings::Transport::KdeConnect:
        return QStringLiteral("kdeconnect");
    case CTmailSettings::Transport::AndroidGateway:
        return QStringLiteral("android-gateway");
    case CTmailSettings::Transport::None:
    case CTmailSettings::Transport::Auto:
        break;
    }
    return QStringLiteral("none");
}
