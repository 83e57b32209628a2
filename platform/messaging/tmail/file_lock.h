#pragma once

#include "platform/os/text.h"

// An exclusive lock on a file, held until released or destroyed.
class CFileLock {
public:
    CFileLock() = default;
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // False when another holder has it or the file cannot be opened.
    bool TryLock(const Text& path);
    void Unlock();

private:
    int m_fd = -1;
};
