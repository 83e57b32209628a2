#include "send/recipient_list.h"

#include <cstring>

namespace {

constexpr char16_t kAddressTypeSms[] = u"SMS";
constexpr std::uint32_t kValuesPerEntry = 4;
// With the recipient's own text.
constexpr std::uint32_t kMostValuesPerEntry = 5;

} // namespace

RecipientList::RecipientList(CBufferAllocator& allocator) : m_allocator(allocator) {}

RecipientList::~RecipientList() {
    Clear();
}

HRESULT RecipientList::Reserve(std::uint32_t n) {
    // Even a call that fails below has already dropped the old recipients, and leaves capacity at
    // 0.
    Clear();
    if (n == 0)
        return E_INVALIDARG;
    void* buffer = nullptr;
    const HRESULT hr = m_allocator.Allocate(AddressListSize(n), &buffer);
    if (FAILED(hr))
        return hr;
    // Zeroed entries have null property pointers, which Clear skips.
    std::memset(buffer, 0, AddressListSize(n));
    m_list = static_cast<AddressList*>(buffer);
    m_list->cEntries = 0;
    m_capacity = n;
    return S_OK;
}

// Sizes are in bytes, two per UTF-16 unit plus two for the terminator: 5 units need 12 bytes. The
// copy fills 10, and the zeroed last two end the string. The caller owns the result.
HRESULT RecipientList::CopyString(const Text& value, char16_t** copy) {
    const std::size_t bytes = 2 * static_cast<std::size_t>(value.size()) + 2;
    void* buffer = nullptr;
    const HRESULT hr = m_allocator.Allocate(bytes, &buffer);
    if (FAILED(hr))
        return hr;
    std::memset(buffer, 0, bytes);
    std::memcpy(buffer, value.utf16(), bytes - 2);
    *copy = static_cast<char16_t*>(buffer);
    return S_OK;
}

HRESULT RecipientList::AddRecipient(const Text& name, const Text& number, const Text* text) {
    if (m_capacity == 0)
        return E_UNEXPECTED;
    if (!m_list)
        return E_POINTER;
    if (m_list->cEntries >= m_capacity)
        return E_INVALIDARG;
    // The store reads up to the first zero: a number with one inside would go elsewhere.
    if (number.contains(QChar(u'\0')))
        return E_INVALIDARG;
    char16_t* nameCopy = nullptr;
    HRESULT hr = CopyString(name, &nameCopy);
    if (FAILED(hr))
        return hr;
    char16_t* numberCopy = nullptr;
    hr = CopyString(number, &numberCopy);
    if (FAILED(hr)) {
        m_allocator.Free(nameCopy);
        return hr;
    }
    char16_t* textCopy = nullptr;
    if (text) {
        hr = CopyString(*text, &textCopy);
        if (FAILED(hr)) {
            m_allocator.Free(numberCopy);
            m_allocator.Free(nameCopy);
            return hr;
        }
    }
    const std::uint32_t count = text ? kMostValuesPerEntry : kValuesPerEntry;
    void* values = nullptr;
    hr = m_allocator.Allocate(count * sizeof(PropValue), &values);
    if (FAILED(hr)) {
        if (textCopy)
            m_allocator.Free(textCopy);
        m_allocator.Free(numberCopy);
        m_allocator.Free(nameCopy);
        return hr;
    }
    auto* props = static_cast<PropValue*>(values);
    std::memset(props, 0, count * sizeof(PropValue));
    props[0].ulPropTag = PR_RECIPIENT_TYPE;
    props[0].Value.l = MAPI_TO;
    props[1].ulPropTag = PR_ADDRTYPE_W;
    props[1].Value.lpszW = kAddressTypeSms;
    props[2].ulPropTag = PR_DISPLAY_NAME_W;
    props[2].Value.lpszW = nameCopy;
    props[3].ulPropTag = PR_EMAIL_ADDRESS_W;
    props[3].Value.lpszW = numberCopy;
    if (text) {
        props[4].ulPropTag = PR_RECIPIENT_TEXT_W;
        props[4].Value.lpszW = textCopy;
    }
    AddressEntry& entry = m_list->aEntries[m_list->cEntries];
    entry.ulReserved1 = 0;
    entry.cValues = count;
    entry.rgPropVals = props;
    ++m_list->cEntries;
    return S_OK;
}

void RecipientList::Clear() {
    if (m_list) {
        for (std::uint32_t i = 0; i < m_list->cEntries; ++i) {
            PropValue* props = m_list->aEntries[i].rgPropVals;
            if (!props)
                continue;
            // The address type is a constant; only the name and the number were copied.
            m_allocator.Free(const_cast<char16_t*>(props[2].Value.lpszW));
            m_allocator.Free(const_cast<char16_t*>(props[3].Value.lpszW));
            if (m_list->aEntries[i].cValues == kMostValuesPerEntry)
                m_allocator.Free(const_cast<char16_t*>(props[4].Value.lpszW));
            m_allocator.Free(props);
        }
        m_allocator.Free(m_list);
        m_list = nullptr;
    }
    m_capacity = 0;
}

const char16_t* RecipientList::OwnText(std::uint32_t i) const {
    if (!m_list || i >= m_list->cEntries || m_list->aEntries[i].cValues < kMostValuesPerEntry)
        return nullptr;
    return m_list->aEntries[i].rgPropVals[4].Value.lpszW;
}
