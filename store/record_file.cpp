#include "store/record_file.h"

#include <limits>

namespace {

Win32Error OpenFailure(Win32Error error) {
    return error != ERROR_SUCCESS ? error : ERROR_OPEN_FAILED;
}

} // namespace

Win32Error RecordFile::OpenFile(const Text& path, std::uint32_t recordSize) {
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

Win32Error RecordFile::TransferIn(std::uint32_t index, void* buffer) {
    const FileResult result =
        m_file.ReadAt(std::uint64_t{index} * m_recordSize, buffer, m_recordSize);
    if (result.status == FileStatus::PositionFailed)
        return ERROR_SEEK;
    if (result.status == FileStatus::Refused)
        return ERROR_READ_FAULT;
    if (result.moved < m_recordSize)
        return ERROR_GEN_FAILURE;
    return ERROR_SUCCESS;
}

Win32Error RecordFile::WriteRecord(std::uint32_t index, const void* buffer, std::uint32_t size) {
    if (!m_handleSet)
        return ERROR_INVALID_STATE;
    if (buffer == nullptr || size == 0)
        return ERROR_INVALID_PARAMETER;
    if (size < m_recordSize)
        return ERROR_INSUFFICIENT_BUFFER;
    const FileResult result =
        m_file.WriteAt(std::uint64_t{index} * m_recordSize, buffer, m_recordSize);
    if (result.status == FileStatus::PositionFailed)
        return ERROR_SEEK;
    if (result.status == FileStatus::Refused)
        return ERROR_WRITE_FAULT;
    if (result.moved < m_recordSize)
        return ERROR_GEN_FAILURE;
    return ERROR_SUCCESS;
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
    const std::uint64_t records = fileSize / m_recordSize;
    // Record indexes are 32-bit; a file with more records cannot be addressed.
    if (records > std::numeric_limits<std::int32_t>::max())
        return ERROR_FILE_TOO_LARGE;
    *count = static_cast<std::uint32_t>(records);
    return ERROR_SUCCESS;
}

Win32Error RecordFile::DeleteRecord(std::uint32_t index, bool* changed) {
    if (changed != nullptr)
        *changed = false;
    std::uint32_t count = 0;
    Win32Error error = CountRecords(&count);
    if (error != ERROR_SUCCESS)
        return error;
    if (count == 0)
        return ERROR_SUCCESS;
    if (index >= count)
        return ERROR_INVALID_INDEX;
    {
        const auto buffer = AllocateFileBuffer(m_recordSize);
        if (!buffer)
            return ERROR_OUTOFMEMORY;
        if (changed != nullptr)
            *changed = true;
        // A failure during the shift stops it before the file is cut: the record at the
        // failing place may then stand twice, but none is lost.
        // Every record below the count lies wholly inside the file: one transfer each way.
        for (std::uint32_t j = index + 1; j < count; ++j) {
            error = TransferIn(j, buffer.get());
            if (error != ERROR_SUCCESS)
                return error;
            error = WriteRecord(j - 1, buffer.get(), m_recordSize);
            if (error != ERROR_SUCCESS)
                return error;
        }
    }
    const FileResult result = m_file.SetEnd(std::uint64_t{count - 1} * m_recordSize);
    if (result.status == FileStatus::PositionFailed)
        return ERROR_SEEK;
    if (result.status != FileStatus::Done)
        return ERROR_GEN_FAILURE;
    return ERROR_SUCCESS;
}

Win32Error RecordFile::Flush() {
    if (!m_handleSet)
        return ERROR_INVALID_STATE;
    return m_file.Flush();
}
