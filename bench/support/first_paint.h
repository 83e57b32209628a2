#pragma once

#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <utility>

// Calls back at the first paint of the active screen with the given template.
class CFirstPaint : public QObject {
public:
    CFirstPaint(int templateId, std::function<void(CDialog*)> onPaint)
        : m_templateId(templateId), m_onPaint(std::move(onPaint)) {
        qApp->installEventFilter(this);
    }
    ~CFirstPaint() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_done || event->type() != QEvent::Paint)
            return false;
        CDialog* active = CDeviceWindow::Instance().ActiveScreen();
        if (active && active->TemplateId() == m_templateId && watched == active->Window()) {
            m_done = true;
            m_onPaint(active);
        }
        return false;
    }

private:
    int m_templateId;
    std::function<void(CDialog*)> m_onPaint;
    bool m_done = false;
};

// Calls back at the first paint of the widget `which` names, once it exists.
class CPaintOf : public QObject {
public:
    CPaintOf(std::function<QWidget*()> which, std::function<void()> onPaint)
        : m_which(std::move(which)), m_onPaint(std::move(onPaint)) {
        qApp->installEventFilter(this);
    }
    ~CPaintOf() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_done && event->type() == QEvent::Paint && watched == m_which()) {
            m_done = true;
            m_onPaint();
        }
        return false;
    }

private:
    std::function<QWidget*()> m_which;
    std::function<void()> m_onPaint;
    bool m_done = false;
};

// Shows the tree and waits for its first paint: the seconds from the timer's start to it.
inline double SecondsToFirstPaint(QTreeWidget& tree, const QElapsedTimer& timer) {
    double seconds = 0;
    CPaintOf painted([&]() -> QWidget* { return tree.viewport(); },
                     [&] { seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9; });
    tree.show();
    while (seconds == 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return seconds;
}

// Opens the screen and ends it when its list (IDC_LIST) first painted its rows: the seconds
// that took, and its rows.
template <typename Screen> double TimeOpening(Screen& screen, int* rows) {
    QElapsedTimer timer;
    double seconds = 0;
    const int templateId = screen.TemplateId();
    const auto list = [templateId]() -> CListView* {
        CDialog* active = CDeviceWindow::Instance().ActiveScreen();
        return active && active->TemplateId() == templateId ? active->ListView(IDC_LIST) : nullptr;
    };
    CPaintOf painted([&]() -> QWidget* { return list() ? list()->viewport() : nullptr; },
                     [&] {
                         seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
                         *rows = list()->GetItemCount();
                         CDialog* shown = CDeviceWindow::Instance().ActiveScreen();
                         QTimer::singleShot(0, [shown] { shown->EndDialog(IDCANCEL); });
                     });
    timer.start();
    screen.DoModal(nullptr);
    return seconds;
}
