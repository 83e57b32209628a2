#pragma once

#include <cstdint>

class CDialog;
class CMessageHistoryDb;

// Resend to Failed: asks first, naming how many the message did not reach, then offers
// the unconfirmed ones in a question of their own (No unless the user says otherwise), and
// queues one new message with the same text and delivery-report choice to those chosen, as
// Send does. A store that cannot take it queues nothing and the user is told why. True when
// a message was queued.
bool ResendToFailed(CDialog* owner, CMessageHistoryDb& db, std::int64_t messageId);
