#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"
#include "platform/pim/pim_types.h"

#include <vector>

// One phone number of one contact, as a group member names it.
struct CContactNumberRef {
    CEOID oid = 0;
    CEPROPID propid = 0;
};

// What putting contacts into a group did.
struct CGroupAddResult {
    bool made = false; // the group was made
    int added = 0;
    int present = 0; // contacts that were members already
};

// Puts imported contacts into one of the application's recipient groups. The groups live a
// floor above the device's contacts, so the program that runs an import hands one in.
class IContactGroupWriter {
public:
    virtual ~IContactGroupWriter() = default;
    // Whether name can name a group; why not, in words.
    virtual bool CheckName(const Text& name, Text* why) = 0;
    // Adds each number to the group called name, made when there is none; a number whose
    // contact is a member of that group already is left out. Every member is added, or none.
    virtual HRESULT AddToGroup(const Text& name, const std::vector<CContactNumberRef>& numbers,
                               CGroupAddResult* result, Text* error) = 0;
};
