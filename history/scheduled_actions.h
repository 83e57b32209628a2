#pragma once

#include "platform/os/text.h"

#include <cstdint>

class CDialog;
class CMessageHistoryDb;

// What the History's Menu does to a message that waits for its send time. Each says in a box
// why it cannot, and false then; true when the store changed.

// The time becomes now, and tmail starts.
bool SendScheduledNow(CDialog* owner, CMessageHistoryDb& history, const Text& storePath,
                      std::int64_t messageId);
// After a Yes: out of the history as a finished message; what a transport holds until the
// time is taken back there by tmail, which starts for it. A phone that cannot give it back
// still sends it, as the question says.
bool CancelScheduledMessage(CDialog* owner, CMessageHistoryDb& history, const Text& storePath,
                            std::int64_t messageId, bool* deleted);
