#include "platform/messaging/transports/kdeconnect/conversation_watch.h"

#include "platform/messaging/transports/kdeconnect/phone_names.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

using namespace PhoneNames;

CConversationWatch::CConversationWatch(QDBusConnection bus, int timeoutMs)
    : m_bus(std::move(bus)), m_timeoutMs(timeoutMs) {}

bool CConversationWatch::Follow(const Text& devicePath) {
    if (m_followed.contains(devicePath))
        return true;
    // A slot taking the message itself: one taking a QDBusVariant is not connected.
    for (const QString& name :
         {QStringLiteral("conversationCreated"), QStringLiteral("conversationUpdated")})
        m_bus.connect(kKdeConnect, devicePath, kConversations, name, this,
                      SLOT(OnConversation(QDBusMessage)));
    QDBusMessage ask =
        QDBusMessage::createMethodCall(kKdeConnect, devicePath + QStringLiteral("/sms"), kSms,
                                       QStringLiteral("requestAllConversations"));
    ask.setAutoStartService(false);
    const QDBusMessage reply = m_bus.call(ask, QDBus::Block, m_timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return false;
    m_followed.insert(devicePath);
    return true;
}

void CConversationWatch::Gather(const Text& devicePath, int waitMs) {
    if (waitMs > 0) {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(waitMs), &loop, &QEventLoop::quit);
        loop.exec();
    }
    QDBusMessage active = QDBusMessage::createMethodCall(kKdeConnect, devicePath, kConversations,
                                                         QStringLiteral("activeConversations"));
    active.setAutoStartService(false);
    const QDBusMessage reply = m_bus.call(active, QDBus::Block, m_timeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        Keep(ReadPhoneMessages(reply.arguments().constFirst()));
    // Signals that came before the answer wait in the queue.
    QCoreApplication::processEvents();
}

std::int64_t CConversationWatch::NewestOf(const Text& number, const Text& text) {
    QCoreApplication::processEvents();
    std::int64_t newest = 0;
    for (const PhoneMessage& row : m_seen)
        if (row.Matches(number, text))
            newest = std::max(newest, row.date);
    return newest;
}

void CConversationWatch::OnConversation(const QDBusMessage& signal) {
    if (!signal.arguments().isEmpty())
        Keep(ReadPhoneMessages(signal.arguments().constFirst()));
}

void CConversationWatch::Keep(const std::vector<PhoneMessage>& rows) {
    for (const PhoneMessage& row : rows) {
        const bool known = std::any_of(m_seen.begin(), m_seen.end(), [&](const PhoneMessage& m) {
            return m.uid == row.uid && m.thread == row.thread && m.date == row.date &&
                   m.type == row.type;
        });
        if (!known)
            m_seen.push_back(row);
    }
}
