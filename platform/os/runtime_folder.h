#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

#include <QByteArray>

#include <sys/un.h>

// The folder for this user's live objects of the running instances (lock files, sockets),
// held open so that what was checked is what is used, whatever happens to its path later:
// - $XDG_RUNTIME_DIR when it is set: it must be an absolute path to a directory of this
//   user (created 0700 when missing); group or world write access is taken away.
// - Without it, $TMPDIR (or /tmp) /velotext-<uid>, when that is this user's own directory
//   or can be made; when someone else has taken the name, a folder in this user's cache
//   ($XDG_CACHE_HOME or ~/.cache, /velotext-runtime), which is kept from then on so that
//   every later start meets the instances there. Both are kept at 0700.
class CRuntimeFolder {
public:
    // Opens this user's runtime folder; when it cannot be had, the handle is invalid and
    // Error() and Problem() say why.
    static CRuntimeFolder Open();

    CRuntimeFolder() = default;
    ~CRuntimeFolder();
    CRuntimeFolder(CRuntimeFolder&& other) noexcept;
    CRuntimeFolder& operator=(CRuntimeFolder&& other) noexcept;
    CRuntimeFolder(const CRuntimeFolder&) = delete;
    CRuntimeFolder& operator=(const CRuntimeFolder&) = delete;

    bool IsValid() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    const Text& Path() const { return m_path; }
    Win32Error Error() const { return m_error; }
    // A sentence for the user: what is wrong with which folder.
    const Text& Problem() const { return m_problem; }

    // A path to `name` in this folder that goes through the open folder itself, so that it
    // stays short (a socket address has room for 107 bytes) and cannot be redirected.
    QByteArray ShortPathOf(const QByteArray& name) const;
    // The socket address of `name` in this folder; false when even the short path is too long.
    bool SocketAddressOf(const QByteArray& name, sockaddr_un* address) const;

private:
    CRuntimeFolder(int fd, const QByteArray& path);
    static CRuntimeFolder Failed(Win32Error error, const Text& problem);

    int m_fd = -1;
    Text m_path;
    Win32Error m_error = ERROR_SUCCESS;
    Text m_problem;
};

// The path of this user's runtime folder, or an empty text with the reason in `error`.
Text RuntimeFolder(Win32Error* error = nullptr);

// Whether `name` can name an object in the runtime folder: not empty, no '/', no NUL,
// not "." or "..", and short enough for a file name with `suffix` appended.
bool IsValidRuntimeObjectName(const Text& name, const char* suffix);
