#include "platform/messaging/transports/modem_manager/modem_manager_errors.h"

#include "platform/messaging/transports/dbus_errors.h"

namespace {

const QString kCore = QStringLiteral("org.freedesktop.ModemManager1.Error.Core.");
const QString kMessage = QStringLiteral("org.freedesktop.ModemManager1.Error.Message.");
const QString kEquipment = QStringLiteral("org.freedesktop.ModemManager1.Error.MobileEquipment.");

// The part of an error name after ModemManager's prefix, empty when it has another one.
QString Below(const QString& name, const QString& prefix) {
    return name.startsWith(prefix) ? name.mid(prefix.size()) : QString();
}

// The service, the modem or the right to use it is not there: nothing can go out now.
bool Unreachable(const QDBusError& error) {
    if (DbusErrors::Missing(error))
        return true;
    const QString name = error.name();
    const QString core = Below(name, kCore);
    if (core == u"Unauthorized" || core == u"WrongState" || core == u"WrongSimState" ||
        core == u"Unsupported")
        return true;
    // SMS errors of the network and the same ones as the modem itself reports them.
    for (const QString& prefix : {kMessage, kEquipment}) {
        const QString what = Below(name, prefix);
        if (what.startsWith(u"Sim") || what.startsWith(u"PhSim") || what == u"NoNetwork")
            return true;
    }
    return false;
}

// The request itself is wrong; asking again gives the same answer.
bool Refused(const QDBusError& error) {
    const QString message = Below(error.name(), kMessage);
    return error.type() == QDBusError::InvalidArgs ||
           error.type() == QDBusError::InvalidSignature ||
           Below(error.name(), kCore) == u"InvalidArgs" || message == u"InvalidPduParameter" ||
           message == u"InvalidTextParameter";
}

} // namespace

namespace ModemManagerErrors {

HandResult::Outcome OfSend(const QDBusError& error) {
    if (DbusErrors::NoAnswer(error))
        return HandResult::Outcome::Unconfirmed;
    if (Unreachable(error))
        return HandResult::Outcome::TransportDown;
    if (Refused(error))
        return HandResult::Outcome::Failed;
    return HandResult::Outcome::Transient;
}

HandResult::Outcome OfCreate(const QDBusError& error) {
    if (Unreachable(error) || error.type() == QDBusError::Disconnected)
        return HandResult::Outcome::TransportDown;
    if (Refused(error))
        return HandResult::Outcome::Failed;
    return HandResult::Outcome::Transient;
}

Text Describe(const QDBusError& error) {
    Text text = error.message().isEmpty()
                    ? error.name()
                    : QStringLiteral("%1: %2").arg(error.name(), error.message());
    if (error.type() == QDBusError::AccessDenied || Below(error.name(), kCore) == u"Unauthorized")
        text += QStringLiteral(" (the system's policy, polkit, does not let this user send SMS)");
    return text;
}

} // namespace ModemManagerErrors
