#include "shell/after_first_paint.h"

#include <QEvent>

#include <utility>

CAfterFirstPaint::CAfterFirstPaint(QWidget* window, std::function<void()> work, int latestMs)
    : m_window(window), m_work(std::move(work)) {
    m_latest.setSingleShot(true);
    connect(&m_latest, &QTimer::timeout, this, &CAfterFirstPaint::Run);
    m_latest.start(latestMs);
    if (m_window)
        m_window->installEventFilter(this);
}

CAfterFirstPaint::~CAfterFirstPaint() {
    if (m_window)
        m_window->removeEventFilter(this);
}

bool CAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    // Queued behind the paint, so that the picture reaches the screen first.
    if (watched == m_window && event->type() == QEvent::Paint && !m_done)
        QTimer::singleShot(0, this, &CAfterFirstPaint::Run);
    return false;
}

void CAfterFirstPaint::Run() {
    if (m_done)
        return;
    m_done = true;
    m_latest.stop();
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_work)
        m_work();
}
