#include "contacts/contact_numbers.h"

#include "platform/messaging/store/reply_link.h"
#include "platform/pim/contacts_db.h"

HRESULT CContactNumbers::Load() {
    m_byKey.clear();
    CContactsDb db;
    HRESULT hr = db.OpenExisting();
    std::vector<CContactSummary> contacts;
    if (SUCCEEDED(hr))
        hr = db.ListContacts(&contacts);
    if (FAILED(hr))
        return hr;
    for (const CContactSummary& contact : contacts) {
        std::vector<CPhoneNumber> numbers;
        hr = db.ReadNumbers(contact.oid, &numbers);
        if (FAILED(hr)) {
            m_byKey.clear();
            return hr;
        }
        for (const CPhoneNumber& number : numbers) {
            const Text key = CReplyLink::NumberKey(number.number);
            if (!key.isEmpty())
                m_byKey[key].push_back({contact.name, {contact.oid, number.propid}});
        }
    }
    return S_OK;
}

bool CContactNumbers::Find(const Text& name, const Text& number, ContactRef* ref) const {
    const auto it = m_byKey.find(CReplyLink::NumberKey(number));
    if (it == m_byKey.end() || it->second.empty())
        return false;
    *ref = it->second.front().ref;
    for (const Entry& entry : it->second)
        if (entry.name == name) {
            *ref = entry.ref;
            break;
        }
    return true;
}
