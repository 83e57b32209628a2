/*
 * Turns a name into an flock on a file in the runtime folder. CreateNamedMutex checks the name,
 * opens the checked folder, opens or makes the file relative to that descriptor, looks at what it
 * got and then tries the lock without waiting. The descriptor in CNamedMutex carries the lock, so
 * moving the object hands the lock on. The file itself stays on disk; removing it would let two
 * processes lock different files under one name.
 */
#include "platform/os/named_mutex.h"

#include "platform/os/error_output.h"
#include "platform/os/runtime_folder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSuffix[] = ".lock";

// Only a plain file of this user is a lock of ours. Someone else's lock says nothing about
// this user's instances, and waiting on it would let that user keep this one from starting.
Win32Error CheckLockFile(const struct stat& st, const QByteArray& shown, Text* why) {
    if (!S_ISREG(st.st_mode)) {
        *why = QStringLiteral("%1 is in the way of the lock file").arg(QFile::decodeName(shown));
        return ERROR_INVALID_HANDLE;
    }
    if (st.st_uid != ::geteuid()) {
        *why = QStringLiteral("the lock file %1 belongs to another user (uid %2)")
                   .arg(QFile::decodeName(shown))
                   .arg(st.st_uid);
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_SUCCESS;
}

} // namespace

CNamedMutex::~CNamedMutex() {
    Close();
}

CNamedMutex::CNamedMutex(CNamedMutex&& other) noexcept
    : m_fd(other.m_fd), m_holdsLock(other.m_holdsLock) {
    // Without this the destructor of the moved-from object would close the descriptor and drop the
    // lock.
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

// Opens, and if need be makes, the runtime folder just to learn its path; takes no lock.
Text CNamedMutex::PathFor(const Text& name) {
    const Text folder = RuntimeFolder();
    if (folder.isEmpty() || !IsValidRuntimeObjectName(name, kSuffix))
        return {};
    return folder + QLatin1Char('/') + name + QLatin1String(kSuffix);
}

CNamedMutex CreateNamedMutex(const Text& name, Win32Error* lastError, Text* problem) {
    Win32Error ignored = ERROR_SUCCESS;
    Win32Error& error = lastError ? *lastError : ignored;
    Text unused;
    Text& why = problem ? *problem : unused;
    if (!IsValidRuntimeObjectName(name, kSuffix)) {
        error = ERROR_INVALID_NAME;
        why = QStringLiteral("%1 cannot name a lock file").arg(name);
        return {};
    }
    const CRuntimeFolder folder = CRuntimeFolder::Open();
    if (!folder.IsValid()) {
        error = folder.Error();
        why = folder.Problem();
        return {};
    }
    const QByteArray fileName = QFile::encodeName(name) + kSuffix;
    const QByteArray shown = QFile::encodeName(folder.Path()) + '/' + fileName;
    // Never follow a link and never block on a pipe that sits where the lock should be.
    const int fd = ::openat(folder.Descriptor(), fileName.constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat st;
    if (fd < 0) {
        const int err = errno;
        // A link or a directory in the way makes openat fail, so the entry itself is looked at for
        // a clearer reason; the saved errno serves when the entry passes the check.
        if (::fstatat(folder.Descriptor(), fileName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (error = CheckLockFile(st, shown, &why)) != ERROR_SUCCESS)
            return {};
        error = Win32ErrorFromErrno(err);
        why = ProblemWith("cannot make the lock file", shown, err);
        return {};
    }
    // Mode 0 is no regular file, so a failed fstat ends in ERROR_INVALID_HANDLE and the unset
    // fields are not read.
    if (::fstat(fd, &st) != 0)
        st.st_mode = 0;
    if ((error = CheckLockFile(st, shown, &why)) != ERROR_SUCCESS) {
        ::close(fd);
        return {};
    }
    // An flock belongs to the open file, not to the process, so a second openat in the same
    // process also gets EWOULDBLOCK.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        error = ERROR_SUCCESS;
        return CNamedMutex(fd, true);
    }
    const int err = errno;
    // The descriptor stays open in the returned handle, which is thus valid without holding the
    // lock.
    if (err == EWOULDBLOCK) {
        error = ERROR_ALREADY_EXISTS;
        return CNamedMutex(fd, false);
    }
    ::close(fd);
    error = Win32ErrorFromErrno(err);
    why = ProblemWith("cannot lock", shown, err);
    return {};
}
