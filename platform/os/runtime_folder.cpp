#include "platform/os/runtime_folder.h"

#include "platform/os/error_output.h"
#include "platform/os/make_folders.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr char kCacheFolderName[] = "/velotext-runtime";

QByteArray AbsoluteEnv(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.startsWith('/') ? value : QByteArray();
}

// O_NOFOLLOW refuses a link only in the last component; links further up are still followed.
int OpenFolderAt(const QByteArray& path, bool followLink) {
    return ::open(path.constData(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
}

} // namespace

CRuntimeFolder::CRuntimeFolder(int fd, const QByteArray& path)
    : m_fd(fd), m_path(QFile::decodeName(path)) {}

CRuntimeFolder CRuntimeFolder::Failed(Win32Error error, const Text& problem) {
    CRuntimeFolder folder;
    folder.m_error = error;
    folder.m_problem = problem;
    return folder;
}

CRuntimeFolder::~CRuntimeFolder() {
    if (m_fd >= 0)
        ::close(m_fd);
}

CRuntimeFolder::CRuntimeFolder(CRuntimeFolder&& other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)), m_error(other.m_error),
      m_problem(std::move(other.m_problem)) {
    other.m_fd = -1;
}

CRuntimeFolder& CRuntimeFolder::operator=(CRuntimeFolder&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        m_error = other.m_error;
        m_problem = std::move(other.m_problem);
        other.m_fd = -1;
    }
    return *this;
}

// In /proc/self/fd/7/name the 7 is a descriptor of this process, so the path means nothing to
// another process, and its length does not depend on where the folder is. Without /proc the full
// path is used.
QByteArray CRuntimeFolder::ShortPathOf(const QByteArray& name) const {
    static const bool procFd = ::access("/proc/self/fd", X_OK) == 0;
    if (!procFd || m_fd < 0)
        return QFile::encodeName(m_path) + '/' + name;
    return "/proc/self/fd/" + QByteArray::number(m_fd) + '/' + name;
}

bool CRuntimeFolder::SocketAddressOf(const QByteArray& name, sockaddr_un* address) const {
    const QByteArray path = ShortPathOf(name);
    *address = {};
    address->sun_family = AF_UNIX;
    // sun_path has 108 bytes: a path of 107 fits with a zero left from the clearing above, one of
    // 108 is refused.
    if (static_cast<std::size_t>(path.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

namespace {

// Opens `path` as a folder (made, with its missing parents, when `create` and it is missing)
// and checks the opened folder, not the path: a directory of this user. Access bits in
// `tightenMask` are taken away. The descriptor, or -1 with the reason.
int OpenChecked(const QByteArray& path, bool followLink, bool create, mode_t tightenMask,
                Win32Error* error, Text* problem) {
    int fd = OpenFolderAt(path, followLink);
    if (fd < 0 && errno == ENOENT && create) {
        if (const int err = MakePrivateFolders(path)) {
            *error = Win32ErrorFromErrno(err);
            *problem = ProblemWith("cannot make the runtime folder", path, err);
            return -1;
        }
        fd = OpenFolderAt(path, followLink);
    }
    if (fd < 0) {
        const int err = errno;
        *error = err == ENOTDIR || err == ELOOP ? ERROR_DIRECTORY : Win32ErrorFromErrno(err);
        *problem = err == ENOTDIR || err == ELOOP
                       ? QStringLiteral("the runtime folder %1 is not a folder")
                             .arg(QFile::decodeName(path))
                       : ProblemWith("cannot open the runtime folder", path, err);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
        ::close(fd);
        *error = ERROR_DIRECTORY;
        *problem =
            QStringLiteral("the runtime folder %1 is not a folder").arg(QFile::decodeName(path));
        return -1;
    }
    // This comes before the fchmod, which root could otherwise apply to another user's folder.
    if (st.st_uid != ::geteuid()) {
        ::close(fd);
        *error = ERROR_ACCESS_DENIED;
        *problem = QStringLiteral("the runtime folder %1 belongs to another user (uid %2)")
                       .arg(QFile::decodeName(path))
                       .arg(st.st_uid);
        return -1;
    }
    // Mask 077 turns 0755 into 0700, and 022 turns 0775 into 0755; 07777 drops the file type bits
    // from st_mode. A folder with none of the mask's bits set is left as it is.
    if ((st.st_mode & tightenMask) != 0 && ::fchmod(fd, st.st_mode & 07777 & ~tightenMask) != 0) {
        const int err = errno;
        ::close(fd);
        *error = Win32ErrorFromErrno(err);
        *problem = ProblemWith("others may write into the runtime folder, and it cannot be "
                               "made private:",
                               path, err);
        return -1;
    }
    *error = ERROR_SUCCESS;
    return fd;
}

} // namespace

CRuntimeFolder CRuntimeFolder::Open() {
    Win32Error error = ERROR_SUCCESS;
    Text problem;
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    // An empty XDG_RUNTIME_DIR counts as unset, but a set one is final: when it fails, no other
    // place is tried.
    if (!xdg.isEmpty()) {
        if (!xdg.startsWith('/'))
            return Failed(ERROR_BAD_PATHNAME,
                          QStringLiteral("XDG_RUNTIME_DIR (%1) is not an absolute path")
                              .arg(QFile::decodeName(xdg)));
        const int fd = OpenChecked(xdg, true, true, 022, &error, &problem);
        return fd >= 0 ? CRuntimeFolder(fd, xdg) : Failed(error, problem);
    }

    // Only this user can have made a folder in their own cache; once it was needed it stays
    // the place, or a start after the other user's folder went would miss the instance there.
    QByteArray cache = AbsoluteEnv("XDG_CACHE_HOME");
    const QByteArray home = AbsoluteEnv("HOME");
    struct stat homeStat;
    // A home that does not exist is not made here (system users have /nonexistent).
    if (cache.isEmpty() && !home.isEmpty() && ::stat(home.constData(), &homeStat) == 0 &&
        S_ISDIR(homeStat.st_mode))
        cache = home + "/.cache";
    if (!cache.isEmpty()) {
        cache += kCacheFolderName;
        struct stat st;
        // lstat also finds a dangling link or a plain file, which OpenChecked then refuses; the
        // search does not go on to the temporary folder.
        if (::lstat(cache.constData(), &st) == 0) {
            const int fd = OpenChecked(cache, false, false, 077, &error, &problem);
            return fd >= 0 ? CRuntimeFolder(fd, cache) : Failed(error, problem);
        }
    }

    QByteArray temp = AbsoluteEnv("TMPDIR");
    if (temp.isEmpty())
        temp = "/tmp";
    // For uid 1000 this is /tmp/velotext-1000 when TMPDIR is unset or relative.
    const QByteArray fixed = temp + "/velotext-" + QByteArray::number(::geteuid());
    const int fd = OpenChecked(fixed, false, true, 077, &error, &problem);
    if (fd >= 0)
        return CRuntimeFolder(fd, fixed);
    if (cache.isEmpty())
        return Failed(error,
                      problem + QStringLiteral(", and there is no home folder to use instead"));
    // Reached after any failure of the temporary folder, not just a foreign owner; a failure here
    // replaces the earlier error and sentence.
    const int cached = OpenChecked(cache, false, true, 077, &error, &problem);
    return cached >= 0 ? CRuntimeFolder(cached, cache) : Failed(error, problem);
}

// The folder is closed again on return, so the path carries no promise that it still names the
// folder that was checked.
Text RuntimeFolder(Win32Error* error) {
    const CRuntimeFolder folder = CRuntimeFolder::Open();
    if (error)
        *error = folder.Error();
    return folder.Path();
}

bool IsValidRuntimeObjectName(const Text& name, const char* suffix) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    // NAME_MAX counts bytes after encoding, not characters: with a limit of 255 and the suffix
    // ".lock", 250 bytes remain for the name.
    return QFile::encodeName(name).size() + qstrlen(suffix) <= NAME_MAX;
}
