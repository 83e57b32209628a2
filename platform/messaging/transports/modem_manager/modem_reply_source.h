#pragma once

#include "platform/messaging/transports/reply_source.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QSet>

#include <cstdint>

// Reads the SMS that came in on the modem: List() once for what ModemManager holds, then what
// its Added signal announces. Only SMS from the network (PduType DELIVER) that are whole
// (RECEIVED); a long one still RECEIVING is looked at again on the next read. Nothing is ever
// deleted: the phone's own SMS program owns them.
//
// ModemManager numbers its SMS objects afresh when it restarts and announces every stored SMS
// again, so the key is what the SMS itself carries: the network's time, the sender and the text.
// What was given once is not given again while the cursor comes back as it was given; a read
// whose replies were not stored (another cursor comes back) lists everything again.
class CModemReplySource final : public QObject, public IReplySource {
    Q_OBJECT
public:
    struct Options {
        Text modem; // equipment identifier or index; empty: the only one with messaging
        int callTimeoutMs = 10000;
    };
    CModemReplySource(QDBusConnection bus, Options options);

    HRESULT Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) override;

    // "mm <network time or -> <hash of sender and text>"; the same SMS gets the same key however
    // ModemManager names its object.
    static Text KeyOf(const Text& sender, const Text& text, bool timed, std::int64_t at);

private slots:
    void OnAdded(const QDBusMessage& signal);

private:
    // Chooses the modem, listens to it and lists what it holds; once per life of ModemManager.
    bool Attach(const Text& owner, Text* detail);
    // False while the SMS is still coming in, or could not be asked now.
    bool Take(const Text& smsPath, const ReplyRead& read, ReplyBatch* batch);

    QDBusConnection m_bus;
    Options m_options;
    Text m_owner; // ModemManager's unique name on the bus when the list was made
    Text m_modemPath;
    QSet<Text> m_toLook;        // SMS objects listed or announced and not taken yet
    QSet<Text> m_done;          // SMS objects taken or passed over, in this life of ModemManager
    QHash<Text, int> m_keySeen; // how often each key came in this life of ModemManager
    Text m_given;               // the cursor of the last replies given; stored with them
    int m_generation = 0;
};
