/*
 * Walks up the path by recursion until a parent exists, then makes the missing folders on the way
 * back down.
 */
#include "platform/os/make_folders.h"

#include <cerrno>
#include <sys/stat.h>

int MakePrivateFolders(const QByteArray& path) {
    const int slash = path.lastIndexOf('/');
    // For "/a" the slash is at 0, which ends the recursion before the root.
    if (slash > 0) {
        struct stat st;
        const QByteArray parent = path.left(slash);
        if (::lstat(parent.constData(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            if (const int err = MakePrivateFolders(parent))
                return err;
        }
    }
    if (::mkdir(path.constData(), 0700) != 0)
        return errno == EEXIST ? 0 : errno;
    return 0;
}
