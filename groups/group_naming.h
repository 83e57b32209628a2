#pragma once

#include "platform/os/text.h"

#include <cstdint>

class CDialog;
class CGroupsDb;

// A new group as the user names it: the group name entry, starting from `name`, until the
// group is stored or the entry is cancelled; a failed store is told and the entry comes back
// with the name typed. False when no group was made; `name` and `groupId` hold the new group.
bool AddNamedGroup(CDialog* owner, CGroupsDb& groups, Text* name, std::int32_t* groupId);
