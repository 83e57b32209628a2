#pragma once

#include "platform/os/text.h"
#include "tests/support/qt_print.h"
#include "tests/support/record_bytes.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <ostream>
#include <vector>

// Drafts files written and read byte by byte, as another program would see them.
struct DraftFileRecord {
    std::int32_t id;
    Text text;
};

inline constexpr int kDraftRecordBytes = 2052;
inline constexpr int kDraftTextUnits = 1024;

inline QByteArray DraftBytes(std::int32_t id, const Text& text) {
    return TextRecordBytes(kDraftRecordBytes, id, text);
}

inline QByteArray DraftFileBytes(const std::vector<DraftFileRecord>& records) {
    QByteArray bytes;
    for (const DraftFileRecord& record : records)
        bytes += DraftBytes(record.id, record.text);
    return bytes;
}

// The whole records of a file; a partial tail is left out.
inline std::vector<DraftFileRecord> ParseDraftFile(const QByteArray& bytes) {
    std::vector<DraftFileRecord> records;
    for (auto& [id, text] : ParseTextRecords(kDraftRecordBytes, bytes))
        records.push_back({id, text});
    return records;
}

inline bool operator==(const DraftFileRecord& a, const DraftFileRecord& b) {
    return a.id == b.id && a.text == b.text;
}

inline void PrintTo(const DraftFileRecord& record, std::ostream* out) {
    *out << "{" << record.id << ", \"" << record.text.toStdString() << "\"}";
}
