#pragma once

#include "platform/messaging/store/message_history_db.h"
#include "platform/os/text.h"
#include "platform/ui/interval_timer.h"

#include <functional>

class CDialog;

// The message store as a History screen reads it: opened read-only for the screen's life
// and looked at for changes every kIntervalMs while it runs. A store that is not there yet
// or is locked comes right by itself and is tried again without a word; any other fault is
// told once, over the screen, and then the store is no longer looked at.
class CLiveHistory {
public:
    static constexpr int kIntervalMs = 300;

    // `onChange` runs when what the store holds may have changed, and once at the start.
    CLiveHistory(CDialog* owner, std::function<void()> onChange);
    CLiveHistory(const CLiveHistory&) = delete;
    CLiveHistory& operator=(const CLiveHistory&) = delete;

    // Opens the store (messages.db of the device folder when `path` is empty), has the screen
    // read it, and starts looking.
    void Start(const Text& path);
    void Stop();
    // While a screen on top looks for itself; coming back looks at once.
    void Pause();
    void Resume();
    // Runs such a screen over this one, paused meanwhile; its end code.
    int RunOver(CDialog& screen);
    // One look, as the timer takes it.
    void Check();
    // A read of the screen's failed: it is read again at the next look, or told.
    void ReadFailed(HRESULT hr);

    CMessageHistoryDb& Db() { return m_db; }
    const Text& Path() const { return m_path; }

private:
    void OnStoreError(HRESULT hr);

    CDialog* m_owner;
    std::function<void()> m_onChange;
    CMessageHistoryDb m_db;
    CIntervalTimer m_timer;
    Text m_path;
    bool m_told = false;
};
