#pragma once

#include "store/text_records_db.h"

#include <cstddef>
#include <cstdint>

// Message texts in the file "Drafts". Record index 0 is the current message, draft id 1.
// Record: id (int32 LE) at 0, then 1024 UTF-16LE units of zero-terminated text.
class CDraftsDb : public CTextRecordsDb {
public:
    static constexpr std::uint32_t kRecordSize = 2052;
    static constexpr std::size_t kTextUnits = 1024;
    static constexpr std::int32_t kCurrentMessageId = 1;

    CDraftsDb();
    ~CDraftsDb() override;

    Win32Error AddDraft(const Text& text, std::int32_t* id = nullptr) {
        return AddText(text, id, 0);
    }
    Win32Error ReadDraftAt(std::uint32_t index, std::int32_t* id = nullptr, Text* text = nullptr) {
        return ReadTextAt(index, id, text);
    }
    // Replaces the text and keeps the id and the place of the record.
    Win32Error UpdateDraftAt(std::uint32_t index, const Text& text) {
        return UpdateTextAt(index, text);
    }
    Win32Error FindDraft(std::int32_t id, Text* text = nullptr, std::uint32_t* index = nullptr) {
        return FindText(id, text, index);
    }
};
