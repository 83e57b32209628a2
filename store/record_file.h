#pragma once

#include "platform/os/errors.h"
#include "platform/os/file.h"
#include "platform/os/text.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// A flat file of fixed-size records without header, addressed by record index. Nothing is
// cached: every operation goes to the file, so several objects on one file see each other.
// Every operation that changes the file is one change of the file layer: on stable storage
// when it returns 0, and wholly done or not done after a failure or a kill (platform/os/file.h).
class RecordFile {
public:
    Win32Error OpenFile(const Text& path, std::uint32_t recordSize);
    void CloseFile();

    Win32Error ReadRecord(std::uint32_t index, void* buffer, std::uint32_t size,
                          std::uint32_t* bytesRead = nullptr);
    // A write at the record count appends.
    Win32Error WriteRecord(std::uint32_t index, const void* buffer, std::uint32_t size);
    // `count` whole records behind the last whole record, over a partial one.
    Win32Error AppendRecords(const void* records, std::uint32_t count);
    Win32Error CountRecords(std::uint32_t* count);
    // Moves every later record one index down and shortens the file by one record.
    Win32Error DeleteRecord(std::uint32_t index);
    // Deletes every record for which `doomed` holds, in one pass: the file is read once,
    // the survivors are written down in their order and the file is cut once. The end state
    // is that of deleting them one by one; a file without such a record is not touched.
    using RecordTest = std::function<bool(const std::byte* record)>;
    Win32Error DeleteRecordsWhere(const RecordTest& doomed, std::uint32_t* deleted = nullptr);
    // Hands each whole record from `from` on to `visit` in order, reading many at a time,
    // until `visit` returns false or the records end. The error of a read that fails.
    using RecordVisitor = std::function<bool(std::uint32_t index, const std::byte* record)>;
    Win32Error ScanRecords(std::uint32_t from, const RecordVisitor& visit);
    // Puts what the operations wrote on stable storage.
    Win32Error Flush();

    // Not open: no open was attempted, or the file was closed since.
    bool IsNone() const { return !m_handleSet; }
    std::uint32_t RecordSize() const { return m_recordSize; }

private:
    // `count` records at a known place inside the file, without taking the file size again.
    Win32Error TransferIn(std::uint32_t index, void* buffer, std::uint32_t count = 1);

    // A failed open leaves a handle that is set but invalid: the object is not "not open",
    // and every later operation fails in the file layer instead.
    CFile m_file;
    bool m_handleSet = false;
    std::uint32_t m_recordSize = 0;
};
