#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"
#include "store/contact_ref.h"

#include <QHash>

#include <unordered_map>
#include <vector>

// Every phone number of the device's contacts, found again by the number: what turns the
// recipients of a sent message (a name and a number each) back into members of a group.
class CContactNumbers {
public:
    // Reads the contacts database; fails, and finds nothing, while the contact service is down.
    HRESULT Load();
    // The number of a contact that has `number` (in any way of writing it), of the one named
    // `name` where several have it; false when no contact has it.
    bool Find(const Text& name, const Text& number, ContactRef* ref) const;

private:
    struct Entry {
        Text name;
        ContactRef ref;
    };
    std::unordered_map<Text, std::vector<Entry>> m_byKey;
};
