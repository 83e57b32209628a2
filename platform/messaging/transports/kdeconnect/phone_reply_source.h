#pragma once

#include "platform/messaging/transports/kdeconnect/phone_directory.h"
#include "platform/messaging/transports/kdeconnect/phone_message.h"
#include "platform/messaging/transports/reply_source.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QSet>

#include <cstdint>
#include <vector>

// Reads the replies in the message list of the phone paired through KDE Connect: the phone
// passes its messages on only after the desktop asked for its conversations in that
// connection, so requestAllConversationThreads() is called once per connection; then the
// conversations of the numbers sent to are asked for, and what the phone received in them
// after the Send is a reply, every time it is read (tmail keeps each once, by its key).
// GSConnect offers no way to read messages at all.
class CPhoneReplySource final : public QObject, public IReplySource {
    Q_OBJECT
public:
    struct Options {
        Text device; // id or name; empty: the only phone that can send SMS
        int callTimeoutMs = 25000;
        int gatherMs = 5000; // how long the phone's answers are waited for, at most
    };
    explicit CPhoneReplySource(Options options);
    // On this bus rather than the session bus.
    CPhoneReplySource(Options options, QDBusConnection bus);

    Text Unavailable() override;
    HRESULT Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) override;

    // The messages asked for of one conversation, newest first.
    static constexpr int kConversationDepth = 500;

private slots:
    void OnMessages(const QDBusMessage& signal);
    void OnLoaded(const QDBusMessage& signal);
    void OnVisibility(const QDBusMessage& signal);

private:
    bool Choose(PhoneInfo* phone, Text* detail);
    // Listens to the phone and asks it for its conversations, once per connection.
    bool Follow(const PhoneInfo& phone, Text* detail);
    // Lets the phone's answers come in until it has been quiet a moment, or until deadlineMs.
    void Settle(std::int64_t deadlineMs);
    void Keep(const QVariant& value);
    QDBusMessage Call(const Text& path, const QString& method, const QVariantList& args = {});

    Options m_options;
    QDBusConnection m_bus;
    bool m_connected = false;
    bool m_gsConnect = false;
    QSet<Text> m_following;      // device objects listened to
    QSet<Text> m_requested;      // device objects asked in their present connection
    QSet<std::int64_t> m_loaded; // conversations whose asked range has come
    std::vector<PhoneMessage> m_seen;
    QSet<Text> m_taken; // keys given out by this source
    int m_odd = 0;      // values of another shape since the last read
    std::int64_t m_lastSignalMs = 0;
};
