#pragma once

#include <QObject>

class CDeviceWindow;
class CMenuBar;

// The soft keys from the keyboard, as phone emulators map them: F1 presses the left soft
// key and F2 the right one, F10 and the Menu key open the screen's menu (and close it
// again). The keys work wherever the keyboard focus is in the device window, its menus
// included, and act on the active screen's menu bar.
class CSoftKeyShortcuts : public QObject {
    Q_OBJECT
public:
    explicit CSoftKeyShortcuts(CDeviceWindow* device);
    ~CSoftKeyShortcuts() override;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool IsInDevice(QObject* receiver, const CMenuBar* bar) const;
    CMenuBar* ActiveMenuBar() const;

    CDeviceWindow* m_device;
};
