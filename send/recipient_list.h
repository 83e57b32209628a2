#pragma once

#include "platform/messaging/store/buffer_allocator.h"
#include "platform/messaging/store/msg_types.h"
#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <cstdint>

// The recipients of one SMS, as the message store takes them: one "To" entry per recipient
// with its address type, name and number. Filled during one Send, cleared after it.
class RecipientList {
public:
    explicit RecipientList(CBufferAllocator& allocator = DefaultBufferAllocator());
    ~RecipientList();
    RecipientList(const RecipientList&) = delete;
    RecipientList& operator=(const RecipientList&) = delete;

    // Clears, then makes room for n recipients; E_INVALIDARG for 0.
    HRESULT Reserve(std::uint32_t n);
    // E_UNEXPECTED without capacity, E_POINTER without a list, E_INVALIDARG when full or when
    // the number holds a zero unit. With `text`, the recipient gets that text of its own
    // instead of the message's.
    HRESULT AddRecipient(const Text& name, const Text& number, const Text* text = nullptr);
    void Clear();

    std::uint32_t Capacity() const { return m_capacity; }
    std::uint32_t Count() const { return m_list ? m_list->cEntries : 0; }
    const AddressList* List() const { return m_list; }
    // The own text of entry i, or null when it gets the message's.
    const char16_t* OwnText(std::uint32_t i) const;

private:
    HRESULT CopyString(const Text& value, char16_t** copy);

    CBufferAllocator& m_allocator;
    std::uint32_t m_capacity = 0;
    AddressList* m_list = nullptr;
};
