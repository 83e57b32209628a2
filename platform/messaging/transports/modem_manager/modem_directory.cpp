#include "platform/messaging/transports/modem_manager/modem_directory.h"

#include "platform/messaging/transports/modem_manager/modem_manager_names.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <utility>

using namespace ModemManagerNames;

namespace {

using InterfaceProps = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceProps>;

Text Describe(const ModemInfo& modem) {
    Text text = QStringLiteral("modem %1").arg(modem.index);
    if (!modem.equipmentId.isEmpty())
        text += QStringLiteral(" (%1)").arg(modem.equipmentId);
    return text;
}

Text DescribeAll(const std::vector<ModemInfo>& modems) {
    QStringList names;
    for (const ModemInfo& modem : modems)
        names << Describe(modem);
    return names.join(QStringLiteral(", "));
}

Text NotReady(const ModemInfo& modem) {
    const Text which = Describe(modem);
    switch (modem.state) {
    case kModemStateLocked:
        return QStringLiteral("%1 cannot send SMS: its SIM is locked (unlock it with the PIN)")
            .arg(which);
    case kModemStateDisabled:
    case kModemStateDisabling:
        return QStringLiteral("%1 cannot send SMS: the modem is disabled (enable it)").arg(which);
    case kModemStateInitializing:
    case kModemStateEnabling:
        return QStringLiteral("%1 cannot send SMS yet: the modem is starting").arg(which);
    case kModemStateFailed:
        return QStringLiteral("%1 cannot send SMS: the modem has failed (is there a SIM?)")
            .arg(which);
    default:
        return QStringLiteral("%1 cannot send SMS now: it offers no messaging").arg(which);
    }
}

} // namespace

CModemDirectory::CModemDirectory(QDBusConnection bus, int timeoutMs)
    : m_bus(std::move(bus)), m_timeoutMs(timeoutMs) {
    qDBusRegisterMetaType<InterfaceProps>();
    qDBusRegisterMetaType<ManagedObjects>();
}

bool CModemDirectory::List(std::vector<ModemInfo>* modems, Text* error) {
    modems->clear();
    if (!m_bus.isConnected()) {
        const QDBusError why = m_bus.lastError();
        *error = QStringLiteral("the system D-Bus cannot be reached");
        if (why.isValid() && !why.message().isEmpty())
            *error += QStringLiteral(" (%1)").arg(why.message());
        return false;
    }
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kObjectManager, "GetManagedObjects");
    const QDBusReply<ManagedObjects> reply = m_bus.call(call, QDBus::Block, m_timeoutMs);
    if (!reply.isValid()) {
        const QDBusError why = reply.error();
        if (why.type() == QDBusError::ServiceUnknown)
            *error = QStringLiteral("ModemManager is not running on the system D-Bus");
        else
            *error = QStringLiteral("ModemManager does not list its modems: %1: %2")
                         .arg(why.name(), why.message());
        return false;
    }
    const ManagedObjects objects = reply.value();
    const Text prefix = kPath + QStringLiteral("/Modem/");
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        const Text path = it.key().path();
        if (!path.startsWith(prefix) || !it.value().contains(kModem))
            continue;
        const QVariantMap modem = it.value().value(kModem);
        ModemInfo info;
        info.path = path;
        info.index = path.mid(prefix.size());
        info.equipmentId = modem.value(QStringLiteral("EquipmentIdentifier")).toString();
        info.model = modem.value(QStringLiteral("Model")).toString();
        info.state = modem.value(QStringLiteral("State")).toInt();
        info.messaging = it.value().contains(kMessaging);
        modems->push_back(info);
    }
    return true;
}

bool CModemDirectory::Choose(const Text& wanted, ModemInfo* modem, Text* error) {
    std::vector<ModemInfo> modems;
    return List(&modems, error) && Pick(modems, wanted, modem, error);
}

bool CModemDirectory::Pick(const std::vector<ModemInfo>& modems, const Text& wanted,
                           ModemInfo* modem, Text* error) {
    if (modems.empty()) {
        *error = WhyNoneReady(modems);
        return false;
    }
    if (!wanted.isEmpty()) {
        const ModemInfo* found = nullptr;
        for (const ModemInfo& m : modems)
            if (m.equipmentId == wanted)
                found = &m;
        for (const ModemInfo& m : modems)
            if (!found && m.index == wanted)
                found = &m;
        if (!found) {
            *error = QStringLiteral("ModemManager has no modem '%1' (modem = in tmail.conf); it "
                                    "has %2")
                         .arg(wanted, DescribeAll(modems));
            return false;
        }
        if (!found->messaging) {
            *error = NotReady(*found);
            return false;
        }
        *modem = *found;
        return true;
    }
    std::vector<ModemInfo> ready;
    for (const ModemInfo& m : modems)
        if (m.messaging)
            ready.push_back(m);
    if (ready.empty()) {
        *error = WhyNoneReady(modems);
        return false;
    }
    if (ready.size() > 1) {
        *error = QStringLiteral("several modems can send SMS (%1); name one with modem = in "
                                "tmail.conf")
                     .arg(DescribeAll(ready));
        return false;
    }
    *modem = ready.front();
    return true;
}

Text CModemDirectory::WhyNoneReady(const std::vector<ModemInfo>& modems) {
    if (modems.empty())
        return QStringLiteral("ModemManager has no modem");
    QStringList reasons;
    for (const ModemInfo& modem : modems)
        reasons << NotReady(modem);
    return reasons.join(QStringLiteral("; "));
}
