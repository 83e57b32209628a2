#include "platform/os/file.h"

#include "platform/os/file_faults.h"
#include "platform/os/file_journal.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::uint64_t kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());

bool PositionFault(Win32Error* error) {
    FileFault fault;
    if (!CFileFaults::Take(FileOp::Position, &fault))
        return false;
    *error = fault.error;
    return true;
}

FileResult PositionFailed(Win32Error error) {
    return {FileStatus::PositionFailed, error, 0};
}

// A positioned read or write of `length` bytes at `offset`: the checks, an injected fault,
// then `io(at, count)` until everything moved, the file ended or the system refused.
template <typename Io>
FileResult Transfer(int fd, FileOp op, std::uint64_t offset, std::uint32_t length, Io io) {
    Win32Error error = ERROR_SUCCESS;
    if (fd < 0)
        return PositionFailed(ERROR_INVALID_HANDLE);
    if (offset > kMaxOffset || length > kMaxOffset - offset)
        return PositionFailed(ERROR_NEGATIVE_SEEK);
    if (PositionFault(&error))
        return PositionFailed(error);
    FileFault fault;
    std::uint32_t want = length;
    if (CFileFaults::Take(op, &fault)) {
        if (fault.shortBy == 0)
            return {FileStatus::Refused, fault.error, 0};
        want = fault.shortBy < length ? length - fault.shortBy : 0;
    }
    std::uint32_t moved = 0;
    while (moved < want) {
        const ssize_t n = io(moved, want - moved);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (moved > 0)
                break;
            return {FileStatus::Refused, Win32ErrorFromErrno(errno), 0};
        }
        if (n == 0)
            break;
        moved += static_cast<std::uint32_t>(n);
    }
    return {FileStatus::Done, ERROR_SUCCESS, moved};
}

Win32Error SyncDirectoryOf(const QByteArray& path) {
    FileFault fault;
    if (CFileFaults::Take(FileOp::DirectorySync, &fault))
        return fault.error;
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray dir = slash < 0    ? QByteArray(".")
                           : slash == 0 ? QByteArray("/")
                                        : path.left(slash);
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Win32ErrorFromErrno(errno);
    ++CFileFaults::Counters().syncs;
    const Win32Error error = ::fsync(fd) == 0 ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
    ::close(fd);
    return error;
}

// Neither a symbolic link is followed nor anything but a regular file taken; a pipe or a
// device does not block the open.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

Win32Error OpenError(int err) {
    return err == ELOOP ? ERROR_CANT_ACCESS_FILE : Win32ErrorFromErrno(err);
}

// Takes regular files only; closes anything else.
Win32Error CheckRegular(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return Win32ErrorFromErrno(errno);
    return S_ISREG(st.st_mode) ? ERROR_SUCCESS : ERROR_CANT_ACCESS_FILE;
}

bool Fault(FileOp op, Win32Error* error) {
    FileFault fault;
    if (!CFileFaults::Take(op, &fault))
        return false;
    *error = fault.error != ERROR_SUCCESS ? fault.error : ERROR_GEN_FAILURE;
    return true;
}

Win32Error Sync(int fd) {
    if (!CFileFaults::FlushEnabled())
        return ERROR_SUCCESS;
    ++CFileFaults::Counters().syncs;
    int rc;
    do {
        rc = ::fdatasync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
}

// The whole content of a file open for reading.
bool ReadAll(int fd, std::unique_ptr<std::byte[]>* out, std::size_t* size) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size < 0)
        return false;
    *size = static_cast<std::size_t>(st.st_size);
    out->reset(new (std::nothrow) std::byte[*size + 1]);
    if (!*out)
        return false;
    std::size_t done = 0;
    while (done < *size) {
        const ssize_t n = ::pread(fd, out->get() + done, *size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

Win32Error WriteAll(int fd, const std::byte* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Win32ErrorFromErrno(errno);
        if (n == 0)
            return ERROR_GEN_FAILURE;
        done += static_cast<std::size_t>(n);
    }
    return ERROR_SUCCESS;
}

Win32Error TransferError(const FileResult& result, std::uint64_t wanted, Win32Error refused) {
    if (result.status == FileStatus::PositionFailed)
        return ERROR_SEEK;
    if (result.status == FileStatus::Refused)
        return refused;
    return result.moved < wanted ? ERROR_GEN_FAILURE : ERROR_SUCCESS;
}

// How long a change waits for another program's change to the same file.
constexpr auto kLockWait = std::chrono::seconds(2);

} // namespace

CFile::~CFile() {
    Close();
}

CFile::CFile(CFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

CFile& CFile::operator=(CFile&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

Win32Error CFile::OpenOrCreate(const Text& path) {
    Close();
    FileFault fault;
    if (CFileFaults::Take(FileOp::Open, &fault))
        return fault.error;
    const QByteArray name = QFile::encodeName(path);
    bool created = false;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0600);
        if (fd >= 0) {
            created = true;
            break;
        }
        if (errno == EEXIST)
            fd = ::open(name.constData(), O_RDWR | kOpenFlags);
        // Removed between the two calls, or interrupted: try again.
        if (fd < 0 && errno != ENOENT && errno != EINTR && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return OpenError(errno);
    // A record file is a plain file; anything else (a pipe, a device) cannot be positioned.
    const Win32Error regular = CheckRegular(fd);
    if (regular != ERROR_SUCCESS) {
        ::close(fd);
        return regular;
    }
    m_fd = fd;
    m_path = name;
    // A new file survives a power loss only with its directory entry; an empty one that is
    // lost is simply made again.
    if (created && CFileFaults::FlushEnabled())
        static_cast<void>(SyncDirectoryOf(name));
    const Win32Error recovered = RecoverJournal();
    if (recovered != ERROR_SUCCESS) {
        Close();
        return recovered;
    }
    return ERROR_SUCCESS;
}

void CFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_path.clear();
}

Win32Error CFile::Size(std::uint64_t* size) const {
    ++CFileFaults::Counters().sizes;
    if (m_fd < 0)
        return ERROR_INVALID_HANDLE;
    FileFault fault;
    if (CFileFaults::Take(FileOp::Size, &fault))
        return fault.error;
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        return Win32ErrorFromErrno(errno);
    *size = static_cast<std::uint64_t>(st.st_size);
    return ERROR_SUCCESS;
}

FileResult CFile::ReadAt(std::uint64_t offset, void* buffer, std::uint32_t length) const {
    ++CFileFaults::Counters().reads;
    auto* out = static_cast<char*>(buffer);
    return Transfer(m_fd, FileOp::Read, offset, length, [&](std::uint32_t at, std::uint32_t n) {
        return ::pread(m_fd, out + at, n, static_cast<off_t>(offset + at));
    });
}

FileResult CFile::WriteAt(std::uint64_t offset, const void* buffer, std::uint32_t length) {
    ++CFileFaults::Counters().writes;
    const auto* in = static_cast<const char*>(buffer);
    return Transfer(m_fd, FileOp::Write, offset, length, [&](std::uint32_t at, std::uint32_t n) {
        return ::pwrite(m_fd, in + at, n, static_cast<off_t>(offset + at));
    });
}

FileResult CFile::SetEnd(std::uint64_t length) {
    Win32Error error = ERROR_SUCCESS;
    if (m_fd < 0)
        return PositionFailed(ERROR_INVALID_HANDLE);
    if (length > kMaxOffset)
        return PositionFailed(ERROR_NEGATIVE_SEEK);
    if (PositionFault(&error))
        return PositionFailed(error);
    FileFault fault;
    if (CFileFaults::Take(FileOp::SetEnd, &fault))
        return {FileStatus::Refused, fault.error, 0};
    int rc;
    do {
        rc = ::ftruncate(m_fd, static_cast<off_t>(length));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return {FileStatus::Refused, Win32ErrorFromErrno(errno), 0};
    return {};
}

Win32Error CFile::Flush() {
    if (m_fd < 0)
        return ERROR_INVALID_HANDLE;
    FileFault fault;
    if (CFileFaults::Take(FileOp::Flush, &fault))
        return fault.error;
    if (!CFileFaults::FlushEnabled())
        return ERROR_SUCCESS;
    ++CFileFaults::Counters().flushes;
    return Sync(m_fd);
}

Win32Error CFile::Lock() {
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return Win32ErrorFromErrno(errno);
        if (std::chrono::steady_clock::now() >= until)
            return ERROR_LOCK_VIOLATION;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ERROR_SUCCESS;
}

void CFile::Unlock() {
    ::flock(m_fd, LOCK_UN);
}

bool CFile::JournalMayExist() const {
    const QByteArray journalPath = JournalPath();
    for (const QByteArray& path : {journalPath, journalPath + "-new"})
        if (!(::access(path.constData(), F_OK) != 0 && errno == ENOENT))
            return true;
    return false;
}

Win32Error CFile::RecoverJournal() {
    // Most opens find no journal and take no lock.
    if (!JournalMayExist())
        return ERROR_SUCCESS;
    Win32Error error = Lock();
    if (error != ERROR_SUCCESS)
        return error;
    error = RecoverJournalLocked();
    Unlock();
    return error;
}

Win32Error CFile::RecoverJournalLocked() {
    const QByteArray journalPath = JournalPath();
    Win32Error error = ERROR_SUCCESS;
    // One a killed writer was still making: the file was not touched yet.
    ::unlink((journalPath + "-new").constData());
    const int fd = ::open(journalPath.constData(), O_RDONLY | kOpenFlags);
    // Another opener may have rolled it back meanwhile.
    if (fd < 0 && errno == ENOENT)
        return ERROR_SUCCESS;
    CFileJournal journal;
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
    const bool whole = fd >= 0 && CheckRegular(fd) == ERROR_SUCCESS && ReadAll(fd, &bytes, &size) &&
                       CFileJournal::Decode(std::move(bytes), size, &journal);
    const int openErrno = errno;
    if (fd >= 0)
        ::close(fd);
    if (fd < 0 && openErrno != ELOOP)
        return Win32ErrorFromErrno(openErrno);
    if (!whole) {
        // Torn before the file was touched, or not ours: never applied, kept for a look.
        const QByteArray aside = journalPath + "-damaged";
        error = ::rename(journalPath.constData(), aside.constData()) == 0
                    ? ERROR_SUCCESS
                    : Win32ErrorFromErrno(errno);
        if (error == ERROR_SUCCESS && CFileFaults::FlushEnabled())
            error = SyncDirectoryOf(journalPath);
        return error;
    }
    bool finished = false;
    error = journal.KnowsOutcome() ? HoldsOutcome(journal.TheOutcome(), &finished) : ERROR_SUCCESS;
    // A finished change is made durable before its journal goes, as at its own commit.
    if (error == ERROR_SUCCESS)
        error = finished ? Flush() : RollBack(journal);
    return error == ERROR_SUCCESS ? RemoveJournal() : error;
}

Win32Error CFile::HoldsOutcome(const CFileJournal::Outcome& outcome, bool* holds) const {
    *holds = false;
    std::uint64_t size = 0;
    Win32Error error = Size(&size);
    if (error != ERROR_SUCCESS || size != outcome.length || outcome.offset > size ||
        outcome.size > size - outcome.offset || outcome.size > kMaxFileChangeBytes)
        return error;
    const auto length = static_cast<std::uint32_t>(outcome.size);
    const std::unique_ptr<std::byte[]> bytes = AllocateFileBuffer(length + 1);
    if (!bytes)
        return ERROR_OUTOFMEMORY;
    error = TransferError(ReadAt(outcome.offset, bytes.get(), length), length, ERROR_READ_FAULT);
    *holds = error == ERROR_SUCCESS && CFileJournal::SumOf(bytes.get(), length) == outcome.sum;
    return error;
}

Win32Error CFile::WriteJournal(const CFileJournal& journal) {
    Win32Error error = ERROR_SUCCESS;
    if (Fault(FileOp::JournalWrite, &error))
        return error;
    // Written under another name and renamed once whole: a journal is never seen half made.
    const QByteArray journalPath = JournalPath();
    const QByteArray newPath = journalPath + "-new";
    const int fd = ::open(newPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | kOpenFlags, 0600);
    if (fd < 0)
        return OpenError(errno);
    ++CFileFaults::Counters().journals;
    error = CheckRegular(fd);
    if (error == ERROR_SUCCESS)
        error = WriteAll(fd, journal.Image(), journal.ImageSize());
    if (error == ERROR_SUCCESS && !Fault(FileOp::JournalSync, &error))
        error = Sync(fd);
    ::close(fd);
    if (error == ERROR_SUCCESS && ::rename(newPath.constData(), journalPath.constData()) != 0)
        error = Win32ErrorFromErrno(errno);
    if (error != ERROR_SUCCESS) {
        ::unlink(newPath.constData());
        return error;
    }
    // The journal counts only once its name survives a power loss as well; until then the
    // file is not touched.
    return CFileFaults::FlushEnabled() ? SyncDirectoryOf(journalPath) : ERROR_SUCCESS;
}

Win32Error CFile::RollBack(const CFileJournal& journal) {
    if (journal.SavedLength() > 0) {
        const auto length = static_cast<std::uint32_t>(journal.SavedLength());
        const FileResult written = WriteAt(journal.Offset(), journal.Saved(), length);
        const Win32Error error = TransferError(written, length, ERROR_WRITE_FAULT);
        if (error != ERROR_SUCCESS)
            return error;
    }
    const FileResult cut = SetEnd(journal.OriginalLength());
    if (cut.status != FileStatus::Done)
        return cut.status == FileStatus::PositionFailed ? ERROR_SEEK : ERROR_GEN_FAILURE;
    return Flush();
}

Win32Error CFile::RemoveJournal() {
    Win32Error error = ERROR_SUCCESS;
    if (Fault(FileOp::JournalDelete, &error))
        return error;
    const QByteArray journalPath = JournalPath();
    // The removal is the commit. Its folder is not synced: a journal that a power loss brings
    // back finds its change finished and synced, and undoes nothing.
    if (::unlink(journalPath.constData()) != 0)
        return Win32ErrorFromErrno(errno);
    return ERROR_SUCCESS;
}

Win32Error CFile::Change(std::uint64_t offset, const void* bytes, std::uint64_t length,
                         std::uint64_t newEnd) {
    // As every positioned write of a handle that is not open.
    if (m_fd < 0)
        return ERROR_SEEK;
    if (length > kMaxFileChangeBytes)
        return ERROR_NOT_ENOUGH_MEMORY;
    Win32Error error = Lock();
    if (error != ERROR_SUCCESS)
        return error;
    // A journal that a failed rollback left behind goes first.
    if (JournalMayExist())
        error = RecoverJournalLocked();
    std::uint64_t size = 0;
    if (error == ERROR_SUCCESS)
        error = Size(&size);
    if (error != ERROR_SUCCESS) {
        Unlock();
        return error;
    }
    // What the change overwrites or cuts away, from its first byte to the old end.
    std::uint64_t savedFrom = std::min(offset, size);
    std::uint64_t savedEnd = std::min(offset + length, size);
    if (newEnd != kKeepFileEnd && newEnd < size) {
        savedFrom = std::min(savedFrom, newEnd);
        savedEnd = size;
    }
    const std::uint64_t saved = std::max(savedFrom, savedEnd) - savedFrom;
    if (saved > kMaxFileChangeBytes) {
        Unlock();
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    CFileJournal journal(size, savedFrom, static_cast<std::size_t>(saved));
    if (!journal.Allocated()) {
        Unlock();
        return ERROR_OUTOFMEMORY;
    }
    if (saved > 0) {
        const FileResult read =
            ReadAt(savedFrom, journal.Saved(), static_cast<std::uint32_t>(saved));
        error = TransferError(read, saved, ERROR_READ_FAULT);
    }
    // The new bytes that stay: a cut may take the tail of them.
    const std::uint64_t end = offset + length;
    const std::uint64_t kept = newEnd == kKeepFileEnd || newEnd >= end ? length
                               : newEnd > offset                       ? newEnd - offset
                                                                       : 0;
    journal.SetOutcome({newEnd != kKeepFileEnd ? newEnd : std::max(size, end), offset, kept,
                        CFileJournal::SumOf(bytes, static_cast<std::size_t>(kept))});
    journal.Seal();
    if (error == ERROR_SUCCESS) {
        error = WriteJournal(journal);
        // The file is untouched: a journal whose name may not last goes.
        if (error != ERROR_SUCCESS)
            ::unlink(JournalPath().constData());
    }
    if (error != ERROR_SUCCESS) {
        Unlock();
        return error;
    }
    const auto wanted = static_cast<std::uint32_t>(length);
    error = TransferError(WriteAt(offset, bytes, wanted), wanted, ERROR_WRITE_FAULT);
    if (error == ERROR_SUCCESS && newEnd != kKeepFileEnd) {
        const FileResult cut = SetEnd(newEnd);
        if (cut.status != FileStatus::Done)
            error = cut.status == FileStatus::PositionFailed ? ERROR_SEEK : ERROR_GEN_FAILURE;
    }
    if (error == ERROR_SUCCESS)
        error = Flush();
    if (error == ERROR_SUCCESS)
        error = RemoveJournal();
    // Undone at once; when that fails too, the journal stays for the next opener, told that
    // the change never finished, since it was reported as failed.
    if (error != ERROR_SUCCESS) {
        if (RollBack(journal) == ERROR_SUCCESS) {
            RemoveJournal();
        } else {
            journal.SetOutcome({kKeepFileEnd, 0, 0, 0});
            journal.Seal();
            static_cast<void>(WriteJournal(journal));
        }
    }
    Unlock();
    return error;
}

std::unique_ptr<std::byte[]> AllocateFileBuffer(std::size_t size) {
    FileFault fault;
    if (CFileFaults::Take(FileOp::Allocate, &fault))
        return nullptr;
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[size]);
}
