#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// What a rollback journal holds: the length the file had before a change and the bytes the
// change is about to overwrite or cut away, from one offset on. It is kept as its own image
// on disk, so that the saved bytes are read straight into it and written out as they stand.
//
// It also tells the state the change leaves: its new length, and where its new bytes go with
// their sum. A file found in that state holds the finished change, so a journal that outlives
// the commit (its removal lost to a power loss) is dropped instead of undoing it.
//
// On disk (little-endian): the 8 bytes "VTJRNL02", the original length (8), the offset (8),
// the number of saved bytes (8), the new length (8), the offset (8) and the number (8) of the
// new bytes, their sum (8), the saved bytes, and a 64-bit sum (FNV-1a over words) of
// everything before it. A journal whose sum does not match, or that is shorter or longer than
// it says, was never written whole. "VTJRNL01" journals lack the four fields of the new state.
class CFileJournal {
public:
    // The state a change leaves.
    struct Outcome {
        std::uint64_t length = 0;
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        std::uint64_t sum = 0;
    };

    CFileJournal() = default;
    // Room for `length` saved bytes, to be filled through Saved() before Seal().
    CFileJournal(std::uint64_t originalLength, std::uint64_t offset, std::size_t length);

    // The sum an Outcome keeps of `size` new bytes.
    static std::uint64_t SumOf(const void* bytes, std::size_t size);
    // The sum that ends a journal's image of `size` bytes.
    static std::uint64_t ImageSumOf(const void* image, std::size_t size);

    std::uint64_t OriginalLength() const { return m_originalLength; }
    std::uint64_t Offset() const { return m_offset; }
    // The state the change leaves; false for a journal that does not tell it.
    bool KnowsOutcome() const { return m_knowsOutcome; }
    const Outcome& TheOutcome() const { return m_outcome; }
    void SetOutcome(const Outcome& outcome) { m_outcome = outcome; }
    std::byte* Saved() { return m_image.get() + m_headerSize; }
    const std::byte* Saved() const { return SavedIn(); }
    std::size_t SavedLength() const { return m_size - m_headerSize - kSumSize; }
    bool Allocated() const { return m_image != nullptr; }

    // Completes the image once the saved bytes are in.
    void Seal();
    const std::byte* Image() const { return m_image.get(); }
    std::size_t ImageSize() const { return m_size; }

    // Takes a journal read from disk; false for anything that is not one whole journal.
    static bool Decode(std::unique_ptr<std::byte[]> image, std::size_t size, CFileJournal* out);

private:
    static constexpr std::size_t kOldHeaderSize = 32;
    static constexpr std::size_t kHeaderSize = 64;
    static constexpr std::size_t kSumSize = 8;

    const std::byte* SavedIn() const { return m_image.get() + m_headerSize; }

    std::uint64_t m_originalLength = 0;
    std::uint64_t m_offset = 0;
    bool m_knowsOutcome = true;
    Outcome m_outcome;
    std::size_t m_headerSize = kHeaderSize;
    std::unique_ptr<std::byte[]> m_image;
    std::size_t m_size = 0;
};
