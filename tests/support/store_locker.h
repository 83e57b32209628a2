#pragma once

#include "platform/os/text.h"

#include <QProcess>

// Whether another connection holds the message store's write lock right now.
bool WriteLocked(const Text& path);

// Another program writing to the message store: it holds the write lock until released, or
// for the given time. With `readersToo` it first leaves the write-ahead log, as an older
// program may, and keeps even readers out while it holds the lock; no other connection may
// have the store open then.
class CStoreLocker {
public:
    CStoreLocker(const Text& path, double seconds, bool readersToo = false);
    ~CStoreLocker();
    CStoreLocker(const CStoreLocker&) = delete;
    CStoreLocker& operator=(const CStoreLocker&) = delete;

    void Release();

private:
    QProcess m_process;
};
