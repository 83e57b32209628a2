#include "platform/messaging/transports/modem_manager/modem_reply_source.h"

#include "platform/messaging/transports/dbus_property.h"
#include "platform/messaging/transports/iso_time.h"
#include "platform/messaging/transports/modem_manager/modem_directory.h"
#include "platform/messaging/transports/modem_manager/modem_manager_names.h"
#include "platform/os/shown_text.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDateTime>

#include <algorithm>
#include <utility>

using namespace ModemManagerNames;

CModemReplySource::CModemReplySource(QDBusConnection bus, Options options)
    : m_bus(std::move(bus)), m_options(std::move(options)) {}

Text CModemReplySource::KeyOf(const Text& sender, const Text& text, bool timed, std::int64_t at) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(sender.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(text.toUtf8());
    return QStringLiteral("mm %1 %2")
        .arg(timed ? QString::number(at) : QStringLiteral("-"),
             QString::fromLatin1(hash.result().toHex().left(32)));
}

bool CModemReplySource::Attach(const Text& owner, Text* detail) {
    ModemInfo modem;
    if (!CModemDirectory(m_bus, m_options.callTimeoutMs).Choose(m_options.modem, &modem, detail))
        return false;
    if (!m_modemPath.isEmpty())
        m_bus.disconnect(kService, m_modemPath, kMessaging, QStringLiteral("Added"), this,
                         SLOT(OnAdded(QDBusMessage)));
    m_modemPath.clear();
    m_toLook.clear();
    m_done.clear();
    m_keySeen.clear();
    // Listening starts before the list is asked for, so nothing falls between the two.
    m_bus.connect(kService, modem.path, kMessaging, QStringLiteral("Added"), this,
                  SLOT(OnAdded(QDBusMessage)));
    const QDBusMessage list =
        QDBusMessage::createMethodCall(kService, modem.path, kMessaging, QStringLiteral("List"));
    const QDBusReply<QList<QDBusObjectPath>> held =
        m_bus.call(list, QDBus::Block, m_options.callTimeoutMs);
    if (!held.isValid()) {
        m_bus.disconnect(kService, modem.path, kMessaging, QStringLiteral("Added"), this,
                         SLOT(OnAdded(QDBusMessage)));
        *detail = QStringLiteral("ModemManager does not list the SMS of modem %1: %2: %3")
                      .arg(modem.index, held.error().name(), held.error().message());
        return false;
    }
    for (const QDBusObjectPath& sms : held.value())
        m_toLook.insert(sms.path());
    m_modemPath = modem.path;
    m_owner = owner;
    return true;
}

void CModemReplySource::OnAdded(const QDBusMessage& signal) {
    const QList<QVariant> args = signal.arguments();
    if (args.isEmpty() || args[0].metaType() != QMetaType::fromType<QDBusObjectPath>())
        return;
    const Text path = args[0].value<QDBusObjectPath>().path();
    if (!m_done.contains(path))
        m_toLook.insert(path);
}

HRESULT CModemReplySource::Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) {
    *batch = ReplyBatch();
    batch->cursor = read.cursor;
    if (!m_bus.isConnected()) {
        *detail = QStringLiteral("the system D-Bus cannot be reached");
        return E_FAIL;
    }
    // A restarted ModemManager names its SMS afresh: what it holds is listed again.
    const QDBusReply<QString> owner = m_bus.interface()->serviceOwner(kService);
    if (!owner.isValid()) {
        *detail = QStringLiteral("ModemManager is not running on the system D-Bus");
        return E_FAIL;
    }
    if ((owner.value() != m_owner || m_modemPath.isEmpty() || read.cursor != m_given) &&
        !Attach(owner.value(), detail))
        return E_FAIL;
    // What Added announced meanwhile waits in the queue.
    QCoreApplication::processEvents();
    QList<Text> paths(m_toLook.begin(), m_toLook.end());
    // In the order ModemManager made them, so that two alike SMS are told apart the same way
    // every time.
    std::sort(paths.begin(), paths.end(), [](const Text& a, const Text& b) {
        const qsizetype na = a.lastIndexOf(u'/');
        const qsizetype nb = b.lastIndexOf(u'/');
        return a.mid(na + 1).toLongLong() < b.mid(nb + 1).toLongLong();
    });
    for (const Text& path : paths)
        if (Take(path, read, batch)) {
            m_toLook.remove(path);
            m_done.insert(path);
        }
    if (!batch->replies.empty())
        batch->cursor = QStringLiteral("mm %1").arg(++m_generation);
    m_given = batch->cursor;
    return S_OK;
}

bool CModemReplySource::Take(const Text& smsPath, const ReplyRead& read, ReplyBatch* batch) {
    QDBusMessage getAll =
        QDBusMessage::createMethodCall(kService, smsPath, kProperties, QStringLiteral("GetAll"));
    getAll << kSms;
    const QDBusReply<QVariantMap> reply = m_bus.call(getAll, QDBus::Block, m_options.callTimeoutMs);
    if (!reply.isValid())
        // Gone (the phone's SMS program deleted it) or not answering now: looked at again only
        // if announced again.
        return reply.error().type() == QDBusError::UnknownObject ||
               reply.error().type() == QDBusError::UnknownMethod ||
               reply.error().type() == QDBusError::InvalidArgs;
    const QVariantMap sms = reply.value();
    uint pduType = 0;
    uint state = 0;
    if (!TakeProperty(sms, QStringLiteral("PduType"), &pduType) ||
        !TakeProperty(sms, QStringLiteral("State"), &state)) {
        batch->skipped.push_back(
            QStringLiteral("ModemManager: SMS %1 skipped: its type or state is of "
                           "another kind than ModemManager gives")
                .arg(ShownText(smsPath, 80)));
        return true;
    }
    if (pduType != kPduTypeDeliver && pduType != kPduTypeCdmaDeliver)
        return true; // sent SMS and status reports are no replies
    if (state == kSmsStateReceiving)
        return false; // the other parts of a long SMS are still coming
    if (state != kSmsStateReceived)
        return true;
    Text sender;
    Text text;
    Text timestamp;
    if (!TakeProperty(sms, QStringLiteral("Number"), &sender) ||
        !TakeProperty(sms, QStringLiteral("Text"), &text) ||
        (sms.contains(QStringLiteral("Timestamp")) &&
         !TakeProperty(sms, QStringLiteral("Timestamp"), &timestamp))) {
        batch->skipped.push_back(
            QStringLiteral("ModemManager: SMS %1 skipped: its number, text or time "
                           "is of another kind than ModemManager gives")
                .arg(ShownText(smsPath, 80)));
        return true;
    }
    const QByteArray data = sms.value(QStringLiteral("Data")).toByteArray();
    if (text.isEmpty() && !data.isEmpty()) {
        batch->skipped.push_back(
            QStringLiteral("ModemManager: a data SMS (%1 bytes) from %2 skipped: it "
                           "holds no text")
                .arg(data.size())
                .arg(ShownText(sender, 40)));
        return true;
    }
    std::int64_t at = 0;
    const bool timed = ParseIsoTime(timestamp, &at);
    if (timed && at < read.since)
        return true; // older than any Send it could answer
    IncomingSms in;
    in.sender = sender;
    in.text = text;
    in.receivedAt = timed ? at : QDateTime::currentSecsSinceEpoch();
    in.key = KeyOf(sender, text, timed, at);
    // Two alike SMS in the same second: the second is told apart by its place.
    const int seen = ++m_keySeen[in.key];
    if (seen > 1)
        in.key += QStringLiteral(" #%1").arg(seen);
    batch->replies.push_back(in);
    return true;
}
