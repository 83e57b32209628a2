#include "store/groups_db.h"

#include "store/record_codec.h"

#include <array>

namespace {

using GroupRecord = std::array<std::byte, CGroupsDb::kRecordSize>;

// String 140 of the catalogue: the name of the composer's own group.
const char16_t kRecipientsName[] = u"Recipients";

} // namespace

CGroupsDb::CGroupsDb() : CDbBase(QStringLiteral("Groups"), kRecordSize) {}

CGroupsDb::~CGroupsDb() = default;

Win32Error CGroupsDb::Open() {
    Win32Error error = CDbBase::Open();
    if (error != ERROR_SUCCESS)
        return error;
    const int count = RecordCount();
    if (count < 0) {
        Close();
        return ERROR_GEN_FAILURE;
    }
    if (count == 0) {
        // Without the Recipients group at index 0, a user's group would take its id.
        error = AddGroup(Text::fromUtf16(kRecipientsName));
        if (error != ERROR_SUCCESS)
            Close();
        return error;
    }
    GroupRecord record{};
    error = File().ReadRecord(static_cast<std::uint32_t>(count - 1), record.data(), kRecordSize);
    if (error != ERROR_SUCCESS) {
        Close();
        return error;
    }
    m_lastId = ReadInt32Le(record.data());
    return ERROR_SUCCESS;
}

Win32Error CGroupsDb::AddGroup(const Text& name, std::int32_t* groupId) {
    GroupRecord record{};
    if (!WriteTextField(record.data() + 4, kNameUnits, name))
        return ERROR_INSUFFICIENT_BUFFER;
    std::int32_t newId = 0;
    std::uint32_t index = 0;
    Win32Error error = NextRecordId(m_lastId, &newId, &index);
    if (error != ERROR_SUCCESS)
        return error;
    WriteInt32Le(record.data(), newId);
    error = File().WriteRecord(index, record.data(), kRecordSize);
    if (error != ERROR_SUCCESS)
        return error;
    m_lastId = newId;
    error = Finish(error);
    if (error == ERROR_SUCCESS && groupId != nullptr)
        *groupId = newId;
    return error;
}

Win32Error CGroupsDb::ReadGroupAt(std::uint32_t index, std::int32_t* groupId, Text* name) {
    GroupRecord record{};
    const Win32Error error = File().ReadRecord(index, record.data(), kRecordSize);
    if (error != ERROR_SUCCESS)
        return error;
    if (groupId != nullptr)
        *groupId = ReadInt32Le(record.data());
    if (name != nullptr)
        *name = ReadTextField(record.data() + 4, kNameUnits);
    return ERROR_SUCCESS;
}

Win32Error CGroupsDb::FindGroup(std::int32_t groupId, Text* name, std::uint32_t* index) {
    GroupRecord record{};
    for (std::uint32_t i = 0;; ++i) {
        if (File().ReadRecord(i, record.data(), kRecordSize) != ERROR_SUCCESS)
            return ERROR_NOT_FOUND;
        if (ReadInt32Le(record.data()) != groupId)
            continue;
        if (name != nullptr)
            *name = ReadTextField(record.data() + 4, kNameUnits);
        if (index != nullptr)
            *index = i;
        return ERROR_SUCCESS;
    }
}
