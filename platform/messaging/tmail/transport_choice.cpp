#include "platform/messaging/tmail/transport_choice.h"

#include "platform/messaging/transports/modem_manager/modem_directory.h"

#include <algorithm>
#include <vector>

TransportChoice TransportChoice::Make(const CTmailSettings& settings, const Text& settingsPath,
                                      QDBusConnection bus) {
    using Transport = CTmailSettings::Transport;
    if (settings.transport != Transport::Auto) {
        TransportChoice chosen{settings.transport, Text()};
        chosen.why = chosen.transport == Transport::None
                         ? QStringLiteral("no transport is set in %1").arg(settingsPath)
                         : QStringLiteral("transport = %1 in %2").arg(chosen.Name(), settingsPath);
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
    return {Transport::None, QStringLiteral("no transport is set in %1, and none was found: %2")
                                 .arg(settingsPath, error)};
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
    case CTmailSettings::Transport::AndroidGateway:
        return QStringLiteral("android-gateway");
    case CTmailSettings::Transport::None:
    case CTmailSettings::Transport::Auto:
        break;
    }
    return QStringLiteral("none");
}
