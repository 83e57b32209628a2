#include "platform/messaging/transports/kdeconnect/phone_reply_source.h"

#include "platform/messaging/sms/phone_number.h"
#include "platform/messaging/transports/kdeconnect/phone_names.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QMap>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

using namespace PhoneNames;

namespace {

// The phone answers in bursts: this long without a message and it has said what it had.
constexpr std::int64_t kQuietMs = 300;

std::int64_t NowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

CPhoneReplySource::CPhoneReplySource(Options options)
    : m_options(std::move(options)), m_bus(QStringLiteral("velotext-no-session-bus")) {}

CPhoneReplySource::CPhoneReplySource(Options options, QDBusConnection bus)
    : m_options(std::move(options)), m_bus(std::move(bus)), m_connected(true) {}

bool CPhoneReplySource::Choose(PhoneInfo* phone, Text* detail) {
    if (!m_connected) {
        if (!CPhoneDirectory::SessionBus(m_options.callTimeoutMs, &m_bus, detail))
            return false;
        m_connected = true;
    }
    if (!CPhoneDirectory(m_bus, m_options.callTimeoutMs).Choose(m_options.device, phone, detail))
        return false;
    m_gsConnect = phone->service == PhoneInfo::Service::GsConnect;
    return true;
}

Text CPhoneReplySource::Unavailable() {
    PhoneInfo phone;
    Text why;
    if (!m_gsConnect)
        Choose(&phone, &why);
    return m_gsConnect ? QCoreApplication::translate(
                             "tmail", "replies cannot be read through GSConnect (it offers no "
                                      "way to read the phone's messages); KDE Connect can")
                       : Text();
}

QDBusMessage CPhoneReplySource::Call(const Text& path, const QString& method,
                                     const QVariantList& args) {
    QDBusMessage call = QDBusMessage::createMethodCall(kKdeConnect, path, kConversations, method);
    call.setArguments(args);
    call.setAutoStartService(false);
    return m_bus.call(call, QDBus::Block, m_options.callTimeoutMs);
}

bool CPhoneReplySource::Follow(const PhoneInfo& phone, Text* detail) {
    if (!m_following.contains(phone.path)) {
        // Slots taking the message itself: one taking a QDBusVariant is not connected.
        for (const QString& name :
             {QStringLiteral("conversationCreated"), QStringLiteral("conversationUpdated")})
            m_bus.connect(kKdeConnect, phone.path, kConversations, name, this,
                          SLOT(OnMessages(QDBusMessage)));
        m_bus.connect(kKdeConnect, phone.path, kConversations, QStringLiteral("conversationLoaded"),
                      this, SLOT(OnLoaded(QDBusMessage)));
        m_bus.connect(kKdeConnect, kDaemonPath, kDaemon, QStringLiteral("deviceVisibilityChanged"),
                      this, SLOT(OnVisibility(QDBusMessage)));
        m_following.insert(phone.path);
    }
    if (m_requested.contains(phone.path))
        return true;
    const QDBusMessage reply = Call(phone.path, QStringLiteral("requestAllConversationThreads"));
    if (reply.type() != QDBusMessage::ReplyMessage) {
        *detail = QStringLiteral("%1 does not give its conversations: %2")
                      .arg(DescribePhone(phone),
                           CPhoneDirectory(m_bus, m_options.callTimeoutMs)
                               .Describe(QDBusError(reply), ServiceName(phone.service)));
        return false;
    }
    m_requested.insert(phone.path);
    m_lastSignalMs = NowMs();
    return true;
}

void CPhoneReplySource::OnMessages(const QDBusMessage& signal) {
    m_lastSignalMs = NowMs();
    if (!signal.arguments().isEmpty())
        Keep(signal.arguments().constFirst());
}

void CPhoneReplySource::OnLoaded(const QDBusMessage& signal) {
    m_lastSignalMs = NowMs();
    const QList<QVariant> args = signal.arguments();
    if (!args.isEmpty() && args[0].metaType() == QMetaType::fromType<qlonglong>())
        m_loaded.insert(args[0].toLongLong());
}

void CPhoneReplySource::OnVisibility(const QDBusMessage& signal) {
    // A phone that comes back has forgotten that it was asked.
    const QList<QVariant> args = signal.arguments();
    if (args.size() >= 2 && args[0].metaType() == QMetaType::fromType<QString>() &&
        args[1].metaType() == QMetaType::fromType<bool>() && !args[1].toBool())
        m_requested.remove(kDevicesPath + args[0].toString());
}

void CPhoneReplySource::Keep(const QVariant& value) {
    for (const PhoneMessage& row : ReadPhoneMessages(value, &m_odd)) {
        const bool known = std::any_of(m_seen.begin(), m_seen.end(), [&](const PhoneMessage& m) {
            return m.uid == row.uid && m.thread == row.thread && m.date == row.date;
        });
        if (!known)
            m_seen.push_back(row);
    }
}

void CPhoneReplySource::Settle(std::int64_t deadlineMs) {
    for (;;) {
        QCoreApplication::processEvents();
        const std::int64_t now = NowMs();
        if (now >= deadlineMs || now - m_lastSignalMs >= kQuietMs)
            return;
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(std::min<std::int64_t>(
                               50, std::max<std::int64_t>(1, deadlineMs - now))),
                           &loop, &QEventLoop::quit);
        loop.exec();
    }
}

HRESULT CPhoneReplySource::Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) {
    *batch = ReplyBatch();
    batch->cursor = read.cursor;
    PhoneInfo phone;
    if (!Choose(&phone, detail))
        return E_FAIL;
    if (m_gsConnect || read.sentNumbers.empty())
        return S_OK; // Unavailable() says why; and with nothing sent, nothing to answer
    const std::int64_t deadline = NowMs() + m_options.gatherMs;
    // A phone that went away meanwhile has said so by now.
    QCoreApplication::processEvents();
    if (!Follow(phone, detail))
        return E_FAIL;
    Settle(deadline);
    const QDBusMessage active = Call(phone.path, QStringLiteral("activeConversations"));
    if (active.type() == QDBusMessage::ReplyMessage && !active.arguments().isEmpty())
        Keep(active.arguments().constFirst());

    // The conversation of each number sent to, and the time of the first Send to it: what
    // came before cannot answer it.
    QMap<std::int64_t, std::int64_t> threads; // thread -> ms since the epoch
    const auto sentTo = [&](const Text& address, std::int64_t* handedMs) {
        bool found = false;
        for (const SentNumber& sent : read.sentNumbers)
            if (SameNumber(sent.number, address) && (!found || sent.handedAt * 1000 < *handedMs)) {
                *handedMs = sent.handedAt * 1000;
                found = true;
            }
        return found;
    };
    for (const PhoneMessage& row : m_seen) {
        std::int64_t handedMs = 0;
        if (row.addresses.size() == 1 && sentTo(row.addresses.front(), &handedMs))
            threads[row.thread] = std::min(threads.value(row.thread, handedMs), handedMs);
    }
    m_loaded.clear();
    for (auto it = threads.constBegin(); it != threads.constEnd(); ++it)
        Call(phone.path, QStringLiteral("requestConversation"),
             {QVariant::fromValue(qlonglong(it.key())), 0, kConversationDepth});
    m_lastSignalMs = NowMs();
    while (NowMs() < deadline) {
        Settle(deadline);
        bool all = true;
        for (auto it = threads.constBegin(); it != threads.constEnd() && all; ++it)
            all = m_loaded.contains(it.key());
        if (all || NowMs() - m_lastSignalMs >= kQuietMs)
            break;
    }

    for (const PhoneMessage& row : m_seen) {
        if (row.type != kTypeReceived || row.addresses.isEmpty())
            continue;
        // In a group the first address is the sender.
        std::int64_t handedMs = 0;
        const bool answers = threads.contains(row.thread)
                                 ? (handedMs = threads.value(row.thread), true)
                                 : sentTo(row.addresses.front(), &handedMs);
        if (!answers || row.date <= handedMs)
            continue;
        IncomingSms in;
        in.sender = row.addresses.front();
        in.text = row.body;
        in.receivedAt = row.date / 1000;
        in.key =
            QStringLiteral("%1 %2 %3 %4").arg(phone.id).arg(row.thread).arg(row.uid).arg(row.date);
        batch->replies.push_back(in);
    }
    if (m_odd > 0)
        batch->skipped.push_back(
            QStringLiteral("KDE Connect: %1 message(s) of another shape than KDE Connect gives "
                           "skipped")
                .arg(m_odd));
    m_odd = 0;
    return S_OK;
}
