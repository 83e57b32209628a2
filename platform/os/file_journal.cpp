#include "platform/os/file_journal.h"

#include <cstring>

namespace {

constexpr char kMagic[8] = {'V', 'T', 'J', 'R', 'N', 'L', '0', '1'};
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kSumSize = 8;

std::uint64_t Sum(const std::byte* data, std::size_t size) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<std::uint64_t>(data[i]);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

void Put64(std::byte* at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<std::byte>(value >> (8 * i));
}

std::uint64_t Get64(const std::byte* at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return value;
}

} // namespace

std::vector<std::byte> FileJournal::Encode() const {
    std::vector<std::byte> out(kHeaderSize + saved.size() + kSumSize);
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    Put64(out.data() + 8, originalLength);
    Put64(out.data() + 16, offset);
    Put64(out.data() + 24, saved.size());
    if (!saved.empty())
        std::memcpy(out.data() + kHeaderSize, saved.data(), saved.size());
    const std::size_t body = kHeaderSize + saved.size();
    Put64(out.data() + body, Sum(out.data(), body));
    return out;
}

bool FileJournal::Decode(const std::byte* data, std::size_t size, FileJournal* journal) {
    if (size < kHeaderSize + kSumSize || std::memcmp(data, kMagic, sizeof kMagic) != 0)
        return false;
    const std::uint64_t length = Get64(data + 24);
    if (length != size - kHeaderSize - kSumSize)
        return false;
    const std::size_t body = kHeaderSize + static_cast<std::size_t>(length);
    if (Get64(data + body) != Sum(data, body))
        return false;
    const std::uint64_t originalLength = Get64(data + 8);
    const std::uint64_t offset = Get64(data + 16);
    // The saved bytes come from inside the file as it was.
    if (offset > originalLength || length > originalLength - offset)
        return false;
    journal->originalLength = originalLength;
    journal->offset = offset;
    journal->saved.assign(data + kHeaderSize, data + body);
    return true;
}
