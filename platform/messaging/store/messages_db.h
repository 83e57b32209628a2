#pragma once

#include "platform/messaging/store/msg_types.h"
#include "platform/messaging/store/reply_record.h"
#include "platform/sqlite/sql_connection.h"

#include <cstdint>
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
    Text updatedAt;               // when tmail last wrote it (ISO 8601, UTC); read only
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
    std::vector<StoredProp> props; // in the order they were set

    const StoredProp* Prop(PropTag tag) const;
    Text TextBody() const;
    bool DeliveryReport() const;
};

// The message store on SQLite: stores in table order, their folders, submitted messages.
class CMessagesDb {
public:
    // Each version adds one step in Upgrade: 3 replies and opt-outs, 4 each recipient's own
    // text, 5 the send time.
    static constexpr int kSchemaVersion = 3;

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

    // When tmail last started a hand-off, in milliseconds since the epoch; 0 when never.
    HRESULT LastHandoff(std::int64_t* msSinceEpoch);
    HRESULT SetLastHandoff(std::int64_t msSinceEpoch);

private:
    HRESULT CreateSchema();
    HRESULT ReadVersion(int* version);
    HRESULT Upgrade(int from);
    HRESULT UpgradeTo3();
    HRESULT ReadInstanceTag();
    HRESULT AddStoreLocked(const Text& displayName, StoreRecord* store);

    CSqlConnection m_db;
    Text m_instanceTag;
    int m_version = kSchemaVersion;
};
