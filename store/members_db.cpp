#include "store/members_db.h"

#include "store/record_codec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>

namespace {

using MemberRecord = std::array<std::byte, CMembersDb::kRecordSize>;

using Member = CMembersDb::Member;

// The offsets 0, 4, 8 and 12 are the file layout and must agree with Encode; `record` must point
// at 16 readable bytes.
Member Decode(const std::byte* record) {
    return {ReadInt32Le(record),
            ReadInt32Le(record + 4),
            {ReadUInt32Le(record + 8), ReadUInt32Le(record + 12)}};
}

Member Decode(const MemberRecord& record) {
    return Decode(record.data());
}

// The fields are written one by one instead of copying the struct, so padding and the machine's
// byte order stay out of the file. Member 5 of group 2 starts with the bytes 05 00 00 00 02 00 00
// 00.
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
    // An empty file has no last record to learn from, and count - 1 would turn into a huge index
    // below.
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

Win32Error CMembersDb::AddMember(std::int32_t groupId, const ContactRef& contact,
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
    // Only a stored record uses up its id: after a failed write the next call starts from the same
    // m_lastId.
    m_lastId = newId;
    if (memberId != nullptr)
        *memberId = newId;
    return ERROR_SUCCESS;
}

// The outputs are filled after the read has succeeded, so a failure leaves them as they were. A
// null pointer skips that field.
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

// The list is emptied first. When a read fails part-way, the members read before it stay in the
// list and the error is returned.
Win32Error CMembersDb::ReadMembers(std::vector<Member>* members) {
    members->clear();
    // A file far larger than any list of members (a damaged one) is not taken into memory.
    const int count = RecordCount();
    if (count < 0)
        return ERROR_GEN_FAILURE;
    if (std::uint64_t(count) * kRecordSize > kMaxFileChangeBytes)
        return ERROR_NOT_ENOUGH_MEMORY;
    members->reserve(static_cast<std::size_t>(count));
    return File().ScanRecords(0, [&](std::uint32_t, const std::byte* record) {
        members->push_back(Decode(record));
        return true;
    });
}

Win32Error CMembersDb::HighestGroupId(std::int32_t* groupId) {
    // Starting at 0 gives 0 for a file without members and passes over negative group ids: 3, -1
    // and 7 give 7.
    std::int32_t highest = 0;
    const Win32Error error = File().ScanRecords(0, [&](std::uint32_t, const std::byte* record) {
        highest = std::max(highest, Decode(record).groupId);
        return true;
    });
    if (error == ERROR_SUCCESS)
        *groupId = highest;
    return error;
}

// Searches from the start and takes the first match. Returning false from the visitor ends the
// scan, which ScanRecords reports as success, so `found` is what tells a match from the end of the
// file.
Win32Error CMembersDb::FindMember(std::int32_t memberId, std::int32_t* groupId, ContactRef* contact,
                                  std::uint32_t* index) {
    bool found = false;
    const Win32Error error = File().ScanRecords(0, [&](std::uint32_t i, const std::byte* record) {
        const Member member = Decode(record);
        if (member.memberId != memberId)
            return true;
        found = true;
        if (groupId != nullptr)
            *groupId = member.groupId;
        if (contact != nullptr)
            *contact = member.contact;
        if (index != nullptr)
            *index = i;
        return false;
    });
    // A read that fails ends the search as the end of the file does.
    return found && error == ERROR_SUCCESS ? ERROR_SUCCESS : ERROR_NOT_FOUND;
}

// Reading the record first keeps its two ids, and it also refuses an index at the record count,
// where a write alone would append.
Win32Error CMembersDb::UpdateMemberAt(std::uint32_t index, const ContactRef& contact) {
    MemberRecord record{};
    const Win32Error error = File().ReadRecord(index, record.data(), kRecordSize);
    if (error != ERROR_SUCCESS)
        return error;
    Member member = Decode(record);
    member.contact = contact;
    record = Encode(member);
    return File().WriteRecord(index, record.data(), kRecordSize);
}

// m_lastId is not lowered by a deletion, even when the newest member goes.
Win32Error CMembersDb::DeleteMembersWhere(const std::function<bool(const Member&)>& doomed,
                                          std::uint32_t* deleted) {
    return File().DeleteRecordsWhere(
        [&](const std::byte* record) { return doomed(Decode(record)); }, deleted);
}

Win32Error CMembersDb::DeleteGroupMembers(std::int32_t groupId) {
    return File().DeleteRecordsWhere(
        [groupId](const std::byte* record) { return Decode(record).groupId == groupId; });
}

Win32Error CMembersDb::CopyGroupMembers(std::int32_t targetGroupId, std::int32_t sourceGroupId) {
    std::vector<ContactRef> contacts;
    Win32Error error = File().ScanRecords(0, [&](std::uint32_t, const std::byte* record) {
        const Member member = Decode(record);
        if (member.groupId == sourceGroupId)
            contacts.push_back(member.contact);
        return true;
    });
    // As when the record count cannot be had: nothing is copied.
    if (error != ERROR_SUCCESS)
        return ERROR_GEN_FAILURE;
    return AddMembers(targetGroupId, contacts);
}

Win32Error CMembersDb::AddMembers(std::int32_t groupId, const std::vector<ContactRef>& contacts) {
    if (contacts.empty())
        return ERROR_SUCCESS;
    std::int32_t firstId = 0;
    std::uint32_t index = 0;
    Win32Error error = NextRecordId(m_lastId, &firstId, &index);
    if (error != ERROR_SUCCESS)
        return error;
    if (contacts.size() >
        static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - firstId))
        return ERROR_GEN_FAILURE;
    // All go in as one change: they are all there, or none is.
    std::vector<std::byte> records(contacts.size() * kRecordSize);
    std::int32_t id = firstId;
    for (std::size_t k = 0; k < contacts.size(); ++k, ++id) {
        const MemberRecord record = Encode({id, groupId, contacts[k]});
        std::memcpy(records.data() + k * kRecordSize, record.data(), kRecordSize);
    }
    error = File().AppendRecords(records.data(), static_cast<std::uint32_t>(contacts.size()));
    if (error == ERROR_SUCCESS)
        m_lastId = id - 1;
    return error;
}
