#pragma once

#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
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
