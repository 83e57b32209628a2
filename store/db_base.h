#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"
#include "store/record_file.h"

#include <cstdint>

// The base of the stores over one record file in the application folder. Every operation that
// changes the file has put the change on stable storage when it returns 0, and a failed or
// killed one leaves the file as it was.
class CDbBase {
public:
    CDbBase(const Text& storeName, std::int32_t recordSize);
    virtual ~CDbBase();
    CDbBase(const CDbBase&) = delete;
    CDbBase& operator=(const CDbBase&) = delete;

    // Opens (creating it empty when missing) the file at GetStorePath().
    virtual Win32Error Open();
    virtual void Close();
    // The record count, or -1 when it cannot be had.
    virtual int RecordCount();

    // The application folder, a separator and the store name.
    Win32Error GetStorePath(Text* path) const;

    Win32Error ReadRecord(std::uint32_t index, void* buffer, std::uint32_t size,
                          std::uint32_t* bytesRead = nullptr);
    Win32Error WriteRecord(std::uint32_t index, const void* buffer, std::uint32_t size);
    Win32Error CountRecords(std::uint32_t* count);
    Win32Error DeleteRecord(std::uint32_t index);

protected:
    RecordFile& File() { return m_recordFile; }
    // The id and the record index of a record to append. Every record begins with its id;
    // the last record's id is learned again each time, so that ids stay unique when several
    // objects add to one file.
    Win32Error NextRecordId(std::int32_t lastId, std::int32_t* id, std::uint32_t* index);

private:
    RecordFile m_recordFile;
    std::int32_t m_recordSize;
    Text m_storeName;
};
