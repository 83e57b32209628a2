#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"
#include "store/members_db.h"

#include <vector>

// The member records of the whole file with their contacts looked up, after the records
// whose contact is gone from the device have been deleted, whatever their group. Only a
// contact known to be gone takes its members with it: while the contact service is down
// nothing is deleted, and a member whose contact cannot be read is named `unreadableName`.
struct LivingMembers {
    struct Row {
        CMembersDb::Member member;
        Text name;
    };
    std::vector<Row> rows;                 // in file order
    Win32Error readError = ERROR_SUCCESS;  // the file could not be read (wholly)
    Win32Error purgeError = ERROR_SUCCESS; // the dead members could not be deleted
};

// One read of the file, one read of the contacts for all of them and one deletion of every dead
// member, however many there are.
LivingMembers LoadLivingMembers(CMembersDb& db, const Text& unreadableName);
