#pragma once

#include "platform/messaging/store/msg_types.h"
#include "platform/messaging/store/reply_record.h"
#include "platform/sqlite/sql_connection.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// What a recipient of a queued message has come to: queued -> handed -> sent | failed, or
// unconfirmed when the outcome can never be learned.
namespace RecipientStatus {
// Waiting to be handed to the transport (also between attempts).
inline const Text Queued = QStringLiteral("queued");
// A hand-off was started and its answer is not stored yet; a restart asks the transport.
inline const Text Sending = QStringLiteral("sending");
// The transport holds it; tmail asks it later what became of it.
inline const Text Handed = QStringLiteral("handed");
// The transport said it left.
inline const Text Sent = QStringLiteral("sent");
inline const Text Failed = QStringLiteral("failed");
// The same number stands earlier in the message; it goes out once, there.
inline const Text Duplicate = QStringLiteral("duplicate");
// It may have left, but no one can tell: never handed again, never counted as sent.
inline const Text Unconfirmed = QStringLiteral("unconfirmed");
// The number replied STOP: never handed, never counted as failed, never sent again.
inline const Text OptedOut = QStringLiteral("opted-out");
// Cancelled while the transport held it until its send time: tmail takes it back.
inline const Text Cancelling = QStringLiteral("cancelling");
// Cancelled before it left.
inline const Text Cancelled = QStringLiteral("cancelled");
// Nothing more will happen to it.
bool IsFinal(const Text& status);
} // namespace RecipientStatus

inline const Text kOutboxFolder = QStringLiteral("Outbox");
inline const Text kSentFolder = QStringLiteral("Sent");

struct StoreRecord {
    std::int64_t id = 0;
    EntryId entryId;
    Text displayName;
    EntryId outboxId;
};

struct FolderRecord {
    std::int64_t id = 0;
    std::int64_t storeId = 0;
    EntryId entryId;
    Text name;
};

// A property as the store keeps it: numbers (long, boolean), text or bytes by the tag's type.
struct StoredProp {
    PropTag tag = 0;
    std::int64_t number = 0;
    Text text;
    QByteArray bytes;
};

struct MessageRecord;

struct RecipientRecord {
    int position = 0;
    std::int32_t type = 0;
    Text addrType;
    Text displayName;
    Text address;
    Text status = RecipientStatus::Queued;
    int attempts = 0;
    std::int64_t nextAttempt = 0; // seconds since the epoch
    Text detail;                  // why it failed, waits or is unconfirmed
    Text ref;                     // the transport's name for a handed recipient
    // Whether the transport keeps it until the message's send time, and can drop it again.
    enum class Held { No = 0, Cancellable = 1, NotCancellable = 2 };
    Held held = Held::No;
    Text updatedAt; // when tmail last wrote it (ISO 8601, UTC); read only
    // Its own text, its fields filled in when the message was queued; none when it gets the
    // message's text as it stands.
    std::optional<Text> text;

    // What this recipient is sent.
    Text TextOf(const MessageRecord& message) const;
};

// A recipient whose SMS left, with what its message asked for: what a delivery report may
// still change.
struct SentRecipient {
    std::int64_t messageId = 0;
    bool deliveryReport = false;
    RecipientRecord recipient;
};

struct MessageRecord {
    std::int64_t id = 0;
    Text folderName;
    Text storeName;
    EntryId storeEntryId;
    Text submittedAt;
    Text movedAt;                  // when it came into its folder (ISO 8601, UTC); empty if never
    std::int64_t sendAt = 0;       // seconds since the epoch (UTC); 0 for at once
    std::vector<StoredProp> props; // in the order they were set

    // Not to be handed before its send time.
    bool ScheduledAfter(std::int64_t nowSeconds) const { return sendAt > nowSeconds; }

    const StoredProp* Prop(PropTag tag) const;
    Text TextBody() const;
    bool DeliveryReport() const;
};

// The message store on SQLite: stores in table order, their folders, submitted messages.
class CMessagesDb {
public:
    // Each version adds one step in Upgrade: 3 replies and opt-outs, 4 each recipient's own
    // text, 5 the send time, 6 counts kept as rows change.
    static constexpr int kSchemaVersion = 6;
    // From this version on the store keeps its counts; an older one is counted when read.
    static constexpr int kKeptCountsVersion = 6;

    // messages.db in the device folder; empty when there is no device folder.
    static Text DefaultPath();
    // Why a call failed, in words for the user.
    static Text Describe(HRESULT hr);

    // Creates the schema and the store "SMS" with its Outbox and Sent on first use, and brings
    // an older schema up to date. A schema newer than this program's gives ERROR_NOT_SUPPORTED.
    HRESULT Open(const Text& path);
    // Only reads, so it neither waits for nor stops a writer; a missing file gives
    // ERROR_FILE_NOT_FOUND. A lock is waited for up to busyTimeoutMs.
    HRESULT OpenReadOnly(const Text& path, int busyTimeoutMs = CSqlOpenOptions{}.busyTimeoutMs);
    CSqlConnection& Db() { return m_db; }
    // The schema version of the file as it is read.
    int Version() const { return m_version; }

    HRESULT Stores(std::vector<StoreRecord>* stores);
    HRESULT StoreByEntryId(const EntryId& id, StoreRecord* store);
    HRESULT FolderByEntryId(const EntryId& id, FolderRecord* folder);
    HRESULT AddStore(const Text& displayName, StoreRecord* store = nullptr);
    HRESULT RenameStore(const EntryId& id, const Text& displayName);

    // The message with its recipients and properties, all in one transaction.
    HRESULT Submit(std::int64_t folderId, const std::vector<RecipientRecord>& recipients,
                   const std::vector<StoredProp>& props, std::int64_t* messageId);

    // Messages of folders with that name (all when empty), oldest first.
    HRESULT Messages(const Text& folderName, std::vector<MessageRecord>* messages);
    HRESULT Recipients(std::int64_t messageId, std::vector<RecipientRecord>* recipients);
    // `limit` of them (all for -1) from the `offset`-th on, in position order.
    HRESULT Recipients(std::int64_t messageId, int offset, int limit,
                       std::vector<RecipientRecord>* recipients);
    HRESULT RecipientCount(std::int64_t messageId, int* count);
    // Every sent recipient of every message, oldest message first.
    HRESULT SentRecipients(std::vector<SentRecipient>* sent);
    // Recipients of messages in folders with that name whose state is one of statuses.
    HRESULT CountRecipients(const Text& folderName, const std::vector<Text>& statuses,
                            std::int64_t* count);
    HRESULT UpdateRecipients(std::int64_t messageId, const std::vector<RecipientRecord>& changed);
    // Into the folder of that name of the message's own store.
    HRESULT MoveToFolder(std::int64_t messageId, const Text& folderName);
    // Removes a message whose recipients have all come to an end from every list, with its
    // text and recipients; ERROR_INVALID_STATE while any may still be sent, ERROR_NOT_FOUND
    // for no such message. Its id is never handed out again, so that nothing a transport
    // still knows of it is taken for a later message.
    HRESULT DeleteFromHistory(std::int64_t messageId);

    // Recipients in the Outbox still to be handed whose message is due by nowSeconds.
    HRESULT CountDue(std::int64_t nowSeconds, std::int64_t* count);
    // Messages of the Outbox that carry a send time (due or not), and the earliest of these
    // times still ahead of nowSeconds (0 when none is).
    HRESULT Scheduled(std::int64_t nowSeconds, std::int64_t* count, std::int64_t* nextSendAt);
    // Cancels a message that waits for its send time: recipients not handed yet are
    // cancelled, those a transport holds are to be taken back by tmail (cancelling), those it
    // holds and cannot give back are unconfirmed. Once none is left to take back, the message
    // goes as DeleteFromHistory removes it (*deleted). ERROR_NOT_FOUND for no such message in
    // the Outbox; ERROR_INVALID_STATE while a recipient is being handed or was handed to go out
    // at once.
    HRESULT CancelScheduled(std::int64_t messageId, bool* deleted);
    // A new send time for a message still in the Outbox; ERROR_NOT_FOUND otherwise.
    HRESULT SetSendAt(std::int64_t messageId, std::int64_t sendAt);
    // Marks recipients as being handed, those only that are still queued or being handed: a
    // message cancelled meanwhile keeps its recipients. *claimed holds the positions marked.
    HRESULT ClaimRecipients(std::int64_t messageId, const std::vector<RecipientRecord>& changed,
                            std::vector<int>* claimed);
    // Tells this database's messages apart from another's in a shared spool.
    Text InstanceTag() const { return m_instanceTag; }

    // What storing a read of replies did.
    struct RepliesStored {
        int added = 0;    // new ones; the others were kept before
        int linked = 0;   // of those, how many answer a Send
        int optedOut = 0; // numbers that asked for no more SMS
        int optedIn = 0;
    };
    // Keeps each reply once (by transport and key), linked to the Send it answers within
    // windowDays, applies STOP and START, and keeps the source's cursor: all in one
    // transaction, so that a kill loses nothing read and keeps nothing twice.
    HRESULT StoreReplies(const Text& source, std::vector<ReplyRecord> replies, const Text& cursor,
                         int windowDays, RepliesStored* stored = nullptr);
    // What StoreReplies last kept for that source; empty before its first read.
    HRESULT ReplyCursor(const Text& source, Text* cursor);
    // Replies to that message, newest first; messageId 0 gives those that answer no Send.
    HRESULT Replies(std::int64_t messageId, std::vector<ReplyRecord>* replies);
    // Replies to the message's recipients from firstPosition to lastPosition, newest first.
    HRESULT RepliesAt(std::int64_t messageId, int firstPosition, int lastPosition,
                      std::vector<ReplyRecord>* replies);
    // Every reply, newest first.
    HRESULT AllReplies(std::vector<ReplyRecord>* replies);
    // Replies per message id, one grouped query, only messages with at least one.
    HRESULT ReplyCounts(std::vector<std::pair<std::int64_t, int>>* counts);
    // How many replies answer no Send.
    HRESULT UnlinkedReplyCount(std::int64_t* count);
    // The numbers opted out now.
    HRESULT OptedOut(std::vector<OptOutRecord>* numbers);
    // Lifts an opt-out by hand, as tmail --opt-in NUMBER does (the number is normalized first);
    // S_FALSE when the number was not opted out.
    HRESULT OptIn(const Text& number);
    // Numbers handed a Send since then (seconds since the epoch), with the latest time, newest
    // first.
    HRESULT HandedNumbers(std::int64_t since, std::vector<std::pair<Text, std::int64_t>>* numbers);

    // Why the transport would not keep messages until their time, as tmail last found it;
    // empty when it did, or was never asked.
    HRESULT HoldRefused(Text* why);
    HRESULT SetHoldRefused(const Text& why);

    // When tmail last started a hand-off, in milliseconds since the epoch; 0 when never.
    HRESULT LastHandoff(std::int64_t* msSinceEpoch);
    HRESULT SetLastHandoff(std::int64_t msSinceEpoch);

private:
    HRESULT CreateSchema();
    HRESULT ReadVersion(int* version);
    HRESULT Upgrade(int from);
    HRESULT UpgradeTo3();
    HRESULT UpgradeTo5();
    HRESULT ReadInstanceTag();
    // Claims only recipients still queued or being handed when claimed is given.
    HRESULT WriteRecipients(std::int64_t messageId, const std::vector<RecipientRecord>& changed,
                            std::vector<int>* claimed);
    HRESULT DeleteFromHistoryLocked(std::int64_t messageId);
    // ERROR_NOT_FOUND when findSql finds no row for the message, ERROR_INVALID_STATE when
    // busySql does.
    HRESULT CheckMessage(std::int64_t messageId, const char* findSql, const char* busySql);
    HRESULT AddStoreLocked(const Text& displayName, StoreRecord* store);

    CSqlConnection m_db;
    Text m_instanceTag;
    int m_version = kSchemaVersion;
};
