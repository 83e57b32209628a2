#include "platform/os/file_journal.h"

#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr char kMagic[8] = {'V', 'T', 'J', 'R', 'N', 'L', '0', '2'};
constexpr char kOldMagic[8] = {'V', 'T', 'J', 'R', 'N', 'L', '0', '1'};

// FNV-1a over 64-bit words (the last one padded with zeros), then over the length: a torn or
// bit-flipped journal does not pass, and a megabyte costs well under a millisecond.
std::uint64_t Sum(const std::byte* data, std::size_t size) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * kPrime;
        hash ^= hash >> 29;
    }
    std::uint64_t last = 0;
    // Copies the 0 to 7 bytes left over. With none left, a zero word is still mixed in.
    std::memcpy(&last, data + i, size - i);
    hash = (hash ^ last) * kPrime;
    // Tells apart inputs that differ only in trailing zeros, which the padding of the last word
    // would otherwise hide.
    hash = (hash ^ size) * kPrime;
    return hash ^ (hash >> 32);
}

// The same mix over four interleaved runs of words, which the processor takes side by side:
// the sum of the new bytes of a change, taken on every change, costs a quarter as much.
std::uint64_t WideSum(const std::byte* data, std::size_t size) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t lanes[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9ce484222325cbf2ull,
                              0x2325cbf29ce48422ull};
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, data + i + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * kPrime;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    }
    // The tail of at most 31 bytes goes through Sum, and the lanes are then folded into its result
    // one after another, so their order counts.
    std::uint64_t hash = Sum(data + i, size - i);
    for (const std::uint64_t lane : lanes)
        hash = ((hash ^ lane) * kPrime) ^ (hash >> 31);
    hash = (hash ^ size) * kPrime;
    return hash ^ (hash >> 32);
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

// The allocation doesn't throw, so Allocated() has to be checked before Saved() or Seal() is used.
CFileJournal::CFileJournal(std::uint64_t originalLength, std::uint64_t offset, std::size_t length)
    : m_originalLength(originalLength), m_offset(offset),
      m_image(new (std::nothrow) std::byte[kHeaderSize + length + kSumSize]),
      m_size(kHeaderSize + length + kSumSize) {}

// Not interchangeable with ImageSumOf: the two mix differently, and both results end up in
// journals on disk.
std::uint64_t CFileJournal::SumOf(const void* bytes, std::size_t size) {
    return WideSum(static_cast<const std::byte*>(bytes), size);
}

std::uint64_t CFileJournal::ImageSumOf(const void* image, std::size_t size) {
    return Sum(static_cast<const std::byte*>(image), size);
}

void CFileJournal::Seal() {
    std::memcpy(m_image.get(), kMagic, sizeof kMagic);
    Put64(m_image.get() + 8, m_originalLength);
    Put64(m_image.get() + 16, m_offset);
    Put64(m_image.get() + 24, SavedLength());
    Put64(m_image.get() + 32, m_outcome.length);
    Put64(m_image.get() + 40, m_outcome.offset);
    Put64(m_image.get() + 48, m_outcome.size);
    Put64(m_image.get() + 56, m_outcome.sum);
    // The sum covers everything before it, so it is taken last, and a later change to the image
    // needs another Seal(). With 10 saved bytes the image has 82 bytes and the sum stands at 74.
    const std::size_t body = m_size - kSumSize;
    Put64(m_image.get() + body, Sum(m_image.get(), body));
}

bool CFileJournal::Decode(std::unique_ptr<std::byte[]> image, std::size_t size, CFileJournal* out) {
    const std::byte* data = image.get();
    // Makes sure that the marker and the four fields common to both layouts can be read.
    if (size < kOldHeaderSize + kSumSize)
        return false;
    const bool knowsOutcome = std::memcmp(data, kMagic, sizeof kMagic) == 0;
    if (!knowsOutcome && std::memcmp(data, kOldMagic, sizeof kOldMagic) != 0)
        return false;
    const std::size_t headerSize = knowsOutcome ? kHeaderSize : kOldHeaderSize;
    if (size < headerSize + kSumSize)
        return false;
    const std::uint64_t length = Get64(data + 24);
    if (length != size - headerSize - kSumSize)
        return false;
    const std::size_t body = size - kSumSize;
    if (Get64(data + body) != Sum(data, body))
        return false;
    const std::uint64_t originalLength = Get64(data + 8);
    // Comparing the offset first keeps the subtraction from wrapping. With an original length of
    // 100 and an offset of 90, 10 saved bytes pass and 11 are refused.
    const std::uint64_t offset = Get64(data + 16);
    // The saved bytes come from inside the file as it was.
    if (offset > originalLength || length > originalLength - offset)
        return false;
    // `out` is written only from here on, so a refused image leaves it as it was.
    out->m_knowsOutcome = knowsOutcome;
    if (knowsOutcome)
        out->m_outcome = {Get64(data + 32), Get64(data + 40), Get64(data + 48), Get64(data + 56)};
    out->m_headerSize = headerSize;
    out->m_originalLength = originalLength;
    out->m_offset = offset;
    out->m_image = std::move(image);
    out->m_size = size;
    return true;
}
