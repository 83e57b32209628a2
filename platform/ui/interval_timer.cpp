#include "platform/ui/interval_timer.h"

#include <QTimer>

#include <utility>

CIntervalTimer::CIntervalTimer(int intervalMs, std::function<void()> tick)
    : m_timer(std::make_unique<QTimer>()) {
    m_timer->setInterval(intervalMs);
    QObject::connect(m_timer.get(), &QTimer::timeout, [tick = std::move(tick)] { tick(); });
}

CIntervalTimer::~CIntervalTimer() = default;

void CIntervalTimer::Start() {
    m_timer->start();
}

void CIntervalTimer::Stop() {
    m_timer->stop();
}

bool CIntervalTimer::IsActive() const {
    return m_timer->isActive();
}
