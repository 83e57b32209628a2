#include "platform/messaging/store/sqlite_messaging.h"

#include "platform/messaging/store/messages_db.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using DbPtr = std::shared_ptr<CMessagesDb>;

// Counts itself among the open objects for as long as it lives.
class COpenCount {
public:
    explicit COpenCount(std::shared_ptr<int> count) : m_count(std::move(count)) { ++*m_count; }
    ~COpenCount() { --*m_count; }
    COpenCount(const COpenCount&) = delete;
    COpenCount& operator=(const COpenCount&) = delete;
    const std::shared_ptr<int>& Count() const { return m_count; }

private:
    std::shared_ptr<int> m_count;
};

Text StringOf(const PropValue& value) {
    return value.Value.lpszW ? Text::fromUtf16(value.Value.lpszW) : Text();
}

HRESULT ToStored(const PropValue& value, StoredProp* stored) {
    stored->tag = value.ulPropTag;
    switch (PropType(value.ulPropTag)) {
    case PT_LONG:
        stored->number = value.Value.l;
        return S_OK;
    case PT_BOOLEAN:
        stored->number = value.Value.b ? 1 : 0;
        return S_OK;
    case PT_I8:
        stored->number = value.Value.li;
        return S_OK;
    case PT_UNICODE:
        stored->text = StringOf(value);
        return S_OK;
    case PT_BINARY:
        stored->bytes = QByteArray(reinterpret_cast<const char*>(value.Value.bin.lpb),
                                   static_cast<qsizetype>(value.Value.bin.cb));
        return S_OK;
    default:
        return E_INVALIDARG;
    }
}

class CMessage final : public IMessage {
public:
    CMessage(DbPtr db, std::int64_t folderId, const std::shared_ptr<int>& count)
        : m_db(std::move(db)), m_folderId(folderId), m_count(count) {}

    HRESULT ModifyRecipients(std::uint32_t flags, const AddressList* list) override {
        if (flags != MODRECIP_ADD || !list)
            return E_INVALIDARG;
        std::vector<RecipientRecord> added;
        for (std::uint32_t i = 0; i < list->cEntries; ++i) {
            const AddressEntry& entry = list->aEntries[i];
            if (entry.cValues && !entry.rgPropVals)
                return E_INVALIDARG;
            RecipientRecord r;
            r.position = static_cast<int>(m_recipients.size() + added.size());
            for (std::uint32_t v = 0; v < entry.cValues; ++v) {
                const PropValue& value = entry.rgPropVals[v];
                switch (value.ulPropTag) {
                case PR_RECIPIENT_TYPE:
                    r.type = value.Value.l;
                    break;
                case PR_ADDRTYPE_W:
                    r.addrType = StringOf(value);
                    break;
                case PR_DISPLAY_NAME_W:
                    r.displayName = StringOf(value);
                    break;
                case PR_EMAIL_ADDRESS_W:
                    r.address = StringOf(value);
                    break;
                case PR_RECIPIENT_TEXT_W:
                    r.text = StringOf(value);
                    break;
                default:
                    break;
                }
            }
            added.push_back(std::move(r));
        }
        m_recipients.insert(m_recipients.end(), added.begin(), added.end());
        return S_OK;
    }

    HRESULT SetProps(std::uint32_t count, const PropValue* values) override {
        if (count && !values)
            return E_INVALIDARG;
        std::vector<StoredProp> set;
        for (std::uint32_t i = 0; i < count; ++i) {
            StoredProp stored;
            const HRESULT hr = ToStored(values[i], &stored);
            if (FAILED(hr))
                return hr;
            set.push_back(std::move(stored));
        }
        for (StoredProp& stored : set) {
            bool replaced = false;
            for (StoredProp& old : m_props)
                if (old.tag == stored.tag) {
                    old = stored;
                    replaced = true;
                }
            if (!replaced)
                m_props.push_back(std::move(stored));
        }
        return S_OK;
    }

    HRESULT SubmitMessage(std::uint32_t) override {
        if (m_submitted)
            return E_UNEXPECTED;
        if (m_recipients.empty())
            return MAPI_E_NO_RECIPIENTS;
        const HRESULT hr = m_db->Submit(m_folderId, m_recipients, m_props, nullptr);
        if (SUCCEEDED(hr))
            m_submitted = true;
        return hr;
    }

private:
    DbPtr m_db;
    std::int64_t m_folderId;
    COpenCount m_count;
    std::vector<RecipientRecord> m_recipients;
    std::vector<StoredProp> m_props;
    bool m_submitted = false;
};

class CFolder final : public IMsgFolder {
public:
    CFolder(DbPtr db, std::int64_t folderId, bool writable, const std::shared_ptr<int>& count)
        : m_db(std::move(db)), m_folderId(folderId), m_writable(writable), m_count(count) {}

    HRESULT CreateMessage(std::uint32_t, std::unique_ptr<IMessage>* message) override {
        if (!message)
            return E_POINTER;
        if (!m_writable)
            return E_ACCESSDENIED;
        *message = std::make_unique<CMessage>(m_db, m_folderId, m_count.Count());
        return S_OK;
    }

private:
    DbPtr m_db;
    std::int64_t m_folderId;
    bool m_writable;
    COpenCount m_count;
};

class CStore final : public IMsgStore {
public:
    CStore(DbPtr db, StoreRecord record, const std::shared_ptr<int>& count)
        : m_db(std::move(db)), m_record(std::move(record)), m_count(count) {}

    HRESULT GetProps(PropTag tag, std::uint32_t, PropData* value) override {
        if (!value)
            return E_POINTER;
        // Read afresh: the store may have been renamed since it was opened.
        StoreRecord now;
        const HRESULT hr = m_db->StoreByEntryId(m_record.entryId, &now);
        if (FAILED(hr))
            return hr;
        value->tag = tag;
        if (tag == PR_DISPLAY_NAME_W)
            value->text = now.displayName;
        else if (tag == PR_STORE_OUTBOX_ENTRYID && !now.outboxId.isEmpty())
            value->bytes = now.outboxId;
        else
            return MAPI_E_NOT_FOUND;
        return S_OK;
    }

    HRESULT OpenEntry(const EntryId& id, std::uint32_t flags,
                      std::unique_ptr<IMsgFolder>* folder) override {
        if (!folder)
            return E_POINTER;
        FolderRecord record;
        const HRESULT hr = m_db->FolderByEntryId(id, &record);
        if (FAILED(hr))
            return hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND) ? MAPI_E_NOT_FOUND : hr;
        if (record.storeId != m_record.id)
            return MAPI_E_NOT_FOUND;
        *folder =
            std::make_unique<CFolder>(m_db, record.id, (flags & MAPI_MODIFY) != 0, m_count.Count());
        return S_OK;
    }

private:
    DbPtr m_db;
    StoreRecord m_record;
    COpenCount m_count;
};

class CStoreTable final : public IStoreTable {
public:
    CStoreTable(std::vector<StoreRecord> rows, const std::shared_ptr<int>& count)
        : m_rows(std::move(rows)), m_count(count) {}

    HRESULT QueryRow(bool* gotRow, EntryId* storeId) override {
        if (!gotRow || !storeId)
            return E_POINTER;
        *gotRow = m_next < m_rows.size();
        if (*gotRow)
            *storeId = m_rows[m_next++].entryId;
        return S_OK;
    }

private:
    std::vector<StoreRecord> m_rows;
    std::size_t m_next = 0;
    COpenCount m_count;
};

class CSession final : public IMsgSession {
public:
    CSession(DbPtr db, const std::shared_ptr<int>& count) : m_db(std::move(db)), m_count(count) {}

    HRESULT GetMsgStoresTable(std::uint32_t, std::unique_ptr<IStoreTable>* table) override {
        if (!table)
            return E_POINTER;
        if (!m_db)
            return E_UNEXPECTED;
        std::vector<StoreRecord> rows;
        const HRESULT hr = m_db->Stores(&rows);
        if (FAILED(hr))
            return hr;
        *table = std::make_unique<CStoreTable>(std::move(rows), m_count.Count());
        return S_OK;
    }

    HRESULT OpenMsgStore(const EntryId& id, std::uint32_t,
                         std::unique_ptr<IMsgStore>* store) override {
        if (!store)
            return E_POINTER;
        if (!m_db)
            return E_UNEXPECTED;
        StoreRecord record;
        const HRESULT hr = m_db->StoreByEntryId(id, &record);
        if (FAILED(hr))
            return hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND) ? MAPI_E_NOT_FOUND : hr;
        *store = std::make_unique<CStore>(m_db, std::move(record), m_count.Count());
        return S_OK;
    }

    HRESULT Logoff() override {
        m_db.reset();
        return S_OK;
    }

private:
    DbPtr m_db;
    COpenCount m_count;
};

} // namespace

CSqliteMessaging::CSqliteMessaging(Text path)
    : m_path(std::move(path)), m_open(std::make_shared<int>(0)) {}

HRESULT CSqliteMessaging::Initialize() {
    ++m_initialized;
    return S_OK;
}

HRESULT CSqliteMessaging::Logon(std::unique_ptr<IMsgSession>* session) {
    if (!session)
        return E_POINTER;
    if (m_initialized <= 0)
        return E_UNEXPECTED;
    auto db = std::make_shared<CMessagesDb>();
    const HRESULT hr = db->Open(m_path.isEmpty() ? CMessagesDb::DefaultPath() : m_path);
    if (FAILED(hr))
        return hr;
    *session = std::make_unique<CSession>(std::move(db), m_open);
    return S_OK;
}

void CSqliteMessaging::Uninitialize() {
    if (m_initialized > 0)
        --m_initialized;
}
