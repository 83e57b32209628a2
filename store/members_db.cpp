#include "store/members_db.h"

#include "store/record_codec.h"

#include <array>

namespace {

using MemberRecord = std::array<std::byte, CMembersDb::kRecordSize>;

struct Member {
    std::int32_t memberId;
    std::int32_t groupId;
    ContactRef contact;
};

Member Decode(const MemberRecord& record) {
    return {ReadInt32Le(record.data()),
            ReadInt32Le(record.data() + 4),
            {ReadUInt32Le(record.data() + 8), ReadUInt32Le(record.data() + 12)}};
}

MemberRecord Encode(const Member& member) {
    MemberRecord record{};
    WriteInt32Le(record.data(), member.memberId);
    WriteInt32Le(record.data() + 4, member.groupId);
    WriteUInt32Le(record.data() + 8, member.contact.contactId);
    WriteUInt32Le(record.data() + 12, member.contact.propertyId);
    return record;
}

} // namespace

CMembersDb::CMembersDb() : CDbBase(QStringLiteral("Members"), kRecordSize) {}

CMembersDb::~CMembersDb() = default;

Win32Error CMembersDb::Open() {
    Win32Error error = CDbBase::Open();
    if (error != ERROR_SUCCESS)
        return error;
    const int count = RecordCount();
    if (count < 0) {
        Close();
        return ERROR_GEN_FAILURE;
    }
    if (count == 0)
        return ERROR_SUCCESS;
    // Ids learned from anything but the last record could already be in use.
    MemberRecord record{};
    error = File().ReadRecord(static_cast<std::uint32_t>(count - 1), record.data(), kRecordSize);
    if (error != ERROR_SUCCESS) {
        Close();
        return error;
    }
    m_lastId = Decode(record).memberId;
    return ERROR_SUCCESS;
}

Win32Error CMembersDb::Add(std::int32_t groupId, const ContactRef& contact,
                           std::int32_t* memberId) {
    std::int32_t newId = 0;
    std::uint32_t index = 0;
    Win32Error error = NextRecordId(m_lastId, &newId, &index);
    if (error != ERROR_SUCCESS)
        return error;
    const MemberRecord record = Encode({newId, groupId, contact});
    error = File().WriteRecord(index, record.data(), kRecordSize);
    if (error != ERROR_SUCCESS)
        return error;
    m_lastId = newId;
    *memberId = newId;
    return ERROR_SUCCESS;
}

Win32Error CMembersDb::AddMember(std::int32_t groupId, const ContactRef& contact,
                                 std::int32_t* memberId) {
    std::int32_t newId = 0;
    Win32Error error = Add(groupId, contact, &newId);
    if (error != ERROR_SUCCESS)
        return error;
    error = Finish(error);
    if (error == ERROR_SUCCESS && memberId != nullptr)
        *memberId = newId;
    return error;
}

Win32Error CMembersDb::ReadMemberAt(std::uint32_t index, std::int32_t* memberId,
                                    std::int32_t* groupId, ContactRef* contact) {
    MemberRecord record{};
    const Win32Error error = File().ReadRecord(index, record.data(), kRecordSize);
    if (error != ERROR_SUCCESS)
        return error;
    const Member member = Decode(record);
    if (memberId != nullptr)
        *memberId = member.memberId;
    if (groupId != nullptr)
        *groupId = member.groupId;
    if (contact != nullptr)
        *contact = member.contact;
    return ERROR_SUCCESS;
}

Win32Error CMembersDb::FindMember(std::int32_t memberId, std::int32_t* groupId, ContactRef* contact,
                                  std::uint32_t* index) {
    MemberRecord record{};
    for (std::uint32_t i = 0;; ++i) {
        if (File().ReadRecord(i, record.data(), kRecordSize) != ERROR_SUCCESS)
            return ERROR_NOT_FOUND;
        const Member member = Decode(record);
        if (member.memberId != memberId)
            continue;
        if (groupId != nullptr)
            *groupId = member.groupId;
        if (contact != nullptr)
            *contact = member.contact;
        if (index != nullptr)
            *index = i;
        return ERROR_SUCCESS;
    }
}

Win32Error CMembersDb::UpdateMemberAt(std::uint32_t index, const ContactRef& contact) {
    MemberRecord record{};
    Win32Error error = File().ReadRecord(index, record.data(), kRecordSize);
    if (error != ERROR_SUCCESS)
        return error;
    Member member = Decode(record);
    member.contact = contact;
    record = Encode(member);
    error = File().WriteRecord(index, record.data(), kRecordSize);
    if (error != ERROR_SUCCESS)
        return error;
    return Finish(error);
}

Win32Error CMembersDb::DeleteGroupMembers(std::int32_t groupId) {
    bool changed = false;
    MemberRecord record{};
    std::uint32_t i = 0;
    while (File().ReadRecord(i, record.data(), kRecordSize) == ERROR_SUCCESS) {
        if (Decode(record).groupId != groupId) {
            ++i;
            continue;
        }
        bool moved = false;
        // The next record now stands at this index.
        if (File().DeleteRecord(i, &moved) != ERROR_SUCCESS)
            ++i;
        changed = changed || moved;
    }
    if (changed)
        Finish(ERROR_SUCCESS);
    return ERROR_SUCCESS;
}

Win32Error CMembersDb::CopyGroupMembers(std::int32_t targetGroupId, std::int32_t sourceGroupId) {
    const int count = RecordCount();
    if (count < 0)
        return ERROR_GEN_FAILURE;
    bool added = false;
    for (int i = 0; i < count; ++i) {
        MemberRecord record{};
        if (File().ReadRecord(static_cast<std::uint32_t>(i), record.data(), kRecordSize) !=
            ERROR_SUCCESS)
            continue;
        const Member member = Decode(record);
        if (member.groupId != sourceGroupId)
            continue;
        std::int32_t newId = 0;
        const Win32Error error = Add(targetGroupId, member.contact, &newId);
        if (error != ERROR_SUCCESS)
            return added ? Finish(error) : error;
        added = true;
    }
    return added ? Finish(ERROR_SUCCESS) : ERROR_SUCCESS;
}
