#include "platform/ui/frame_pacer.h"

#include "platform/ui/device_window.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <memory>
#include <utility>

namespace {

constexpr double kDefaultRefreshRate = 60.0;

CFramePacer::Clock& TestClock() {
    static CFramePacer::Clock clock;
    return clock;
}

double RefreshRate() {
    const QScreen* screen = CDeviceWindow::Exists() ? CDeviceWindow::Instance().screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const double rate = screen ? screen->refreshRate() : 0.0;
    return rate >= 1.0 ? rate : kDefaultRefreshRate;
}

} // namespace

CFramePacer::CFramePacer()
    : m_clock(TestClock()), m_frame(static_cast<std::int64_t>(1e9 / RefreshRate())) {
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        // The clock must be copyable, so the timer is shared: copies count from the same start.
        m_clock = [timer] { return timer->nsecsElapsed(); };
    }
}

bool CFramePacer::FrameDue() {
    const std::int64_t now = m_clock();
    if (m_painted && now - m_last < m_frame)
        return false;
    m_painted = true;
    m_last = now;
    return true;
}

void CFramePacer::SetClockForTesting(Clock clock) {
    TestClock() = std::move(clock);
}
