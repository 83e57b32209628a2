/*
 * Stores texts under integer ids in fixed-size records, with the id in the first 4 bytes and the
 * text field behind it. Open either writes the reserved record into an empty file or learns the
 * last id from the last record, and AddText builds on that id. Lookups scan from the start, so the
 * first record with an id is the one that counts. ReadReachableRecords applies the same rule to
 * the whole file.
 */
#include "store/text_records_db.h"

#include "store/record_codec.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

// Only the pointer to the reserved text is kept, and Open reads through it later, so the
// characters must live at least that long.
CTextRecordsDb::CTextRecordsDb(const Text& name, std::uint32_t recordSize,
                               const char16_t* reservedText)
    : CDbBase(name, static_cast<std::int32_t>(recordSize)), m_recordSize(recordSize),
      m_reservedText(reservedText) {}

Win32Error CTextRecordsDb::Open() {
    Win32Error error = CDbBase::Open();
    if (error != ERROR_SUCCESS)
        return error;
    const int count = RecordCount();
    if (count < 0) {
        Close();
        return ERROR_GEN_FAILURE;
    }
    if (count == 0) {
        // Without the reserved record at index 0, a later record would take its id.
        error = AddText(Text::fromUtf16(m_reservedText), nullptr, 0);
        if (error != ERROR_SUCCESS)
            Close();
        return error;
    }
    std::vector<std::byte> record(m_recordSize);
    error = File().ReadRecord(static_cast<std::uint32_t>(count - 1), record.data(), m_recordSize);
    if (error != ERROR_SUCCESS) {
        Close();
        return error;
    }
    m_lastId = ReadInt32Le(record.data());
    return ERROR_SUCCESS;
}

Win32Error CTextRecordsDb::AddText(const Text& text, std::int32_t* id, std::int32_t idsInUse) {
    std::vector<std::byte> record(m_recordSize);
    // The text is tried before an id is taken, so one that does not fit changes neither the file
    // nor m_lastId.
    if (!WriteTextField(record.data() + 4, TextUnits(), text))
        return ERROR_INSUFFICIENT_BUFFER;
    std::int32_t newId = 0;
    std::uint32_t index = 0;
    // The larger of the two is the floor for the new id: with a last id of 7 and idsInUse 12, the
    // search starts from 12.
    Win32Error error = NextRecordId(std::max(m_lastId, idsInUse), &newId, &index);
    if (error != ERROR_SUCCESS)
        return error;
    WriteInt32Le(record.data(), newId);
    error = File().WriteRecord(index, record.data(), m_recordSize);
    if (error != ERROR_SUCCESS)
        return error;
    m_lastId = newId;
    if (id != nullptr)
        *id = newId;
    return ERROR_SUCCESS;
}

Win32Error CTextRecordsDb::ReadTextAt(std::uint32_t index, std::int32_t* id, Text* text) {
    std::vector<std::byte> record(m_recordSize);
    const Win32Error error = File().ReadRecord(index, record.data(), m_recordSize);
    if (error != ERROR_SUCCESS)
        return error;
    if (id != nullptr)
        *id = ReadInt32Le(record.data());
    if (text != nullptr)
        *text = ReadTextField(record.data() + 4, TextUnits());
    return ERROR_SUCCESS;
}

// The record is read first to keep its id. WriteTextField then zeros the whole field, so no tail
// of a longer old text is left behind the new one.
Win32Error CTextRecordsDb::UpdateTextAt(std::uint32_t index, const Text& text) {
    std::vector<std::byte> record(m_recordSize);
    Win32Error error = File().ReadRecord(index, record.data(), m_recordSize);
    if (error != ERROR_SUCCESS)
        return error;
    if (!WriteTextField(record.data() + 4, TextUnits(), text))
        return ERROR_INSUFFICIENT_BUFFER;
    return File().WriteRecord(index, record.data(), m_recordSize);
}

// When no record has the id, the outputs stay as they were.
Win32Error CTextRecordsDb::FindText(std::int32_t id, Text* text, std::uint32_t* index) {
    bool found = false;
    const Win32Error error = File().ScanRecords(0, [&](std::uint32_t i, const std::byte* record) {
        if (ReadInt32Le(record) != id)
            return true;
        found = true;
        if (text != nullptr)
            *text = ReadTextField(record + 4, TextUnits());
        if (index != nullptr)
            *index = i;
        return false;
    });
    // A read that fails ends the search as the end of the file does.
    return found && error == ERROR_SUCCESS ? ERROR_SUCCESS : ERROR_NOT_FOUND;
}

Win32Error CTextRecordsDb::ReadReachableRecords(std::vector<CTextRecord>* records) {
    records->clear();
    std::unordered_set<std::int32_t> seen;
    return File().ScanRecords(0, [&](std::uint32_t index, const std::byte* record) {
        // The id is noted before the filter below, so the record at index 0 also hides later ones
        // with its id. Ids 1, 5, 5, 0 and 7 in file order hand out the first 5 and the 7.
        const std::int32_t id = ReadInt32Le(record);
        // A later record with an id seen before is not what a lookup of that id finds.
        const bool first = seen.insert(id).second;
        if (index > 0 && first && id > kReservedId)
            records->push_back({id, ReadTextField(record + 4, TextUnits())});
        return true;
    });
}
