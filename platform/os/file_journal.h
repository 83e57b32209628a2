#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a rollback journal holds: the length the file had before a change and the bytes the
// change is about to overwrite or cut away, from one offset on.
//
// On disk (little-endian): the 8 bytes "VTJRNL01", the original length (8), the offset (8),
// the number of saved bytes (8), the saved bytes, and a 64-bit FNV-1a sum of everything
// before it. A journal whose sum does not match, or that is shorter or longer than it says,
// was never written whole.
struct FileJournal {
    std::uint64_t originalLength = 0;
    std::uint64_t offset = 0;
    std::vector<std::byte> saved;

    std::vector<std::byte> Encode() const;
    // False for anything that is not one whole journal.
    static bool Decode(const std::byte* data, std::size_t size, FileJournal* journal);
};
