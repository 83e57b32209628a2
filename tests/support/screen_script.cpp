#include "tests/support/screen_script.h"

#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_constants.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

CScreenScript::CScreenScript(int timeoutMs) : m_timeoutMs(timeoutMs) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
    m_started = QDateTime::currentMSecsSinceEpoch();
    // A screen already active now counts as seen; the first step waits for another one.
    if (CDialog* active = CDeviceWindow::Instance().ActiveScreen())
        m_lastSerial = active->Serial();
}

CScreenScript::~CScreenScript() {
    for (const Step& step : m_steps)
        ADD_FAILURE() << "screen " << step.templateId << " never became active";
}

CScreenScript& CScreenScript::When(int templateId, std::function<void(CDialog*)> action) {
    m_steps.push_back({templateId, std::move(action)});
    if (!m_timer.isActive())
        m_timer.start();
    return *this;
}

void CScreenScript::Poll() {
    // Counted from construction, not per step. The timer runs until the last action returns, so
    // this also covers a screen that action leaves open.
    if (QDateTime::currentMSecsSinceEpoch() - m_started > m_timeoutMs) {
        GiveUp();
        return;
    }
    if (m_steps.empty() || m_running)
        return;
    CDialog* active = CDeviceWindow::Instance().ActiveScreen();
    if (!active || !active->IsWindow() || active->Serial() == m_lastSerial ||
        active->TemplateId() != m_steps.front().templateId)
        return;
    m_lastSerial = active->Serial();
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // Run outside the poll, so that a screen the action opens does not stop the polling.
    m_running = true;
    QTimer::singleShot(0, this, [this, step = std::move(step), active] {
        // Cleared before the action, so that polling can serve screens the action itself opens.
        m_running = false;
        step.action(active);
        if (m_steps.empty())
            m_timer.stop();
    });
}

void CScreenScript::GiveUp() {
    m_timer.stop();
    for (const Step& step : m_steps)
        ADD_FAILURE() << "timed out waiting for screen " << step.templateId;
    // Keeps the destructor from reporting the same steps again.
    m_steps.clear();
    // Works on a copy, last entry first, so that ending a screen cannot disturb the loop.
    const std::vector<CDialog*> screens = CDeviceWindow::Instance().Screens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if ((*it)->IsModal())
            (*it)->EndDialog(IDCANCEL);
}
