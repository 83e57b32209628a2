#pragma once

#include <QObject>

#include <functional>

class CMenuBar;
class QWidget;

// The soft keys from the keyboard, as phone emulators map them: F1 presses the left soft
// key and F2 the right one, F10 and the Menu key open the screen's menu (and close it
// again). The keys work wherever the keyboard focus is in the device window, its menus
// included, and act on the active screen's menu bar.
class CSoftKeyShortcuts : public QObject {
    Q_OBJECT
public:
    // activeMenuBar: the menu bar of the device's active screen, or null.
    CSoftKeyShortcuts(QWidget* device, std::function<CMenuBar*()> activeMenuBar);
    ~CSoftKeyShortcuts() override;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool IsInDevice(QObject* receiver, const CMenuBar* bar) const;

    QWidget* m_device;
    std::function<CMenuBar*()> m_activeMenuBar;
};
