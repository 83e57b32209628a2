#include "send/opted_out_numbers.h"

#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/store/reply_link.h"

#include <vector>

HRESULT COptedOutNumbers::Load() {
    m_keys.clear();
    CMessagesDb db;
    HRESULT hr = db.OpenReadOnly(CMessagesDb::DefaultPath());
    if (hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))
        return S_OK;
    std::vector<OptOutRecord> numbers;
    if (SUCCEEDED(hr))
        hr = db.OptedOut(&numbers);
    if (FAILED(hr))
        return hr;
    for (const OptOutRecord& record : numbers) {
        const Text key = CReplyLink::NumberKey(record.number);
        if (!key.isEmpty())
            m_keys.insert(key);
    }
    return S_OK;
}

bool COptedOutNumbers::Contains(const Text& number) const {
    if (m_keys.empty())
        return false;
    const Text key = CReplyLink::NumberKey(number);
    return !key.isEmpty() && m_keys.count(key) > 0;
}
