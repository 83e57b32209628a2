#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs work once, right after `window` is first painted, so that what the first picture does
// not need waits until the user sees it. A window that is not painted within `latestMs` (one
// out of view, or covered from the start) has the work run then all the same.
class CAfterFirstPaint : public QObject {
public:
    CAfterFirstPaint(QWidget* window, std::function<void()> work, int latestMs);
    ~CAfterFirstPaint() override;

    bool Done() const { return m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run();

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
    QTimer m_latest;
    bool m_done = false;
};
