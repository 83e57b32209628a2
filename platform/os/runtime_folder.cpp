#include "platform/os/runtime_folder.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates `path` and its missing parents; only the folders made here get mode 0700.
int MakeFolders(const QByteArray& path) {
    const int slash = path.lastIndexOf('/');
    if (slash > 0) {
        struct stat st;
        const QByteArray parent = path.left(slash);
        if (::lstat(parent.constData(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            if (const int err = MakeFolders(parent))
                return err;
        }
    }
    if (::mkdir(path.constData(), 0700) != 0)
        return errno == EEXIST ? 0 : errno;
    return ::chmod(path.constData(), 0700) == 0 ? 0 : errno;
}

// Makes sure `path` is a real directory of this user; `tighten` takes group and other
// access away, which matters in a folder that everyone can write.
Win32Error UsableFolder(const QByteArray& path, bool tighten) {
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) {
        if (errno != ENOENT)
            return Win32ErrorFromErrno(errno);
        if (const int err = MakeFolders(path))
            return Win32ErrorFromErrno(err);
        if (::lstat(path.constData(), &st) != 0)
            return Win32ErrorFromErrno(errno);
    }
    if (!S_ISDIR(st.st_mode))
        return ERROR_PATH_NOT_FOUND;
    if (st.st_uid != ::geteuid())
        return ERROR_ACCESS_DENIED;
    if (tighten && (st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return Win32ErrorFromErrno(errno);
    return ERROR_SUCCESS;
}

} // namespace

Text RuntimeFolder(Win32Error* error) {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (xdg.startsWith('/') && UsableFolder(xdg, false) == ERROR_SUCCESS) {
        if (error)
            *error = ERROR_SUCCESS;
        return QFile::decodeName(xdg);
    }
    const QByteArray fallback = "/tmp/velotext-" + QByteArray::number(::geteuid());
    const Win32Error result = UsableFolder(fallback, true);
    if (error)
        *error = result;
    return result == ERROR_SUCCESS ? QFile::decodeName(fallback) : Text();
}

bool IsValidRuntimeObjectName(const Text& name, const char* suffix) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    return QFile::encodeName(name).size() + qstrlen(suffix) <= NAME_MAX;
}
