#pragma once

#include "platform/os/text.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <utility>
#include <vector>

// Record files written and read byte by byte, as another program would see them.

inline void PutUInt32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::uint32_t GetUInt32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

// A record of an id and a text: the id little-endian, the text's UTF-16LE units, zeros
// behind them. A text as long as the field fills it without a terminating 0 unit.
inline QByteArray TextRecordBytes(int recordBytes, std::int32_t id, const Text& text) {
    QByteArray record(recordBytes, '\0');
    PutUInt32(record, 0, static_cast<std::uint32_t>(id));
    const int units = (recordBytes - 4) / 2;
    for (int i = 0; i < text.size() && i < units; ++i) {
        const char16_t unit = text[i].unicode();
        record[4 + 2 * i] = static_cast<char>(unit & 0xFF);
        record[5 + 2 * i] = static_cast<char>(unit >> 8);
    }
    return record;
}

// The whole records of a file of such records; a partial tail is left out.
inline std::vector<std::pair<std::int32_t, Text>> ParseTextRecords(int recordBytes,
                                                                   const QByteArray& bytes) {
    std::vector<std::pair<std::int32_t, Text>> records;
    const int units = (recordBytes - 4) / 2;
    for (qsizetype at = 0; at + recordBytes <= bytes.size(); at += recordBytes) {
        Text text;
        for (int i = 0; i < units; ++i) {
            const auto lo = static_cast<unsigned char>(bytes[at + 4 + 2 * i]);
            const auto hi = static_cast<unsigned char>(bytes[at + 5 + 2 * i]);
            const auto unit = static_cast<char16_t>(lo | (hi << 8));
            if (unit == 0)
                break;
            text.append(QChar(unit));
        }
        records.emplace_back(static_cast<std::int32_t>(GetUInt32(bytes, at)), text);
    }
    return records;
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
