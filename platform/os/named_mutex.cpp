#include "platform/os/named_mutex.h"

#include "platform/os/runtime_folder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSuffix[] = ".lock";

} // namespace

CNamedMutex::~CNamedMutex() {
    Close();
}

CNamedMutex::CNamedMutex(CNamedMutex&& other) noexcept
    : m_fd(other.m_fd), m_holdsLock(other.m_holdsLock) {
    other.m_fd = -1;
    other.m_holdsLock = false;
}

CNamedMutex& CNamedMutex::operator=(CNamedMutex&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        m_holdsLock = other.m_holdsLock;
        other.m_fd = -1;
        other.m_holdsLock = false;
    }
    return *this;
}

void CNamedMutex::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_holdsLock = false;
}

Text CNamedMutex::PathFor(const Text& name) {
    const Text folder = RuntimeFolder();
    if (folder.isEmpty() || !IsValidRuntimeObjectName(name, kSuffix))
        return {};
    return folder + QLatin1Char('/') + name + QLatin1String(kSuffix);
}

CNamedMutex CreateNamedMutex(const Text& name, Win32Error* lastError) {
    Win32Error ignored = ERROR_SUCCESS;
    Win32Error& error = lastError ? *lastError : ignored;
    if (!IsValidRuntimeObjectName(name, kSuffix)) {
        error = ERROR_INVALID_NAME;
        return {};
    }
    Win32Error folderError = ERROR_SUCCESS;
    const Text folder = RuntimeFolder(&folderError);
    if (folder.isEmpty()) {
        error = folderError;
        return {};
    }
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name + kSuffix);
    // Never follow a link and never block on a pipe that sits where the lock should be.
    const int fd =
        ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int err = errno;
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            error = ERROR_INVALID_HANDLE;
            return {};
        }
        error = Win32ErrorFromErrno(err);
        return {};
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = ERROR_INVALID_HANDLE;
        return {};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        error = ERROR_SUCCESS;
        return CNamedMutex(fd, true);
    }
    const int err = errno;
    if (err == EWOULDBLOCK) {
        error = ERROR_ALREADY_EXISTS;
        return CNamedMutex(fd, false);
    }
    ::close(fd);
    error = Win32ErrorFromErrno(err);
    return {};
}
