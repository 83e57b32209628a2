#pragma once

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

class CDialog;

// Acts on modal screens as they become active, in order: "when screen 214 is up, type and
// press Done; then when 0 (a message box) is up, press Yes". It polls with a 0 ms timer,
// so nested modal screens work without sleeps. A step that never runs fails the test, and
// after the timeout every open modal screen is ended so that no test hangs.
class CScreenScript : public QObject {
    Q_OBJECT
public:
    explicit CScreenScript(int timeoutMs = 15000);
    ~CScreenScript() override;

    // templateId 0 is the message box.
    CScreenScript& When(int templateId, std::function<void(CDialog*)> action);
    bool Done() const { return m_steps.empty() && !m_running; }

private:
    struct Step {
        int templateId;
        std::function<void(CDialog*)> action;
    };

    void Poll();
    void GiveUp();

    std::deque<Step> m_steps;
    QTimer m_timer;
    int m_timeoutMs;
    qint64 m_started = 0;
    unsigned m_lastSerial = 0;
    bool m_running = false;
};
