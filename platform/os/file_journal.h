#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// What a rollback journal holds: the length the file had before a change and the bytes the
// change is about to overwrite or cut away, from one offset on. It is kept as its own image
// on disk, so that the saved bytes are read straight into it and written out as they stand.
//
// On disk (little-endian): the 8 bytes "VTJRNL01", the original length (8), the offset (8),
// the number of saved bytes (8), the saved bytes, and a 64-bit sum (FNV-1a over words) of
// everything before it. A journal whose sum does not match, or that is shorter or longer than
// it says, was never written whole.
class CFileJournal {
public:
    CFileJournal() = default;
    // Room for `length` saved bytes, to be filled through Saved() before Seal().
    CFileJournal(std::uint64_t originalLength, std::uint64_t offset, std::size_t length);

    std::uint64_t OriginalLength() const { return m_originalLength; }
    std::uint64_t Offset() const { return m_offset; }
    std::byte* Saved() { return m_image.get() + kHeaderSize; }
    const std::byte* Saved() const { return m_image.get() + kHeaderSize; }
    std::size_t SavedLength() const { return m_size - kHeaderSize - kSumSize; }
    bool Allocated() const { return m_image != nullptr; }

    // Completes the image once the saved bytes are in.
    void Seal();
    const std::byte* Image() const { return m_image.get(); }
    std::size_t ImageSize() const { return m_size; }

    // Takes a journal read from disk; false for anything that is not one whole journal.
    static bool Decode(std::unique_ptr<std::byte[]> image, std::size_t size, CFileJournal* out);

private:
    static constexpr std::size_t kHeaderSize = 32;
    static constexpr std::size_t kSumSize = 8;

    std::uint64_t m_originalLength = 0;
    std::uint64_t m_offset = 0;
    std::unique_ptr<std::byte[]> m_image;
    std::size_t m_size = 0;
};
