/*
 * Converts between record bytes and integers or text, one byte at a time, so the result depends
 * neither on the machine's byte order nor on the alignment of the pointer. The signed functions go
 * through the unsigned ones.
 */
#include "store/record_codec.h"

#include <cstring>

std::uint32_t ReadUInt32Le(const std::byte* at) {
    // The casts come before the shifts because a std::byte shifted by 8 would lose its bits. The
    // bytes 01 02 00 00 give 513.
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::int32_t ReadInt32Le(const std::byte* at) {
    return static_cast<std::int32_t>(ReadUInt32Le(at));
}

void WriteUInt32Le(std::byte* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::byte>(value >> (8 * i));
}

void WriteInt32Le(std::byte* at, std::int32_t value) {
    WriteUInt32Le(at, static_cast<std::uint32_t>(value));
}

Text ReadTextField(const std::byte* field, std::size_t units) {
    Text text;
    text.reserve(static_cast<qsizetype>(units));
    for (std::size_t i = 0; i < units; ++i) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned>(field[2 * i]) |
                                                static_cast<unsigned>(field[2 * i + 1]) << 8);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

bool WriteTextField(std::byte* field, std::size_t units, const Text& text) {
    // A reader stops at the first 0 unit: nothing of the text may stand behind it.
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    const auto length = static_cast<std::size_t>(zero < 0 ? text.size() : zero);
    // One unit is kept for the terminating 0: a field of 30 units takes a text of 29 at most.
    if (length >= units)
        return false;
    std::memset(field, 0, 2 * units);
    const QChar* data = text.constData();
    for (std::size_t i = 0; i < length; ++i) {
        field[2 * i] = static_cast<std::byte>(data[i].unicode() & 0xFF);
        field[2 * i + 1] = static_cast<std::byte>(data[i].unicode() >> 8);
    }
    return true;
}
