#include "platform/messaging/store/messages_db.h"

#include "platform/messaging/sms/phone_number.h"
#include "platform/messaging/store/answer_counts.h"
#include "platform/messaging/store/reply_link.h"
#include "platform/messaging/store/stop_words.h"

#include "platform/os/device_folder.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/sqlite/sql_statement.h"
#include "platform/sqlite/sql_transaction.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

// The tables of version 2; each later version's step in Upgrade follows them.
const char* const kSchema[] = {
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value)",
    "CREATE TABLE stores(id INTEGER PRIMARY KEY, entry_id BLOB NOT NULL UNIQUE,"
    " display_name TEXT NOT NULL, outbox_entry_id BLOB)",
    "CREATE TABLE folders(id INTEGER PRIMARY KEY,"
    " store_id INTEGER NOT NULL REFERENCES stores(id) ON DELETE CASCADE,"
    " entry_id BLOB NOT NULL UNIQUE, name TEXT NOT NULL)",
    "CREATE TABLE messages(id INTEGER PRIMARY KEY,"
    " folder_id INTEGER NOT NULL REFERENCES folders(id), submitted INTEGER NOT NULL,"
    " submitted_at TEXT NOT NULL, moved_at TEXT)",
    "CREATE TABLE message_props(message_id INTEGER NOT NULL REFERENCES messages(id)"
    " ON DELETE CASCADE, seq INTEGER NOT NULL, tag INTEGER NOT NULL, value,"
    " PRIMARY KEY(message_id, tag))",
    "CREATE TABLE recipients(message_id INTEGER NOT NULL REFERENCES messages(id)"
    " ON DELETE CASCADE, position INTEGER NOT NULL, recipient_type INTEGER,"
    " addr_type TEXT, display_name TEXT, address TEXT,"
    " status TEXT NOT NULL DEFAULT 'queued', attempts INTEGER NOT NULL DEFAULT 0,"
    " next_attempt INTEGER NOT NULL DEFAULT 0, detail TEXT, updated_at TEXT,"
    " transport_ref TEXT, PRIMARY KEY(message_id, position))",
    "CREATE INDEX messages_by_folder ON messages(folder_id, id)",
};

QByteArray NewEntryId() {
    QByteArray id(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(id.data()), 4);
    return id;
}

Text Now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

void BindProp(CSqlStatement& st, int index, const StoredProp& prop) {
    switch (PropType(prop.tag)) {
    case PT_UNICODE:
        st.BindText(index, prop.text);
        break;
    case PT_BINARY:
        st.BindBlob(index, prop.bytes);
        break;
    default:
        st.BindInt(index, prop.number);
        break;
    }
}

// From version 1: the transport's name for a handed recipient, and "pending" is "queued".
const char kUpgradeFrom1[] = "ALTER TABLE recipients ADD COLUMN transport_ref TEXT;"
                             "UPDATE recipients SET status = 'queued' WHERE status = 'pending'";

// Version 3: replies, opt-outs and where each source's reading stands. A recipient keeps when
// it was last handed and the key of its number, so a reply finds its Send by an index.
const char kUpgradeTo3[] =
    "CREATE TABLE replies(id INTEGER PRIMARY KEY, transport TEXT NOT NULL,"
    " transport_key TEXT NOT NULL, sender TEXT NOT NULL, number TEXT NOT NULL,"
    " text TEXT NOT NULL, received_at INTEGER NOT NULL, stored_at INTEGER NOT NULL,"
    " message_id INTEGER, position INTEGER, UNIQUE(transport, transport_key));"
    "CREATE INDEX replies_by_message ON replies(message_id, received_at);"
    "CREATE TABLE opt_outs(number_key TEXT PRIMARY KEY, number TEXT NOT NULL,"
    " opted_out INTEGER NOT NULL, since INTEGER NOT NULL, reply_text TEXT);"
    "CREATE TABLE reply_cursors(source TEXT PRIMARY KEY, cursor TEXT NOT NULL);"
    "ALTER TABLE recipients ADD COLUMN handed_at INTEGER;"
    "ALTER TABLE recipients ADD COLUMN number_key TEXT;"
    "CREATE INDEX recipients_by_number ON recipients(number_key, handed_at)";

// Version 4: each recipient's own text, where the message has fields.
const char kUpgradeTo4[] = "ALTER TABLE recipients ADD COLUMN own_text TEXT";

// Version 5: the send time of a message, and whether the transport holds a recipient
// until then.
const struct {
    const char* table;
    const char* column;
    const char* add;
} kUpgradeTo5[] = {
    {"messages", "send_at", "ALTER TABLE messages ADD COLUMN send_at INTEGER"},
    {"recipients", "held", "ALTER TABLE recipients ADD COLUMN held INTEGER NOT NULL DEFAULT 0"},
};

// Version 6: counts kept as rows change, so that a screen of 100,000 messages or recipients
// reads what it shows instead of counting everything: the messages listed, each message's
// recipients by status, its replies, and (kept by StoreReplies, which folds the words) the
// words of each recipient's latest reply.
#define VELOTEXT_DELIVERED(row) "coalesce(substr(" row ".detail, 1, 9) = 'delivered', 0)"
const char kUpgradeTo6[] = "CREATE TABLE kept_counts(name TEXT PRIMARY KEY, n INTEGER NOT NULL) "
                           "WITHOUT ROWID;"
                           "INSERT INTO kept_counts(name, n)"
                           " SELECT 'listed', count(*) FROM messages WHERE submitted = 1;"
                           "CREATE TRIGGER listed_added AFTER INSERT ON messages WHEN "
                           "NEW.submitted = 1 BEGIN"
                           " UPDATE kept_counts SET n = n + 1 WHERE name = 'listed'; END;"
                           "CREATE TRIGGER listed_removed AFTER DELETE ON messages WHEN "
                           "OLD.submitted = 1 BEGIN"
                           " UPDATE kept_counts SET n = n - 1 WHERE name = 'listed'; END;"
                           "CREATE TRIGGER listed_changed AFTER UPDATE OF submitted ON messages"
                           " WHEN (OLD.submitted = 1) IS NOT (NEW.submitted = 1) BEGIN"
                           " UPDATE kept_counts SET n = n + (NEW.submitted = 1) - (OLD.submitted = "
                           "1)"
                           " WHERE name = 'listed'; END;"

                           "CREATE TABLE recipient_counts(message_id INTEGER NOT NULL, status TEXT "
                           "NOT NULL,"
                           " delivered INTEGER NOT NULL, n INTEGER NOT NULL,"
                           " PRIMARY KEY(message_id, status, delivered)) WITHOUT ROWID;"
                           "INSERT INTO recipient_counts(message_id, status, delivered, n)"
                           " SELECT message_id, status, " VELOTEXT_DELIVERED(
                               "recipients") ", count(*)"
                                             " FROM recipients GROUP BY 1, 2, 3;"
                                             "CREATE TRIGGER recipient_added AFTER INSERT ON "
                                             "recipients BEGIN"
                                             " INSERT INTO recipient_counts(message_id, status, "
                                             "delivered, n)"
                                             " VALUES (NEW.message_id, "
                                             "NEW.status, " VELOTEXT_DELIVERED(
                                                 "NEW") ", 1)"
                                                        " ON CONFLICT(message_id, status, "
                                                        "delivered) DO UPDATE SET n = n + 1; END;"
                                                        "CREATE TRIGGER recipient_removed AFTER "
                                                        "DELETE ON recipients BEGIN"
                                                        " UPDATE recipient_counts SET n = n - 1 "
                                                        "WHERE message_id = OLD.message_id"
                                                        " AND status = OLD.status AND delivered "
                                                        "= " VELOTEXT_DELIVERED(
                                                            "OLD") "; END;"
                                                                   "CREATE TRIGGER "
                                                                   "recipient_changed AFTER UPDATE "
                                                                   "OF message_id, status, detail "
                                                                   "ON recipients"
                                                                   " WHEN OLD.message_id IS NOT "
                                                                   "NEW.message_id OR OLD.status "
                                                                   "IS NOT NEW.status"
                                                                   " OR " VELOTEXT_DELIVERED("OLD") " IS NOT " VELOTEXT_DELIVERED(
                                                                       "NEW") " BEGIN"
                                                                              " UPDATE "
                                                                              "recipient_counts "
                                                                              "SET n = n - 1 WHERE "
                                                                              "message_id = "
                                                                              "OLD.message_id"
                                                                              " AND status = "
                                                                              "OLD.status AND "
                                                                              "delivered "
                                                                              "="
                                                                              " " VELOTEXT_DELIVERED(
                                                                                  "OLD") ";"
                                                                                         " INSERT "
                                                                                         "INTO "
                                                                                         "recipient"
                                                                                         "_counts("
                                                                                         "message_"
                                                                                         "id, "
                                                                                         "status, "
                                                                                         "delivered"
                                                                                         ", n)"
                                                                                         " VALUES "
                                                                                         "(NEW."
                                                                                         "message_"
                                                                                         "id, "
                                                                                         "NEW."
                                                                                         "status,"
                                                                                         " " VELOTEXT_DELIVERED(
                                                                                             "NEW") ", 1)"
                                                                                                    " ON CONFLICT(message_id, status, delivered) DO UPDATE SET n = n + 1; END;"

                                                                                                    "CREATE TABLE reply_counts(message_id INTEGER PRIMARY KEY, n INTEGER NOT NULL);"
                                                                                                    "INSERT INTO reply_counts(message_id, n) SELECT message_id, count(*) FROM replies"
                                                                                                    " WHERE message_id IS NOT NULL GROUP BY message_id;"
                                                                                                    "CREATE TRIGGER reply_added AFTER INSERT ON replies WHEN NEW.message_id IS NOT NULL BEGIN"
                                                                                                    " INSERT INTO reply_counts(message_id, n) VALUES (NEW.message_id, 1)"
                                                                                                    " ON CONFLICT(message_id) DO UPDATE SET n = n + 1; END;"
                                                                                                    "CREATE TRIGGER reply_removed AFTER DELETE ON replies WHEN OLD.message_id IS NOT NULL BEGIN"
                                                                                                    " UPDATE reply_counts SET n = n - 1 WHERE message_id = OLD.message_id; END;"

                                                                                                    "CREATE INDEX replies_by_position ON replies(message_id, position, received_at);"
                                                                                                    "CREATE TABLE answer_counts(message_id INTEGER NOT NULL, word TEXT NOT NULL,"
                                                                                                    " n INTEGER NOT NULL, PRIMARY KEY(message_id, word)) WITHOUT ROWID";
#undef VELOTEXT_DELIVERED

const char kLastHandoffKey[] = "last_handoff_ms";
const char kHoldRefusedKey[] = "hold_refused";

} // namespace

bool RecipientStatus::IsFinal(const Text& status) {
    return status == Sent || status == Failed || status == Duplicate || status == Unconfirmed ||
           status == OptedOut || status == Cancelled;
}

const StoredProp* MessageRecord::Prop(PropTag tag) const {
    for (const StoredProp& prop : props)
        if (prop.tag == tag)
            return &prop;
    return nullptr;
}

Text MessageRecord::TextBody() const {
    const StoredProp* subject = Prop(PR_SUBJECT_W);
    return subject ? subject->text : Text();
}

Text RecipientRecord::TextOf(const MessageRecord& message) const {
    return text ? *text : message.TextBody();
}

bool MessageRecord::DeliveryReport() const {
    const StoredProp* report = Prop(PR_ORIGINATOR_DELIVERY_REPORT_REQUESTED);
    return report && report->number != 0;
}

Text CMessagesDb::DefaultPath() {
    const Text folder = DeviceFolder();
    return folder.isEmpty() ? Text() : folder + QStringLiteral("/messages.db");
}

Text CMessagesDb::Describe(HRESULT hr) {
    switch (hr) {
    case HRESULT_FROM_WIN32(ERROR_DISK_FULL):
        return QStringLiteral("the disk is full");
    case HRESULT_FROM_WIN32(ERROR_BUSY):
        return QStringLiteral("another program keeps it locked");
    case HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT):
        return QStringLiteral("it is damaged");
    case HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED):
        return QStringLiteral("access is denied");
    case HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED):
        return QStringLiteral("it was made by a newer version and is left as it is");
    default:
        return QStringLiteral("error 0x%1").arg(static_cast<quint32>(hr), 8, 16, QChar(u'0'));
    }
}

HRESULT CMessagesDb::Open(const Text& path) {
    if (path.isEmpty())
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    HRESULT hr = m_db.Open(path, {.create = true, .wal = true});
    // A power cut must not undo a mark made before a hand-off. The journal is kept small and
    // given back at each start, so that a full disk does not stay full of it.
    if (SUCCEEDED(hr))
        hr = m_db.Exec("PRAGMA synchronous=FULL; PRAGMA journal_size_limit=1048576;"
                       " PRAGMA wal_autocheckpoint=256");
    if (SUCCEEDED(hr))
        m_db.Exec("PRAGMA wal_checkpoint(TRUNCATE)"); // fails harmlessly while others read
    if (SUCCEEDED(hr))
        hr = CreateSchema();
    if (FAILED(hr))
        m_db.Close();
    return hr;
}

HRESULT CMessagesDb::OpenReadOnly(const Text& path, int busyTimeoutMs) {
    if (path.isEmpty())
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    if (!QFileInfo::exists(path))
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    HRESULT hr = m_db.Open(path, {.readOnly = true, .busyTimeoutMs = busyTimeoutMs});
    int version = 0;
    if (SUCCEEDED(hr))
        hr = ReadVersion(&version);
    if (SUCCEEDED(hr) && version == 0)
        hr = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND); // made, but never used
    if (SUCCEEDED(hr) && version > kSchemaVersion)
        hr = HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
    if (SUCCEEDED(hr) && version < 0)
        hr = HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT);
    if (SUCCEEDED(hr))
        hr = ReadInstanceTag();
    if (FAILED(hr)) {
        m_db.Close();
        return hr;
    }
    m_version = version;
    return S_OK;
}

// 0 for a file without the schema, -1 when the version is missing.
HRESULT CMessagesDb::ReadVersion(int* version) {
    *version = 0;
    CSqlStatement exists(m_db, "SELECT 1 FROM sqlite_master WHERE name = 'meta'");
    HRESULT hr = exists.Step();
    if (FAILED(hr) || hr == S_FALSE)
        return FAILED(hr) ? hr : S_OK;
    CSqlStatement read(m_db, "SELECT value FROM meta WHERE key = 'schema_version'");
    hr = read.Step();
    if (FAILED(hr))
        return hr;
    *version = hr == S_OK ? static_cast<int>(read.ColumnInt(0)) : -1;
    return S_OK;
}

HRESULT CMessagesDb::ReadInstanceTag() {
    CSqlStatement tag(m_db, "SELECT value FROM meta WHERE key = 'instance'");
    const HRESULT hr = tag.Step();
    if (hr == S_OK)
        m_instanceTag = tag.ColumnText(0);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessagesDb::CreateSchema() {
    CSqlTransaction transaction(m_db);
    if (FAILED(transaction.Begun()))
        return transaction.Begun();
    int version = 0;
    HRESULT hr = ReadVersion(&version);
    if (FAILED(hr))
        return hr;
    if (version > kSchemaVersion)
        return HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
    if (version < 0)
        return HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT);
    if (version == 0) {
        for (const char* sql : kSchema) {
            hr = m_db.Exec(sql);
            if (FAILED(hr))
                return hr;
        }
        CSqlStatement meta(m_db, "INSERT INTO meta(key, value) VALUES (?, ?)");
        meta.BindText(1, QStringLiteral("schema_version"));
        meta.BindInt(2, std::int64_t{kSchemaVersion});
        hr = meta.Run();
        if (FAILED(hr))
            return hr;
        meta.BindText(1, QStringLiteral("instance"));
        meta.BindText(2, Text::fromLatin1(NewEntryId().left(6).toHex()));
        hr = meta.Run();
        if (FAILED(hr))
            return hr;
        hr = AddStoreLocked(QStringLiteral("SMS"), nullptr);
        if (SUCCEEDED(hr))
            hr = Upgrade(2);
    } else if (version < kSchemaVersion) {
        hr = Upgrade(version);
    }
    if (SUCCEEDED(hr))
        hr = ReadInstanceTag();
    if (FAILED(hr))
        return hr;
    m_version = kSchemaVersion;
    return transaction.Commit();
}

HRESULT CMessagesDb::Upgrade(int from) {
    HRESULT hr = S_OK;
    if (from < 2)
        hr = m_db.Exec(kUpgradeFrom1);
    if (SUCCEEDED(hr) && from < 3)
        hr = UpgradeTo3();
    if (SUCCEEDED(hr) && from < 4)
        hr = m_db.Exec(kUpgradeTo4);
    if (SUCCEEDED(hr) && from < 5)
        hr = UpgradeTo5();
    if (SUCCEEDED(hr) && from < 6)
        hr = m_db.Exec(kUpgradeTo6);
    if (SUCCEEDED(hr) && from < 6)
        hr = CAnswerCounts(m_db).Rebuild();
    if (FAILED(hr))
        return hr;
    CSqlStatement st(m_db, "UPDATE meta SET value = ? WHERE key = 'schema_version'");
    st.BindInt(1, std::int64_t{kSchemaVersion});
    return st.Run();
}

HRESULT CMessagesDb::UpgradeTo5() {
    // A column already there (a store its schema was made for) is left as it is.
    for (const auto& step : kUpgradeTo5) {
        CSqlStatement has(m_db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
        has.BindText(1, Text::fromLatin1(step.table));
        has.BindText(2, Text::fromLatin1(step.column));
        HRESULT hr = has.Step();
        if (hr == S_FALSE)
            hr = m_db.Exec(step.add);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CMessagesDb::LastHandoff(std::int64_t* msSinceEpoch) {
    *msSinceEpoch = 0;
    CSqlStatement st(m_db, "SELECT value FROM meta WHERE key = ?");
    st.BindText(1, Text::fromLatin1(kLastHandoffKey));
    const HRESULT hr = st.Step();
    if (hr == S_OK)
        *msSinceEpoch = st.ColumnInt(0);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessagesDb::SetLastHandoff(std::int64_t msSinceEpoch) {
    CSqlStatement st(m_db, "INSERT OR REPLACE INTO meta(key, value) VALUES (?, ?)");
    st.BindText(1, Text::fromLatin1(kLastHandoffKey));
    st.BindInt(2, msSinceEpoch);
    return st.Run();
}

HRESULT CMessagesDb::HoldRefused(Text* why) {
    why->clear();
    CSqlStatement st(m_db, "SELECT value FROM meta WHERE key = ?");
    st.BindText(1, Text::fromLatin1(kHoldRefusedKey));
    const HRESULT hr = st.Step();
    if (hr == S_OK)
        *why = st.ColumnText(0);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessagesDb::SetHoldRefused(const Text& why) {
    CSqlStatement st(m_db, why.isEmpty()
                               ? "DELETE FROM meta WHERE key = ?1"
                               : "INSERT OR REPLACE INTO meta(key, value) VALUES (?1, ?2)");
    st.BindText(1, Text::fromLatin1(kHoldRefusedKey));
    if (!why.isEmpty())
        st.BindText(2, why);
    return st.Run();
}

HRESULT CMessagesDb::AddStoreLocked(const Text& displayName, StoreRecord* store) {
    StoreRecord made;
    made.entryId = NewEntryId();
    made.displayName = displayName;
    made.outboxId = NewEntryId();
    CSqlStatement insertStore(
        m_db, "INSERT INTO stores(entry_id, display_name, outbox_entry_id) VALUES (?, ?, ?)");
    insertStore.BindBlob(1, made.entryId);
    insertStore.BindText(2, displayName);
    insertStore.BindBlob(3, made.outboxId);
    HRESULT hr = insertStore.Run();
    if (FAILED(hr))
        return hr;
    made.id = m_db.LastInsertId();
    CSqlStatement insertFolder(m_db,
                               "INSERT INTO folders(store_id, entry_id, name) VALUES (?, ?, ?)");
    const std::pair<EntryId, Text> folders[] = {{made.outboxId, kOutboxFolder},
                                                {NewEntryId(), kSentFolder}};
    for (const auto& [id, name] : folders) {
        insertFolder.BindInt(1, made.id);
        insertFolder.BindBlob(2, id);
        insertFolder.BindText(3, name);
        hr = insertFolder.Run();
        if (FAILED(hr))
            return hr;
    }
    if (store)
        *store = made;
    return S_OK;
}

HRESULT CMessagesDb::AddStore(const Text& displayName, StoreRecord* store) {
    CSqlTransaction transaction(m_db);
    if (FAILED(transaction.Begun()))
        return transaction.Begun();
    const HRESULT hr = AddStoreLocked(displayName, store);
    return FAILED(hr) ? hr : transaction.Commit();
}

HRESULT CMessagesDb::RenameStore(const EntryId& id, const Text& displayName) {
    CSqlStatement st(m_db, "UPDATE stores SET display_name = ? WHERE entry_id = ?");
    st.BindText(1, displayName);
    st.BindBlob(2, id);
    const HRESULT hr = st.Run();
    if (FAILED(hr))
        return hr;
    return m_db.Changes() ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT CMessagesDb::Stores(std::vector<StoreRecord>* stores) {
    stores->clear();
    CSqlStatement st(m_db,
                     "SELECT id, entry_id, display_name, outbox_entry_id FROM stores ORDER BY id");
    HRESULT hr;
    while ((hr = st.Step()) == S_OK)
        stores->push_back({st.ColumnInt(0), st.ColumnBlob(1), st.ColumnText(2), st.ColumnBlob(3)});
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessagesDb::StoreByEntryId(const EntryId& id, StoreRecord* store) {
    CSqlStatement st(
        m_db, "SELECT id, entry_id, display_name, outbox_entry_id FROM stores WHERE entry_id = ?");
    st.BindBlob(1, id);
    const HRESULT hr = st.Step();
    if (FAILED(hr))
        return hr;
    if (hr == S_FALSE)
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    *store = {st.ColumnInt(0), st.ColumnBlob(1), st.ColumnText(2), st.ColumnBlob(3)};
    return S_OK;
}

HRESULT CMessagesDb::FolderByEntryId(const EntryId& id, FolderRecord* folder) {
    CSqlStatement st(m_db, "SELECT id, store_id, entry_id, name FROM folders WHERE entry_id = ?");
    st.BindBlob(1, id);
    const HRESULT hr = st.Step();
    if (FAILED(hr))
        return hr;
    if (hr == S_FALSE)
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    *folder = {st.ColumnInt(0), st.ColumnInt(1), st.ColumnBlob(2), st.ColumnText(3)};
    return S_OK;
}

HRESULT CMessagesDb::Submit(std::int64_t folderId, const std::vector<RecipientRecord>& recipients,
                            const std::vector<StoredProp>& props, std::int64_t* messageId) {
    CSqlTransaction transaction(m_db);
    if (FAILED(transaction.Begun()))
        return transaction.Begun();
    CSqlStatement message(
        m_db, "INSERT INTO messages(folder_id, submitted, submitted_at, send_at) VALUES (COALESCE("
              "(SELECT o.id FROM folders o JOIN folders f ON o.store_id = f.store_id"
              " WHERE f.id = ?1 AND o.name = 'Outbox'), ?1), 1, ?2, ?3)");
    message.BindInt(1, folderId);
    message.BindText(2, Now());
    message.BindNull(3);
    for (const StoredProp& value : props)
        if (value.tag == PR_DEFERRED_SEND_TIME && value.number > 0)
            message.BindInt(3, value.number);
    HRESULT hr = message.Run();
    if (FAILED(hr))
        return hr;
    const std::int64_t id = m_db.LastInsertId();
    CSqlStatement prop(
        m_db, "INSERT OR REPLACE INTO message_props(message_id, seq, tag, value) VALUES (?,?,?,?)");
    int seq = 0;
    for (const StoredProp& value : props) {
        if (value.tag == PR_DEFERRED_SEND_TIME)
            continue;
        prop.BindInt(1, id);
        prop.BindInt(2, std::int64_t{seq++});
        prop.BindInt(3, std::int64_t{value.tag});
        BindProp(prop, 4, value);
        hr = prop.Run();
        if (FAILED(hr))
            return hr;
    }
    CSqlStatement recipient(m_db, "INSERT INTO recipients(message_id, position, recipient_type,"
                                  " addr_type, display_name, address, status, own_text)"
                                  " VALUES (?, ?, ?, ?, ?, ?, 'queued', ?)");
    for (const RecipientRecord& r : recipients) {
        recipient.BindInt(1, id);
        recipient.BindInt(2, std::int64_t{r.position});
        recipient.BindInt(3, std::int64_t{r.type});
        recipient.BindText(4, r.addrType);
        recipient.BindText(5, r.displayName);
        recipient.BindText(6, r.address);
        if (r.text)
            recipient.BindText(7, *r.text);
        else
            recipient.BindNull(7);
        hr = recipient.Run();
        if (FAILED(hr))
            return hr;
    }
    hr = transaction.Commit();
    if (SUCCEEDED(hr) && messageId)
        *messageId = id;
    return hr;
}

HRESULT CMessagesDb::Messages(const Text& folderName, std::vector<MessageRecord>* messages) {
    messages->clear();
    // A store older than the send time is read as it stands when opened read-only.
    CSqlStatement st(
        m_db, m_version >= 5 ? "SELECT m.id, f.name, s.display_name, m.submitted_at, s.entry_id,"
                               " m.moved_at, m.send_at"
                               " FROM messages m JOIN folders f ON f.id = m.folder_id"
                               " JOIN stores s ON s.id = f.store_id"
                               " WHERE m.submitted = 1 AND (?1 = '' OR f.name = ?1) ORDER BY m.id"
                             : "SELECT m.id, f.name, s.display_name, m.submitted_at, s.entry_id,"
                               " m.moved_at, NULL"
                               " FROM messages m JOIN folders f ON f.id = m.folder_id"
                               " JOIN stores s ON s.id = f.store_id"
                               " WHERE m.submitted = 1 AND (?1 = '' OR f.name = ?1) ORDER BY m.id");
    st.BindText(1, folderName);
    HRESULT hr;
    while ((hr = st.Step()) == S_OK) {
        MessageRecord record;
        record.id = st.ColumnInt(0);
        record.folderName = st.ColumnText(1);
        record.storeName = st.ColumnText(2);
        record.submittedAt = st.ColumnText(3);
        record.storeEntryId = st.ColumnBlob(4);
        record.movedAt = st.ColumnText(5);
        record.sendAt = st.ColumnInt(6);
        messages->push_back(std::move(record));
    }
    if (FAILED(hr))
        return hr;
    CSqlStatement props(m_db,
                        "SELECT tag, value FROM message_props WHERE message_id = ? ORDER BY seq");
    for (MessageRecord& record : *messages) {
        props.BindInt(1, record.id);
        while ((hr = props.Step()) == S_OK) {
            StoredProp prop;
            prop.tag = static_cast<PropTag>(props.ColumnInt(0));
            if (PropType(prop.tag) == PT_UNICODE)
                prop.text = props.ColumnText(1);
            else if (PropType(prop.tag) == PT_BINARY)
                prop.bytes = props.ColumnBlob(1);
            else
                prop.number = props.ColumnInt(1);
            record.props.push_back(std::move(prop));
        }
        props.Reset();
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CMessagesDb::SentRecipients(std::vector<SentRecipient>* sent) {
    sent->clear();
    std::vector<MessageRecord> messages;
    HRESULT hr = Messages(Text(), &messages);
    for (const MessageRecord& message : messages) {
        if (FAILED(hr))
            break;
        std::vector<RecipientRecord> recipients;
        hr = Recipients(message.id, &recipients);
        for (const RecipientRecord& r : recipients)
            if (r.status == RecipientStatus::Sent)
                sent->push_back({message.id, message.DeliveryReport(), r});
    }
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessagesDb::Recipients(std::int64_t messageId, std::vector<RecipientRecord>* recipients) {
    return Recipients(messageId, 0, -1, recipients);
}

HRESULT CMessagesDb::RecipientCount(std::int64_t messageId, int* count) {
    *count = 0;
    CSqlStatement st(m_db, m_version >= kKeptCountsVersion
                               ? "SELECT coalesce(sum(n), 0) FROM recipient_counts"
                                 " WHERE message_id = ?1"
                               : "SELECT count(*) FROM recipients WHERE message_id = ?1");
    st.BindInt(1, messageId);
    const HRESULT hr = st.Step();
    if (hr != S_OK)
        return FAILED(hr) ? hr : E_UNEXPECTED;
    *count = static_cast<int>(st.ColumnInt(0));
    return S_OK;
}

HRESULT CMessagesDb::Recipients(std::int64_t messageId, int offset, int limit,
                                std::vector<RecipientRecord>* recipients) {
    recipients->clear();
    // A store of an older version is read as it stands when opened read-only.
    const QByteArray sql = QByteArray("SELECT position, recipient_type, addr_type, display_name,"
                                      " address, status, attempts, next_attempt, detail, ") +
                           (m_version >= 2 ? "transport_ref" : "NULL") + ", updated_at, " +
                           (m_version >= 4 ? "own_text" : "NULL") + ", " +
                           (m_version >= 5 ? "held" : "0") +
                           " FROM recipients WHERE message_id = ?1 ORDER BY position"
                           " LIMIT ?2 OFFSET ?3";
    CSqlStatement st(m_db, std::string_view(sql.constData(), static_cast<std::size_t>(sql.size())));
    st.BindInt(1, messageId);
    st.BindInt(2, std::int64_t{limit});
    st.BindInt(3, std::int64_t{offset});
    HRESULT hr;
    while ((hr = st.Step()) == S_OK) {
        RecipientRecord r;
        r.position = static_cast<int>(st.ColumnInt(0));
        r.type = static_cast<std::int32_t>(st.ColumnInt(1));
        r.addrType = st.ColumnText(2);
        r.displayName = st.ColumnText(3);
        r.address = st.ColumnText(4);
        r.status = st.ColumnText(5);
        if (r.status == u"pending")
            r.status = RecipientStatus::Queued;
        r.attempts = static_cast<int>(st.ColumnInt(6));
        r.nextAttempt = st.ColumnInt(7);
        r.detail = st.ColumnText(8);
        r.ref = st.ColumnText(9);
        r.updatedAt = st.ColumnText(10);
        if (!st.ColumnIsNull(11))
            r.text = st.ColumnText(11);
        const std::int64_t held = st.ColumnInt(12);
        r.held = held == 1   ? RecipientRecord::Held::Cancellable
                 : held == 2 ? RecipientRecord::Held::NotCancellable
                             : RecipientRecord::Held::No;
        recipients->push_back(std::move(r));
    }
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessagesDb::CountRecipients(const Text& folderName, const std::vector<Text>& statuses,
                                     std::int64_t* count) {
    *count = 0;
    CSqlStatement st(m_db,
                     "SELECT count(*) FROM recipients r JOIN messages m ON m.id = r.message_id"
                     " JOIN folders f ON f.id = m.folder_id WHERE f.name = ? AND r.status = ?");
    for (const Text& status : statuses) {
        st.BindText(1, folderName);
        st.BindText(2, status);
        const HRESULT hr = st.Step();
        if (FAILED(hr))
            return hr;
        *count += st.ColumnInt(0);
        st.Reset();
    }
    return S_OK;
}

HRESULT CMessagesDb::UpdateRecipients(std::int64_t messageId,
                                      const std::vector<RecipientRecord>& changed) {
    return WriteRecipients(messageId, changed, nullptr);
}

HRESULT CMessagesDb::ClaimRecipients(std::int64_t messageId,
                                     const std::vector<RecipientRecord>& changed,
                                     std::vector<int>* claimed) {
    claimed->clear();
    return WriteRecipients(messageId, changed, claimed);
}

HRESULT CMessagesDb::WriteRecipients(std::int64_t messageId,
                                     const std::vector<RecipientRecord>& changed,
                                     std::vector<int>* claimed) {
    CSqlTransaction transaction(m_db);
    if (FAILED(transaction.Begun()))
        return transaction.Begun();
    const QByteArray sql =
        QByteArray("UPDATE recipients SET status = ?1, attempts = ?2, next_attempt = ?3,"
                   " detail = ?4, updated_at = ?5, transport_ref = ?6, held = ?11,"
                   " handed_at = CASE WHEN ?1 = 'sending' THEN ?9 ELSE handed_at END,"
                   " number_key = CASE WHEN ?1 = 'sending' THEN ?10 ELSE number_key END"
                   " WHERE message_id = ?7 AND position = ?8") +
        (claimed ? " AND status IN ('queued', 'sending')" : "");
    CSqlStatement st(m_db, std::string_view(sql.constData(), static_cast<std::size_t>(sql.size())));
    const std::int64_t nowSeconds = QDateTime::currentSecsSinceEpoch();
    const Text now = Now();
    for (const RecipientRecord& r : changed) {
        st.BindText(1, r.status);
        st.BindInt(2, std::int64_t{r.attempts});
        st.BindInt(3, r.nextAttempt);
        if (r.detail.isEmpty())
            st.BindNull(4);
        else
            st.BindText(4, r.detail);
        st.BindText(5, now);
        if (r.ref.isEmpty())
            st.BindNull(6);
        else
            st.BindText(6, r.ref);
        st.BindInt(7, messageId);
        st.BindInt(8, std::int64_t{r.position});
        // A reply finds the Send it answers by when its number was handed last.
        st.BindInt(9, nowSeconds);
        st.BindText(10, CReplyLink::NumberKey(r.address));
        st.BindInt(11, static_cast<std::int64_t>(r.held));
        const HRESULT hr = st.Run();
        if (FAILED(hr))
            return hr;
        if (claimed && m_db.Changes())
            claimed->push_back(r.position);
    }
    return transaction.Commit();
}

HRESULT CMessagesDb::CountDue(std::int64_t nowSeconds, std::int64_t* count) {
    *count = 0;
    CSqlStatement st(m_db, m_version >= 5
                               ? "SELECT count(*) FROM recipients r JOIN messages m"
                                 " ON m.id = r.message_id JOIN folders f ON f.id = m.folder_id"
                                 " WHERE f.name = 'Outbox' AND r.status IN ('queued', 'sending')"
                                 " AND (m.send_at IS NULL OR m.send_at <= ?)"
                               : "SELECT count(*) FROM recipients r JOIN messages m"
                                 " ON m.id = r.message_id JOIN folders f ON f.id = m.folder_id"
                                 " WHERE f.name = 'Outbox' AND r.status IN ('queued', 'sending')"
                                 " AND ? = ?");
    st.BindInt(1, nowSeconds);
    if (m_version < 5)
        st.BindInt(2, nowSeconds);
    const HRESULT hr = st.Step();
    if (FAILED(hr))
        return hr;
    *count = st.ColumnInt(0);
    return S_OK;
}

HRESULT CMessagesDb::Scheduled(std::int64_t nowSeconds, std::int64_t* count,
                               std::int64_t* nextSendAt) {
    *count = 0;
    *nextSendAt = 0;
    if (m_version < 5)
        return S_OK;
    CSqlStatement st(m_db, "SELECT count(*), min(CASE WHEN m.send_at > ? THEN m.send_at END)"
                           " FROM messages m JOIN folders f ON f.id = m.folder_id"
                           " WHERE m.submitted = 1 AND f.name = 'Outbox'"
                           " AND m.send_at IS NOT NULL");
    st.BindInt(1, nowSeconds);
    const HRESULT hr = st.Step();
    if (FAILED(hr))
        return hr;
    *count = st.ColumnInt(0);
    *nextSendAt = st.ColumnIsNull(1) ? 0 : st.ColumnInt(1);
    return S_OK;
}

HRESULT CMessagesDb::SetSendAt(std::int64_t messageId, std::int64_t sendAt) {
    CSqlStatement st(m_db, "UPDATE messages SET send_at = ? WHERE id = ? AND submitted = 1"
                           " AND folder_id IN (SELECT id FROM folders WHERE name = 'Outbox')");
    st.BindInt(1, sendAt);
    st.BindInt(2, messageId);
    const HRESULT hr = st.Run();
    if (FAILED(hr))
        return hr;
    return m_db.Changes() ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT CMessagesDb::MoveToFolder(std::int64_t messageId, const Text& folderName) {
    CSqlStatement st(m_db, "UPDATE messages SET moved_at = ?1, folder_id ="
                           " (SELECT t.id FROM folders t JOIN folders f ON f.store_id = t.store_id"
                           "  WHERE f.id = messages.folder_id AND t.name = ?2)"
                           " WHERE id = ?3 AND EXISTS (SELECT 1 FROM folders t JOIN folders f"
                           "  ON f.store_id = t.store_id"
                           "  WHERE f.id = messages.folder_id AND t.name = ?2)");
    st.BindText(1, Now());
    st.BindText(2, folderName);
    st.BindInt(3, messageId);
    const HRESULT hr = st.Run();
    if (FAILED(hr))
        return hr;
    return m_db.Changes() ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT CMessagesDb::DeleteFromHistory(std::int64_t messageId) {
    CSqlTransaction transaction(m_db);
    if (FAILED(transaction.Begun()))
        return transaction.Begun();
    const HRESULT hr = DeleteFromHistoryLocked(messageId);
    return FAILED(hr) ? hr : transaction.Commit();
}

HRESULT CMessagesDb::CancelScheduled(std::int64_t messageId, bool* deleted) {
    *deleted = false;
    CSqlTransaction transaction(m_db);
    if (FAILED(transaction.Begun()))
        return transaction.Begun();
    // Once handed to go out at once, or while being handed, it is on its way.
    HRESULT hr = CheckMessage(messageId,
                              "SELECT 1 FROM messages m JOIN folders f ON f.id = m.folder_id"
                              " WHERE m.id = ? AND m.submitted = 1 AND f.name = 'Outbox'",
                              "SELECT 1 FROM recipients WHERE message_id = ? AND (status ="
                              " 'sending' OR (status = 'handed' AND held = 0)) LIMIT 1");
    if (FAILED(hr))
        return hr;
    const Text now = Now();
    for (const char* sql :
         {"UPDATE recipients SET status = 'cancelled', detail = NULL, updated_at = ?2"
          " WHERE message_id = ?1 AND status = 'queued'",
          "UPDATE recipients SET status = 'cancelling', updated_at = ?2"
          " WHERE message_id = ?1 AND status = 'handed' AND held = 1",
          "UPDATE recipients SET status = 'unconfirmed', updated_at = ?2,"
          " detail = 'cancelled, but the transport still sends it at its time'"
          " WHERE message_id = ?1 AND status = 'handed' AND held = 2"}) {
        CSqlStatement st(m_db, sql);
        st.BindInt(1, messageId);
        st.BindText(2, now);
        hr = st.Run();
        if (FAILED(hr))
            return hr;
    }
    hr = DeleteFromHistoryLocked(messageId);
    if (hr == HRESULT_FROM_WIN32(ERROR_INVALID_STATE))
        hr = S_OK; // tmail takes them back and removes it then
    else if (SUCCEEDED(hr))
        *deleted = true;
    return FAILED(hr) ? hr : transaction.Commit();
}

HRESULT CMessagesDb::CheckMessage(std::int64_t messageId, const char* findSql,
                                  const char* busySql) {
    CSqlStatement find(m_db, findSql);
    find.BindInt(1, messageId);
    HRESULT hr = find.Step();
    if (FAILED(hr))
        return hr;
    if (hr == S_FALSE)
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    CSqlStatement busy(m_db, busySql);
    busy.BindInt(1, messageId);
    hr = busy.Step();
    if (FAILED(hr))
        return hr;
    return hr == S_OK ? HRESULT_FROM_WIN32(ERROR_INVALID_STATE) : S_OK;
}

HRESULT CMessagesDb::DeleteFromHistoryLocked(std::int64_t messageId) {
    // Whatever is not known to be over may still be handed, also a state of a newer tmail.
    HRESULT hr =
        CheckMessage(messageId, "SELECT 1 FROM messages WHERE id = ? AND submitted = 1",
                     "SELECT 1 FROM recipients WHERE message_id = ? AND status NOT IN"
                     " ('sent', 'failed', 'duplicate', 'unconfirmed', 'opted-out', 'cancelled')"
                     " LIMIT 1");
    if (FAILED(hr))
        return hr;
    // The row stays, empty and unlisted, so that its id stays taken.
    for (const char* sql : {"DELETE FROM message_props WHERE message_id = ?",
                            "DELETE FROM recipients WHERE message_id = ?",
                            "UPDATE messages SET submitted = 0, submitted_at = '' WHERE id = ?"}) {
        CSqlStatement st(m_db, sql);
        st.BindInt(1, messageId);
        hr = st.Run();
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CMessagesDb::UpgradeTo3() {
    HRESULT hr = m_db.Exec(kUpgradeTo3);
    if (FAILED(hr))
        return hr;
    // Recipients handed before: their last write is the best time known of the hand-off.
    CSqlStatement read(m_db, "SELECT message_id, position, address,"
                             " CAST(strftime('%s', updated_at) AS INTEGER) FROM recipients"
                             " WHERE status IN ('handed', 'sent', 'unconfirmed')");
    CSqlStatement write(m_db, "UPDATE recipients SET number_key = ?, handed_at = ?"
                              " WHERE message_id = ? AND position = ?");
    while ((hr = read.Step()) == S_OK) {
        write.BindText(1, CReplyLink::NumberKey(read.ColumnText(2)));
        if (read.ColumnIsNull(3))
            write.BindNull(2);
        else
            write.BindInt(2, read.ColumnInt(3));
        write.BindInt(3, read.ColumnInt(0));
        write.BindInt(4, read.ColumnInt(1));
        const HRESULT written = write.Run();
        if (FAILED(written))
            return written;
    }
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessagesDb::StoreReplies(const Text& source, std::vector<ReplyRecord> replies,
                                  const Text& cursor, int windowDays, RepliesStored* stored) {
    RepliesStored tally;
    CSqlTransaction transaction(m_db);
    if (FAILED(transaction.Begun()))
        return transaction.Begun();
    CReplyLink link(m_db, windowDays);
    CAnswerCounts answers(m_db);
    CSqlStatement insert(m_db, "INSERT OR IGNORE INTO replies(transport, transport_key, sender,"
                               " number, text, received_at, stored_at, message_id, position)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A later word of the same number wins, whichever was read first.
    CSqlStatement ask(m_db, "INSERT INTO opt_outs(number_key, number, opted_out, since, reply_text)"
                            " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT(number_key) DO UPDATE SET"
                            " number = ?2, opted_out = ?3, since = ?4, reply_text = ?5"
                            " WHERE excluded.since >= opt_outs.since");
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    HRESULT hr = S_OK;
    for (ReplyRecord& reply : replies) {
        reply.number =
            CReplyLink::NumberKey(reply.sender).isEmpty() ? Text() : NormalizedNumber(reply.sender);
        CReplyLink::Found found;
        hr = link.Find(reply.sender, reply.receivedAt, &found);
        if (FAILED(hr))
            return hr;
        insert.BindText(1, reply.transport);
        insert.BindText(2, reply.key);
        insert.BindText(3, reply.sender);
        insert.BindText(4, reply.number);
        insert.BindText(5, reply.text);
        insert.BindInt(6, reply.receivedAt);
        insert.BindInt(7, now);
        if (found.messageId) {
            insert.BindInt(8, found.messageId);
            insert.BindInt(9, std::int64_t{found.position});
        } else {
            insert.BindNull(8);
            insert.BindNull(9);
        }
        hr = insert.Run();
        if (FAILED(hr))
            return hr;
        if (!m_db.Changes())
            continue; // kept before
        ++tally.added;
        tally.linked += found.messageId ? 1 : 0;
        if (found.messageId &&
            FAILED(hr = answers.Add(m_db.LastInsertId(), found.messageId, found.position,
                                    reply.receivedAt, reply.text)))
            return hr;
        const CStopWords::Ask asked = CStopWords::Classify(reply.text);
        if (asked == CStopWords::Ask::None || reply.number.isEmpty())
            continue;
        ask.BindText(1, CReplyLink::NumberKey(reply.number));
        ask.BindText(2, reply.number);
        ask.BindInt(3, asked == CStopWords::Ask::OptOut ? 1 : 0);
        ask.BindInt(4, reply.receivedAt);
        ask.BindText(5, reply.text);
        hr = ask.Run();
        if (FAILED(hr))
            return hr;
        if (m_db.Changes())
            ++(asked == CStopWords::Ask::OptOut ? tally.optedOut : tally.optedIn);
    }
    CSqlStatement keep(m_db, "INSERT OR REPLACE INTO reply_cursors(source, cursor) VALUES (?, ?)");
    keep.BindText(1, source);
    keep.BindText(2, cursor);
    hr = keep.Run();
    if (FAILED(hr))
        return hr;
    hr = transaction.Commit();
    if (SUCCEEDED(hr) && stored)
        *stored = tally;
    return hr;
}

HRESULT CMessagesDb::ReplyCursor(const Text& source, Text* cursor) {
    cursor->clear();
    if (m_version < 3)
        return S_OK;
    CSqlStatement st(m_db, "SELECT cursor FROM reply_cursors WHERE source = ?");
    st.BindText(1, source);
    const HRESULT hr = st.Step();
    if (hr == S_OK)
        *cursor = st.ColumnText(0);
    return FAILED(hr) ? hr : S_OK;
}

namespace {

HRESULT ReadReplies(CSqlStatement& st, std::vector<ReplyRecord>* replies) {
    HRESULT hr;
    while ((hr = st.Step()) == S_OK) {
        ReplyRecord r;
        r.id = st.ColumnInt(0);
        r.sender = st.ColumnText(1);
        r.number = st.ColumnText(2);
        r.text = st.ColumnText(3);
        r.receivedAt = st.ColumnInt(4);
        r.transport = st.ColumnText(5);
        r.messageId = st.ColumnIsNull(6) ? 0 : st.ColumnInt(6);
        r.position = st.ColumnIsNull(7) ? -1 : static_cast<int>(st.ColumnInt(7));
        r.key = st.ColumnText(8);
        r.name = st.ColumnText(9);
        replies->push_back(std::move(r));
    }
    return FAILED(hr) ? hr : S_OK;
}

// Newest first, with the name the answered message has for its recipient.
std::string ReplyQuery(const char* where) {
    return std::string("SELECT p.id, p.sender, p.number, p.text, p.received_at, p.transport,"
                       " p.message_id, p.position, p.transport_key, r.display_name"
                       " FROM replies p LEFT JOIN recipients r"
                       " ON r.message_id = p.message_id AND r.position = p.position ") +
           where + " ORDER BY p.received_at DESC, p.id DESC";
}

} // namespace

HRESULT CMessagesDb::Replies(std::int64_t messageId, std::vector<ReplyRecord>* replies) {
    replies->clear();
    if (m_version < 3)
        return S_OK;
    CSqlStatement st(
        m_db, ReplyQuery(messageId ? "WHERE p.message_id = ?" : "WHERE p.message_id IS NULL"));
    if (messageId)
        st.BindInt(1, messageId);
    return ReadReplies(st, replies);
}

HRESULT CMessagesDb::RepliesAt(std::int64_t messageId, int firstPosition, int lastPosition,
                               std::vector<ReplyRecord>* replies) {
    replies->clear();
    if (m_version < 3)
        return S_OK;
    CSqlStatement st(m_db, ReplyQuery("WHERE p.message_id = ?1 AND p.position BETWEEN ?2 AND ?3"));
    st.BindInt(1, messageId);
    st.BindInt(2, std::int64_t{firstPosition});
    st.BindInt(3, std::int64_t{lastPosition});
    return ReadReplies(st, replies);
}

HRESULT CMessagesDb::AllReplies(std::vector<ReplyRecord>* replies) {
    replies->clear();
    if (m_version < 3)
        return S_OK;
    CSqlStatement st(m_db, ReplyQuery(""));
    return ReadReplies(st, replies);
}

HRESULT CMessagesDb::ReplyCounts(std::vector<std::pair<std::int64_t, int>>* counts) {
    counts->clear();
    if (m_version < 3)
        return S_OK;
    CSqlStatement st(m_db, m_version >= kKeptCountsVersion
                               ? "SELECT message_id, n FROM reply_counts WHERE n > 0"
                                 " ORDER BY message_id"
                               : "SELECT message_id, count(*) FROM replies"
                                 " WHERE message_id IS NOT NULL"
                                 " GROUP BY message_id ORDER BY message_id");
    HRESULT hr;
    while ((hr = st.Step()) == S_OK)
        counts->emplace_back(st.ColumnInt(0), static_cast<int>(st.ColumnInt(1)));
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessagesDb::UnlinkedReplyCount(std::int64_t* count) {
    *count = 0;
    if (m_version < 3)
        return S_OK;
    CSqlStatement st(m_db, "SELECT count(*) FROM replies WHERE message_id IS NULL");
    const HRESULT hr = st.Step();
    if (hr == S_OK)
        *count = st.ColumnInt(0);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessagesDb::OptedOut(std::vector<OptOutRecord>* numbers) {
    numbers->clear();
    if (m_version < 3)
        return S_OK;
    CSqlStatement st(m_db, "SELECT number, since, reply_text FROM opt_outs WHERE opted_out = 1"
                           " ORDER BY since DESC, number");
    HRESULT hr;
    while ((hr = st.Step()) == S_OK)
        numbers->push_back({st.ColumnText(0), st.ColumnInt(1), st.ColumnText(2)});
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CMessagesDb::OptIn(const Text& number) {
    const Text key = CReplyLink::NumberKey(number);
    if (key.isEmpty())
        return HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER);
    // From now on: a STOP read late, but sent before, does not opt it out again.
    CSqlStatement st(m_db, "UPDATE opt_outs SET opted_out = 0, reply_text = NULL,"
                           " since = max(since, ?) WHERE number_key = ? AND opted_out = 1");
    st.BindInt(1, QDateTime::currentSecsSinceEpoch());
    st.BindText(2, key);
    const HRESULT hr = st.Run();
    if (FAILED(hr))
        return hr;
    return m_db.Changes() ? S_OK : S_FALSE;
}

HRESULT CMessagesDb::HandedNumbers(std::int64_t since,
                                   std::vector<std::pair<Text, std::int64_t>>* numbers) {
    numbers->clear();
    if (m_version < 3)
        return S_OK;
    CSqlStatement st(m_db, "SELECT address, max(handed_at) AS last FROM recipients"
                           " WHERE handed_at >= ? AND status IN ('handed', 'sent', 'unconfirmed')"
                           " GROUP BY number_key ORDER BY last DESC");
    st.BindInt(1, since);
    HRESULT hr;
    while ((hr = st.Step()) == S_OK)
        numbers->emplace_back(NormalizedNumber(st.ColumnText(0)), st.ColumnInt(1));
    return FAILED(hr) ? hr : S_OK;
}
