#pragma once

#include <cstdint>
#include <functional>

// Paces the repaints of long work done on the user-interface thread, such as a walk over
// thousands of rows: the screen shows the progress, painted at most once per display
// frame, instead of once per step.
//
//     CFramePacer pacer;
//     for (...) { step(); if (pacer.FrameDue()) list->repaint(); }
class CFramePacer {
public:
    // The clock in nanoseconds; tests give one of their own.
    using Clock = std::function<std::int64_t()>;

    CFramePacer();

    // True at the first call and then once a display frame has passed since the last true.
    bool FrameDue();
    std::int64_t FrameNanoseconds() const { return m_frame; }

    // Replaces the clock of every pacer made from now on; an empty one restores the real one.
    static void SetClockForTesting(Clock clock);

private:
    Clock m_clock;
    std::int64_t m_frame;
    std::int64_t m_last = 0;
    bool m_painted = false;
};
