#include "history/reply_fetch.h"

#include "platform/os/shell_execute.h"

const char* const CReplyFetch::kOpenMutexName = "Velotext History";

CReplyFetch& CReplyFetch::Instance() {
    static CReplyFetch fetch;
    return fetch;
}

CReplyFetch::CReplyFetch() : m_timer(kIntervalMs, [this] { Tick(); }) {}

void CReplyFetch::Acquire() {
    if (m_users++ > 0)
        return;
    Win32Error error = ERROR_SUCCESS;
    m_open = CreateNamedMutex(QString::fromLatin1(kOpenMutexName), &error);
    Tick();
    m_timer.Start();
}

void CReplyFetch::Release() {
    if (m_users == 0 || --m_users > 0)
        return;
    m_timer.Stop();
    m_open.Close();
}

void CReplyFetch::Tick() {
    if (m_users == 0 || IsProcessRunning(m_running))
        return;
    ShellExecuteInfo info;
    info.verb = QStringLiteral("Receive");
    info.file = QStringLiteral("tmail.exe");
    if (!ShellExecuteEx(info, nullptr, &m_running))
        m_running = 0;
}
