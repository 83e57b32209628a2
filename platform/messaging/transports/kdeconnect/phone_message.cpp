#include "platform/messaging/transports/kdeconnect/phone_message.h"

#include "platform/messaging/sms/phone_number.h"
#include "platform/messaging/transports/kdeconnect/phone_names.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QMetaType>

namespace {

// How far the phone's clock may be behind ours.
constexpr std::int64_t kClockAllowanceMs = 60000;
const QString kMessageSignature = QStringLiteral("(isa(s)xiixix");

void ReadStruct(const QDBusArgument& argument, std::vector<PhoneMessage>* out, int* odd) {
    // Reading a field of another type than sent gives garbage: the shape is checked first.
    if (!argument.currentSignature().startsWith(kMessageSignature)) {
        ++*odd;
        return;
    }
    PhoneMessage m;
    qint64 date = 0;
    qint64 thread = 0;
    qint64 subId = 0;
    int read = 0;
    argument.beginStructure();
    argument >> m.event >> m.body;
    argument.beginArray();
    while (!argument.atEnd()) {
        Text address;
        argument.beginStructure();
        argument >> address;
        argument.endStructure();
        m.addresses << address;
    }
    argument.endArray();
    argument >> date >> m.type >> read >> thread >> m.uid >> subId;
    argument.endStructure();
    m.date = date;
    m.thread = thread;
    out->push_back(m);
}

void ReadOne(const QVariant& value, std::vector<PhoneMessage>* out, int* odd) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        ReadOne(value.value<QDBusVariant>().variant(), out, odd);
        return;
    }
    if (value.metaType() != QMetaType::fromType<QDBusArgument>()) {
        ++*odd;
        return;
    }
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentType() == QDBusArgument::StructureType) {
        ReadStruct(argument, out, odd);
    } else if (argument.currentType() == QDBusArgument::ArrayType &&
               argument.currentSignature() == u"av") {
        argument.beginArray();
        while (!argument.atEnd()) {
            QDBusVariant one;
            argument >> one;
            ReadOne(one.variant(), out, odd);
        }
        argument.endArray();
    } else {
        ++*odd;
    }
}

} // namespace

bool PhoneMessage::Matches(const Text& number, const Text& text) const {
    // A group message is not the SMS to one recipient that was handed.
    return addresses.size() == 1 && SameNumber(addresses.front(), number) && body == text;
}

int PhoneMessage::Proves(const Text& number, const Text& text, std::int64_t handedMs,
                         std::int64_t seenBeforeMs) const {
    // The same text to the same number a moment earlier says nothing of this one.
    if (!Matches(number, text) || date < handedMs - kClockAllowanceMs || date <= seenBeforeMs)
        return 0;
    return type == PhoneNames::kTypeSent || type == PhoneNames::kTypeFailed ? type : 0;
}

std::vector<PhoneMessage> ReadPhoneMessages(const QVariant& value, int* odd) {
    std::vector<PhoneMessage> out;
    int ignored = 0;
    ReadOne(value, &out, odd ? odd : &ignored);
    return out;
}
