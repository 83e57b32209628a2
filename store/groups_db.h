#pragma once

#include "store/db_base.h"

#include <cstdint>

// Named recipient groups in the file "Groups". Record index 0 is the Recipients group, id 1.
// Record: group id (int32 LE) at 0, then 64 UTF-16LE units of zero-terminated name.
class CGroupsDb : public CDbBase {
public:
    static constexpr std::uint32_t kRecordSize = 132;
    static constexpr std::size_t kNameUnits = 64;
    static constexpr std::int32_t kRecipientsId = 1;

    CGroupsDb();
    ~CGroupsDb() override;

    // Opens the file and learns the last id; an empty file gets the Recipients group.
    Win32Error Open() override;
    Win32Error AddGroup(const Text& name, std::int32_t* groupId = nullptr);
    Win32Error ReadGroupAt(std::uint32_t index, std::int32_t* groupId = nullptr,
                           Text* name = nullptr);
    Win32Error FindGroup(std::int32_t groupId, Text* name = nullptr,
                         std::uint32_t* index = nullptr);

    std::int32_t LastId() const { return m_lastId; }

private:
    std::int32_t m_lastId = 0;
};
