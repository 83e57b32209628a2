#include "platform/messaging/transports/kdeconnect/kdeconnect_transport.h"

#include "platform/messaging/transports/dbus_errors.h"
#include "platform/messaging/transports/handoff_note.h"
#include "platform/messaging/transports/kdeconnect/phone_names.h"
#include "platform/os/shown_text.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <cstdint>
#include <utility>

using namespace PhoneNames;

namespace {

const QByteArray kCallLine = "call ";
const QByteArray kHandedLine = "handed";
const QByteArray kRefusedLine = "refused";
const Text kNoReport = QStringLiteral("the phone does not report whether it sent it");
// How long after a hand-off a look at the phone's list waits for its row to come.
constexpr std::int64_t kGatherMs = 300;

HandResult Down(const Text& why) {
    return {HandResult::Outcome::TransportDown, why, Text()};
}

// One hand-off, as the recipient's reference and the note keep it:
// "<ms of the call> <date of the newest such row seen before, or 0> <device object>".
struct Handoff {
    std::int64_t atMs = 0;
    std::int64_t seenBeforeMs = 0;
    Text devicePath;

    Text Ref() const {
        return QStringLiteral("%1 %2 %3").arg(atMs).arg(seenBeforeMs).arg(devicePath);
    }
    static bool Parse(const Text& ref, Handoff* handoff) {
        const QStringList words = ref.split(u' ');
        bool at = false;
        bool seen = false;
        if (words.size() != 3)
            return false;
        handoff->atMs = words[0].toLongLong(&at);
        handoff->seenBeforeMs = words[1].toLongLong(&seen);
        handoff->devicePath = words[2];
        return at && seen && !handoff->devicePath.isEmpty();
    }
};

// A variant of each element, as the av of the call wants it.
QDBusArgument VariantList(const QVariantList& values) {
    QDBusArgument list;
    list.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const QVariant& value : values)
        list << QDBusVariant(value);
    list.endArray();
    return list;
}

QVariant Struct(const QStringList& fields) {
    QDBusArgument value;
    value.beginStructure();
    for (const QString& field : fields)
        value << field;
    value.endStructure();
    return QVariant::fromValue(value);
}

} // namespace

CKdeConnectTransport::CKdeConnectTransport(Options options)
    : m_options(std::move(options)), m_bus(QStringLiteral("velotext-no-session-bus")) {}

CKdeConnectTransport::~CKdeConnectTransport() = default;

bool CKdeConnectTransport::Connect(Text* why) {
    if (m_connected)
        return true;
    if (!CPhoneDirectory::SessionBus(m_options.callTimeoutMs, &m_bus, why))
        return false;
    m_connected = true;
    m_watch = std::make_unique<CConversationWatch>(m_bus, m_options.callTimeoutMs);
    return true;
}

HandResult CKdeConnectTransport::Check() {
    Text why;
    m_phone = PhoneInfo();
    if (!Connect(&why))
        return Down(why);
    PhoneInfo phone;
    if (!CPhoneDirectory(m_bus, m_options.callTimeoutMs).Choose(m_options.device, &phone, &why))
        return Down(why);
    if (!QDir().mkpath(m_options.noteFolder))
        return Down(QStringLiteral("cannot create %1").arg(m_options.noteFolder));
    // Rows the phone sends after this are pushed to us: listening starts before the first SMS.
    if (phone.service == PhoneInfo::Service::KdeConnect) {
        if (!m_watch->Follow(phone.path))
            return Down(
                QStringLiteral("%1 does not give its message list").arg(DescribePhone(phone)));
        // What the list held before is no evidence of what is sent now.
        m_watch->Gather(phone.path, 0);
    }
    m_phone = phone;
    return {HandResult::Outcome::Handed, Text(), Text()};
}

QDBusMessage CKdeConnectTransport::SendCall(const SmsJob& job) const {
    QDBusMessage send;
    if (m_phone.service == PhoneInfo::Service::GsConnect) {
        send = QDBusMessage::createMethodCall(kGsConnect, m_phone.path, kActions,
                                              QStringLiteral("Activate"));
        send << kSendSmsAction << QVariant::fromValue(VariantList({Struct({job.number, job.text})}))
             << QVariantMap();
    } else {
        // One address, never several: several make one group message that shows every number.
        send = QDBusMessage::createMethodCall(kKdeConnect, m_phone.path + QStringLiteral("/sms"),
                                              kSms, QStringLiteral("sendSms"));
        send << QVariant::fromValue(VariantList({Struct({job.number})})) << job.text
             << QVariant::fromValue(VariantList({})) << qint64(-1); // the phone's default SIM
    }
    send.setAutoStartService(false);
    return send;
}

namespace {

HandResult HandedTo(const Handoff& handoff, const Text& detail) {
    return {HandResult::Outcome::Handed,
            QStringLiteral("%1; waiting for its message list to show it").arg(detail),
            handoff.Ref()};
}

} // namespace

HandResult CKdeConnectTransport::Hand(const SmsJob& job) {
    if (m_phone.path.isEmpty()) {
        const HandResult ready = Check();
        if (ready.outcome != HandResult::Outcome::Handed)
            return ready;
    }
    // A phone that left the network would have the request kept for later, unannounced.
    const bool gs = m_phone.service == PhoneInfo::Service::GsConnect;
    QDBusMessage get = QDBusMessage::createMethodCall(gs ? kGsConnect : kKdeConnect, m_phone.path,
                                                      kProperties, QStringLiteral("Get"));
    get << (gs ? kGsDevice : kDevice)
        << (gs ? QStringLiteral("Connected") : QStringLiteral("isReachable"));
    get.setAutoStartService(false);
    const QDBusReply<QVariant> reachable = m_bus.call(get, QDBus::Block, m_options.callTimeoutMs);
    if (!reachable.isValid() || reachable.value().metaType() != QMetaType::fromType<bool>() ||
        !reachable.value().toBool())
        return Gone(reachable.isValid()
                        ? Text()
                        : CPhoneDirectory(m_bus, m_options.callTimeoutMs)
                              .Describe(reachable.error(), ServiceName(m_phone.service)));

    CHandoffNote note(CHandoffNote::PathFor(m_options.noteFolder, job));
    Handoff handoff{QDateTime::currentMSecsSinceEpoch(),
                    gs ? 0 : m_watch->NewestOf(job.number, job.text), m_phone.path};
    Text error;
    // What an earlier call of this attempt left (refused, or cut by a crash) is no record of
    // this one.
    note.Remove();
    if (!note.Append(kCallLine + handoff.Ref().toUtf8(), &error)) {
        note.Remove();
        return Down(error);
    }
    const QDBusMessage reply = m_bus.call(SendCall(job), QDBus::Block, m_options.callTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        // Without this line a restart still knows the call was made, and asks the phone.
        note.Append(kHandedLine, &error);
        if (gs)
            return {HandResult::Outcome::Unconfirmed,
                    QStringLiteral("handed to %1 through GSConnect; %2")
                        .arg(DescribePhone(m_phone), kNoReport),
                    Text()};
        return HandedTo(handoff, QStringLiteral("handed to %1").arg(DescribePhone(m_phone)));
    }
    const QDBusError failure(reply);
    const Text why = CPhoneDirectory(m_bus, m_options.callTimeoutMs)
                         .Describe(failure, ServiceName(m_phone.service));
    if (DbusErrors::NoAnswer(failure))
        return {HandResult::Outcome::Unconfirmed,
                QStringLiteral("%1; the phone may have it").arg(why), Text()};
    note.Append(kRefusedLine, &error);
    if (DbusErrors::Missing(failure))
        return Gone(why);
    return {HandResult::Outcome::Transient,
            QStringLiteral("%1 did not take the SMS: %2").arg(DescribePhone(m_phone), why), Text()};
}

HandResult CKdeConnectTransport::Gone(const Text& why) {
    const PhoneInfo was = m_phone;
    // What the phones look like now says more than the error of the call.
    const HandResult now = Check();
    m_phone = PhoneInfo();
    if (now.outcome == HandResult::Outcome::TransportDown)
        return now;
    return Down(why.isEmpty()
                    ? QStringLiteral("%1 is not reachable now").arg(DescribePhone(was))
                    : QStringLiteral("%1 cannot send now (%2)").arg(DescribePhone(was), why));
}

HandResult CKdeConnectTransport::Recover(const SmsJob& job) {
    const QByteArrayList lines =
        CHandoffNote(CHandoffNote::PathFor(m_options.noteFolder, job)).Lines();
    Handoff handoff;
    bool called = false;
    bool refused = false;
    bool taken = false;
    for (const QByteArray& line : lines) {
        if (line.startsWith(kCallLine))
            called = Handoff::Parse(Text::fromUtf8(line.mid(kCallLine.size())), &handoff);
        else if (line == kRefusedLine)
            refused = true;
        else if (line == kHandedLine)
            taken = true;
    }
    if (!called || refused)
        return {HandResult::Outcome::NotHanded, Text(), Text()};
    // Killed before the phone answered: it may have the SMS or not, and "handed" would claim
    // it has.
    if (!taken)
        return {
            HandResult::Outcome::Unconfirmed,
            QStringLiteral("tmail stopped while handing it to the phone; the phone may have it"),
            Text()};
    // The phone took it. GSConnect shows nothing more; KDE Connect's list of messages may.
    if (!handoff.devicePath.startsWith(kDevicesPath))
        return {HandResult::Outcome::Unconfirmed,
                QStringLiteral("handed to the phone through GSConnect; %1").arg(kNoReport), Text()};
    return HandedTo(handoff, QStringLiteral("handed to the phone"));
}

HandResult CKdeConnectTransport::Reconcile(const SmsJob& job) {
    return ReconcileBatch({job}).front();
}

std::vector<HandResult> CKdeConnectTransport::ReconcileBatch(const std::vector<SmsJob>& jobs) {
    std::vector<HandResult> results;
    Text why;
    const bool connected = Connect(&why);
    QSet<Text> gathered;
    std::int64_t newest = 0;
    for (const SmsJob& job : jobs) {
        Handoff handoff;
        if (Handoff::Parse(job.ref, &handoff))
            newest = std::max(newest, handoff.atMs);
    }
    const int waitMs = static_cast<int>(std::clamp<std::int64_t>(
        newest + kGatherMs - QDateTime::currentMSecsSinceEpoch(), 0, kGatherMs));
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch() + waitMs;
    for (const SmsJob& job : jobs) {
        Handoff handoff;
        if (!Handoff::Parse(job.ref, &handoff) || !handoff.devicePath.startsWith(kDevicesPath)) {
            results.push_back(
                {HandResult::Outcome::Unconfirmed,
                 QStringLiteral("the record of the hand-off cannot be read; %1").arg(kNoReport),
                 Text()});
            continue;
        }
        if (connected && !gathered.contains(handoff.devicePath)) {
            gathered.insert(handoff.devicePath);
            m_watch->Follow(handoff.devicePath);
            m_watch->Gather(handoff.devicePath, gathered.size() == 1 ? waitMs : 0);
        }
        int proof = 0;
        if (connected) {
            const std::vector<PhoneMessage>& seen = m_watch->Seen();
            for (int i = 0; i < static_cast<int>(seen.size()) && !proof; ++i)
                if (!m_claimed.contains(i) &&
                    (proof = seen[i].Proves(job.number, job.text, handoff.atMs,
                                            handoff.seenBeforeMs)) != 0)
                    m_claimed.insert(i);
        }
        if (proof == kTypeSent)
            results.push_back({HandResult::Outcome::Sent,
                               QStringLiteral("the phone's message list shows it sent"), Text()});
        else if (proof == kTypeFailed)
            results.push_back({HandResult::Outcome::Failed,
                               QStringLiteral("the phone could not send it"), Text()});
        else if (now >= handoff.atMs + m_options.evidenceMs)
            results.push_back({HandResult::Outcome::Unconfirmed, kNoReport, Text()});
        else
            results.push_back({HandResult::Outcome::Handed, Text(), job.ref});
    }
    return results;
}

void CKdeConnectTransport::Settled(const SmsJob& job) {
    CHandoffNote(CHandoffNote::PathFor(m_options.noteFolder, job)).Remove();
}

void CKdeConnectTransport::Idle() {
    CHandoffNote::RemoveAll(m_options.noteFolder);
}
