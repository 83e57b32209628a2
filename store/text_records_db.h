#pragma once

#include "store/db_base.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A store whose records are an id (int32 LE) at 0 and one zero-terminated UTF-16LE text
// filling the rest, and whose first record is reserved: an empty file gets it at once.
class CTextRecordsDb : public CDbBase {
public:
    // Opens the file and learns the last id; an empty file gets the reserved record.
    Win32Error Open() override;
    std::int32_t LastId() const { return m_lastId; }

    struct CTextRecord {
        std::int32_t id;
        Text text;
    };
    // The records from index 1 on that a lookup by id reaches: the first record of each id,
    // and none with the reserved id or a lower one. The error of a read that fails; the
    // records read before it are handed out all the same.
    Win32Error ReadReachableRecords(std::vector<CTextRecord>* records);

protected:
    CTextRecordsDb(const Text& name, std::uint32_t recordSize, const char16_t* reservedText);

    // The new id is above the last record's id and above `idsInUse`.
    Win32Error AddText(const Text& text, std::int32_t* id, std::int32_t idsInUse);
    Win32Error ReadTextAt(std::uint32_t index, std::int32_t* id, Text* text);
    // Replaces the text and keeps the id and the place of the record.
    Win32Error UpdateTextAt(std::uint32_t index, const Text& text);
    Win32Error FindText(std::int32_t id, Text* text, std::uint32_t* index);

private:
    // The id of the reserved record at index 0.
    static constexpr std::int32_t kReservedId = 1;

    std::size_t TextUnits() const { return (m_recordSize - 4) / 2; }

    std::uint32_t m_recordSize;
    const char16_t* m_reservedText;
    std::int32_t m_lastId = 0;
};
