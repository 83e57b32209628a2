#include "send/recipient_fields.h"

#include "contacts/contact_access.h"

HRESULT ReadFieldValues(const ContactRef& contact, FieldValues* values) {
    return ResolveContactRef(contact, &values->name, &values->number, &values->firstName,
                             &values->lastName);
}

void CRecipientFields::Load(const std::unordered_map<std::int32_t, ContactRef>& contacts) {
    m_values.clear();
    for (const auto& [memberId, contact] : contacts) {
        FieldValues values;
        if (SUCCEEDED(ReadFieldValues(contact, &values)))
            m_values.emplace(memberId, std::move(values));
    }
    m_loaded = true;
}

const FieldValues* CRecipientFields::Of(std::int32_t memberId) const {
    const auto found = m_values.find(memberId);
    return found == m_values.end() ? nullptr : &found->second;
}
