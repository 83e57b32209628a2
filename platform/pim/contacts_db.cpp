#include "platform/pim/contacts_db.h"

#include "platform/os/device_folder.h"
#include "platform/pim/search_key.h"

#include "platform/sqlite/sql_transaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <utility>

namespace {

// Slots run from 1 to 65535, the range that the CHECK on phones.slot enforces as well. Slot 0 is
// thus free to mean "no number", as it does in GetProps and AllocateSlot.
constexpr std::uint32_t kFirstSlot = 1;
constexpr std::uint32_t kLastSlot = 0xFFFF;
// What every call on a closed database gives.
constexpr HRESULT kNotOpen = HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);

// Phone counts and digits are kept on the contact as well, so that the chooser's search
// walks one index in name order and reads nothing else.
constexpr const char* kSchema = R"sql(
CREATE TABLE contacts(
    oid INTEGER PRIMARY KEY AUTOINCREMENT CHECK(oid BETWEEN 1 AND 4294967295),
    uid TEXT UNIQUE,
    name TEXT NOT NULL,
    sort_key TEXT NOT NULL,
    next_slot INTEGER NOT NULL DEFAULT 1,
    phone_count INTEGER NOT NULL DEFAULT 0,
    phone_digits TEXT NOT NULL DEFAULT '',
    content_key BLOB);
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
)sql";

// What version 2 adds to version 1; also the second half of a new database.
constexpr const char* kVersion2 = R"sql(
CREATE INDEX contacts_pickable ON contacts(sort_key, name, phone_count, phone_digits)
    WHERE phone_count > 0;
CREATE INDEX contacts_by_content ON contacts(content_key);
PRAGMA user_version = 2;
)sql";

// Version 3: the parts of the name, for the fields of a message ("{first name}").
constexpr const char* kVersion3 = R"sql(
ALTER TABLE contacts ADD COLUMN given_name TEXT NOT NULL DEFAULT '';
ALTER TABLE contacts ADD COLUMN family_name TEXT NOT NULL DEFAULT '';
PRAGMA user_version = 3;
)sql";

// SQLite adds a NOT NULL column to an existing table only with a default that is not null; these
// defaults are placeholders until MigrateFromVersion1 has run FinishContact on the contacts. This
// text must run before kVersion2, whose indexes name the new columns.
constexpr const char* kVersion1To2 = R"sql(
ALTER TABLE contacts ADD COLUMN phone_count INTEGER NOT NULL DEFAULT 0;
ALTER TABLE contacts ADD COLUMN phone_digits TEXT NOT NULL DEFAULT '';
ALTER TABLE contacts ADD COLUMN content_key BLOB;
)sql";

// A new database's first object id: random and far from 1, so that a reference kept from
// a lost database finds nobody in its successor instead of whoever got the same number.
constexpr std::uint32_t kLowestFirstOid = 1u << 24;
// Leaves more than 67 million ids (1 << 26) above the first one before the 32-bit limit that the
// CHECK on oid sets.
constexpr std::uint32_t kHighestFirstOid = 0xFFFFFFFFu - (1u << 26);

// Pages kept in memory, in KiB: a 100,000-contact database stays whole.
constexpr const char* kCacheSize = "PRAGMA cache_size = -65536";

// What a contact's row keeps of its numbers: for each number, in slot order, its slot (2
// bytes) and the length of its text (4 bytes), both little-endian, then the text as the
// phones table holds it (UTF-8).
void AppendKeptNumber(QByteArray* numbers, std::uint32_t slot, QByteArrayView number) {
    const auto size = static_cast<std::uint32_t>(number.size());
    const char head[6] = {
        static_cast<char>(slot & 0xFF),       static_cast<char>(slot >> 8 & 0xFF),
        static_cast<char>(size & 0xFF),       static_cast<char>(size >> 8 & 0xFF),
        static_cast<char>(size >> 16 & 0xFF), static_cast<char>(size >> 24 & 0xFF)};
    numbers->append(head, sizeof head);
    numbers->append(number);
}

enum class KeptNumber { Found, Absent, Damaged };

// The number in slot among those a row keeps; Damaged when they do not read as
// AppendKeptNumber writes them, or the number is no UTF-8 (SQLite's own reading of it is
// the one to give): only the phones table can tell.
KeptNumber FindKeptNumber(QByteArrayView numbers, std::uint32_t slot, QByteArrayView* number) {
    qsizetype at = 0;
    while (at < numbers.size()) {
        if (numbers.size() - at < 6)
            return KeptNumber::Damaged;
        const auto* p = reinterpret_cast<const unsigned char*>(numbers.data() + at);
        const std::uint32_t found = p[0] | std::uint32_t{p[1]} << 8;
        const std::uint32_t size =
            p[2] | std::uint32_t{p[3]} << 8 | std::uint32_t{p[4]} << 16 | std::uint32_t{p[5]} << 24;
        at += 6;
        if (size > static_cast<std::uint64_t>(numbers.size() - at))
            return KeptNumber::Damaged;
        if (found == slot) {
            *number = numbers.sliced(at, size);
            return number->isValidUtf8() ? KeptNumber::Found : KeptNumber::Damaged;
        }
        at += size;
    }
    return KeptNumber::Absent;
}

// A slot is reserved when its property id does not map back to a phone slot. A number stored there
// could not be asked for, since GetProps recognises a phone id by a PhoneSlot other than 0.
bool ReservedSlot(std::uint32_t slot) {
    return PhoneSlot(PhonePropId(slot)) == 0;
}

// The types must hold no comma themselves, since SplitTypes cuts the stored text at each one.
Text JoinTypes(const QStringList& types) {
    return types.join(u',');
}

// Splitting an empty text would give a list with one empty entry, so a number without types needs
// its own case to come back as an empty list.
QStringList SplitTypes(const Text& types) {
    return types.isEmpty() ? QStringList() : types.split(u',');
}

// The label as it is stored and compared: the card's own one, or one made from the types when that
// is blank. Storing, matching and comparing all go through here, so that a card without a label
// equals its stored number on the next import.
Text ShownLabel(const CCardPhone& phone) {
    const Text label = phone.label.trimmed();
    return label.isEmpty() ? PhoneLabel(phone.types) : label;
}

// The card as it is stored: trimmed, without empty numbers, one entry per number.
CContactCard Normalized(const CContactCard& card) {
    CContactCard out;
    out.uid = card.uid.trimmed();
    out.name = card.name.trimmed();
    out.givenName = card.givenName.simplified();
    out.familyName = card.familyName.simplified();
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

// What makes two contacts the same contact: the name and the set of numbers.
QByteArray ContentKey(const CContactCard& card) {
    QStringList keys;
    for (const CCardPhone& p : card.phones)
        keys.append(PhoneMatchKey(p.number));
    // Sorted, so that the same numbers in another order on the card give the same key.
    keys.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(card.name.toUtf8());
    for (const Text& key : keys) {
        // The separator byte keeps the borders between the parts in the hash; without it the keys
        // 12 and 3 would hash like 1 and 23.
        hash.addData(QByteArrayView("\x1f"));
        hash.addData(key.toUtf8());
    }
    // Half of the 32 bytes is kept. FindSameContent takes an equal key for an equal contact and
    // does not compare names or numbers again.
    return hash.result().first(16);
}

Text NewUid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Expects a normalised card; on a raw one, a name or number made of blanks would count as content.
bool IsBlank(const CContactCard& card) {
    return card.name.isEmpty() && card.phones.empty();
}

// Why a file did not open, in words a user can act on.
Text OpenFailureReason(HRESULT hr) {
    switch (hr) {
    case HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED):
    case HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT):
        return QCoreApplication::translate("velotext-contacts", "permission denied");
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND):
        return QCoreApplication::translate("velotext-contacts", "no such file");
    case HRESULT_FROM_WIN32(ERROR_BUSY):
    case HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION):
    case HRESULT_FROM_WIN32(ERROR_LOCK_VIOLATION):
        return QCoreApplication::translate("velotext-contacts", "locked by another program");
    case HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT):
        return QCoreApplication::translate("velotext-contacts", "not a database, or damaged");
    case HRESULT_FROM_WIN32(ERROR_DISK_FULL):
    case HRESULT_FROM_WIN32(ERROR_HANDLE_DISK_FULL):
        return QCoreApplication::translate("velotext-contacts", "the disk is full");
    default:
        return QCoreApplication::translate("velotext-contacts", "error 0x%1")
            .arg(static_cast<std::uint32_t>(hr), 8, 16, QLatin1Char('0'));
    }
}

} // namespace

struct CContactsDb::CStatements {
    CSqlStatement exists;
    CSqlStatement nameAndNumbers;
    CSqlStatement nameNumbersAndParts;
    CSqlStatement number;
    CSqlStatement keptNumbers;
    CSqlStatement contact;
    CSqlStatement numbers;
    CSqlStatement pickableAll;
    CSqlStatement listAll;
    CSqlStatement byUid;
    CSqlStatement byContent;
    CSqlStatement insertContact;
    CSqlStatement updateName;
    CSqlStatement updateNameParts;
    CSqlStatement finishContact;
    CSqlStatement insertPhone;
    CSqlStatement updatePhone;
    CSqlStatement deletePhone;
    CSqlStatement nextSlot;
    CSqlStatement setNextSlot;
    CSqlStatement usedSlots;
    CSqlStatement deleteContact;

    // For the calls that use many: a statement left mid-way keeps its read snapshot, and
    // with it old data, alive.
    void ResetAll() {
        for (CSqlStatement* s :
             {&exists,      &nameAndNumbers, &nameNumbersAndParts, &number,          &keptNumbers,
              &contact,     &numbers,        &pickableAll,         &listAll,         &byUid,
              &byContent,   &insertContact,  &updateName,          &updateNameParts, &finishContact,
              &insertPhone, &updatePhone,    &deletePhone,         &nextSlot,        &setNextSlot,
              &usedSlots,   &deleteContact})
            s->Reset();
    }
};

namespace {

// Resets every cached statement when a call that changes contacts ends.
class CStatementsDone {
public:
    explicit CStatementsDone(CContactsDb::CStatements* statements) : m_statements(statements) {}
    ~CStatementsDone() { m_statements->ResetAll(); }
    // A copy would reset the statements at its own end, possibly in the middle of the call that
    // the first guard covers.
    CStatementsDone(const CStatementsDone&) = delete;
    CStatementsDone& operator=(const CStatementsDone&) = delete;

private:
    // Borrowed, so the set must outlive the guard: Close replaces it and must not run while a
    // guard is alive.
    CContactsDb::CStatements* m_statements;
};

// Resets the one statement a read used when the read ends.
class CStatementDone {
public:
    explicit CStatementDone(CSqlStatement& statement) : m_statement(statement) {}
    ~CStatementDone() { m_statement.Reset(); }
    CStatementDone(const CStatementDone&) = delete;
    CStatementDone& operator=(const CStatementDone&) = delete;

private:
    CSqlStatement& m_statement;
};

} // namespace

// The statement set exists before the first opening, and Close swaps in a fresh one rather than
// dropping it. Methods may therefore reach into it on a closed database and leave the refusal to
// Prepared.
CContactsDb::CContactsDb() : m_statements(std::make_unique<CStatements>()) {}

CContactsDb::~CContactsDb() {
    Close();
}

// Empty when there is no device folder; Open and OpenExisting turn an empty path into
// ERROR_PATH_NOT_FOUND with the text of DeviceFolderProblem.
Text CContactsDb::DefaultPath() {
    const Text folder = DeviceFolder();
    return folder.isEmpty() ? Text() : folder + QStringLiteral("/contacts.db");
}

// Hands the code back unchanged, so that a failing branch can record its message and return in one
// statement.
HRESULT CContactsDb::Fail(HRESULT hr, const Text& what) {
    m_lastError = what;
    return hr;
}

// Appends the connection's last message, so call it right after the failure, before another
// database call can replace that message.
HRESULT CContactsDb::FailDb(HRESULT hr, const char* what) {
    return Fail(hr, QStringLiteral("%1: %2").arg(QLatin1String(what), m_db.LastMessage()));
}

HRESULT CContactsDb::Open(const Text& path) {
    Close();
    m_lastError.clear();
    if (path.isEmpty())
        return Fail(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), DeviceFolderProblem());
    // Made here so that the file never exists with wider permissions; the connection then
    // opens only what is there, so a damaged file is never replaced.
    bool created = false;
    Text reason;
    const HRESULT hr = CSqlConnection::CreateFileIfMissing(path, &created, &reason);
    if (FAILED(hr))
        return Fail(hr, QCoreApplication::translate("velotext-contacts", "cannot create %1: %2")
                            .arg(path, reason));
    return OpenFile(path, created, true);
}

HRESULT CContactsDb::OpenExisting(const Text& path) {
    Close();
    m_lastError.clear();
    if (path.isEmpty())
        return Fail(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), DeviceFolderProblem());
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return Fail(
            HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
            QCoreApplication::translate("velotext-contacts",
                                        "there is no contacts database at %1 (import contacts to "
                                        "make one)")
                .arg(path));
    return OpenFile(path, false, false);
}

HRESULT CContactsDb::OpenFile(const Text& path, bool created, bool mayMakeSchema) {
    m_path = path;
    m_nativePath = QFile::encodeName(path);
    HRESULT hr = m_db.Open(path, {.noFollow = true, .systemErrors = true});
    if (FAILED(hr)) {
        Close();
        // Refused on purpose, and no missing file: an import would be refused the same way.
        const QFileInfo what(path);
        if (what.isSymLink())
            return Fail(
                HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED),
                QCoreApplication::translate("velotext-contacts",
                                            "cannot open %1: it is a symbolic link, which is not "
                                            "followed (put the database itself there)")
                    .arg(path));
        if (what.exists() && !what.isFile())
            return Fail(
                hr, QCoreApplication::translate("velotext-contacts",
                                                "cannot open %1: it is not a file (a folder or a "
                                                "device is in its place)")
                        .arg(path));
        return Fail(hr, QCoreApplication::translate("velotext-contacts", "cannot open %1: %2")
                            .arg(path, OpenFailureReason(hr)));
    }
    struct stat opened {};
    const bool known = ::stat(QFile::encodeName(path).constData(), &opened) == 0;
    m_device = known ? opened.st_dev : 0;
    m_inode = known ? opened.st_ino : 0;
    hr = CheckAndMigrate(mayMakeSchema);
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

HRESULT CContactsDb::CheckAndMigrate(bool mayMakeSchema) {
    // Damage inside a sound file is left for SQLite to report where it is met: a full check
    // on every opening costs more than most lookups of a run together.
    CSqlStatement version(m_db, "PRAGMA user_version");
    HRESULT hr = version.Prepared();
    if (SUCCEEDED(hr))
        hr = version.Step();
    if (FAILED(hr) || hr == S_FALSE)
        return Fail(
            FAILED(hr) ? hr : HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT),
            QCoreApplication::translate("velotext-contacts", "cannot open %1: %2 (%3)")
                .arg(m_path,
                     OpenFailureReason(FAILED(hr) ? hr : HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT)),
                     m_db.LastMessage()));
    const std::int64_t schema = version.ColumnInt(0);
    version.Reset();
    if (schema > kSchemaVersion)
        return Fail(
            HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED),
            QCoreApplication::translate("velotext-contacts",
                                        "cannot open %1: it has schema version %2, newer than this "
                                        "program's %3")
                .arg(m_path)
                .arg(schema)
                .arg(kSchemaVersion));
    if (schema == 0) {
        CSqlStatement tables(m_db, "SELECT count(*) FROM sqlite_master");
        hr = tables.Prepared();
        if (SUCCEEDED(hr))
            hr = tables.Step();
        if (FAILED(hr))
            return Fail(hr,
                        QCoreApplication::translate("velotext-contacts", "cannot open %1: %2 (%3)")
                            .arg(m_path, OpenFailureReason(hr), m_db.LastMessage()));
        const std::int64_t tableCount = tables.ColumnInt(0);
        tables.Reset();
        if (tableCount != 0)
            return Fail(HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT),
                        QCoreApplication::translate("velotext-contacts",
                                                    "cannot open %1: it is not a contacts database")
                            .arg(m_path));
        // An empty file (a failed copy, a full disk) holds no address book: taking it for an
        // empty one would make every member look like a deleted contact's.
        if (!mayMakeSchema)
            return Fail(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
                        QCoreApplication::translate(
                            "velotext-contacts",
                            "cannot open %1: the file is empty, no contacts database "
                            "yet (import contacts to make one)")
                            .arg(m_path));
    }
    // Only now: switching the journal writes to the file.
    hr = m_db.UseWal();
    if (SUCCEEDED(hr))
        hr = m_db.Exec(kCacheSize);
    if (FAILED(hr))
        return Fail(hr, QCoreApplication::translate("velotext-contacts", "cannot open %1: %2 (%3)")
                            .arg(m_path, OpenFailureReason(hr), m_db.LastMessage()));
    if (schema == 0)
        return CreateSchema();
    if (schema == 1)
        return MigrateFromVersion1();
    if (schema == 2 || schema == 3)
        return MigrateFromVersion2Or3(schema);
    return S_OK;
}

HRESULT CContactsDb::CreateSchema() {
    CSqlTransaction transaction(m_db);
    HRESULT hr = transaction.Begun();
    if (SUCCEEDED(hr))
        hr = m_db.Exec(kSchema);
    if (SUCCEEDED(hr))
        hr = m_db.Exec(kVersion2);
    if (SUCCEEDED(hr))
        hr = m_db.Exec(kVersion3);
    if (SUCCEEDED(hr))
        hr = AddKeptNumbersColumn();
    if (SUCCEEDED(hr)) {
        const auto first = static_cast<std::int64_t>(
            QRandomGenerator::system()->bounded(kLowestFirstOid, kHighestFirstOid));
        CSqlStatement base(m_db, "INSERT INTO sqlite_sequence(name, seq) VALUES('contacts', ?1)");
        hr = base.Prepared();
        if (SUCCEEDED(hr)) {
            base.BindInt(1, first - 1);
            hr = base.Run();
        }
    }
    if (SUCCEEDED(hr))
        hr = transaction.Commit();
    return FAILED(hr) ? FailDb(hr, "cannot create the contacts tables") : S_OK;
}

HRESULT CContactsDb::MigrateFromVersion1() {
    CStatementsDone done(m_statements.get());
    CSqlTransaction transaction(m_db);
    HRESULT hr = transaction.Begun();
    if (SUCCEEDED(hr))
        hr = m_db.Exec(kVersion1To2);
    if (SUCCEEDED(hr))
        hr = m_db.Exec(kVersion2);
    if (SUCCEEDED(hr))
        hr = m_db.Exec(kVersion3);
    if (SUCCEEDED(hr))
        hr = AddKeptNumbersColumn();
    if (FAILED(hr))
        return FailDb(hr, "cannot bring the contacts database up to date");
    // Every contact gets a UID, so that an export comes back onto the same contacts.
    std::vector<CEOID> all;
    {
        CSqlStatement list(m_db, "SELECT oid FROM contacts");
        hr = list.Prepared();
        while (SUCCEEDED(hr) && (hr = list.Step()) == S_OK)
            all.push_back(static_cast<CEOID>(list.ColumnInt(0)));
        if (FAILED(hr))
            return FailDb(hr, "cannot bring the contacts database up to date");
    }
    CSqlStatement setUid(m_db, "UPDATE contacts SET uid = ?2 WHERE oid = ?1 AND uid IS NULL");
    if (FAILED(setUid.Prepared()))
        return FailDb(setUid.Prepared(), "cannot bring the contacts database up to date");
    for (const CEOID oid : all) {
        CContact contact;
        hr = ReadContact(oid, &contact);
        if (FAILED(hr))
            return hr;
        CContactCard card;
        card.name = contact.name;
        for (const CPhoneNumber& p : contact.phones)
            card.phones.push_back({p.number, p.types, p.label});
        hr = FinishContact(oid, card);
        if (FAILED(hr))
            return hr;
        setUid.BindInt(1, oid);
        setUid.BindText(2, NewUid());
        hr = setUid.Run();
        if (FAILED(hr))
            return FailDb(hr, "cannot bring the contacts database up to date");
    }
    hr = transaction.Commit();
    return FAILED(hr) ? FailDb(hr, "cannot bring the contacts database up to date") : S_OK;
}

HRESULT CContactsDb::MigrateFromVersion2Or3(std::int64_t schema) {
    // The parts start empty: the cards they came from are not kept, and a guess at where a
    // name splits would put wrong words into messages. An import fills them.
    CSqlTransaction transaction(m_db);
    HRESULT hr = transaction.Begun();
    if (SUCCEEDED(hr) && schema == 2)
        hr = m_db.Exec(kVersion3);
    if (SUCCEEDED(hr))
        hr = AddKeptNumbersColumn();
    if (SUCCEEDED(hr))
        hr = KeepNumbersOfAll();
    if (SUCCEEDED(hr))
        hr = transaction.Commit();
    return FAILED(hr) ? FailDb(hr, "cannot bring the contacts database up to date") : S_OK;
}

HRESULT CContactsDb::AddKeptNumbersColumn() {
    // Only where it is missing: a file's version alone does not prove which columns it has.
    CSqlStatement column(m_db, "SELECT count(*) FROM pragma_table_info('contacts') "
                               "WHERE name = 'phone_numbers'");
    HRESULT hr = column.Prepared();
    if (SUCCEEDED(hr))
        hr = column.Step();
    if (FAILED(hr))
        return hr;
    const bool there = column.ColumnInt(0) > 0;
    column.Reset();
    if (!there)
        hr = m_db.Exec("ALTER TABLE contacts ADD COLUMN phone_numbers BLOB");
    return FAILED(hr) ? hr : m_db.Exec("PRAGMA user_version = 4");
}

HRESULT CContactsDb::KeepNumbersOfAll() {
    HRESULT hr = m_db.Exec("UPDATE contacts SET phone_numbers = X''");
    if (FAILED(hr))
        return hr;
    CSqlStatement all(m_db, "SELECT oid, slot, number FROM phones ORDER BY oid, slot");
    CSqlStatement set(m_db, "UPDATE contacts SET phone_numbers = ?2 WHERE oid = ?1");
    hr = FAILED(all.Prepared()) ? all.Prepared() : set.Prepared();
    std::int64_t oid = 0;
    QByteArray numbers;
    auto store = [&] {
        if (numbers.isEmpty())
            return S_OK;
        set.BindInt(1, oid);
        set.BindBlob(2, numbers);
        numbers.clear();
        return set.Run();
    };
    while (SUCCEEDED(hr) && (hr = all.Step()) == S_OK) {
        const std::int64_t at = all.ColumnInt(0);
        if (at != oid) {
            hr = store();
            oid = at;
        }
        AppendKeptNumber(&numbers, static_cast<std::uint32_t>(all.ColumnInt(1)), all.ColumnView(2));
    }
    return SUCCEEDED(hr) ? store() : hr;
}

HRESULT CContactsDb::KeptNumbersOf(CEOID oid, QByteArray* numbers) {
    CSqlStatement& s = m_statements->keptNumbers;
    CStatementDone done(s);
    HRESULT hr = Prepared(s, "SELECT slot, number FROM phones WHERE oid = ?1 ORDER BY slot");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    numbers->clear();
    while ((hr = s.Step()) == S_OK)
        AppendKeptNumber(numbers, static_cast<std::uint32_t>(s.ColumnInt(0)), s.ColumnView(1));
    return FAILED(hr) ? FailDb(hr, "cannot read a phone number") : S_OK;
}

CContactsDb::FileAtPath CContactsDb::CheckFileAtPath() const {
    struct stat now {};
    if (::stat(m_nativePath.constData(), &now) != 0)
        return FileAtPath::Gone;
    return now.st_dev == m_device && now.st_ino == m_inode ? FileAtPath::Same
                                                           : FileAtPath::Replaced;
}

// The statements go first, because SQLite cannot finish closing a connection that still has
// prepared statements. The fresh set is unprepared, so nothing compiled for the old file is used
// on the next one.
void CContactsDb::Close() {
    m_statements = std::make_unique<CStatements>();
    m_db.Close();
}

HRESULT CContactsDb::Prepared(CSqlStatement& statement, const char* sql) {
    if (!m_db.IsOpen())
        return Fail(kNotOpen, QCoreApplication::translate("velotext-contacts",
                                                          "the contacts database is not open"));
    if (statement.IsPrepared()) {
        statement.Reset();
        return S_OK;
    }
    const HRESULT hr = statement.Prepare(m_db, sql);
    return FAILED(hr) ? FailDb(hr, "cannot prepare a query") : S_OK;
}

HRESULT CContactsDb::ContactExists(CEOID oid) {
    CSqlStatement& s = m_statements->exists;
    CStatementDone done(s);
    HRESULT hr = Prepared(s, "SELECT 1 FROM contacts WHERE oid = ?1");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    return StepToContact(s);
}

// Turns "no row" into ERROR_NOT_FOUND without setting m_lastError, so that callers can tell an
// absent contact from a failing database. On S_OK the statement stands on the row, and its columns
// must be read before the reset.
HRESULT CContactsDb::StepToContact(CSqlStatement& s) {
    const HRESULT hr = s.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot read a contact");
    return hr == S_OK ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT CContactsDb::GetProps(CEOID oid, const CEPROPID* ids, int count,
                              std::vector<CEPROPVAL>* values) {
    if (count < 0 || (count > 0 && !ids) || !values)
        return E_INVALIDARG;
    // The name and the first phone number asked for come from the contact's row alone; a
    // lookup asks for no more than that, and reads the parts of the name only when they
    // are asked for.
    int firstPhone = -1;
    bool parts = false;
    for (int i = 0; i < count; ++i) {
        if (firstPhone < 0 && PhoneSlot(ids[i]))
            firstPhone = i;
        parts = parts || ids[i] == PIMPR_FIRST_NAME || ids[i] == PIMPR_LAST_NAME;
    }
    Text name;
    Text givenName;
    Text familyName;
    Text firstNumber;
    // Whether the row told the first number, and whether the contact has it.
    bool firstKnown = false;
    bool hasFirstNumber = false;
    {
        CSqlStatement& s = parts ? m_statements->nameNumbersAndParts : m_statements->nameAndNumbers;
        CStatementDone done(s);
        HRESULT hr = parts ? Prepared(s, "SELECT name, phone_numbers, given_name, family_name "
                                         "FROM contacts WHERE oid = ?1")
                           : Prepared(s, "SELECT name, phone_numbers FROM contacts WHERE oid = ?1");
        if (FAILED(hr))
            return hr;
        s.BindInt(1, oid);
        hr = StepToContact(s);
        if (hr != S_OK)
            return hr;
        name = s.ColumnText(0);
        if (firstPhone >= 0 && !s.ColumnIsNull(1)) {
            QByteArrayView number;
            const KeptNumber kept =
                FindKeptNumber(s.ColumnView(1), PhoneSlot(ids[firstPhone]), &number);
            firstKnown = kept != KeptNumber::Damaged;
            hasFirstNumber = kept == KeptNumber::Found;
            if (hasFirstNumber)
                firstNumber = number.isEmpty() ? Text(QLatin1String("")) : Text::fromUtf8(number);
        }
        if (parts) {
            givenName = s.ColumnText(2);
            familyName = s.ColumnText(3);
        }
    }
    // Filled in place: a caller that asks again and again keeps one buffer. Left empty when
    // a later read fails, never half filled.
    values->resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CEPROPVAL& v = (*values)[static_cast<std::size_t>(i)];
        v = CEPROPVAL();
        v.propid = ids[i];
        v.wFlags = CEDB_PROPNOTFOUND;
        const Text* text = ids[i] == PIMPR_NAME         ? &name
                           : ids[i] == PIMPR_FIRST_NAME ? &givenName
                           : ids[i] == PIMPR_LAST_NAME  ? &familyName
                                                        : nullptr;
        if (text) {
            if (!text->isEmpty()) {
                v.lpwstr = *text;
                v.wFlags = 0;
            }
        } else if (i == firstPhone && firstKnown) {
            if (hasFirstNumber) {
                v.lpwstr = firstNumber;
                v.wFlags = 0;
            }
        } else if (const std::uint32_t slot = PhoneSlot(ids[i])) {
            CSqlStatement& p = m_statements->number;
            CStatementDone done(p);
            HRESULT hr = Prepared(p, "SELECT number FROM phones WHERE oid = ?1 AND slot = ?2");
            if (SUCCEEDED(hr)) {
                p.BindInt(1, oid);
                p.BindInt(2, slot);
                hr = p.Step();
                if (FAILED(hr))
                    hr = FailDb(hr, "cannot read a phone number");
            }
            if (FAILED(hr)) {
                values->clear();
                return hr;
            }
            if (hr == S_OK) {
                v.lpwstr = p.ColumnText(0);
                v.wFlags = 0;
            }
        }
    }
    return S_OK;
}

CNameAndNumber NameAndNumberOf(HRESULT hr, const std::vector<CEPROPVAL>& values) {
    CNameAndNumber out;
    if (FAILED(hr) || values.size() < 2) {
        out.result = FAILED(hr) ? hr : E_FAIL;
        return out;
    }
    // A reference whose number is gone from its contact is as dead as one whose contact is
    // gone: it must never pass as a recipient without a number.
    if (values[1].wFlags & CEDB_PROPNOTFOUND) {
        out.result = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
        return out;
    }
    auto text = [](const CEPROPVAL& v) {
        return v.lpwstr.isNull() ? Text(QLatin1String("")) : v.lpwstr;
    };
    out.name = text(values[0]);
    out.number = text(values[1]);
    return out;
}

HRESULT CContactsDb::ReadNamesAndNumbers(const std::vector<CNumberRef>& refs,
                                         std::vector<CNameAndNumber>* values) {
    if (!values)
        return E_INVALIDARG;
    if (!m_db.IsOpen())
        return kNotOpen;
    // A walk reads every contact; a lookup costs some ten rows of it.
    constexpr std::size_t kRowsPerLookup = 16;
    std::int64_t contacts = 0;
    {
        CSqlStatement count(m_db, "SELECT count(*) FROM contacts");
        const HRESULT hr = count.Step();
        if (FAILED(hr))
            return FailDb(hr, "cannot count the contacts");
        contacts = count.ColumnInt(0);
    }
    if (refs.size() * kRowsPerLookup >= static_cast<std::size_t>(contacts))
        return WalkNamesAndNumbers(refs, values);
    std::vector<CNameAndNumber> out;
    out.reserve(refs.size());
    for (const CNumberRef& ref : refs) {
        const CEPROPID ids[2] = {PIMPR_NAME, ref.propid};
        std::vector<CEPROPVAL> props;
        const HRESULT hr = GetProps(ref.oid, ids, 2, &props);
        if (FAILED(hr) && hr != HRESULT_FROM_WIN32(ERROR_NOT_FOUND))
            return hr;
        out.push_back(NameAndNumberOf(hr, props));
    }
    *values = std::move(out);
    return S_OK;
}

HRESULT CContactsDb::WalkNamesAndNumbers(const std::vector<CNumberRef>& refs,
                                         std::vector<CNameAndNumber>* values) {
    const HRESULT kGone = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    std::vector<CNameAndNumber> out(refs.size());
    std::vector<bool> named(refs.size(), false);
    std::vector<bool> numbered(refs.size(), false);
    // Both tables come in object id order: one merge with the references sorted the same way.
    std::vector<std::size_t> order;
    order.reserve(refs.size());
    for (std::size_t i = 0; i < refs.size(); ++i)
        if (PhoneSlot(refs[i].propid))
            order.push_back(i);
    auto key = [&](std::size_t i) {
        return std::uint64_t{refs[i].oid} << 16 | PhoneSlot(refs[i].propid);
    };
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    // One read transaction, so that names and numbers come from the same state of the book.
    HRESULT hr = m_db.Exec("BEGIN");
    if (FAILED(hr))
        return FailDb(hr, "cannot read the contacts");
    {
        CSqlStatement names(m_db, "SELECT oid, name FROM contacts ORDER BY oid");
        std::size_t k = 0;
        while (k < order.size() && (hr = names.Step()) == S_OK) {
            const auto oid = static_cast<std::uint64_t>(names.ColumnInt(0));
            while (k < order.size() && refs[order[k]].oid < oid)
                ++k;
            if (k < order.size() && refs[order[k]].oid == oid) {
                Text name = names.ColumnText(1);
                if (name.isNull())
                    name = QLatin1String("");
                for (; k < order.size() && refs[order[k]].oid == oid; ++k) {
                    out[order[k]].name = name;
                    named[order[k]] = true;
                }
            }
        }
    }
    if (SUCCEEDED(hr)) {
        CSqlStatement numbers(m_db, "SELECT oid, slot, number FROM phones ORDER BY oid, slot");
        std::size_t k = 0;
        while (k < order.size() && (hr = numbers.Step()) == S_OK) {
            const std::uint64_t at = static_cast<std::uint64_t>(numbers.ColumnInt(0)) << 16 |
                                     static_cast<std::uint64_t>(numbers.ColumnInt(1));
            while (k < order.size() && key(order[k]) < at)
                ++k;
            for (; k < order.size() && key(order[k]) == at; ++k) {
                out[order[k]].number = numbers.ColumnText(2);
                numbered[order[k]] = true;
            }
        }
    }
    m_db.Exec("COMMIT");
    if (FAILED(hr))
        return FailDb(hr, "cannot read the contacts");
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (!PhoneSlot(refs[i].propid)) {
            // Not a phone number: read as a lookup reads it, which is rare.
            const CEPROPID ids[2] = {PIMPR_NAME, refs[i].propid};
            std::vector<CEPROPVAL> props;
            hr = GetProps(refs[i].oid, ids, 2, &props);
            if (FAILED(hr) && hr != kGone)
                return hr;
            out[i] = NameAndNumberOf(hr, props);
        } else if (!named[i] || !numbered[i]) {
            out[i] = CNameAndNumber{kGone, Text(), Text()};
        }
    }
    *values = std::move(out);
    return S_OK;
}

// An unknown contact gives S_OK and an empty list, just like one without numbers, so ReadContact
// looks for the contact itself first. numbers may be null.
HRESULT CContactsDb::ReadNumbers(CEOID oid, std::vector<CPhoneNumber>* numbers) {
    CSqlStatement& s = m_statements->numbers;
    CStatementDone done(s);
    // Slots are handed out in ascending order, so slot order is storing order.
    HRESULT hr =
        Prepared(s, "SELECT slot, number, label, types FROM phones WHERE oid = ?1 ORDER BY slot");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    // Collected apart and handed over at the end, so that a failure half-way leaves the caller's
    // list untouched.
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
    CContact c;
    {
        CSqlStatement& s = m_statements->contact;
        CStatementDone done(s);
        HRESULT hr =
            Prepared(s, "SELECT uid, name, given_name, family_name FROM contacts WHERE oid = ?1");
        if (FAILED(hr))
            return hr;
        s.BindInt(1, oid);
        hr = StepToContact(s);
        if (hr != S_OK)
            return hr;
        c.oid = oid;
        c.uid = s.ColumnText(0);
        c.name = s.ColumnText(1);
        c.givenName = s.ColumnText(2);
        c.familyName = s.ColumnText(3);
    }
    const HRESULT hr = ReadNumbers(oid, &c.phones);
    if (FAILED(hr))
        return hr;
    if (contact)
        *contact = std::move(c);
    return S_OK;
}

// Runs a statement that is already prepared and bound, and resets it at the end. Columns are taken
// by position, so the queries of FindPickable and ListContacts must both select oid, name and
// phone count in that order. rows may be null.
HRESULT CContactsDb::ReadSummaries(CSqlStatement& s, std::vector<CContactSummary>* rows) {
    CStatementDone done(s);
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

// Finds contacts with at least one number that match by name or by digits: the sort key has to
// contain every word of the filter, or the phone digits have to contain the filter's digits. instr
// finds a text anywhere, so a word also matches in the middle of a name. A filter that yields
// neither words nor digits lists all contacts with a number.
HRESULT CContactsDb::FindPickable(const Text& filter, std::vector<CContactSummary>* rows, int limit,
                                  int offset) {
    constexpr int kMaxWords = 8;
    QStringList words = SearchKey(filter).split(u' ', Qt::SkipEmptyParts);
    // Eight words at most, because the query uses ?9 for the digits and ?10 and ?11 for limit and
    // offset. Nine words become the first seven and one text of the last two, which must then
    // stand side by side in the sort key.
    if (words.size() > kMaxWords) {
        // The words past the limit still have to match, as one.
        const QStringList rest = words.mid(kMaxWords - 1);
        words = words.mid(0, kMaxWords - 1);
        words.append(rest.join(u' '));
    }
    const Text digits = PhoneDigits(filter);
    // One walk of the pickable index in name order; it holds everything the search reads.
    static constexpr const char* kHead =
        "SELECT oid, name, phone_count FROM contacts INDEXED BY contacts_pickable "
        "WHERE phone_count > 0";
    // The oid at the end settles the order between contacts with equal names, so that successive
    // pages of unchanged data neither repeat nor miss one.
    static constexpr const char* kOrder = " ORDER BY sort_key, name, oid LIMIT ?10 OFFSET ?11";
    constexpr int kLimit = 10;
    constexpr int kOffset = 11;
    // Without a filter the text is fixed, so this query can be cached; the one built below depends
    // on the words.
    if (words.isEmpty() && digits.isEmpty()) {
        CSqlStatement& s = m_statements->pickableAll;
        const HRESULT hr = Prepared(s, (QByteArray(kHead) + kOrder).constData());
        if (FAILED(hr))
            return hr;
        // SQLite takes a negative limit as no limit, so it is passed on as it is.
        s.BindInt(kLimit, limit);
        s.BindInt(kOffset, std::max(offset, 0));
        return ReadSummaries(s, rows);
    }
    // Only placeholders go into the text; every word is bound.
    QByteArray sql(kHead);
    // The outer parentheses matter because AND binds tighter than OR: without them a match by
    // digits would escape phone_count > 0, which the partial index named by INDEXED BY requires.
    // Two words and digits give ((instr(sort_key, ?1) > 0 AND instr(sort_key, ?2) > 0) OR
    // instr(phone_digits, ?9) > 0).
    sql += " AND (";
    if (!words.isEmpty()) {
        sql += "(";
        for (int i = 0; i < words.size(); ++i) {
            if (i)
                sql += " AND ";
            sql += "instr(sort_key, ?" + QByteArray::number(i + 1) + ") > 0";
        }
        sql += ")";
    }
    if (!digits.isEmpty()) {
        if (!words.isEmpty())
            sql += " OR ";
        // FinishContact puts a blank between the digits of different numbers, so that digits do
        // not match across the end of one number and the start of the next.
        sql += "instr(phone_digits, ?" + QByteArray::number(kMaxWords + 1) + ") > 0";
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
    s.BindInt(kLimit, limit);
    s.BindInt(kOffset, std::max(offset, 0));
    return ReadSummaries(s, rows);
}

// Unlike FindPickable, this includes contacts without a number and has no limit.
HRESULT CContactsDb::ListContacts(std::vector<CContactSummary>* rows) {
    CSqlStatement& s = m_statements->listAll;
    const HRESULT hr =
        Prepared(s, "SELECT oid, name, phone_count FROM contacts ORDER BY sort_key, name, oid");
    return FAILED(hr) ? hr : ReadSummaries(s, rows);
}

HRESULT CContactsDb::AllocateSlot(CEOID oid, std::uint32_t* slot) {
    CSqlStatement& s = m_statements->nextSlot;
    HRESULT hr = Prepared(s, "SELECT next_slot FROM contacts WHERE oid = ?1");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    hr = StepToContact(s);
    if (hr != S_OK)
        return hr;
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
                        QCoreApplication::translate("velotext-contacts",
                                                    "contact %1 has too many phone numbers")
                            .arg(oid));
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

// digits and match_key are derived from the number and must change together with it, as they do in
// UpdateContact. The caller still has to run FinishContact, or the contact's count and digits stay
// behind.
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

HRESULT CContactsDb::FinishContact(CEOID oid, const CContactCard& card) {
    QByteArray numbers;
    HRESULT hr = KeptNumbersOf(oid, &numbers);
    if (FAILED(hr))
        return hr;
    CSqlStatement& s = m_statements->finishContact;
    hr = Prepared(s, "UPDATE contacts SET content_key = ?2, phone_numbers = coalesce(?3, X''), "
                     "phone_count = (SELECT count(*) FROM phones WHERE oid = ?1), "
                     "phone_digits = coalesce((SELECT ' ' || group_concat(digits, ' ') "
                     "FROM phones WHERE oid = ?1), '') WHERE oid = ?1");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    s.BindBlob(2, ContentKey(card));
    s.BindBlob(3, numbers);
    hr = s.Step();
    return FAILED(hr) ? FailDb(hr, "cannot store a contact") : S_OK;
}

HRESULT CContactsDb::InsertContact(const CContactCard& card, CEOID* oid) {
    CSqlStatement& s = m_statements->insertContact;
    HRESULT hr = Prepared(s, "INSERT INTO contacts(uid, name, sort_key, given_name, family_name) "
                             "VALUES(?1, ?2, ?3, ?4, ?5)");
    if (FAILED(hr))
        return hr;
    s.BindText(1, card.uid.isEmpty() ? NewUid() : card.uid);
    s.BindText(2, card.name);
    s.BindText(3, SearchKey(card.name));
    s.BindText(4, card.givenName);
    s.BindText(5, card.familyName);
    hr = s.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot store a contact");
    const std::int64_t id = m_db.LastInsertId();
    if (id <= 0 || id > 0xFFFFFFFFll)
        return Fail(
            HRESULT_FROM_WIN32(ERROR_DISK_FULL),
            QCoreApplication::translate("velotext-contacts", "no contact object ids are left"));
    const CEOID newOid = static_cast<CEOID>(id);
    for (const CCardPhone& phone : card.phones) {
        std::uint32_t slot = 0;
        hr = AllocateSlot(newOid, &slot);
        if (SUCCEEDED(hr))
            hr = InsertPhone(newOid, slot, phone);
        if (FAILED(hr))
            return hr;
    }
    hr = FinishContact(newOid, card);
    if (FAILED(hr))
        return hr;
    *oid = newOid;
    return S_OK;
}

namespace {

// Which stored number each of the card's numbers is, by index into the stored ones (or
// none): the same number first, then a number that changed in place, at the same label or
// else at the same position among the numbers left over.
std::vector<std::size_t> MatchNumbers(const std::vector<CPhoneNumber>& stored,
                                      const std::vector<CCardPhone>& card) {
    // One past the last stored index stands for "none", and UpdateContact compares against the
    // same value.
    const std::size_t none = stored.size();
    std::vector<std::size_t> match(card.size(), none);
    std::vector<bool> taken(stored.size(), false);
    // One pass: the card's numbers that are still unmatched take, in their order, the first free
    // stored number that fits. taken keeps a stored number from serving two of them.
    auto assign = [&](auto&& same) {
        for (std::size_t c = 0; c < card.size(); ++c) {
            if (match[c] != none)
                continue;
            for (std::size_t s = 0; s < stored.size(); ++s) {
                if (!taken[s] && same(c, s)) {
                    match[c] = s;
                    taken[s] = true;
                    break;
                }
            }
        }
    };
    // The same number goes first, or a label could claim a stored number that the card still lists
    // elsewhere. Say A (Home) and B (Work) are stored and the card has B (Work) and C (Home): this
    // pass pairs B with B, and the next gives C the place of A by its label.
    assign([&](std::size_t c, std::size_t s) {
        return PhoneMatchKey(stored[s].number) == PhoneMatchKey(card[c].number);
    });
    assign([&](std::size_t c, std::size_t s) { return stored[s].label == ShownLabel(card[c]); });
    assign([&](std::size_t c, std::size_t s) { return c == s; });
    return match;
}

} // namespace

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
    bool partsChanged = false;
    hr = StoreNameParts(oid, card, &partsChanged);
    if (FAILED(hr))
        return hr;
    changed = changed || partsChanged;
    const std::vector<std::size_t> match = MatchNumbers(old.phones, card.phones);
    std::vector<bool> kept(old.phones.size(), false);
    for (std::size_t c = 0; c < card.phones.size(); ++c) {
        const CCardPhone& phone = card.phones[c];
        if (match[c] == old.phones.size()) {
            std::uint32_t slot = 0;
            hr = AllocateSlot(oid, &slot);
            if (SUCCEEDED(hr))
                hr = InsertPhone(oid, slot, phone);
            if (FAILED(hr))
                return hr;
            changed = true;
            continue;
        }
        kept[match[c]] = true;
        const CPhoneNumber& was = old.phones[match[c]];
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
        u.BindText(5, PhoneMatchKey(phone.number));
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
    if (changed) {
        hr = FinishContact(oid, card);
        if (FAILED(hr))
            return hr;
    }
    *outcome = changed ? Outcome::Updated : Outcome::Unchanged;
    return S_OK;
}

HRESULT CContactsDb::StoreNameParts(CEOID oid, const CContactCard& card, bool* changed) {
    CSqlStatement& s = m_statements->updateNameParts;
    HRESULT hr = Prepared(s, "UPDATE contacts SET given_name = ?2, family_name = ?3 WHERE oid = ?1 "
                             "AND (given_name IS NOT ?2 OR family_name IS NOT ?3)");
    if (FAILED(hr))
        return hr;
    s.BindInt(1, oid);
    s.BindText(2, card.givenName);
    s.BindText(3, card.familyName);
    hr = s.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot store a contact");
    *changed = m_db.Changes() > 0;
    return S_OK;
}

// S_OK says that the query worked; whether a contact was found shows in *oid, which is 0 for none.
// If several contacts share the content, the lowest id wins, so that repeated imports meet the
// same one.
HRESULT CContactsDb::FindSameContent(const CContactCard& card, CEOID* oid) {
    *oid = 0;
    CSqlStatement& s = m_statements->byContent;
    HRESULT hr =
        Prepared(s, "SELECT oid FROM contacts WHERE content_key = ?1 ORDER BY oid LIMIT 1");
    if (FAILED(hr))
        return hr;
    s.BindBlob(1, ContentKey(card));
    hr = s.Step();
    if (FAILED(hr))
        return FailDb(hr, "cannot read contacts");
    if (hr == S_OK)
        *oid = static_cast<CEOID>(s.ColumnInt(0));
    s.Reset();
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
        hr = FindSameContent(card, oid);
        if (FAILED(hr))
            return hr;
        if (*oid) {
            // The same contact; a card that tells the parts of its name gives them to it, one
            // that does not leaves them as they are.
            bool changed = false;
            if (!card.givenName.isEmpty() || !card.familyName.isEmpty()) {
                hr = StoreNameParts(*oid, card, &changed);
                if (FAILED(hr))
                    return hr;
            }
            *outcome = changed ? Outcome::Updated : Outcome::Unchanged;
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
    if (IsBlank(Normalized(card)))
        return Fail(E_INVALIDARG, QCoreApplication::translate(
                                      "velotext-contacts", "a contact needs a name or a number"));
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

// One transaction covers all cards, so the import is stored whole or not at all. oids gets one
// entry per card in the order given, with 0 for a skipped one, so that the caller can pair them;
// both outputs may be null and are filled after the commit.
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
        // A blank card is counted and passed over here, while AddContact treats it as an error.
        // The 0 keeps the list in step with the cards.
        if (IsBlank(Normalized(card))) {
            ++counts.skipped;
            stored.push_back(0);
            continue;
        }
        Outcome outcome = Outcome::Unchanged;
        CEOID oid = 0;
        // The lookups see what this import has stored so far, so of two equal cards without a UID
        // the first counts as added and the second as unchanged.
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
        // A card that failed has already left its message, so one is recorded here just for the
        // commit.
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

// The numbers are left to ON DELETE CASCADE, which SQLite applies on connections with foreign keys
// switched on. AUTOINCREMENT keeps the id from going to a later contact, so a reference that
// outlives this one finds nobody.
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
    // A DELETE that matches no row succeeds too, so the number of changed rows tells whether the
    // contact existed. It has to be read before another write replaces it.
    return m_db.Changes() > 0 ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}
