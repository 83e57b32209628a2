/*
 * Keeps registry keys as directories. PathFor checks the whole name and translates it without
 * touching the disk; Create then makes the directories from the configuration folder downwards and
 * keeps a descriptor to the last one. Both work out the configuration folder from the environment,
 * and Create cuts its length off the front of the path, so the two results must agree.
 */
#include "platform/os/registry_key.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A relative XDG_CONFIG_HOME is ignored, just like an unset one.
Text ConfigFolder() {
    const Text xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (xdg.startsWith(QLatin1Char('/')))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// mkdir that takes an existing directory as success and says whether it made one.
int MakeFolder(const QByteArray& path, bool* made) {
    if (::mkdir(path.constData(), 0700) == 0) {
        *made = true;
        return 0;
    }
    *made = false;
    if (errno != EEXIST)
        return errno;
    // EEXIST also comes for a plain file, so the type decides; stat follows links, so a link to a
    // directory will do.
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

} // namespace

CRegistryKey::~CRegistryKey() {
    Close();
}

void CRegistryKey::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

Text CRegistryKey::PathFor(RegistryRoot root, const Text& subKey, Win32Error* error) {
    Win32Error ignored = ERROR_SUCCESS;
    Win32Error& result = error ? *error : ignored;
    if (root != RegistryRoot::CurrentUser) {
        result = ERROR_INVALID_PARAMETER;
        return {};
    }
    const QStringList parts = subKey.split(QLatin1Char('\\'));
    for (const Text& part : parts) {
        // A ".." or a '/' inside a part could lead out of the configuration folder once the parts
        // are joined.
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.contains(QLatin1Char('/')) || part.contains(QChar(0))) {
            result = ERROR_INVALID_NAME;
            return {};
        }
    }
    if (parts.front().compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0) {
        result = ERROR_ACCESS_DENIED;
        return {};
    }
    result = ERROR_SUCCESS;
    Text path = ConfigFolder();
    // Part 0, Software, has no directory of its own, so the key Software alone is the
    // configuration folder itself.
    for (qsizetype i = 1; i < parts.size(); ++i)
        path += QLatin1Char('/') + parts[i];
    return path;
}

Win32Error CRegistryKey::Create(RegistryRoot root, const Text& subKey, std::uint32_t, std::uint32_t,
                                std::uint32_t* disposition) {
    // A failed Create leaves the object closed, even if it held a key before.
    Close();
    Win32Error error = ERROR_SUCCESS;
    const Text path = PathFor(root, subKey, &error);
    if (path.isEmpty())
        return error;

    // The configuration folder itself may be missing on a fresh account.
    const Text config = ConfigFolder();
    if (!QDir(config).exists() && !QDir().mkpath(config))
        return ERROR_PATH_NOT_FOUND;
    bool made = false;
    Text current = config;
    for (const Text& part :
         path.mid(config.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current += QLatin1Char('/') + part;
        // Each round overwrites `made`, so the disposition tells about the last directory only:
        // with A there and B new, the key Software\A\B counts as created.
        if (const int err = MakeFolder(QFile::encodeName(current), &made))
            return Win32ErrorFromErrno(err);
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Win32ErrorFromErrno(errno);
    m_fd = fd;
    m_path = path;
    if (disposition)
        *disposition = made ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}
