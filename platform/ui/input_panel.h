#pragma once

#include <QObject>
#include <QRect>

// The input panel's state as the shell reports it, in screen-area coordinates.
struct SIPINFO {
    bool shown = false;
    QRect visibleDesktop; // the screen area above the panel
    QRect sipRect;        // where the panel is (or would be) shown
};

// The on-screen keyboard stand-in. A desktop has none, so it starts hidden; the menu bar's
// input-panel button and tests raise and lower it, and every screen hears of the change.
class CInputPanel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool IsShown() const { return m_shown; }
    void Raise() { SetShown(true); }
    void Lower() { SetShown(false); }
    void Toggle() { SetShown(!m_shown); }
    SIPINFO Info(const QRect& screenArea, int panelHeight) const;

signals:
    void Changed();

private:
    void SetShown(bool shown);
    bool m_shown = false;
};
