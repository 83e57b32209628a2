#pragma once

#include "store/text_records_db.h"

#include <cstddef>
#include <cstdint>

// Named recipient groups in the file "Groups". Record index 0 is the Recipients group, id 1.
// Record: group id (int32 LE) at 0, then 64 UTF-16LE units of zero-terminated name.
class CGroupsDb : public CTextRecordsDb {
public:
    static constexpr std::uint32_t kRecordSize = 132;
    static constexpr std::size_t kNameUnits = 64;
    static constexpr std::int32_t kRecipientsId = 1;

    CGroupsDb();
    ~CGroupsDb() override;

    // The new group id is also above every group id that a member names, so that members
    // left behind by a group deleted before never pass to the new one.
    Win32Error AddGroup(const Text& name, std::int32_t* groupId = nullptr);
    Win32Error ReadGroupAt(std::uint32_t index, std::int32_t* groupId = nullptr,
                           Text* name = nullptr) {
        return ReadTextAt(index, groupId, name);
    }
    Win32Error FindGroup(std::int32_t groupId, Text* name = nullptr,
                         std::uint32_t* index = nullptr) {
        return FindText(groupId, name, index);
    }
};
