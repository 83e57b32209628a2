#include "platform/pim/contacts_db.h"

#include "platform/os/device_folder.h"
#include "platform/pim/search_key.h"

#include "platform/sqlite/sql_transaction.h"

#include <QFile>
#include <QHash>

#include <set>

namespace {

constexpr std::uint32_t kFirstSlot = 1;
constexpr std::uint32_t kLastSlot = 0xFFFF;
// What every call on a closed database gives.
constexpr HRESULT kNotOpen = HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);

constexpr const char* kSchema = R"sql(
CREATE TABLE contacts(
    oid INTEGER PRIMARY KEY AUTOINCREMENT CHECK(oid BETWEEN 1 AND 4294967295),
    uid TEXT UNIQUE,
    name TEXT NOT NULL,
    sort_key TEXT NOT NULL,
    next_slot INTEGER NOT NULL DEFAULT 1);
CREATE INDEX contacts_by_sort_key ON contacts(sort_key, name);
CREATE TABLE phones(
    oid INTEGER NOT NULL REFERENCES contacts(oid) ON DELETE CASCADE,
    slot INTEGER NOT NULL CHECK(slot BETWEEN 1 AND 65535),
    number TEXT NOT NULL,
    digits TEXT NOT NULL,
    match_key TEXT NOT NULL,
    types TEXT NOT NULL,
    label TEXT NOT NULL,
    PRIMARY KEY(oid, slot)) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

bool ReservedSlot(std::uint32_t slot) {
    return PhoneSlot(PhonePropId(slot)) == 0;
}

Text JoinTypes(const QStringList& types) {
    return types.join(u',');
}

QStringList SplitTypes(const Text& types) {
    return types.isEmpty() ? QStringList() : types.split(u',');
}

Text ShownLabel(const CCardPhone& phone) {
    const Text label = phone.label.trimmed();
    return label.isEmpty() ? PhoneLabel(phone.types) : label;
}

// The card as it is stored: trimmed, without empty numbers, one entry per number.
CContactCard Normalized(const CContactCard& card) {
    CContactCard out;
    out.uid = card.uid.trimmed();
    out.name = card.name.trimmed();
    out.line = card.line;
    QHash<Text, std::size_t> seen;
    for (const CCardPhone& phone : card.phones) {
        CCardPhone p = phone;
        p.number = p.number.trimmed();
        if (p.number.isEmpty())
            continue;
        const Text key = PhoneMatchKey(p.number);
        const auto found = seen.constFind(key);
        if (found == seen.cend()) {
            seen.insert(key, out.phones.size());
            out.phones.push_back(std::move(p));
            continue;
        }
        CCardPhone& first = out.phones[*found];
        for (const Text& t : p.types)
            if (!first.types.contains(t))
                first.types.append(t);
        if (first.label.isEmpty())
            first.label = p.label;
    }
    return out;
}

} // namespace

struct CContactsDb::CStatements {
    CSqlStatement exists;
    CSqlStatement name;
    CSqlStatement number;
    CSqlStatement contact;
    CSqlStatement numbers;
    CSqlStatement pickableAll;
    CSqlStatement listAll;
    CSqlStatement byUid;
    CSqlStatement byName;
    CSqlStatement insertContact;
    CSqlStatement updateName;
    CSqlStatement insertPhone;
    CSqlStatement updatePhone;
    CSqlStatement deletePhone;
    CSqlStatement nextSlot;
    CSqlStatement setNextSlot;
    CSqlStatement usedSlots;
    CSqlStatement deleteContact;
    CSqlStatement matchKeys;

    // A statement left mid-way keeps its read snapshot, and with it old data, alive.
    void ResetAll() {
        for (CSqlStatement* s :
             {&exists, &name, &number, &contact, &numbers, &pickableAll, &listAll, &byUid, &byName,
              &insertContact, &updateName, &insertPhone, &updatePhone, &deletePhone, &nextSlot,
              &setNextSlot, &usedSlots, &deleteContact, &matchKeys})
            s->Reset();
    }
};

namespace {

// Resets every cached statement when a public call ends.
class CStatementsDone {
public:
    explicit CStatementsDone(CContactsDb::CStatements* statements) : m_statements(statements) {}
    ~CStatementsDone() { m_statements->ResetAll(); }
    CStatementsDone(const CStatementsDone&) = delete;
    CStatementsDone& operator=(const CStatementsDone&) = delete;

private:
    CContactsDb::CStatements* m_statements;
};

} // namespace

CContactsDb::CContactsDb() : m_statements(std::make_unique<CStatements>()) {}

CContactsDb::~CContactsDb() {
    Close();
}

Text CContactsDb::DefaultPath() {
    const Text folder = DeviceFolder();
    return folder.isEmpty() ? Text() : folder + QStringLiteral("/contacts.db");
}

HRESULT CContactsDb::Fail(HRESULT hr, const Text& what) {
    m_lastError = what;
    return hr;
}

HRESULT CContactsDb::FailDb(HRESULT hr, const char* what) {
    return Fail(hr, QStringLiteral("%1: %2").arg(QLatin1String(what), m_db.LastMessage()));
}

HRESULT CContactsDb::Open(const Text& path) {
    Close();
    m_lastError.clear();
    if (path.isEmpty())
        return Fail(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND),
                    QStringLiteral("there is no device folder"));
    // Made here so that the file never exists with wider permissions; the connection then
    // opens only what is there, so a damaged file is never replaced.
    bool created = false;
    Text reason;
    HRESULT hr = CSqlConnection::CreateFileIfMissing(path, &created, &reason);
    if (FAILED(hr))
        return Fail(hr, QStringLiteral("cannot create %1: %2").arg(path, reason));
    m_path = path;
    hr = m_db.Open(path, {.noFollow = true, .systemErrors = true});
    if (FAILED(hr)) {
        Close();
        return Fail(hr, QStringLiteral("cannot open %1").arg(path));
    }
    hr = CheckAndMigrate(created);
    if (FAILED(hr)) {
        // A damaged file stays exactly as it was for whoever recovers it.
        m_db.SkipCheckpointOnClose();
        const Text reason = m_lastError;
        Close();
        m_lastError = reason;
        if (created)
            QFile::remove(path);
        return hr;
    }
    return S_OK;
}

HRESULT CContactsDb::CheckAndMigrate(bool created) {
    CSqlStatement version(m_db, "PRAGMA user_version");
    HRESULT hr = version.Prepared();
    if (SUCCEEDED(hr))
        hr = version.Step();
    if (FAILED(hr) || hr == S_FALSE)
        return Fail(
            FAILED(hr) ? hr : HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT),
            QStringLiteral("%1 is damaged or not a database (%2)").arg(m_path, m_db.LastMessage()));
    const std::int64_t schema = version.ColumnInt(0);
    version.Reset();
    if (schema > kSchemaVersion)
        return Fail(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED),
                    QStringLiteral("%1 has schema version %2, newer than this program's %3")
                        .arg(m_path)
                        .arg(schema)
                        .arg(kSchemaVersion));
    if (schema == 0) {
        CSqlStatement tables(m_db, "SELECT count(*) FROM sqlite_master");
        hr = tables.Prepared();
        if (SUCCEEDED(hr))
            hr = tables.Step();
        if (FAILED(hr))
            return Fail(hr, QStringLiteral("%1 is damaged (%2)").arg(m_path, m_db.LastMessage()));
        const std::int64_t tableCount = tables.ColumnInt(0);
        tables.Reset();
        if (tableCount != 0)
            return Fail(HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT),
                        QStringLiteral("%1 is not a contacts database").arg(m_path));
    } else if (!created) {
        CSqlStatement check(m_db, "PRAGMA quick_check");
        hr = check.Prepared();
        if (SUCCEEDED(hr))
            hr = check.Step();
        const Text verdict = SUCCEEDED(hr) && hr == S_OK ? check.ColumnText(0) : Text();
        check.Reset();
        if (verdict != QLatin1String("ok"))
            return Fail(FAILED(hr) ? hr : HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT),
                        QStringLiteral("%1 is damaged (%2)")
                            .arg(m_path, FAILED(hr) ? m_db.LastMessage() : verdict));
    }
    // Only now: switching the journal writes to the file.
    hr = m_db.UseWal();
    if (FAILED(hr))
        return FailDb(hr, "cannot set up the database");
    if (schema == 0)
        return CreateSchema();
    // Steps from older schema versions go here, each in its own transaction.
    return S_OK;
}

HRESULT CContactsDb::CreateSchema() {
    CSqlTransaction transaction(m_db);
    HRESULT hr = transaction.Begun();
    if (SUCCEEDED(hr))
        hr = m_db.Exec(kSchema);
    if (SUCCEEDED(hr))
        hr = transaction.Commit();
    return FAILED(hr) ? FailDb(hr, "cannot create the contacts tables") : S_OK;
}

void CContactsDb::Close() {
    m_statements = std::make_unique<CStatements>();
    m_db.Close();
}

HRESULT CContactsDb::Prepared(CSqlStatement& statement, const char* sql) {
    if (!m_db.IsOpen())
        return Fail(kNotOpen, QStringLiteral("the contacts database is not open"));
    if (statement.IsPrepared()) {
        statement.Reset();
        return S_OK;
    }
    const HRESULT hr = statement.Prepare(m_db, sql);
    return FAILED(hr) ? FailDb(hr, "cannot prepare a query") : S_OK;
}

HRESULT CContactsDb::ContactExists(CEOID oid) {
    CStatementsDone done(m_statements.get());
    CSqlStatement& s = m_statements->exists;
    HRESULT hr = Prepared(s, "SELECT 1 FROM contacts WHERE oid = ?1");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    hr = s.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot read a contact");
    return hr == S_OK ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT CContactsDb::GetProps(CEOID oid, const CEPROPID* ids, int count,
                              std::vector<CEPROPVAL>* values) {
    CStatementsDone done(m_statements.get());
    if (count < 0 || (count > 0 && !ids) || !values)
        return E_INVALIDARG;
    CSqlStatement& n = m_statements->name;
    HRESULT hr = Prepared(n, "SELECT name FROM contacts WHERE oid = ?1");
    if (FAILED(hr))
        return hr;
    n.BindInt(1, oid);
    hr = n.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot read a contact");
    if (hr == S_FALSE)
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    const Text name = n.ColumnText(0);
    std::vector<CEPROPVAL> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CEPROPVAL& v = out[static_cast<std::size_t>(i)];
        v.propid = ids[i];
        v.wFlags = CEDB_PROPNOTFOUND;
        if (ids[i] == PIMPR_NAME) {
            if (!name.isEmpty()) {
                v.lpwstr = name;
                v.wFlags = 0;
            }
        } else if (const std::uint32_t slot = PhoneSlot(ids[i])) {
            CSqlStatement& p = m_statements->number;
            hr = Prepared(p, "SELECT number FROM phones WHERE oid = ?1 AND slot = ?2");
            if (FAILED(hr))
                return hr;
            p.BindInt(1, oid);
            p.BindInt(2, slot);
            hr = p.Step();
            if (FAILED(hr))
                return FailDb(hr, "cannot read a phone number");
            if (hr == S_OK) {
                v.lpwstr = p.ColumnText(0);
                v.wFlags = 0;
            }
        }
    }
    *values = std::move(out);
    return S_OK;
}

HRESULT CContactsDb::ReadNumbers(CEOID oid, std::vector<CPhoneNumber>* numbers) {
    CStatementsDone done(m_statements.get());
    CSqlStatement& s = m_statements->numbers;
    // Slots are handed out in ascending order, so slot order is storing order.
    HRESULT hr =
        Prepared(s, "SELECT slot, number, label, types FROM phones WHERE oid = ?1 ORDER BY slot");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    std::vector<CPhoneNumber> out;
    while ((hr = s.Step()) == S_OK) {
        CPhoneNumber p;
        p.propid = PhonePropId(static_cast<std::uint32_t>(s.ColumnInt(0)));
        p.number = s.ColumnText(1);
        p.label = s.ColumnText(2);
        p.types = SplitTypes(s.ColumnText(3));
        out.push_back(std::move(p));
    }
    if (FAILED(hr))
        return FailDb(hr, "cannot read phone numbers");
    if (numbers)
        *numbers = std::move(out);
    return S_OK;
}

HRESULT CContactsDb::ReadContact(CEOID oid, CContact* contact) {
    CStatementsDone done(m_statements.get());
    CSqlStatement& s = m_statements->contact;
    HRESULT hr = Prepared(s, "SELECT uid, name FROM contacts WHERE oid = ?1");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    hr = s.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot read a contact");
    if (hr == S_FALSE)
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    CContact c;
    c.oid = oid;
    c.uid = s.ColumnText(0);
    c.name = s.ColumnText(1);
    hr = ReadNumbers(oid, &c.phones);
    if (FAILED(hr))
        return hr;
    if (contact)
        *contact = std::move(c);
    return S_OK;
}

HRESULT CContactsDb::ReadSummaries(CSqlStatement& s, std::vector<CContactSummary>* rows) {
    std::vector<CContactSummary> out;
    HRESULT hr;
    while ((hr = s.Step()) == S_OK) {
        CContactSummary row;
        row.oid = static_cast<CEOID>(s.ColumnInt(0));
        row.name = s.ColumnText(1);
        row.phoneCount = static_cast<int>(s.ColumnInt(2));
        out.push_back(std::move(row));
    }
    if (FAILED(hr))
        return FailDb(hr, "cannot list contacts");
    if (rows)
        *rows = std::move(out);
    return S_OK;
}

HRESULT CContactsDb::FindPickable(const Text& filter, std::vector<CContactSummary>* rows) {
    CStatementsDone done(m_statements.get());
    constexpr int kMaxWords = 8;
    QStringList words = SearchKey(filter).split(u' ', Qt::SkipEmptyParts);
    if (words.size() > kMaxWords) {
        // The words past the limit still have to match, as one.
        const QStringList rest = words.mid(kMaxWords - 1);
        words = words.mid(0, kMaxWords - 1);
        words.append(rest.join(u' '));
    }
    const Text digits = PhoneDigits(filter);
    static constexpr const char* kHead =
        "SELECT c.oid, c.name, (SELECT count(*) FROM phones p WHERE p.oid = c.oid) AS n "
        "FROM contacts c WHERE n > 0";
    static constexpr const char* kOrder = " ORDER BY c.sort_key, c.name, c.oid";
    if (words.isEmpty() && digits.isEmpty()) {
        CSqlStatement& s = m_statements->pickableAll;
        const HRESULT hr = Prepared(s, (QByteArray(kHead) + kOrder).constData());
        return FAILED(hr) ? hr : ReadSummaries(s, rows);
    }
    // Only placeholders go into the text; every word is bound.
    QByteArray sql(kHead);
    sql += " AND (";
    if (!words.isEmpty()) {
        sql += "(";
        for (int i = 0; i < words.size(); ++i) {
            if (i)
                sql += " AND ";
            sql += "instr(c.sort_key, ?" + QByteArray::number(i + 1) + ") > 0";
        }
        sql += ")";
    }
    if (!digits.isEmpty()) {
        if (!words.isEmpty())
            sql += " OR ";
        sql += "EXISTS (SELECT 1 FROM phones p WHERE p.oid = c.oid AND instr(p.digits, ?" +
               QByteArray::number(kMaxWords + 1) + ") > 0)";
    }
    sql += ")";
    sql += kOrder;
    CSqlStatement s;
    const HRESULT hr =
        m_db.IsOpen() ? s.Prepare(m_db, std::string_view(sql.constData(), sql.size())) : kNotOpen;
    if (FAILED(hr))
        return FailDb(hr, "cannot prepare a query");
    for (int i = 0; i < words.size(); ++i)
        s.BindText(i + 1, words[i]);
    if (!digits.isEmpty())
        s.BindText(kMaxWords + 1, digits);
    return ReadSummaries(s, rows);
}

HRESULT CContactsDb::ListContacts(std::vector<CContactSummary>* rows) {
    CStatementsDone done(m_statements.get());
    CSqlStatement& s = m_statements->listAll;
    const HRESULT hr =
        Prepared(s, "SELECT c.oid, c.name, (SELECT count(*) FROM phones p WHERE p.oid = c.oid) "
                    "FROM contacts c ORDER BY c.sort_key, c.name, c.oid");
    return FAILED(hr) ? hr : ReadSummaries(s, rows);
}

HRESULT CContactsDb::AllocateSlot(CEOID oid, std::uint32_t* slot) {
    CSqlStatement& s = m_statements->nextSlot;
    HRESULT hr = Prepared(s, "SELECT next_slot FROM contacts WHERE oid = ?1");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    hr = s.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot read a contact");
    if (hr == S_FALSE)
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    std::int64_t next = s.ColumnInt(0);
    s.Reset();
    while (next <= kLastSlot && ReservedSlot(static_cast<std::uint32_t>(next)))
        ++next;
    std::uint32_t chosen = 0;
    if (next >= kFirstSlot && next <= kLastSlot) {
        chosen = static_cast<std::uint32_t>(next);
    } else {
        // Every slot was handed out once: take the lowest one no number holds now.
        CSqlStatement& u = m_statements->usedSlots;
        hr = Prepared(u, "SELECT slot FROM phones WHERE oid = ?1");
        if (FAILED(hr))
            return hr;
        u.BindInt(1, oid);
        std::set<std::int64_t> used;
        while ((hr = u.Step()) == S_OK)
            used.insert(u.ColumnInt(0));
        if (FAILED(hr))
            return FailDb(hr, "cannot read phone numbers");
        for (std::uint32_t c = kFirstSlot; c <= kLastSlot && !chosen; ++c)
            if (!ReservedSlot(c) && !used.count(c))
                chosen = c;
        if (!chosen)
            return Fail(HRESULT_FROM_WIN32(ERROR_INVALID_INDEX),
                        QStringLiteral("contact %1 has too many phone numbers").arg(oid));
    }
    CSqlStatement& w = m_statements->setNextSlot;
    hr = Prepared(w, "UPDATE contacts SET next_slot = ?2 WHERE oid = ?1");
    if (FAILED(hr))
        return hr;
    w.BindInt(1, oid);
    w.BindInt(2, std::max<std::int64_t>(next, chosen) + 1);
    hr = w.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot store a contact");
    *slot = chosen;
    return S_OK;
}

HRESULT CContactsDb::InsertPhone(CEOID oid, std::uint32_t slot, const CCardPhone& phone) {
    CSqlStatement& s = m_statements->insertPhone;
    HRESULT hr = Prepared(s, "INSERT INTO phones(oid, slot, number, digits, match_key, types, "
                             "label) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    s.BindInt(2, slot);
    s.BindText(3, phone.number);
    s.BindText(4, PhoneDigits(phone.number));
    s.BindText(5, PhoneMatchKey(phone.number));
    s.BindText(6, JoinTypes(phone.types));
    s.BindText(7, ShownLabel(phone));
    hr = s.Step();
    return FAILED(hr) ? FailDb(hr, "cannot store a phone number") : S_OK;
}

HRESULT CContactsDb::InsertContact(const CContactCard& card, CEOID* oid) {
    CSqlStatement& s = m_statements->insertContact;
    HRESULT hr = Prepared(s, "INSERT INTO contacts(uid, name, sort_key) VALUES(?1, ?2, ?3)");
    if (FAILED(hr))
        return hr;
    if (card.uid.isEmpty())
        s.BindNull(1);
    else
        s.BindText(1, card.uid);
    s.BindText(2, card.name);
    s.BindText(3, SearchKey(card.name));
    hr = s.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot store a contact");
    const std::int64_t id = m_db.LastInsertId();
    if (id <= 0 || id > 0xFFFFFFFFll)
        return Fail(HRESULT_FROM_WIN32(ERROR_DISK_FULL),
                    QStringLiteral("no contact object ids are left"));
    const CEOID newOid = static_cast<CEOID>(id);
    for (const CCardPhone& phone : card.phones) {
        std::uint32_t slot = 0;
        hr = AllocateSlot(newOid, &slot);
        if (SUCCEEDED(hr))
            hr = InsertPhone(newOid, slot, phone);
        if (FAILED(hr))
            return hr;
    }
    *oid = newOid;
    return S_OK;
}

HRESULT CContactsDb::UpdateContact(CEOID oid, const CContactCard& card, Outcome* outcome) {
    CContact old;
    HRESULT hr = ReadContact(oid, &old);
    if (FAILED(hr))
        return hr;
    bool changed = false;
    if (old.name != card.name) {
        CSqlStatement& s = m_statements->updateName;
        hr = Prepared(s, "UPDATE contacts SET name = ?2, sort_key = ?3 WHERE oid = ?1");
        if (FAILED(hr))
            return hr;
        s.BindInt(1, oid);
        s.BindText(2, card.name);
        s.BindText(3, SearchKey(card.name));
        hr = s.Step();
        if (FAILED(hr))
            return FailDb(hr, "cannot store a contact");
        changed = true;
    }
    std::vector<bool> kept(old.phones.size(), false);
    std::vector<Text> oldKeys;
    oldKeys.reserve(old.phones.size());
    for (const CPhoneNumber& p : old.phones)
        oldKeys.push_back(PhoneMatchKey(p.number));
    for (const CCardPhone& phone : card.phones) {
        const Text key = PhoneMatchKey(phone.number);
        std::size_t match = old.phones.size();
        for (std::size_t i = 0; i < old.phones.size(); ++i) {
            if (!kept[i] && oldKeys[i] == key) {
                match = i;
                break;
            }
        }
        if (match == old.phones.size()) {
            std::uint32_t slot = 0;
            hr = AllocateSlot(oid, &slot);
            if (SUCCEEDED(hr))
                hr = InsertPhone(oid, slot, phone);
            if (FAILED(hr))
                return hr;
            changed = true;
            continue;
        }
        kept[match] = true;
        const CPhoneNumber& was = old.phones[match];
        const Text label = ShownLabel(phone);
        if (was.number == phone.number && was.types == phone.types && was.label == label)
            continue;
        CSqlStatement& u = m_statements->updatePhone;
        hr = Prepared(u, "UPDATE phones SET number = ?3, digits = ?4, match_key = ?5, types = ?6, "
                         "label = ?7 WHERE oid = ?1 AND slot = ?2");
        if (FAILED(hr))
            return hr;
        u.BindInt(1, oid);
        u.BindInt(2, PhoneSlot(was.propid));
        u.BindText(3, phone.number);
        u.BindText(4, PhoneDigits(phone.number));
        u.BindText(5, key);
        u.BindText(6, JoinTypes(phone.types));
        u.BindText(7, label);
        hr = u.Step();
        if (FAILED(hr))
            return FailDb(hr, "cannot store a phone number");
        changed = true;
    }
    for (std::size_t i = 0; i < old.phones.size(); ++i) {
        if (kept[i])
            continue;
        CSqlStatement& d = m_statements->deletePhone;
        hr = Prepared(d, "DELETE FROM phones WHERE oid = ?1 AND slot = ?2");
        if (FAILED(hr))
            return hr;
        d.BindInt(1, oid);
        d.BindInt(2, PhoneSlot(old.phones[i].propid));
        hr = d.Step();
        if (FAILED(hr))
            return FailDb(hr, "cannot delete a phone number");
        changed = true;
    }
    *outcome = changed ? Outcome::Updated : Outcome::Unchanged;
    return S_OK;
}

HRESULT CContactsDb::FindSameWithoutUid(const CContactCard& card, CEOID* oid) {
    *oid = 0;
    std::multiset<Text> wanted;
    for (const CCardPhone& p : card.phones)
        wanted.insert(PhoneMatchKey(p.number));
    CSqlStatement& s = m_statements->byName;
    // The name's index, not the uid's: every contact without a UID shares that key.
    HRESULT hr = Prepared(s, "SELECT oid FROM contacts INDEXED BY contacts_by_sort_key "
                             "WHERE sort_key = ?1 AND name = ?2 AND uid IS NULL ORDER BY oid");
    if (FAILED(hr))
        return hr;
    s.BindText(1, SearchKey(card.name));
    s.BindText(2, card.name);
    std::vector<CEOID> candidates;
    while ((hr = s.Step()) == S_OK)
        candidates.push_back(static_cast<CEOID>(s.ColumnInt(0)));
    if (FAILED(hr))
        return FailDb(hr, "cannot read contacts");
    for (const CEOID candidate : candidates) {
        CSqlStatement& k = m_statements->matchKeys;
        hr = Prepared(k, "SELECT match_key FROM phones WHERE oid = ?1");
        if (FAILED(hr))
            return hr;
        k.BindInt(1, candidate);
        std::multiset<Text> have;
        while ((hr = k.Step()) == S_OK)
            have.insert(k.ColumnText(0));
        if (FAILED(hr))
            return FailDb(hr, "cannot read phone numbers");
        if (have == wanted) {
            *oid = candidate;
            return S_OK;
        }
    }
    return S_OK;
}

HRESULT CContactsDb::StoreCard(const CContactCard& raw, bool matchExisting, Outcome* outcome,
                               CEOID* oid) {
    const CContactCard card = Normalized(raw);
    HRESULT hr = S_OK;
    if (matchExisting && !card.uid.isEmpty()) {
        CSqlStatement& s = m_statements->byUid;
        hr = Prepared(s, "SELECT oid FROM contacts WHERE uid = ?1");
        if (FAILED(hr))
            return hr;
        s.BindText(1, card.uid);
        hr = s.Step();
        if (FAILED(hr))
            return FailDb(hr, "cannot read contacts");
        if (hr == S_OK) {
            *oid = static_cast<CEOID>(s.ColumnInt(0));
            s.Reset();
            return UpdateContact(*oid, card, outcome);
        }
    } else if (matchExisting) {
        hr = FindSameWithoutUid(card, oid);
        if (FAILED(hr))
            return hr;
        if (*oid) {
            *outcome = Outcome::Unchanged;
            return S_OK;
        }
    }
    *outcome = Outcome::Added;
    return InsertContact(card, oid);
}

HRESULT CContactsDb::AddContact(const CContactCard& card, CEOID* oid) {
    CStatementsDone done(m_statements.get());
    m_lastError.clear();
    if (!m_db.IsOpen())
        return FailDb(kNotOpen, "cannot start a change");
    CSqlTransaction transaction(m_db);
    HRESULT hr = transaction.Begun();
    if (FAILED(hr))
        return FailDb(hr, "cannot start a change");
    Outcome outcome;
    CEOID newOid = 0;
    hr = StoreCard(card, false, &outcome, &newOid);
    if (SUCCEEDED(hr))
        hr = transaction.Commit();
    if (FAILED(hr)) {
        if (m_lastError.isEmpty())
            FailDb(hr, "cannot store a contact");
        return hr;
    }
    if (oid)
        *oid = newOid;
    return S_OK;
}

HRESULT CContactsDb::Import(const std::vector<CContactCard>& cards, CImportResult* result,
                            std::vector<CEOID>* oids) {
    CStatementsDone done(m_statements.get());
    m_lastError.clear();
    if (!m_db.IsOpen())
        return FailDb(kNotOpen, "cannot start the import");
    CSqlTransaction transaction(m_db);
    HRESULT hr = transaction.Begun();
    if (FAILED(hr))
        return FailDb(hr, "cannot start the import");
    CImportResult counts;
    std::vector<CEOID> stored;
    stored.reserve(cards.size());
    for (const CContactCard& card : cards) {
        Outcome outcome = Outcome::Unchanged;
        CEOID oid = 0;
        hr = StoreCard(card, true, &outcome, &oid);
        if (FAILED(hr))
            break;
        stored.push_back(oid);
        if (outcome == Outcome::Added)
            ++counts.added;
        else if (outcome == Outcome::Updated)
            ++counts.updated;
        else
            ++counts.unchanged;
    }
    if (SUCCEEDED(hr)) {
        hr = transaction.Commit();
        if (FAILED(hr))
            FailDb(hr, "cannot finish the import");
    }
    if (FAILED(hr))
        return hr;
    if (result)
        *result = counts;
    if (oids)
        *oids = std::move(stored);
    return S_OK;
}

HRESULT CContactsDb::DeleteContact(CEOID oid) {
    CStatementsDone done(m_statements.get());
    CSqlStatement& s = m_statements->deleteContact;
    HRESULT hr = Prepared(s, "DELETE FROM contacts WHERE oid = ?1");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    hr = s.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot delete a contact");
    return m_db.Changes() > 0 ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}
