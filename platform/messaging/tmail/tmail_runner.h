#pragma once

#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/transports/sms_transport.h"

#include <QTextStream>

#include <QHash>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Works through the Outbox: hands every recipient of every submitted message to the transport
// once, asks the transport what became of the handed ones, records each one's state and moves
// a message to Sent once nothing more can happen to any of its recipients.
class CTmailRunner {
public:
    enum Exit {
        kAllSent = 0,
        kSomeFailed = 1, // failed for good or unconfirmed
        kBadUsage = 2,
        kNoTransport = 3,
        kTransportDown = 4,
        kStoreFailed = 5,
        kHanded = 6, // none failed, but the transport has not confirmed all yet
    };

    struct Limits {
        int ratePerMinute = 0;
        int retries = 3;
        int retryDelaySeconds = 30;
        // Once everything is handed, waits up to this long for the transport to settle it.
        int watchSeconds = 0;
        // A number that replied STOP is not handed anything (it ends opted-out).
        bool honourStop = true;
    };

    // What this run learned; handed counts what is left handed in the Outbox at the end.
    struct Tally {
        int sent = 0;
        int failed = 0;
        int unconfirmed = 0;
        int handed = 0;
        int optedOut = 0;
    };

    CTmailRunner(CMessagesDb& db, ISmsTransport& transport, Limits limits, QTextStream& log);

    int Run();
    // Called between the passes of a watch (to read what came back meanwhile).
    void SetPassHook(std::function<void()> hook) { m_passHook = std::move(hook); }
    const Tally& Outcome() const { return m_tally; }
    // Why the transport could not take anything, after kTransportDown.
    const Text& DownReason() const { return m_downReason; }

    // Sets every waiting recipient's detail to why nothing is sent now.
    static HRESULT MarkWaiting(CMessagesDb& db, const Text& reason);
    // Recipients in the Outbox that still wait to be handed, and whose time has come.
    static bool HasWaiting(CMessagesDb& db);
    // The job tmail hands for a recipient of a message.
    static SmsJob JobFor(const CMessagesDb& db, const MessageRecord& message,
                         const RecipientRecord& r);

private:
    enum class Pass { Done, Waiting, Down, StoreFailed };
    struct Hand {
        RecipientRecord* recipient;
        SmsJob job;
    };
    Pass Process(const MessageRecord& message, std::int64_t* earliestDue);
    // False when the opt-outs cannot be read.
    bool LoadOptedOut();
    Pass Reconcile(const MessageRecord& message, std::vector<RecipientRecord>& recipients);
    // Takes back from the transport what was cancelled while it held it.
    Pass TakeBack(const MessageRecord& message, std::vector<RecipientRecord>& recipients);
    // Lets go at once what a transport holds for a message whose time has come.
    Pass ReleaseDue(const MessageRecord& message, std::vector<RecipientRecord>& recipients);
    // Into Sent, or out of the history when it was cancelled.
    Pass Finish(std::int64_t messageId, bool cancelled);
    static bool HasQueued(const std::vector<RecipientRecord>& recipients);
    Pass Flush(std::int64_t messageId, std::vector<Hand>& batch, std::int64_t* earliestDue);
    // False when the transport is down.
    bool Apply(RecipientRecord& r, const HandResult& result, std::int64_t* earliestDue);
    // False when the time of the hand-off cannot be stored.
    bool HandPaced(const SmsJob& job, HandResult* result);
    int HandedLeft();
    // Keeps a failure of the store for the message.
    bool Stored(HRESULT hr);

    CMessagesDb& m_db;
    ISmsTransport& m_transport;
    Limits m_limits;
    QTextStream& m_log;
    Tally m_tally;
    Text m_downReason;
    std::function<void()> m_passHook;
    // Opted-out numbers by their key, with the date each said STOP.
    QHash<Text, Text> m_optedOut;
    HRESULT m_storeError = S_OK;
    // The transport said it cannot hold messages until their time: kept here this run.
    bool m_holdRefused = false;
};
