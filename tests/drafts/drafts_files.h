#pragma once

#include "platform/os/text.h"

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

// One record: id little-endian, the text's UTF-16LE units, zeros behind them. A text of
// 1024 units fills the field without a terminating 0 unit.
inline QByteArray DraftBytes(std::int32_t id, const Text& text) {
    QByteArray record(kDraftRecordBytes, '\0');
    const auto value = static_cast<std::uint32_t>(id);
    for (int i = 0; i < 4; ++i)
        record[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    for (int i = 0; i < text.size() && i < kDraftTextUnits; ++i) {
        const char16_t unit = text[i].unicode();
        record[4 + 2 * i] = static_cast<char>(unit & 0xFF);
        record[5 + 2 * i] = static_cast<char>(unit >> 8);
    }
    return record;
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
    for (qsizetype at = 0; at + kDraftRecordBytes <= bytes.size(); at += kDraftRecordBytes) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
        const std::uint32_t id = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
        Text text;
        for (int i = 0; i < kDraftTextUnits; ++i) {
            const char16_t unit = static_cast<char16_t>(p[4 + 2 * i] | (p[5 + 2 * i] << 8));
            if (unit == 0)
                break;
            text.append(QChar(unit));
        }
        records.push_back({static_cast<std::int32_t>(id), text});
    }
    return records;
}

inline bool operator==(const DraftFileRecord& a, const DraftFileRecord& b) {
    return a.id == b.id && a.text == b.text;
}

inline void PrintTo(const DraftFileRecord& record, std::ostream* out) {
    *out << "{" << record.id << ", \"" << record.text.toStdString() << "\"}";
}

inline QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
