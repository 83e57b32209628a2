#include "platform/messaging/transports/modem_manager/delivery_reports.h"

#include "platform/messaging/sms/phone_number.h"
#include "platform/messaging/transports/modem_manager/modem_manager_names.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDateTime>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace ModemManagerNames;

namespace {

constexpr int kCallTimeoutMs = 10000;

enum class Delivery { Delivered, Pending, Failed, Unknown };

// TP-Status of a GSM status report, as ModemManager passes it on.
Delivery OfState(uint state) {
    if (state < 0x20)
        return Delivery::Delivered;
    if (state < 0x40)
        return Delivery::Pending;
    if (state < 0x80)
        return Delivery::Failed;
    return Delivery::Unknown;
}

} // namespace

Text DeliveryReportRef(const Text& modemPath, uint reference) {
    return QStringLiteral("report %1 %2").arg(modemPath).arg(reference);
}

bool ParseDeliveryReportRef(const Text& ref, Text* modemPath, uint* reference) {
    const QStringList words = ref.split(u' ');
    bool ok = false;
    if (words.size() != 3 || words[0] != u"report")
        return false;
    *reference = words[2].toUInt(&ok);
    *modemPath = words[1];
    return ok;
}

CDeliveryReports::CDeliveryReports(QDBusConnection bus, CMessagesDb& db, QTextStream& log)
    : m_bus(std::move(bus)), m_db(db), m_log(log) {}

bool CDeliveryReports::LoadAwaited() {
    m_awaited.clear();
    std::vector<SentRecipient> sent;
    if (FAILED(m_db.SentRecipients(&sent)))
        return false;
    for (const SentRecipient& s : sent) {
        Awaited awaited{s.messageId, s.recipient, Text(), 0, false};
        if (ParseDeliveryReportRef(s.recipient.ref, &awaited.modem, &awaited.reference))
            m_awaited.push_back(awaited);
    }
    return true;
}

bool CDeliveryReports::Open() const {
    for (const Awaited& a : m_awaited)
        if (!a.recipient.ref.isEmpty())
            return true;
    return false;
}

CDeliveryReports::Tally CDeliveryReports::Watch(std::int64_t deadlineMs) {
    m_tally = Tally();
    if (!LoadAwaited() || m_awaited.empty())
        return m_tally;
    m_tally.awaited = static_cast<int>(m_awaited.size());
    QSet<Text> modems;
    for (const Awaited& a : m_awaited)
        modems.insert(a.modem);
    for (const Text& modem : modems) {
        // Connected before the list is read, so no report falls between the two.
        m_bus.connect(kService, modem, kMessaging, QStringLiteral("Added"), this,
                      SLOT(OnAdded(QDBusMessage)));
        const QDBusMessage list =
            QDBusMessage::createMethodCall(kService, modem, kMessaging, QStringLiteral("List"));
        const QDBusReply<QList<QDBusObjectPath>> held =
            m_bus.call(list, QDBus::Block, kCallTimeoutMs);
        if (held.isValid())
            for (const QDBusObjectPath& sms : held.value())
                Take(modem, sms.path());
    }
    const std::int64_t left = deadlineMs - QDateTime::currentMSecsSinceEpoch();
    if (Open() && left > 0) {
        m_log << "tmail: waiting up to " << (left + 999) / 1000 << " s for delivery reports\n";
        m_log.flush();
        QTimer::singleShot(std::chrono::milliseconds(left), &m_loop, &QEventLoop::quit);
        m_loop.exec();
    }
    for (const Text& modem : modems)
        m_bus.disconnect(kService, modem, kMessaging, QStringLiteral("Added"), this,
                         SLOT(OnAdded(QDBusMessage)));
    m_tally.pending =
        static_cast<int>(std::count_if(m_awaited.begin(), m_awaited.end(), [](const Awaited& a) {
            return a.pending && !a.recipient.ref.isEmpty();
        }));
    return m_tally;
}

void CDeliveryReports::OnAdded(const QDBusMessage& signal) {
    const QList<QVariant> args = signal.arguments();
    if (args.isEmpty())
        return;
    Take(signal.path(), args[0].value<QDBusObjectPath>().path());
    if (!Open())
        m_loop.quit();
}

void CDeliveryReports::Take(const Text& modemPath, const Text& smsPath) {
    QDBusMessage getAll =
        QDBusMessage::createMethodCall(kService, smsPath, kProperties, QStringLiteral("GetAll"));
    getAll << kSms;
    const QDBusReply<QVariantMap> reply = m_bus.call(getAll, QDBus::Block, kCallTimeoutMs);
    if (!reply.isValid())
        return;
    const QVariantMap sms = reply.value();
    if (sms.value(QStringLiteral("PduType")).toUInt() != kPduTypeStatusReport)
        return;
    const uint reference = sms.value(QStringLiteral("MessageReference")).toUInt();
    const Text number = sms.value(QStringLiteral("Number")).toString();
    // References go round at 256: the latest message with it is the one reported on.
    Awaited* match = nullptr;
    for (Awaited& a : m_awaited)
        if (!a.recipient.ref.isEmpty() && a.modem == modemPath && a.reference == reference &&
            SameNumber(a.recipient.address, number) && (!match || a.messageId > match->messageId))
            match = &a;
    if (!match)
        return;
    const uint state = sms.value(QStringLiteral("DeliveryState")).toUInt();
    const Text code = QStringLiteral("0x%1").arg(state, 2, 16, QChar(u'0'));
    RecipientRecord& r = match->recipient;
    switch (OfState(state)) {
    case Delivery::Delivered:
        r.detail = QStringLiteral("delivered");
        r.ref.clear();
        ++m_tally.delivered;
        break;
    case Delivery::Failed:
        r.status = RecipientStatus::Failed;
        r.detail = QStringLiteral("not delivered: the network reports delivery state %1").arg(code);
        r.ref.clear();
        ++m_tally.failed;
        break;
    case Delivery::Pending:
        r.detail =
            QStringLiteral("delivery pending: the network is still trying (state %1)").arg(code);
        match->pending = true;
        break;
    case Delivery::Unknown:
        return;
    }
    if (FAILED(m_db.UpdateRecipients(match->messageId, {r})))
        m_log << "tmail: cannot write to the message store\n";
    QDBusMessage remove =
        QDBusMessage::createMethodCall(kService, modemPath, kMessaging, QStringLiteral("Delete"));
    remove << QVariant::fromValue(QDBusObjectPath(smsPath));
    m_bus.call(remove, QDBus::Block, kCallTimeoutMs);
}
