#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Property tags: the property id in the high word, its value type in the low word.
using PropTag = std::uint32_t;

inline constexpr std::uint32_t PT_LONG = 0x0003;
inline constexpr std::uint32_t PT_BOOLEAN = 0x000B;
inline constexpr std::uint32_t PT_I8 = 0x0014;
inline constexpr std::uint32_t PT_UNICODE = 0x001F;
inline constexpr std::uint32_t PT_BINARY = 0x0102;

constexpr std::uint32_t PropType(PropTag tag) {
    return tag & 0xFFFFu;
}

inline constexpr PropTag PR_RECIPIENT_TYPE = 0x0C150003;
inline constexpr PropTag PR_ADDRTYPE_W = 0x3002001F;
inline constexpr PropTag PR_DISPLAY_NAME_W = 0x3001001F;
inline constexpr PropTag PR_EMAIL_ADDRESS_W = 0x3003001F;
inline constexpr PropTag PR_SUBJECT_W = 0x0037001F;
inline constexpr PropTag PR_MSG_STATUS = 0x0E170003;
inline constexpr PropTag PR_MESSAGE_FLAGS = 0x0E070003;
inline constexpr PropTag PR_MESSAGE_CLASS_W = 0x001A001F;
inline constexpr PropTag PR_MESSAGE_SIZE = 0x0E080003;
inline constexpr PropTag PR_ORIGINATOR_DELIVERY_REPORT_REQUESTED = 0x0023000B;
inline constexpr PropTag PR_PROOF_OF_DELIVERY_REQUESTED = 0x0C12000B;
// A recipient's own text, where it differs from the message's (its fields filled in).
inline constexpr PropTag PR_RECIPIENT_TEXT_W = 0x8105001F;
// When the message is to go out, in seconds since the epoch (UTC); absent for at once. The
// store keeps it with the message, not among its properties.
inline constexpr PropTag PR_DEFERRED_SEND_TIME = 0x000F0014;
// The store's property that holds the entry id of its Outbox folder.
inline constexpr PropTag PR_STORE_OUTBOX_ENTRYID = 0x81040102;

inline constexpr std::int32_t MAPI_TO = 1;
inline constexpr std::int32_t MSGSTATUS_RECTYPE_SMS = 0x00040000;
inline constexpr std::int32_t MSGFLAG_UNSENT = 8;
inline constexpr std::uint32_t MAPI_UNICODE = 0x80000000u;
inline constexpr std::uint32_t MAPI_MODIFY = 1;
inline constexpr std::uint32_t MODRECIP_ADD = 2;

inline constexpr HRESULT MAPI_E_NOT_FOUND = static_cast<HRESULT>(0x8004010Fu);
inline constexpr HRESULT MAPI_E_NO_RECIPIENTS = static_cast<HRESULT>(0x80040607u);

struct BinaryValue {
    std::uint32_t cb;
    const std::uint8_t* lpb;
};

// One property value; strings and binaries point into memory the value's owner keeps alive.
struct PropValue {
    PropTag ulPropTag;
    std::uint32_t dwAlignPad;
    union {
        std::int32_t l;
        std::int64_t li;
        std::uint16_t b;
        const char16_t* lpszW;
        BinaryValue bin;
    } Value;
};

struct AddressEntry {
    std::uint32_t ulReserved1;
    std::uint32_t cValues;
    PropValue* rgPropVals;
};

// A counted list of address entries laid out in one buffer, entries following the count.
struct AddressList {
    std::uint32_t cEntries;
    AddressEntry aEntries[1];
};

// Bytes of an address list with room for n entries.
constexpr std::size_t AddressListSize(std::uint32_t n) {
    return offsetof(AddressList, aEntries) + sizeof(AddressEntry) * n;
}

// An entry id names a store, folder or message inside the message store.
using EntryId = QByteArray;
