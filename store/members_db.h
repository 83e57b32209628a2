#pragma once

#include "store/contact_ref.h"
#include "store/db_base.h"

#include <cstdint>
#include <functional>
#include <vector>

// Members of every group in the file "Members", mixed across groups in order of addition.
// Record: member id, group id (int32 LE), contact object id, phone property id (uint32 LE).
class CMembersDb : public CDbBase {
public:
    static constexpr std::uint32_t kRecordSize = 16;

    struct Member {
        std::int32_t memberId = 0;
        std::int32_t groupId = 0;
        ContactRef contact;
    };

    CMembersDb();
    ~CMembersDb() override;

    // Opens the file and learns the last member id; never writes.
    Win32Error Open() override;
    Win32Error AddMember(std::int32_t groupId, const ContactRef& contact,
                         std::int32_t* memberId = nullptr);
    Win32Error ReadMemberAt(std::uint32_t index, std::int32_t* memberId = nullptr,
                            std::int32_t* groupId = nullptr, ContactRef* contact = nullptr);
    // The highest group id any member names, 0 for none.
    Win32Error HighestGroupId(std::int32_t* groupId);
    // Every whole record of the file, in one scan.
    Win32Error ReadMembers(std::vector<Member>* members);
    Win32Error FindMember(std::int32_t memberId, std::int32_t* groupId = nullptr,
                          ContactRef* contact = nullptr, std::uint32_t* index = nullptr);
    // Replaces the contact and keeps the member id and the group id.
    Win32Error UpdateMemberAt(std::uint32_t index, const ContactRef& contact);
    // Deletes every member for which `doomed` holds, all in one change, or none of them.
    Win32Error DeleteMembersWhere(const std::function<bool(const Member&)>& doomed,
                                  std::uint32_t* deleted = nullptr);
    // Deletes every member of the group, or none of them.
    Win32Error DeleteGroupMembers(std::int32_t groupId);
    // Appends a new member of the group for each contact, in their order: all of them, or none.
    Win32Error AddMembers(std::int32_t groupId, const std::vector<ContactRef>& contacts);
    // Appends a new member of the target group for each member the source group had when the
    // call began, in their order: all of them, or none.
    Win32Error CopyGroupMembers(std::int32_t targetGroupId, std::int32_t sourceGroupId);

    std::int32_t LastId() const { return m_lastId; }

private:
    std::int32_t m_lastId = 0;
};
