#pragma once

#include "platform/os/errors.h"
#include "platform/pim/pim_types.h"
#include "platform/sqlite/sql_connection.h"
#include "platform/sqlite/sql_statement.h"

#include <memory>
#include <vector>

// The device's contacts: contacts.db in the device folder. Object ids are never reused and
// a phone number keeps its property id for as long as it stays on its contact.
class CContactsDb {
public:
    static constexpr int kSchemaVersion = 1;

    CContactsDb();
    ~CContactsDb();
    CContactsDb(const CContactsDb&) = delete;
    CContactsDb& operator=(const CContactsDb&) = delete;

    // contacts.db in the device folder; empty when there is no device folder.
    static Text DefaultPath();

    // Opens the database, creating an empty one (mode 0600) when the file is missing. A
    // damaged file, a file of a newer schema or one that is no contacts database fails and
    // is left as it is.
    HRESULT Open(const Text& path);
    HRESULT Open() { return Open(DefaultPath()); }
    void Close();
    bool IsOpen() const { return m_db.IsOpen(); }
    // Why the last call failed, in words.
    Text LastError() const { return m_lastError; }

    // S_OK, or HRESULT_FROM_WIN32(ERROR_NOT_FOUND) when there is no such contact.
    HRESULT ContactExists(CEOID oid);
    // The values of ids in order; a value the contact lacks has CEDB_PROPNOTFOUND and no text.
    HRESULT GetProps(CEOID oid, const CEPROPID* ids, int count, std::vector<CEPROPVAL>* values);
    HRESULT ReadContact(CEOID oid, CContact* contact);
    // The contact's phone numbers in the order they were stored.
    HRESULT ReadNumbers(CEOID oid, std::vector<CPhoneNumber>* numbers);

    // The contacts that have at least one phone number, in ascending name order, whose name
    // contains every word of filter or one of whose numbers contains the filter's digits;
    // case and accents do not count. An empty filter gives them all.
    HRESULT FindPickable(const Text& filter, std::vector<CContactSummary>* rows);
    // Every contact, in ascending name order.
    HRESULT ListContacts(std::vector<CContactSummary>* rows);

    // Adds a new contact; HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS) when its UID is taken.
    HRESULT AddContact(const CContactCard& card, CEOID* oid);
    // Stores the cards in one transaction: a card whose UID is known updates that contact
    // (same object id, same property ids for numbers it keeps); a card without UID that
    // equals a contact without UID changes nothing; every other card becomes a new contact.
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
    HRESULT CheckAndMigrate(bool created);
    HRESULT CreateSchema();
    HRESULT Prepared(CSqlStatement& statement, const char* sql);
    HRESULT StoreCard(const CContactCard& card, bool matchExisting, Outcome* outcome, CEOID* oid);
    HRESULT InsertContact(const CContactCard& card, CEOID* oid);
    HRESULT UpdateContact(CEOID oid, const CContactCard& card, Outcome* outcome);
    HRESULT FindSameWithoutUid(const CContactCard& card, CEOID* oid);
    HRESULT InsertPhone(CEOID oid, std::uint32_t slot, const CCardPhone& phone);
    HRESULT AllocateSlot(CEOID oid, std::uint32_t* slot);
    HRESULT ReadSummaries(CSqlStatement& statement, std::vector<CContactSummary>* rows);

    CSqlConnection m_db;
    std::unique_ptr<CStatements> m_statements;
    Text m_path;
    Text m_lastError;
};
