#include "platform/os/app_folder_migration.h"

#include "platform/os/app_folder.h"
#include "platform/os/error_output.h"
#include "platform/os/module_path.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Copies `from` to a new file `to` with the same content and times, through a temporary
// file that appears under its name only when complete.
int CopyComplete(const QByteArray& from, const struct stat& source, const QByteArray& to) {
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return errno;
    const int slash = to.lastIndexOf('/');
    QByteArray temp = to.left(slash + 1) + '.' + to.mid(slash + 1) + ".moving-XXXXXX";
    const int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return err;
    }
    int err = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < n && err == 0;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno != EINTR)
                err = errno;
            else if (w > 0)
                done += w;
        }
        if (err)
            break;
    }
    const timespec times[2] = {source.st_atim, source.st_mtim};
    if (err == 0 && (::fchmod(out, source.st_mode & 0777) != 0 || ::futimens(out, times) != 0 ||
                     ::fsync(out) != 0))
        err = errno;
    ::close(in);
    if (::close(out) != 0 && err == 0)
        err = errno;
    // A link never replaces what is there.
    if (err == 0 && ::link(temp.constData(), to.constData()) != 0)
        err = errno;
    ::unlink(temp.constData());
    return err;
}

// Moves the file `from` to `to`, which must not exist; 0 or an errno value.
int MoveWithoutReplacing(const QByteArray& from, const struct stat& source, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    const int err = errno;
    if (err != EXDEV && err != EINVAL && err != ENOSYS)
        return err;
    // Another file system, or one without that kind of rename.
    if (const int copyErr = CopyComplete(from, source, to))
        return copyErr;
    if (::unlink(from.constData()) != 0) {
        const int unlinkErr = errno;
        ::unlink(to.constData());
        return unlinkErr;
    }
    return 0;
}

// Whether the plain files `a` and `b` hold the same bytes.
bool SameContent(const QByteArray& a, const QByteArray& b) {
    QFile first(QFile::decodeName(a)), second(QFile::decodeName(b));
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        const QByteArray chunk = first.read(65536);
        if (chunk.isEmpty() || chunk != second.read(chunk.size()))
            return false;
    }
    return true;
}

// A name beside `path` for its older version `file`, from that version's time: a free one,
// or one that holds the same bytes already (the copy of a move that was cut short).
QByteArray AsideName(const QByteArray& path, const QByteArray& file, const struct stat& older) {
    const QByteArray stamp =
        QDateTime::fromSecsSinceEpoch(older.st_mtim.tv_sec).toString("yyyyMMdd-HHmmss").toLatin1();
    QByteArray candidate = path + ".older-" + stamp;
    struct stat st;
    for (int n = 2; ::lstat(candidate.constData(), &st) == 0; ++n) {
        if (S_ISREG(st.st_mode) && SameContent(candidate, file))
            break;
        candidate = path + ".older-" + stamp + '-' + QByteArray::number(n);
    }
    return candidate;
}

// Removes the hidden partial copies that a move killed part way left in `folder`.
// This runs at every start before the home screen shows: readdir and fnmatch, for a QDir
// name filter would build and compile a regular expression each time.
void RemoveUnfinishedCopies(const QByteArray& folder, const Text& name) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), &::closedir);
    if (!dir)
        return;
    const QByteArray pattern = '.' + QFile::encodeName(name) + ".*moving-*";
    std::vector<QByteArray> left;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (::fnmatch(pattern.constData(), entry->d_name, FNM_CASEFOLD) != 0)
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            left.push_back(path);
    }
    for (const QByteArray& path : left)
        ::unlink(path.constData());
}

// Moves `from` to `to` unless `to` holds the same bytes already, when `from` just goes.
int MoveOrDropCopy(const QByteArray& from, const struct stat& source, const QByteArray& to) {
    struct stat st;
    if (::lstat(to.constData(), &st) != 0 || !SameContent(from, to))
        return MoveWithoutReplacing(from, source, to);
    return ::unlink(from.constData()) == 0 ? 0 : errno;
}

bool Newer(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

Text Shown(const QByteArray& path) {
    return QFile::decodeName(path);
}

} // namespace

QStringList MoveFilesBesideExecutable(const QStringList& names) {
    const Text module = ModuleFilePath();
    const Text appFolder = ApplicationFolder();
    if (module.isEmpty() || appFolder.isEmpty())
        return {};
    const QByteArray oldFolder = QFile::encodeName(QFileInfo(module).absolutePath());
    const QByteArray newFolder = QFile::encodeName(appFolder);
    struct stat oldDir, newDir;
    if (::stat(oldFolder.constData(), &oldDir) != 0 ||
        ::stat(newFolder.constData(), &newDir) != 0 ||
        (oldDir.st_dev == newDir.st_dev && oldDir.st_ino == newDir.st_ino))
        return {};

    QStringList report;
    for (const Text& name : names) {
        const QByteArray from = oldFolder + '/' + QFile::encodeName(name);
        const QByteArray to = newFolder + '/' + QFile::encodeName(name);
        RemoveUnfinishedCopies(newFolder, name);
        struct stat old;
        if (::lstat(from.constData(), &old) != 0 || !S_ISREG(old.st_mode) ||
            old.st_uid != ::geteuid())
            continue;
        struct stat current;
        if (::lstat(to.constData(), &current) != 0) {
            if (const int err = MoveWithoutReplacing(from, old, to))
                report << ProblemWith("could not move", from, err) +
                              QStringLiteral("; it stays there and is not used");
            else
                report << QStringLiteral("moved %1 to %2").arg(Shown(from), Shown(to));
            continue;
        }
        if (!S_ISREG(current.st_mode)) {
            report << QStringLiteral("%1 is in the way of %2, which stays where it is and is "
                                     "not used")
                          .arg(Shown(to), Shown(from));
            continue;
        }
        // The same file in both places: a move that was cut short after its copy was made.
        if (SameContent(from, to)) {
            if (::unlink(from.constData()) != 0)
                report << ProblemWith("could not remove", from, errno) +
                              QStringLiteral(", the same as %1, which is used").arg(Shown(to));
            else
                report << QStringLiteral("moved %1 to %2").arg(Shown(from), Shown(to));
            continue;
        }
        // Both places: nothing is dropped, the older one goes aside.
        const bool oldIsNewer = Newer(old, current);
        const QByteArray aside = AsideName(to, oldIsNewer ? to : from, oldIsNewer ? current : old);
        int err = 0;
        if (oldIsNewer) {
            err = MoveWithoutReplacing(to, current, aside);
            if (err == 0 && (err = MoveWithoutReplacing(from, old, to)) != 0)
                ::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, to.constData(),
                            RENAME_NOREPLACE);
        } else {
            err = MoveOrDropCopy(from, old, aside);
        }
        if (err != 0)
            report << ProblemWith("could not move", from, err) +
                          QStringLiteral("; %1 is used, and the other one stays where it is")
                              .arg(Shown(to));
        else
            report << QStringLiteral("%1 was found both beside the program and in %2: the "
                                     "newer one is kept as %3, the older one as %4")
                          .arg(name, appFolder, Shown(to), Shown(aside));
    }
    return report;
}
