#include "platform/os/file.h"

#include "platform/os/file_faults.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

void SyncDirectoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray dir = slash < 0    ? QByteArray(".")
                           : slash == 0 ? QByteArray("/")
                                        : path.left(slash);
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

CFile::~CFile() {
    Close();
}

CFile::CFile(CFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

CFile& CFile::operator=(CFile&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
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
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            created = true;
            break;
        }
        if (errno == EEXIST)
            fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        // Removed between the two calls, or interrupted: try again.
        if (fd < 0 && errno != ENOENT && errno != EINTR && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Win32ErrorFromErrno(errno);
    // A record file is a plain file; anything else (a pipe, a device) cannot be positioned.
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return Win32ErrorFromErrno(err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return ERROR_ACCESS_DENIED;
    }
    m_fd = fd;
    // A new file survives a power loss only with its directory entry.
    if (created && CFileFaults::FlushEnabled())
        SyncDirectoryOf(name);
    return ERROR_SUCCESS;
}

void CFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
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
    int rc;
    do {
        rc = ::fdatasync(m_fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
}

std::unique_ptr<std::byte[]> AllocateFileBuffer(std::size_t size) {
    FileFault fault;
    if (CFileFaults::Take(FileOp::Allocate, &fault))
        return nullptr;
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[size]);
}
