#pragma once

#include "platform/messaging/sms/message_fields.h"
#include "platform/os/errors.h"
#include "store/contact_ref.h"

#include <cstdint>
#include <unordered_map>

// What the fields of a message are filled with for one contact: its name, the picked number
// and the parts of its name, as the contacts hold them now.
HRESULT ReadFieldValues(const ContactRef& contact, FieldValues* values);

// The field values of the composer's recipients by member id, read when first asked for and
// kept until the recipients change, so that typing does not read the contacts again.
class CRecipientFields {
public:
    void Forget() { m_loaded = false; }
    bool Loaded() const { return m_loaded; }
    // Reads every contact; a member whose contact cannot be read has no values.
    void Load(const std::unordered_map<std::int32_t, ContactRef>& contacts);
    // Null for a member whose contact could not be read.
    const FieldValues* Of(std::int32_t memberId) const;

private:
    std::unordered_map<std::int32_t, FieldValues> m_values;
    bool m_loaded = false;
};
