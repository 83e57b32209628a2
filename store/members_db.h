#pragma once

#include "store/contact_ref.h"
#include "store/db_base.h"

#include <cstdint>

// Members of every group in the file "Members", mixed across groups in order of addition.
// Record: member id, group id (int32 LE), contact object id, phone property id (uint32 LE).
class CMembersDb : public CDbBase {
public:
    static constexpr std::uint32_t kRecordSize = 16;

    CMembersDb();
    ~CMembersDb() override;

    // Opens the file and learns the last member id; never writes.
    Win32Error Open() override;
    Win32Error AddMember(std::int32_t groupId, const ContactRef& contact,
                         std::int32_t* memberId = nullptr);
    Win32Error ReadMemberAt(std::uint32_t index, std::int32_t* memberId = nullptr,
                            std::int32_t* groupId = nullptr, ContactRef* contact = nullptr);
    Win32Error FindMember(std::int32_t memberId, std::int32_t* groupId = nullptr,
                          ContactRef* contact = nullptr, std::uint32_t* index = nullptr);
    // Replaces the contact and keeps the member id and the group id.
    Win32Error UpdateMemberAt(std::uint32_t index, const ContactRef& contact);
    // Deletes every member of the group as far as it can; always 0.
    Win32Error DeleteGroupMembers(std::int32_t groupId);
    // Appends a new member of the target group for each member the source group had when the
    // call began, in their order.
    Win32Error CopyGroupMembers(std::int32_t targetGroupId, std::int32_t sourceGroupId);

    std::int32_t LastId() const { return m_lastId; }

private:
    Win32Error Add(std::int32_t groupId, const ContactRef& contact, std::int32_t* memberId);

    std::int32_t m_lastId = 0;
};
