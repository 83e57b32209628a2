#include "store/drafts_db.h"

#include "store/record_codec.h"

#include <array>

namespace {

using DraftRecord = std::array<std::byte, CDraftsDb::kRecordSize>;

// String 141 of the catalogue: the current message at the very first start.
const char16_t kFirstMessage[] = u"Good day to you!";

} // namespace

CDraftsDb::CDraftsDb() : CDbBase(QStringLiteral("Drafts"), kRecordSize) {}

CDraftsDb::~CDraftsDb() = default;

Win32Error CDraftsDb::Open() {
    Win32Error error = CDbBase::Open();
    if (error != ERROR_SUCCESS)
        return error;
    const int count = RecordCount();
    if (count < 0) {
        Close();
        return ERROR_GEN_FAILURE;
    }
    if (count == 0) {
        // Without the current message at index 0, a later draft would take its place.
        error = AddDraft(Text::fromUtf16(kFirstMessage));
        if (error != ERROR_SUCCESS)
            Close();
        return error;
    }
    DraftRecord record{};
    error = File().ReadRecord(static_cast<std::uint32_t>(count - 1), record.data(), kRecordSize);
    if (error != ERROR_SUCCESS) {
        Close();
        return error;
    }
    m_lastId = ReadInt32Le(record.data());
    return ERROR_SUCCESS;
}

Win32Error CDraftsDb::Add(const Text& text, std::int32_t* id) {
    DraftRecord record{};
    if (!WriteTextField(record.data() + 4, kTextUnits, text))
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
    if (id != nullptr)
        *id = newId;
    return ERROR_SUCCESS;
}

Win32Error CDraftsDb::AddDraft(const Text& text, std::int32_t* id) {
    std::int32_t newId = 0;
    const Win32Error error = Add(text, &newId);
    if (error != ERROR_SUCCESS)
        return error;
    const Win32Error flushed = Finish(error);
    if (flushed == ERROR_SUCCESS && id != nullptr)
        *id = newId;
    return flushed;
}

Win32Error CDraftsDb::ReadDraftAt(std::uint32_t index, std::int32_t* id, Text* text) {
    DraftRecord record{};
    const Win32Error error = File().ReadRecord(index, record.data(), kRecordSize);
    if (error != ERROR_SUCCESS)
        return error;
    if (id != nullptr)
        *id = ReadInt32Le(record.data());
    if (text != nullptr)
        *text = ReadTextField(record.data() + 4, kTextUnits);
    return ERROR_SUCCESS;
}

Win32Error CDraftsDb::UpdateDraftAt(std::uint32_t index, const Text& text) {
    DraftRecord record{};
    Win32Error error = File().ReadRecord(index, record.data(), kRecordSize);
    if (error != ERROR_SUCCESS)
        return error;
    if (!WriteTextField(record.data() + 4, kTextUnits, text))
        return ERROR_INSUFFICIENT_BUFFER;
    error = File().WriteRecord(index, record.data(), kRecordSize);
    if (error != ERROR_SUCCESS)
        return error;
    return Finish(error);
}

Win32Error CDraftsDb::FindDraft(std::int32_t id, Text* text, std::uint32_t* index) {
    DraftRecord record{};
    for (std::uint32_t i = 0;; ++i) {
        if (File().ReadRecord(i, record.data(), kRecordSize) != ERROR_SUCCESS)
            return ERROR_NOT_FOUND;
        if (ReadInt32Le(record.data()) != id)
            continue;
        if (text != nullptr)
            *text = ReadTextField(record.data() + 4, kTextUnits);
        if (index != nullptr)
            *index = i;
        return ERROR_SUCCESS;
    }
}
