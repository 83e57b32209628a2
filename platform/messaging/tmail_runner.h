#pragma once

#include "platform/messaging/messages_db.h"
#include "platform/messaging/sms_transport.h"

#include <QTextStream>

#include <chrono>
#include <functional>

// Works through the Outbox: hands every recipient of every submitted message to the transport
// once, records each one's status and moves finished messages to Sent.
class CTmailRunner {
public:
    enum Exit {
        kAllSent = 0,
        kSomeFailed = 1,
        kBadUsage = 2,
        kNoTransport = 3,
        kTransportDown = 4,
        kStoreFailed = 5,
    };

    struct Limits {
        int ratePerMinute = 0;
        int retries = 3;
        int retryDelaySeconds = 30;
    };

    CTmailRunner(CMessagesDb& db, ISmsTransport& transport, Limits limits, QTextStream& log);

    int Run();
    // Sets every waiting recipient's detail to why nothing is sent now.
    static HRESULT MarkWaiting(CMessagesDb& db, const Text& reason);
    static bool HasWaiting(CMessagesDb& db);

private:
    enum class Pass { Done, Waiting, Down, StoreFailed };
    struct Hand {
        RecipientRecord* recipient;
        SmsJob job;
    };
    Pass Process(const MessageRecord& message, std::int64_t* earliestDue);
    Pass Flush(std::int64_t messageId, std::vector<Hand>& batch, std::int64_t* earliestDue);
    // False when the transport is down.
    bool Apply(RecipientRecord& r, const HandResult& result, std::int64_t* earliestDue);
    HandResult HandPaced(const SmsJob& job);

    CMessagesDb& m_db;
    ISmsTransport& m_transport;
    Limits m_limits;
    QTextStream& m_log;
    bool m_anyFailed = false;
    Text m_downReason;
    std::chrono::steady_clock::time_point m_lastHand{};
    bool m_handedBefore = false;
};
