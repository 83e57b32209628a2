#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// How a positioned transfer or a change of the end of file ended.
enum class FileStatus {
    Done,           // `moved` bytes went; fewer than asked only at the end of the file
    PositionFailed, // the position could not be set (also: the handle is not open)
    Refused,        // the file system refused the transfer
};

struct FileResult {
    FileStatus status = FileStatus::Done;
    Win32Error error = ERROR_SUCCESS;
    std::uint32_t moved = 0;
};

// An open file for reading and writing, shared with every other opener. Each read and write
// names its own position, so several objects on one file never disturb each other.
class CFile {
public:
    CFile() = default;
    ~CFile();
    CFile(CFile&& other) noexcept;
    CFile& operator=(CFile&& other) noexcept;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens the file, creating it empty (mode 0600) when missing; an existing file keeps its
    // content. A file open before is closed first.
    Win32Error OpenOrCreate(const Text& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    Win32Error Size(std::uint64_t* size) const;
    FileResult ReadAt(std::uint64_t offset, void* buffer, std::uint32_t length) const;
    FileResult WriteAt(std::uint64_t offset, const void* buffer, std::uint32_t length);
    // Makes `length` the end of the file.
    FileResult SetEnd(std::uint64_t length);
    // Puts what was written on stable storage (data, and the size when it changed).
    Win32Error Flush();

private:
    int m_fd = -1;
};

// A buffer of `size` bytes, or null when there is no memory for it.
std::unique_ptr<std::byte[]> AllocateFileBuffer(std::size_t size);
