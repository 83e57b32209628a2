/*
 * Supplies the group store's file name, record size and first record, and picks ids for new groups
 * by consulting the members store as well.
 */
#include "store/groups_db.h"

#include "store/members_db.h"

namespace {

// String 140 of the catalogue: the name of the composer's own group.
const char16_t kRecipientsName[] = u"Recipients";

} // namespace

CGroupsDb::CGroupsDb() : CTextRecordsDb(QStringLiteral("Groups"), kRecordSize, kRecipientsName) {}

CGroupsDb::~CGroupsDb() = default;

Win32Error CGroupsDb::AddGroup(const Text& name, std::int32_t* groupId) {
    std::int32_t highest = 0;
    CMembersDb members;
    Win32Error error = members.Open();
    if (error == ERROR_SUCCESS)
        error = members.HighestGroupId(&highest);
    // If the members cannot be read no group is added, since its id could then match one that a
    // leftover member still names.
    if (error != ERROR_SUCCESS)
        return error;
    // With 9 as the highest id named by a member and 5 as the last group's, the new group gets 10.
    return AddText(name, groupId, highest);
}
