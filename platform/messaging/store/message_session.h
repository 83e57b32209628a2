#pragma once

#include "platform/messaging/store/msg_types.h"
#include "platform/os/errors.h"

#include <cstdint>
#include <memory>

// The message store as the Outbox writer sees it, one call per step of writing a message.
// Every object is released by destroying it; a session's objects must go before the session.

// One property read from an object: text for string tags, bytes for binary ones.
struct PropData {
    PropTag tag = 0;
    Text text;
    QByteArray bytes;
};

class IMessage {
public:
    virtual ~IMessage() = default;
    virtual HRESULT ModifyRecipients(std::uint32_t flags, const AddressList* list) = 0;
    virtual HRESULT SetProps(std::uint32_t count, const PropValue* values) = 0;
    // Queues the message in its store's Outbox; nothing of it is visible before.
    virtual HRESULT SubmitMessage(std::uint32_t flags) = 0;
};

class IMsgFolder {
public:
    virtual ~IMsgFolder() = default;
    virtual HRESULT CreateMessage(std::uint32_t flags, std::unique_ptr<IMessage>* message) = 0;
};

class IMsgStore {
public:
    virtual ~IMsgStore() = default;
    virtual HRESULT GetProps(PropTag tag, std::uint32_t flags, PropData* value) = 0;
    virtual HRESULT OpenEntry(const EntryId& id, std::uint32_t flags,
                              std::unique_ptr<IMsgFolder>* folder) = 0;
};

// The message-store table: one row per call in table order, each row the store's entry id.
class IStoreTable {
public:
    virtual ~IStoreTable() = default;
    // S_OK with *gotRow false when the table is exhausted.
    virtual HRESULT QueryRow(bool* gotRow, EntryId* storeId) = 0;
};

class IMsgSession {
public:
    virtual ~IMsgSession() = default;
    virtual HRESULT GetMsgStoresTable(std::uint32_t flags, std::unique_ptr<IStoreTable>* table) = 0;
    virtual HRESULT OpenMsgStore(const EntryId& id, std::uint32_t flags,
                                 std::unique_ptr<IMsgStore>* store) = 0;
    virtual HRESULT Logoff() = 0;
};

// The messaging subsystem: initialise, log on, uninitialise.
class IMessaging {
public:
    virtual ~IMessaging() = default;
    virtual HRESULT Initialize() = 0;
    virtual HRESULT Logon(std::unique_ptr<IMsgSession>* session) = 0;
    virtual void Uninitialize() = 0;
};
