#pragma once

#include "platform/os/errors.h"
#include "platform/os/file.h"
#include "platform/os/text.h"

#include <cstdint>

// A flat file of fixed-size records without header, addressed by record index. Nothing is
// cached: every operation goes to the file, so several objects on one file see each other.
class RecordFile {
public:
    Win32Error OpenFile(const Text& path, std::uint32_t recordSize);
    void CloseFile();

    Win32Error ReadRecord(std::uint32_t index, void* buffer, std::uint32_t size,
                          std::uint32_t* bytesRead = nullptr);
    // A write at the record count appends.
    Win32Error WriteRecord(std::uint32_t index, const void* buffer, std::uint32_t size);
    Win32Error CountRecords(std::uint32_t* count);
    // Moves every later record one index down and shortens the file by one record.
    // `changed` tells whether the file may have changed, also when an error is returned.
    Win32Error DeleteRecord(std::uint32_t index, bool* changed = nullptr);
    // Puts what the operations wrote on stable storage.
    Win32Error Flush();

    // Not open: no open was attempted, or the file was closed since.
    bool IsNone() const { return !m_handleSet; }
    std::uint32_t RecordSize() const { return m_recordSize; }

private:
    // One record at a known place inside the file, without taking the file size again.
    Win32Error TransferIn(std::uint32_t index, void* buffer);

    // A failed open leaves a handle that is set but invalid: the object is not "not open",
    // and every later operation fails in the file layer instead.
    CFile m_file;
    bool m_handleSet = false;
    std::uint32_t m_recordSize = 0;
};
