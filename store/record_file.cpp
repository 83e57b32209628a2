/*
 * Treats a file as an array of equal-sized records, where record i starts at byte i times the
 * record size. OpenFile has to come first, since it sets the record size from which offsets and
 * counts are worked out. Appending, deleting and scanning start from CountRecords, whose division
 * leaves a partial record at the end out of the count. Reads go through TransferIn, while an
 * operation that alters the file hands its whole result to the file layer as a single Change.
 */
#include "store/record_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// An open that reports success but leaves no open file must still reach the caller as a failure.
Win32Error OpenFailure(Win32Error error) {
    return error != ERROR_SUCCESS ? error : ERROR_OPEN_FAILED;
}

} // namespace

Win32Error RecordFile::OpenFile(const Text& path, std::uint32_t recordSize) {
    // CountRecords and ScanRecords divide by the record size, so 0 is refused here.
    if (recordSize == 0)
        return ERROR_INVALID_PARAMETER;
    const Win32Error error = m_file.OpenOrCreate(path);
    m_handleSet = true;
    if (error != ERROR_SUCCESS || !m_file.IsOpen())
        return OpenFailure(error);
    m_recordSize = recordSize;
    return ERROR_SUCCESS;
}

void RecordFile::CloseFile() {
    m_file.Close();
    m_handleSet = false;
}

Win32Error RecordFile::ReadRecord(std::uint32_t index, void* buffer, std::uint32_t size,
                                  std::uint32_t* bytesRead) {
    if (!m_handleSet)
        return ERROR_INVALID_STATE;
    if (buffer == nullptr || size == 0)
        return ERROR_INVALID_PARAMETER;
    if (size < m_recordSize)
        return ERROR_INSUFFICIENT_BUFFER;
    // With 16-byte records in a 40-byte file, index 1 ends at byte 32 and is read, while index 2
    // would end at 48 and is refused. The index is widened first so that the product does not wrap
    // at 32 bits.
    const std::uint64_t offset = std::uint64_t{index} * m_recordSize;
    // An invalid handle has no size; it fails at the positioning, as every read of it does.
    if (m_file.IsOpen()) {
        std::uint64_t fileSize = 0;
        const Win32Error error = m_file.Size(&fileSize);
        if (error != ERROR_SUCCESS)
            return error;
        if (offset + m_recordSize > fileSize)
            return ERROR_INVALID_INDEX;
    }
    const Win32Error error = TransferIn(index, buffer);
    if (error != ERROR_SUCCESS)
        return error;
    if (bytesRead != nullptr)
        *bytesRead = m_recordSize;
    return ERROR_SUCCESS;
}

// Does not compare the index with the file size; that is left to the callers, which have just
// taken the size or the record count.
Win32Error RecordFile::TransferIn(std::uint32_t index, void* buffer, std::uint32_t count) {
    const std::uint32_t length = count * m_recordSize;
    const FileResult result = m_file.ReadAt(std::uint64_t{index} * m_recordSize, buffer, length);
    if (result.status == FileStatus::PositionFailed)
        return ERROR_SEEK;
    if (result.status == FileStatus::Refused)
        return ERROR_READ_FAULT;
    // A short read is an error, because the rest of the buffer would hold bytes that did not come
    // from the file.
    if (result.moved < length)
        return ERROR_GEN_FAILURE;
    return ERROR_SUCCESS;
}

Win32Error RecordFile::WriteRecord(std::uint32_t index, const void* buffer, std::uint32_t size) {
    if (!m_handleSet)
        return ERROR_INVALID_STATE;
    if (buffer == nullptr || size == 0)
        return ERROR_INVALID_PARAMETER;
    // A larger buffer is accepted, but only one record's worth of bytes is taken from it.
    if (size < m_recordSize)
        return ERROR_INSUFFICIENT_BUFFER;
    return m_file.Change(std::uint64_t{index} * m_recordSize, buffer, m_recordSize);
}

Win32Error RecordFile::AppendRecords(const void* records, std::uint32_t count) {
    std::uint32_t existing = 0;
    const Win32Error error = CountRecords(&existing);
    if (error != ERROR_SUCCESS)
        return error;
    // Comes after the count, so that appending nothing still reports a file that is not open.
    if (count == 0)
        return ERROR_SUCCESS;
    if (records == nullptr)
        return ERROR_INVALID_PARAMETER;
    // CountRecords keeps `existing` within the int32 range, so this subtraction cannot wrap, as
    // the sum of the two counts could.
    if (count > std::numeric_limits<std::int32_t>::max() - existing)
        return ERROR_FILE_TOO_LARGE;
    const std::uint64_t length = std::uint64_t{count} * m_recordSize;
    return m_file.Change(std::uint64_t{existing} * m_recordSize, records, length);
}

Win32Error RecordFile::CountRecords(std::uint32_t* count) {
    if (!m_handleSet)
        return ERROR_INVALID_STATE;
    if (count == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::uint64_t fileSize = 0;
    const Win32Error error = m_file.Size(&fileSize);
    if (error != ERROR_SUCCESS)
        return error;
    // Rounds down: 40 bytes of 16-byte records count as 2. An append then starts at byte 32, over
    // the 8 stray bytes.
    const std::uint64_t records = fileSize / m_recordSize;
    // Record indexes are 32-bit; a file with more records cannot be addressed.
    if (records > std::numeric_limits<std::int32_t>::max())
        return ERROR_FILE_TOO_LARGE;
    *count = static_cast<std::uint32_t>(records);
    return ERROR_SUCCESS;
}

Win32Error RecordFile::DeleteRecord(std::uint32_t index) {
    std::uint32_t count = 0;
    Win32Error error = CountRecords(&count);
    if (error != ERROR_SUCCESS)
        return error;
    // In an empty file the deletion succeeds for any index; the index is checked only when there
    // are records.
    if (count == 0)
        return ERROR_SUCCESS;
    if (index >= count)
        return ERROR_INVALID_INDEX;
    // The later records move down in one write; the cut drops the last slot and any
    // partial record behind it.
    const std::uint32_t later = count - 1 - index;
    if (std::uint64_t{later} * m_recordSize > kMaxFileChangeBytes)
        return ERROR_NOT_ENOUGH_MEMORY;
    const auto buffer = AllocateFileBuffer(std::size_t{later} * m_recordSize);
    if (!buffer)
        return ERROR_OUTOFMEMORY;
    // With 5 records and index 1, `later` is 3: records 2 to 4 are read, written back from slot 1
    // on, and the file is cut to 4 records. For the last record `later` is 0 and index + 1 would
    // lie past the end, so nothing is read.
    if (later > 0) {
        error = TransferIn(index + 1, buffer.get(), later);
        if (error != ERROR_SUCCESS)
            return error;
    }
    return m_file.Change(std::uint64_t{index} * m_recordSize, buffer.get(),
                         std::uint64_t{later} * m_recordSize,
                         std::uint64_t{count - 1} * m_recordSize);
}

Win32Error RecordFile::DeleteRecordsWhere(const RecordTest& doomed, std::uint32_t* deleted) {
    // Set before anything can fail, so the caller sees 0 unless the change has gone through.
    if (deleted != nullptr)
        *deleted = 0;
    std::uint32_t count = 0;
    Win32Error error = CountRecords(&count);
    if (error != ERROR_SUCCESS || count == 0)
        return error;
    const std::uint64_t bytes = std::uint64_t{count} * m_recordSize;
    if (bytes > kMaxFileChangeBytes)
        return ERROR_NOT_ENOUGH_MEMORY;
    const auto buffer = AllocateFileBuffer(static_cast<std::size_t>(bytes));
    if (!buffer)
        return ERROR_OUTOFMEMORY;
    error = TransferIn(0, buffer.get(), count);
    if (error != ERROR_SUCCESS)
        return error;
    std::byte* const records = buffer.get();
    // Records before the first doomed one keep their place and are not written again.
    std::uint32_t first = 0;
    while (first < count && !doomed(records + std::size_t{first} * m_recordSize))
        ++first;
    if (first == count)
        return ERROR_SUCCESS;
    // The survivors behind the first doomed record close up in place, a run at a time.
    std::uint32_t kept = first;
    // With 6 records of which 1 and 4 are doomed, `kept` starts at 1. Records 2 and 3 move to slot
    // 1, record 5 moves to slot 3, and `kept` ends at 4. Across this loop and the one above,
    // `doomed` is asked once for each record, in file order.
    for (std::uint32_t i = first + 1; i < count;) {
        std::uint32_t end = i;
        while (end < count && !doomed(records + std::size_t{end} * m_recordSize))
            ++end;
        if (end > i) {
            // A run longer than the gap before it overlaps its target, which memmove allows and
            // memcpy does not.
            std::memmove(records + std::size_t{kept} * m_recordSize,
                         records + std::size_t{i} * m_recordSize,
                         std::size_t{end - i} * m_recordSize);
            kept += end - i;
        }
        i = end + 1;
    }
    // Writes only the slots from `first` on and cuts the file behind the last survivor. In the
    // example above that is 3 records written at slot 1 and a file of 4 records.
    error = m_file.Change(
        std::uint64_t{first} * m_recordSize, records + std::size_t{first} * m_recordSize,
        std::uint64_t{kept - first} * m_recordSize, std::uint64_t{kept} * m_recordSize);
    if (error == ERROR_SUCCESS && deleted != nullptr)
        *deleted = count - kept;
    return error;
}

// The count is taken once, so records appended by `visit` are not part of the same scan. The
// record pointer is good only during the call, as the next block reuses the buffer. A `from` at or
// past the count visits nothing and succeeds.
Win32Error RecordFile::ScanRecords(std::uint32_t from, const RecordVisitor& visit) {
    std::uint32_t count = 0;
    Win32Error error = CountRecords(&count);
    if (error != ERROR_SUCCESS)
        return error;
    // Blocks of about 64 KiB: one read for many small records, one for each large one.
    const std::uint32_t perBlock = std::max<std::uint32_t>(1, 65536 / m_recordSize);
    const auto buffer = AllocateFileBuffer(std::size_t{perBlock} * m_recordSize);
    if (!buffer)
        return ERROR_OUTOFMEMORY;
    for (std::uint32_t index = from; index < count;) {
        // The last block may be shorter: 5000 records of 16 bytes are read as 4096 and then 904.
        const std::uint32_t n = std::min(perBlock, count - index);
        error = TransferIn(index, buffer.get(), n);
        if (error != ERROR_SUCCESS)
            return error;
        // `index` advances here together with `k`, and this is what moves the outer loop on.
        for (std::uint32_t k = 0; k < n; ++k, ++index)
            if (!visit(index, buffer.get() + std::size_t{k} * m_recordSize))
                return ERROR_SUCCESS;
    }
    return ERROR_SUCCESS;
}

Win32Error RecordFile::Flush() {
    if (!m_handleSet)
        return ERROR_INVALID_STATE;
    return m_file.Flush();
}
