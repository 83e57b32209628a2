#pragma once

#include "platform/messaging/store/answer_word.h"
#include "platform/messaging/store/messages_db.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// A recipient's state as a user is told it: a hand-off under way is still waiting, and a
// sent SMS whose delivery report came in is delivered.
enum class ShownState { Queued, Handed, Sent, Delivered, Failed, Unconfirmed, Duplicate, OptedOut };
inline constexpr int kShownStates = 8;
ShownState ShownStateOf(const Text& status, const Text& detail);

// One message of the history with how far its recipients have come.
struct MessageSummary {
    std::int64_t id = 0;
    Text text;
    Text submittedAt; // ISO 8601, UTC
    bool deliveryReport = false;
    std::int64_t sendAt = 0;       // seconds since the epoch (UTC); 0 for at once
    Text movedAt;                  // when it came into Sent (ISO 8601, UTC); empty before
    int counts[kShownStates] = {}; // recipients per ShownState
    int replies = 0;               // read with a page of messages only
    int Count(ShownState state) const { return counts[static_cast<int>(state)]; }
    int Recipients() const;
    // Queued or handed: tmail may still change it.
    bool StillSending() const;
    // Waits in the Outbox for its send time, or is being sent after it.
    bool Scheduled() const { return sendAt > 0 && movedAt.isEmpty(); }
};

struct HistoryRecipient {
    RecipientRecord record;
    ShownState State() const { return ShownStateOf(record.status, record.detail); }
};

// The message store as the History screens read it: read-only, every read short and on its
// own, so that tmail is never held up, and a change check that costs almost nothing when no
// one wrote.
class CMessageHistoryDb {
public:
    // ERROR_FILE_NOT_FOUND while nothing was ever queued; ERROR_NOT_SUPPORTED for a store of
    // a newer program; ERROR_FILE_CORRUPT for a damaged one; ERROR_BUSY while it is locked.
    HRESULT Open(const Text& path);
    void Close();
    bool IsOpen() const { return m_open; }

    // Every submitted message, newest first.
    HRESULT Messages(std::vector<MessageSummary>* messages);
    // How many messages the history lists, and `limit` of them from row `offset` on, newest
    // first, each with its recipients counted: what a screen needs for the rows it shows.
    HRESULT MessageCount(int* count);
    HRESULT MessagePage(int offset, int limit, std::vector<MessageSummary>* messages);
    // The row of the message in that order; ERROR_NOT_FOUND when it is not listed.
    HRESULT MessageRow(std::int64_t id, int* row);
    HRESULT Message(std::int64_t id, MessageSummary* message);
    HRESULT Recipients(std::int64_t messageId, std::vector<HistoryRecipient>* recipients);
    // Replies to that message, newest first; 0 gives those that answer no Send. A store of an
    // older version has none.
    HRESULT Replies(std::int64_t messageId, std::vector<ReplyRecord>* replies);
    // Replies to the message's recipients from firstPosition to lastPosition, newest first.
    HRESULT RepliesAt(std::int64_t messageId, int firstPosition, int lastPosition,
                      std::vector<ReplyRecord>* replies);
    // The words of the latest reply of each recipient that answered the message.
    HRESULT AnswerCounts(std::int64_t messageId, std::vector<AnswerCount>* counts);
    HRESULT OptedOut(std::vector<OptOutRecord>* numbers);
    // The message that got the latest reply; 0 when none did.
    HRESULT LatestRepliedMessage(std::int64_t* messageId);
    // What a screen of the message's recipients needs: its time and text without counting
    // its recipients, how many there are, and `limit` of them from the `offset`-th on.
    HRESULT MessageHeader(std::int64_t id, MessageSummary* message);
    HRESULT RecipientCount(std::int64_t messageId, int* count);
    HRESULT RecipientPage(std::int64_t messageId, int offset, int limit,
                          std::vector<HistoryRecipient>* recipients);

    // Whether anyone committed a change since the last call (the first call after Open
    // counts as no change). A store that is locked gives ERROR_BUSY and is asked again later.
    // While the store could not be opened, it is tried again, and opening it is a change.
    HRESULT Changed(bool* changed);
    // A read failed: the next check reports a change, so that it is read again.
    void MarkStale() { m_stale = true; }

    // What of a message is read once only.
    struct Texts {
        Text submittedAt;
        Text text;
    };

private:
    HRESULT DataVersion(std::int64_t* version);

    CMessagesDb m_db;
    Text m_path;
    bool m_open = false;
    bool m_stale = false;
    std::int64_t m_dataVersion = -1;
    std::unordered_map<std::int64_t, Texts> m_seen;
};
