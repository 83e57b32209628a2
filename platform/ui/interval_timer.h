#pragma once

#include <functional>
#include <memory>

class QTimer;

// Calls back every interval on the user-interface thread while started, also inside the
// nested loops of modal screens; stops with the object.
class CIntervalTimer {
public:
    CIntervalTimer(int intervalMs, std::function<void()> tick);
    ~CIntervalTimer();
    CIntervalTimer(const CIntervalTimer&) = delete;
    CIntervalTimer& operator=(const CIntervalTimer&) = delete;

    void Start();
    void Stop();
    bool IsActive() const;

private:
    std::unique_ptr<QTimer> m_timer;
};
