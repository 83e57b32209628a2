#pragma once

#include "platform/messaging/transports/kdeconnect/phone_message.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QSet>

#include <cstdint>
#include <vector>

// What a phone's message list shows while tmail runs. KDE Connect pushes new rows
// (conversationCreated, conversationUpdated) only after the desktop has asked for the
// conversations, so Follow asks once the signals are connected.
class CConversationWatch : public QObject {
    Q_OBJECT
public:
    CConversationWatch(QDBusConnection bus, int timeoutMs);

    // Listens to the phone at this object and asks for its conversations; each phone once.
    // False when the phone cannot be asked.
    bool Follow(const Text& devicePath);
    // Takes in what has arrived, after waiting waitMs for more, and the latest row of every
    // conversation the daemon holds.
    void Gather(const Text& devicePath, int waitMs);
    // Every row seen so far.
    const std::vector<PhoneMessage>& Seen() const { return m_seen; }
    // The date of the newest row seen so far of an SMS with this text to this number, 0 for
    // none; what has arrived is taken in first.
    std::int64_t NewestOf(const Text& number, const Text& text);

private slots:
    void OnConversation(const QDBusMessage& signal);

private:
    void Keep(const std::vector<PhoneMessage>& rows);

    QDBusConnection m_bus;
    int m_timeoutMs;
    QSet<Text> m_followed;
    std::vector<PhoneMessage> m_seen;
};
