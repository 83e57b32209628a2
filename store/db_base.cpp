#include "store/db_base.h"

#include "platform/os/app_folder.h"
#include "store/record_codec.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

// Paths are limited to this many UTF-16 units, the terminating zero included.
constexpr qsizetype kMaxPath = 260;

} // namespace

CDbBase::CDbBase(const Text& storeName, std::int32_t recordSize)
    : m_recordSize(recordSize), m_storeName(storeName) {}

CDbBase::~CDbBase() {
    // Closes the file directly: a virtual Close called from a destructor would not reach a derived
    // override anyway.
    m_recordFile.CloseFile();
}

Win32Error CDbBase::GetStorePath(Text* path) const {
    // The path is written only on success; each failure leaves the caller's text untouched.
    if (path == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (m_storeName.isEmpty())
        return ERROR_INVALID_STATE;
    const Text folder = ApplicationFolder();
    if (folder.isEmpty())
        return ERROR_GEN_FAILURE;
    // The 1 is for the separator and the reduced limit leaves room for the terminating zero. A
    // folder of 200 units allows a name of 58, making 259; a name of 59 is refused.
    if (folder.size() + 1 + m_storeName.size() > kMaxPath - 1)
        return ERROR_INSUFFICIENT_BUFFER;
    *path = folder + u'/' + m_storeName;
    return ERROR_SUCCESS;
}

Win32Error CDbBase::Open() {
    Text path;
    const Win32Error error = GetStorePath(&path);
    if (error != ERROR_SUCCESS)
        return error;
    return m_recordFile.OpenFile(path, static_cast<std::uint32_t>(m_recordSize));
}

void CDbBase::Close() {
    m_recordFile.CloseFile();
}

int CDbBase::RecordCount() {
    std::uint32_t count = 0;
    if (m_recordFile.CountRecords(&count) != ERROR_SUCCESS)
        return -1;
    return static_cast<int>(count);
}

Win32Error CDbBase::ReadRecord(std::uint32_t index, void* buffer, std::uint32_t size,
                               std::uint32_t* bytesRead) {
    return m_recordFile.ReadRecord(index, buffer, size, bytesRead);
}

Win32Error CDbBase::WriteRecord(std::uint32_t index, const void* buffer, std::uint32_t size) {
    return m_recordFile.WriteRecord(index, buffer, size);
}

Win32Error CDbBase::CountRecords(std::uint32_t* count) {
    return m_recordFile.CountRecords(count);
}

Win32Error CDbBase::DeleteRecord(std::uint32_t index) {
    return m_recordFile.DeleteRecord(index);
}

// Takes the larger of lastId and the id in the last record, then adds one: with lastId 4 and a
// last record of id 7 the result is id 8. Only the last record is read, which relies on records
// being appended with rising ids. Nothing is reserved, so the new record must be written before
// the next id is asked for. Both outputs stay unset on failure.
Win32Error CDbBase::NextRecordId(std::int32_t lastId, std::int32_t* id, std::uint32_t* index) {
    const int count = RecordCount();
    if (count < 0)
        return ERROR_GEN_FAILURE;
    // Ids are 1 and up, whatever a damaged file holds.
    std::int64_t last = std::max(lastId, 0);
    if (count > 0) {
        // The record size must be at least 4, since the id is decoded from the first four bytes.
        std::vector<std::byte> record(static_cast<std::size_t>(m_recordSize));
        const Win32Error error = m_recordFile.ReadRecord(static_cast<std::uint32_t>(count - 1),
                                                         record.data(), m_recordSize);
        if (error != ERROR_SUCCESS)
            return error;
        last = std::max<std::int64_t>(last, ReadInt32Le(record.data()));
    }
    // Ids are 32-bit and never wrap around into ones that may be in use.
    if (last >= std::numeric_limits<std::int32_t>::max())
        return ERROR_GEN_FAILURE;
    *id = static_cast<std::int32_t>(last + 1);
    *index = static_cast<std::uint32_t>(count);
    return ERROR_SUCCESS;
}
