#pragma once

#include <cstdint>

// One phone number of one device contact, exactly as the contact chooser hands it out; the
// application stores it and never looks inside.
struct ContactRef {
    std::uint32_t contactId = 0;  // the contact's object id
    std::uint32_t propertyId = 0; // the property id of the chosen phone number

    friend bool operator==(const ContactRef&, const ContactRef&) = default;
};
