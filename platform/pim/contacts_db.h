#pragma once

#include "platform/os/errors.h"
#include "platform/pim/pim_types.h"
#include "platform/sqlite/sql_connection.h"
#include "platform/sqlite/sql_statement.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

// The device's contacts: contacts.db in the device folder. Object ids are never reused, and
// a database made in place of a lost one starts them at a random point far from 1, so that
// old references find nobody; a phone number keeps its property id for as long as it stays
// on its contact.
class CContactsDb {
public:
    static constexpr int kSchemaVersion = 4;

    CContactsDb();
    ~CContactsDb();
    CContactsDb(const CContactsDb&) = delete;
    CContactsDb& operator=(const CContactsDb&) = delete;

    // contacts.db in the device folder; empty when there is no device folder.
    static Text DefaultPath();

    // Opens the database, creating an empty one (mode 0600) when the file is missing: for
    // the importers only. A file of a newer schema or one that is no contacts database fails
    // and is left as it is; damage inside a sound file is reported where it is met.
    HRESULT Open(const Text& path);
    HRESULT Open() { return Open(DefaultPath()); }
    // Opens only a database that is there: a missing or empty file fails with
    // HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), for it is no empty address book.
    HRESULT OpenExisting(const Text& path);
    HRESULT OpenExisting() { return OpenExisting(DefaultPath()); }
    void Close();
    bool IsOpen() const { return m_db.IsOpen(); }
    const Text& Path() const { return m_path; }
    // Whether the file at Path() is still the one open: it can be moved away, deleted or
    // replaced by another while the connection stays on the old one.
    enum class FileAtPath { Same, Replaced, Gone };
    FileAtPath CheckFileAtPath() const;
    // Why the last call failed, in words.
    Text LastError() const { return m_lastError; }

    // S_OK, or HRESULT_FROM_WIN32(ERROR_NOT_FOUND) when there is no such contact.
    HRESULT ContactExists(CEOID oid);
    // The values of ids in order; a value the contact lacks has CEDB_PROPNOTFOUND and no text.
    HRESULT GetProps(CEOID oid, const CEPROPID* ids, int count, std::vector<CEPROPVAL>* values);
    // The name and number of every reference, in the order given, as GetProps gives them for
    // {PIMPR_NAME, propid}. Many references are read in one walk over the book instead of
    // one lookup each. Fails only when the book cannot be read.
    HRESULT ReadNamesAndNumbers(const std::vector<CNumberRef>& refs,
                                std::vector<CNameAndNumber>* values);
    HRESULT ReadContact(CEOID oid, CContact* contact);
    // The contact's phone numbers in the order they were stored.
    HRESULT ReadNumbers(CEOID oid, std::vector<CPhoneNumber>* numbers);

    // The contacts that have at least one phone number, in ascending name order, whose name
    // contains every word of filter or one of whose numbers contains the filter's digits;
    // case and accents do not count. An empty filter gives them all. With a limit, at most
    // that many from the offset-th on.
    HRESULT FindPickable(const Text& filter, std::vector<CContactSummary>* rows, int limit = -1,
                         int offset = 0);
    // Every contact, in ascending name order.
    HRESULT ListContacts(std::vector<CContactSummary>* rows);

    // Adds a new contact, giving it a UID when it has none; HRESULT_FROM_WIN32(
    // ERROR_ALREADY_EXISTS) when its UID is taken, E_INVALIDARG without name and number.
    HRESULT AddContact(const CContactCard& card, CEOID* oid);
    // Stores the cards in one transaction: a card whose UID is known updates that contact
    // (same object id; a number that stays, or changes in place at the same label or
    // position, keeps its property id); a card without UID that equals a stored contact
    // changes nothing; every other card becomes a new contact with a UID of its own. A card
    // with neither name nor number is skipped.
    HRESULT Import(const std::vector<CContactCard>& cards, CImportResult* result,
                   std::vector<CEOID>* oids = nullptr);
    // HRESULT_FROM_WIN32(ERROR_NOT_FOUND) when there is no such contact.
    HRESULT DeleteContact(CEOID oid);

    // The prepared statements, made once per connection (public only for a helper).
    struct CStatements;

private:
    enum class Outcome { Added, Updated, Unchanged };

    HRESULT Fail(HRESULT hr, const Text& what);
    HRESULT FailDb(HRESULT hr, const char* what);
    HRESULT OpenFile(const Text& path, bool created, bool mayMakeSchema);
    HRESULT CheckAndMigrate(bool mayMakeSchema);
    HRESULT CreateSchema();
    HRESULT MigrateFromVersion1();
    HRESULT MigrateFromVersion2Or3(std::int64_t schema);
    // Version 4: the numbers kept with the contact's row as well, so that a lookup reads one
    // row.
    HRESULT AddKeptNumbersColumn();
    // Gives every contact the copy of its numbers that it keeps with its row.
    HRESULT KeepNumbersOfAll();
    // The contact's numbers as its row keeps them.
    HRESULT KeptNumbersOf(CEOID oid, QByteArray* numbers);
    // Brings what the contact keeps of its numbers up to date once they are stored.
    HRESULT FinishContact(CEOID oid, const CContactCard& card);
    HRESULT Prepared(CSqlStatement& statement, const char* sql);
    // Steps to the row of one contact: S_OK there, ERROR_NOT_FOUND when there is none.
    HRESULT StepToContact(CSqlStatement& s);
    HRESULT StoreCard(const CContactCard& card, bool matchExisting, Outcome* outcome, CEOID* oid);
    HRESULT InsertContact(const CContactCard& card, CEOID* oid);
    HRESULT UpdateContact(CEOID oid, const CContactCard& card, Outcome* outcome);
    HRESULT FindSameContent(const CContactCard& card, CEOID* oid);
    // Sets the parts of the name; `changed` tells whether they differed.
    HRESULT StoreNameParts(CEOID oid, const CContactCard& card, bool* changed);
    HRESULT InsertPhone(CEOID oid, std::uint32_t slot, const CCardPhone& phone);
    HRESULT AllocateSlot(CEOID oid, std::uint32_t* slot);
    HRESULT WalkNamesAndNumbers(const std::vector<CNumberRef>& refs,
                                std::vector<CNameAndNumber>* values);
    HRESULT ReadSummaries(CSqlStatement& statement, std::vector<CContactSummary>* rows);

    CSqlConnection m_db;
    std::unique_ptr<CStatements> m_statements;
    Text m_path;
    // m_path as the system takes it, for the check after every lookup that misses.
    QByteArray m_nativePath;
    Text m_lastError;
    // The open file, to tell it from another one put at its path.
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
};
