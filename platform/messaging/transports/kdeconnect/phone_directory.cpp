#include "platform/messaging/transports/kdeconnect/phone_directory.h"

#include "platform/messaging/transports/dbus_property.h"
#include "platform/messaging/transports/kdeconnect/phone_names.h"
#include "platform/os/bus_answers.h"
#include "platform/os/shown_text.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

using namespace PhoneNames;

namespace {

using InterfaceProps = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceProps>;

Text DescribeAll(const std::vector<PhoneInfo>& phones) {
    QStringList names;
    for (const PhoneInfo& phone : phones)
        names << DescribePhone(phone);
    return names.join(QStringLiteral(", "));
}

Text NotReady(const PhoneInfo& phone) {
    if (!phone.reachable)
        return QStringLiteral("%1 is not reachable (is it switched on, on the same network as this "
                              "computer, with %2 open?)")
            .arg(DescribePhone(phone), ServiceName(phone.service));
    return QStringLiteral("%1 does not let %2 send SMS (allow SMS in the app on the phone and "
                          "turn on its SMS plugin)")
        .arg(DescribePhone(phone), ServiceName(phone.service));
}

bool NotRunning(const QDBusError& error) {
    return error.type() == QDBusError::ServiceUnknown ||
           error.name() == u"org.freedesktop.DBus.Error.NameHasNoOwner";
}

} // namespace

Text DescribePhone(const PhoneInfo& phone) {
    // Names and ids come from the phone: escaped, quotes too, and cut when long.
    const auto shown = [](const Text& text) {
        return ShownText(text, 60).replace(u'"', QStringLiteral("\\\""));
    };
    return QStringLiteral("phone \"%1\" (%2)").arg(shown(phone.name), shown(phone.id));
}

Text ServiceName(PhoneInfo::Service service) {
    return service == PhoneInfo::Service::GsConnect ? QStringLiteral("GSConnect")
                                                    : QStringLiteral("KDE Connect");
}

CPhoneDirectory::CPhoneDirectory(QDBusConnection bus, int timeoutMs)
    : m_bus(std::move(bus)), m_timeoutMs(timeoutMs) {
    qDBusRegisterMetaType<InterfaceProps>();
    qDBusRegisterMetaType<ManagedObjects>();
}

bool CPhoneDirectory::SessionBus(int timeoutMs, QDBusConnection* bus, Text* error) {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        *error = QStringLiteral("there is no session D-Bus (DBUS_SESSION_BUS_ADDRESS is not set; "
                                "run tmail in the desktop session the phone is paired in)");
        return false;
    }
    if (!BusAnswers(address, std::chrono::milliseconds(timeoutMs))) {
        *error = QStringLiteral("the session D-Bus does not answer (%1)")
                     .arg(ShownText(Text::fromLocal8Bit(address), 80));
        return false;
    }
    *bus = QDBusConnection::sessionBus();
    if (!bus->isConnected()) {
        *error = QStringLiteral("the session D-Bus cannot be reached: %1")
                     .arg(bus->lastError().message());
        return false;
    }
    return true;
}

QDBusMessage CPhoneDirectory::Call(const QString& service, const QString& path,
                                   const QString& interface, const QString& method,
                                   const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    // Asking must not start a daemon that is not running: it would find no phone at once.
    call.setAutoStartService(false);
    call.setArguments(arguments);
    return m_bus.call(call, QDBus::Block, m_timeoutMs);
}

Text CPhoneDirectory::Describe(const QDBusError& error, const Text& service) const {
    switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return QStringLiteral("%1 gave no answer within %2 s").arg(service).arg(m_timeoutMs / 1000);
    case QDBusError::InvalidSignature:
        return QStringLiteral("%1 answered with values of the wrong type (%2)")
            .arg(service, ShownText(error.message()));
    default:
        break;
    }
    if (NotRunning(error))
        return QStringLiteral("%1 is not running on the session D-Bus").arg(service);
    return QStringLiteral("%1: %2: %3")
        .arg(service, ShownText(error.name()), ShownText(error.message()));
}

bool CPhoneDirectory::ListKdeConnect(std::vector<PhoneInfo>* phones, Text* error, bool* running) {
    const QDBusReply<QStringList> ids =
        Call(kKdeConnect, kDaemonPath, kDaemon, QStringLiteral("devices"), {false, true});
    *running = ids.isValid() || !NotRunning(ids.error());
    if (!ids.isValid()) {
        *error = Describe(ids.error(), QStringLiteral("KDE Connect"));
        return false;
    }
    for (const Text& id : ids.value()) {
        PhoneInfo phone;
        phone.id = id;
        phone.path = kDevicesPath + id;
        const Text which = ShownText(id, 60);
        if (!QDBusObjectPath(phone.path).path().startsWith(kDevicesPath)) {
            *error = QStringLiteral("KDE Connect lists a phone whose id '%1' is no object name")
                         .arg(which);
            return false;
        }
        const QDBusReply<QVariantMap> props =
            Call(kKdeConnect, phone.path, kProperties, QStringLiteral("GetAll"), {kDevice});
        if (!props.isValid()) {
            *error = QStringLiteral("phone %1: %2")
                         .arg(which, Describe(props.error(), QStringLiteral("KDE Connect")));
            return false;
        }
        const QDBusReply<bool> sms =
            Call(kKdeConnect, phone.path, kDevice, QStringLiteral("hasPlugin"), {kSmsPlugin});
        if (!sms.isValid()) {
            *error = QStringLiteral("phone %1: %2")
                         .arg(which, Describe(sms.error(), QStringLiteral("KDE Connect")));
            return false;
        }
        if (!TakeProperty(props.value(), QStringLiteral("name"), &phone.name) ||
            !TakeProperty(props.value(), QStringLiteral("isReachable"), &phone.reachable)) {
            *error = QStringLiteral("KDE Connect describes phone %1 with values of the wrong type")
                         .arg(which);
            return false;
        }
        phone.sms = sms.value();
        phones->push_back(phone);
    }
    return true;
}

bool CPhoneDirectory::ListGsConnect(std::vector<PhoneInfo>* phones, Text* error, bool* running) {
    const QDBusReply<ManagedObjects> objects =
        Call(kGsConnect, kGsConnectPath, kObjectManager, QStringLiteral("GetManagedObjects"));
    *running = objects.isValid() || !NotRunning(objects.error());
    if (!objects.isValid()) {
        *error = Describe(objects.error(), QStringLiteral("GSConnect"));
        return false;
    }
    const ManagedObjects all = objects.value();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        if (!it.value().contains(kGsDevice))
            continue;
        const QVariantMap props = it.value().value(kGsDevice);
        PhoneInfo phone;
        phone.service = PhoneInfo::Service::GsConnect;
        phone.path = it.key().path();
        bool paired = false;
        if (!TakeProperty(props, QStringLiteral("Id"), &phone.id) ||
            !TakeProperty(props, QStringLiteral("Name"), &phone.name) ||
            !TakeProperty(props, QStringLiteral("Connected"), &phone.reachable) ||
            !TakeProperty(props, QStringLiteral("Paired"), &paired)) {
            *error = QStringLiteral("GSConnect describes the device %1 with values of the wrong "
                                    "type")
                         .arg(ShownText(phone.path, 80));
            return false;
        }
        if (!paired)
            continue;
        // (bgav): enabled, the parameter's type, the state.
        const QDBusMessage action =
            Call(kGsConnect, phone.path, kActions, QStringLiteral("Describe"), {kSendSmsAction});
        if (action.type() == QDBusMessage::ReplyMessage && action.signature() == u"(bgav)") {
            const QDBusArgument description = action.arguments().value(0).value<QDBusArgument>();
            description.beginStructure();
            description >> phone.sms;
            description.endStructure();
        }
        phones->push_back(phone);
    }
    return true;
}

bool CPhoneDirectory::List(std::vector<PhoneInfo>* phones, Text* error) {
    phones->clear();
    if (!m_bus.isConnected()) {
        *error = QStringLiteral("the session D-Bus cannot be reached");
        return false;
    }
    bool running = false;
    Text kdeError;
    if (ListKdeConnect(phones, &kdeError, &running) || running) {
        *error = kdeError;
        return error->isEmpty();
    }
    phones->clear();
    Text gsError;
    if (ListGsConnect(phones, &gsError, &running))
        return true;
    *error = running ? gsError
                     : QStringLiteral("neither KDE Connect (kdeconnectd) nor GSConnect runs on the "
                                      "session D-Bus; start one and pair the phone");
    return false;
}

bool CPhoneDirectory::Choose(const Text& wanted, PhoneInfo* phone, Text* error) {
    std::vector<PhoneInfo> phones;
    return List(&phones, error) && Pick(phones, wanted, phone, error);
}

bool CPhoneDirectory::Pick(const std::vector<PhoneInfo>& phones, const Text& wanted,
                           PhoneInfo* phone, Text* error) {
    if (phones.empty()) {
        *error = WhyNoneReady(phones);
        return false;
    }
    if (!wanted.isEmpty()) {
        std::vector<const PhoneInfo*> found;
        for (const PhoneInfo& p : phones)
            if (p.id == wanted)
                found.push_back(&p);
        if (found.empty())
            for (const PhoneInfo& p : phones)
                if (p.name == wanted)
                    found.push_back(&p);
        if (found.empty()) {
            *error = QStringLiteral("%1 has no paired phone '%2' (kdeconnect-device = in "
                                    "tmail.conf); it has %3")
                         .arg(ServiceName(phones.front().service), ShownText(wanted, 60),
                              DescribeAll(phones));
            return false;
        }
        if (found.size() > 1) {
            *error = QStringLiteral("several paired phones are named '%1'; give the id of one as "
                                    "kdeconnect-device in tmail.conf")
                         .arg(ShownText(wanted, 60));
            return false;
        }
        if (!found.front()->reachable || !found.front()->sms) {
            *error = NotReady(*found.front());
            return false;
        }
        *phone = *found.front();
        return true;
    }
    std::vector<PhoneInfo> ready;
    std::copy_if(phones.begin(), phones.end(), std::back_inserter(ready),
                 [](const PhoneInfo& p) { return p.reachable && p.sms; });
    if (ready.empty()) {
        *error = WhyNoneReady(phones);
        return false;
    }
    if (ready.size() > 1) {
        *error = QStringLiteral("several paired phones can send SMS (%1); name one with "
                                "kdeconnect-device = in tmail.conf")
                     .arg(DescribeAll(ready));
        return false;
    }
    *phone = ready.front();
    return true;
}

Text CPhoneDirectory::WhyNoneReady(const std::vector<PhoneInfo>& phones) {
    if (phones.empty())
        return QStringLiteral("no phone is paired with this computer (pair it in KDE Connect or "
                              "GSConnect)");
    QStringList reasons;
    for (const PhoneInfo& phone : phones)
        reasons << NotReady(phone);
    return reasons.join(QStringLiteral("; "));
}
