#pragma once

// Files of the application's data, changed whole or not at all.
//
// A change (Change) replaces the bytes from one offset on and may set a new end of file. It
// is made atomic across a kill, a power loss and a failed step by a rollback journal beside
// the file, "<name>-journal", in the manner of a database's rollback journal:
//   1. the file is locked against other writers (an advisory lock, released by a kill);
//   2. the bytes the change overwrites or cuts away, and the file's length, go into a new
//      journal, written as "<name>-journal-new", synced and renamed to "<name>-journal" with
//      its directory synced before the file is touched;
//   3. the file is written, cut and synced;
//   4. the journal is removed: that removal is the commit. The journal tells the state the
//      change leaves; one that a power loss brings back finds the file in it and is dropped.
// A failure in step 3 or 4 puts the saved bytes back and removes the journal; when even that
// fails the journal stays. Whoever opens the file next finds a journal that stays, writes
// its bytes back, restores the length, syncs and removes it, so it is rolled back exactly
// once and the change is undone whole (or, found finished, kept whole); a "-journal-new" left
// by a kill is simply removed. A journal that is not whole (damaged on the disk) is never
// applied: it is renamed to "<name>-journal-damaged" and kept for inspection. The layout of
// the file itself knows nothing of this. Opening follows no symbolic link and takes regular
// files only.

#include "platform/os/errors.h"
#include "platform/os/file_journal.h"
#include "platform/os/text.h"

#include <QByteArray>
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

// The most bytes one change writes or saves in its journal; a larger change is refused with
// ERROR_NOT_ENOUGH_MEMORY before anything is written.
inline constexpr std::uint64_t kMaxFileChangeBytes = std::uint64_t{256} << 20;

// A change that keeps the end of the file where it is, or moves it past the new bytes.
inline constexpr std::uint64_t kKeepFileEnd = ~std::uint64_t{0};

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
    // content, after a journal left by an unfinished change has been rolled back. A symbolic
    // link or anything but a regular file is refused with ERROR_CANT_ACCESS_FILE. A file open
    // before is closed first.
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

    // Writes `length` bytes at `offset` and then, unless it is kKeepFileEnd, makes `newEnd`
    // the end of the file, as one change on stable storage that a kill or any failure leaves
    // wholly done or not done (see the top of this file). Errors: 25 when a position cannot be
    // set, 29 when the file system refuses the write, 31 for a short write or a refused cut,
    // the system's code for the journal, the lock and the syncs.
    Win32Error Change(std::uint64_t offset, const void* bytes, std::uint64_t length,
                      std::uint64_t newEnd = kKeepFileEnd);

private:
    bool JournalMayExist() const;
    Win32Error RecoverJournal();
    Win32Error RecoverJournalLocked();
    Win32Error WriteJournal(const CFileJournal& journal);
    Win32Error RollBack(const CFileJournal& journal);
    // Whether the file is in the state a change leaves.
    Win32Error HoldsOutcome(const CFileJournal::Outcome& outcome, bool* holds) const;
    Win32Error RemoveJournal();
    Win32Error Lock();
    void Unlock();
    QByteArray JournalPath() const { return m_path + "-journal"; }

    int m_fd = -1;
    QByteArray m_path;
};

// A buffer of `size` bytes, or null when there is no memory for it.
std::unique_ptr<std::byte[]> AllocateFileBuffer(std::size_t size);
