#pragma once

#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/transports/sms_transport.h"

#include <QTextStream>

#include <cstdint>
#include <vector>

// While `tmail --watch` waits: asks the gateway again about every sent recipient whose
// delivery report was asked for, until the phone reports it delivered or failed, or the
// deadline passes. What is not heard stays sent.
class CGatewayDeliveryWatch {
public:
    struct Tally {
        int awaited = 0;
        int delivered = 0;
        int failed = 0;
    };

    CGatewayDeliveryWatch(CMessagesDb& db, ISmsTransport& transport, QTextStream& log);

    // deadlineMs: ms since the epoch.
    Tally Watch(std::int64_t deadlineMs);

private:
    struct Awaited {
        std::int64_t messageId = 0;
        RecipientRecord recipient;
    };
    bool LoadAwaited(std::vector<Awaited>* awaited);
    // Asks once about those not yet heard; true when none is left.
    bool AskOnce(std::vector<Awaited>& awaited);

    CMessagesDb& m_db;
    ISmsTransport& m_transport;
    QTextStream& m_log;
    Tally m_tally;
};
