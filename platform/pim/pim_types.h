#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <QStringList>

#include <cstdint>
#include <vector>

// Object id of a contact: 1 and up, never reused; 0 means no contact.
using CEOID = std::uint32_t;
// Property id: property number in the high 16 bits, value type in the low 16 bits.
using CEPROPID = std::uint32_t;

inline constexpr std::uint16_t CEVT_LPWSTR = 0x001F;
// The contact's name.
inline constexpr CEPROPID PIMPR_NAME = 0x0080001F;
// The parts of the contact's name, where it has them. Their value type stands apart from
// the phone numbers', so that no phone slot is ever taken for them.
inline constexpr CEPROPID PIMPR_FIRST_NAME = 0x0081401F;
inline constexpr CEPROPID PIMPR_LAST_NAME = 0x0082401F;
// Any of the contact's phone numbers; the chooser picks one of them.
inline constexpr CEPROPID PIMPR_ALL_PHONE = 0x1804001F;

// Set in wFlags of a value the item does not have.
inline constexpr std::uint16_t CEDB_PROPNOTFOUND = 0x0400;
// GetProps may allocate the result buffer (the only mode there is here).
inline constexpr std::uint32_t CEDB_ALLOWREALLOC = 0x0001;

// One value read from a contact. lpwstr is null when the value has no text.
struct CEPROPVAL {
    CEPROPID propid = 0;
    std::uint16_t wLenData = 0;
    std::uint16_t wFlags = 0;
    Text lpwstr;
};

// The property id of the phone number in slot (1..0xFFFF).
constexpr CEPROPID PhonePropId(std::uint32_t slot) {
    return (slot << 16) | CEVT_LPWSTR;
}
// The slot of a phone property id, or 0 when it names no phone number.
constexpr std::uint32_t PhoneSlot(CEPROPID propid) {
    const std::uint32_t slot = propid >> 16;
    if ((propid & 0xFFFFu) != CEVT_LPWSTR || slot == 0 || slot == (PIMPR_NAME >> 16) ||
        slot == (PIMPR_ALL_PHONE >> 16))
        return 0;
    return slot;
}

// A reference to one phone number of a contact.
struct CNumberRef {
    CEOID oid = 0;
    CEPROPID propid = 0;
};

// What a lookup of a reference gives: the contact's name and the referenced number.
struct CNameAndNumber {
    // S_OK, or HRESULT_FROM_WIN32(ERROR_NOT_FOUND) when the contact or the number is gone.
    HRESULT result = S_OK;
    Text name; // empty, never null, when the contact has none
    Text number;
};

// The name and number as GetProps gives them for {PIMPR_NAME, propid}.
CNameAndNumber NameAndNumberOf(HRESULT hr, const std::vector<CEPROPVAL>& values);

// A phone number as a vCard gives it.
struct CCardPhone {
    Text number;
    QStringList types; // lower case: "cell", "home", "work", "fax", "pref", ...
    Text label;        // the card's own label for it, when it has one
};

// A contact as imported or added: everything the database keeps.
struct CContactCard {
    Text uid; // empty when the card has none
    Text name;
    Text givenName; // the first name; empty when the card does not tell it apart
    Text familyName;
    std::vector<CCardPhone> phones;
    int line = 0; // where the card begins in its file
};

// A stored phone number of one contact.
struct CPhoneNumber {
    CEPROPID propid = 0;
    Text number;
    Text label; // "Mobile", "Home", "Work", ... for showing
    QStringList types;
};

// One row of a contact listing.
struct CContactSummary {
    CEOID oid = 0;
    Text name;
    int phoneCount = 0;
};

// A stored contact in full.
struct CContact {
    CEOID oid = 0;
    Text uid;
    Text name;
    Text givenName;
    Text familyName;
    std::vector<CPhoneNumber> phones;
};

// What an import did.
struct CImportResult {
    int added = 0;
    int updated = 0;
    int unchanged = 0;
    int skipped = 0;              // cards left out: unreadable, or with neither name nor number
    int skippedValues = 0;        // values left out of cards that were imported
    int skippedRows = 0;          // rows of a sheet without a number
    QStringList skippedRowPlaces; // "people.csv:4": where the first of them are
};
