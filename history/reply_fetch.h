#pragma once

#include "platform/os/named_mutex.h"
#include "platform/ui/interval_timer.h"

// While a History screen is open, replies are fetched: `tmail --receive` runs when the first
// one opens and then every kIntervalMs, started as Send starts tmail, never while the one it
// started before still runs; the last screen to close stops it. While it holds, tmail knows
// that a History screen shows the replies (it tells of them on the desktop otherwise).
class CReplyFetch {
public:
    static constexpr int kIntervalMs = 60000;
    // What tmail asks for to learn whether a History screen is open.
    static const char* const kOpenMutexName;

    static CReplyFetch& Instance();

    // A History screen opened, or closed.
    void Acquire();
    void Release();
    // One turn, as the timer takes it.
    void Tick();
    bool IsActive() const { return m_users > 0; }

private:
    CReplyFetch();

    CIntervalTimer m_timer;
    CNamedMutex m_open;
    int m_users = 0;
    int m_running = 0; // the id of the tmail started last
};

// Holds the fetch for a screen's life.
class CReplyFetchScope {
public:
    CReplyFetchScope() { CReplyFetch::Instance().Acquire(); }
    ~CReplyFetchScope() { CReplyFetch::Instance().Release(); }
    CReplyFetchScope(const CReplyFetchScope&) = delete;
    CReplyFetchScope& operator=(const CReplyFetchScope&) = delete;
};
