#pragma once

#include "platform/os/errors.h"
#include "platform/os/text.h"

// A handle to the named mutex of an application: a lock file in the runtime folder. The
// first handle of a name holds the lock; it is released when that handle is closed or its
// process ends, however it ends. Handles of the same name opened while the lock is held
// (in this process or another) hold nothing.
class CNamedMutex {
public:
    CNamedMutex() = default;
    ~CNamedMutex();
    CNamedMutex(CNamedMutex&& other) noexcept;
    CNamedMutex& operator=(CNamedMutex&& other) noexcept;
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    bool IsValid() const { return m_fd >= 0; }
    bool HoldsLock() const { return m_holdsLock; }
    void Close();

    // The lock file of a name.
    static Text PathFor(const Text& name);

private:
    friend CNamedMutex CreateNamedMutex(const Text& name, Win32Error* lastError, Text* problem);
    CNamedMutex(int fd, bool holdsLock) : m_fd(fd), m_holdsLock(holdsLock) {}

    int m_fd = -1;
    bool m_holdsLock = false;
};

// Creates or opens the mutex `name`. A valid handle with `lastError` ERROR_SUCCESS: this is
// the first holder; with ERROR_ALREADY_EXISTS: another handle holds it. An invalid handle
// with ERROR_INVALID_HANDLE: something that is not a lock file has the name; with any other
// error: the mutex could not be made (ERROR_INVALID_NAME for a name that cannot be a file,
// ERROR_ACCESS_DENIED for a lock file of another user). `problem` gets a sentence for the user
// whenever the handle is invalid.
CNamedMutex CreateNamedMutex(const Text& name, Win32Error* lastError, Text* problem = nullptr);
