#pragma once

#include "platform/ui/input_panel.h"
#include "platform/ui/screen.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class CDialog;
class CMenuBar;
class CNavigationBar;

// The phone: one top-level window with the navigation bar, the screen area in which the
// screens are stacked, and the menu bar of the active screen. 240 x 320 at 96 dpi, scaled.
class CDeviceWindow : public QWidget {
    Q_OBJECT
public:
    static CDeviceWindow& Instance();
    static bool Exists();
    // Ends the device; the next Instance() makes a new one.
    static void Reset();

    QWidget* ScreenArea() const { return m_screenArea; }
    QRect FullScreenRect() const;
    QWidget* MenuBarArea() const { return m_menuArea; }
    CNavigationBar* NavigationBar() const { return m_navigationBar; }
    CInputPanel& InputPanel() { return *m_inputPanel; }
    SIPINFO SipInfo() const;

    void PushScreen(IScreen* screen);
    void RemoveScreen(IScreen* screen);
    // The window knows its screens only as IScreen; a caller gets them back as the class it
    // knows them by: CDialog, or the one it names (null, or left out of Screens(), for a
    // screen of another class).
    template <class Screen = CDialog> Screen* ActiveScreen() const {
        return dynamic_cast<Screen*>(m_screens.empty() ? nullptr : m_screens.back());
    }
    template <class Screen = CDialog> Screen* BottomScreen() const {
        return dynamic_cast<Screen*>(m_screens.empty() ? nullptr : m_screens.front());
    }
    // Bottom first.
    template <class Screen = CDialog> std::vector<Screen*> Screens() const {
        std::vector<Screen*> screens;
        for (IScreen* screen : m_screens)
            if (auto* known = dynamic_cast<Screen*>(screen))
                screens.push_back(known);
        return screens;
    }
    // The navigation bar and menu bar follow the active screen.
    void Refresh();

    // Width and height swapped; every screen hears of it as a size change.
    void Rotate();
    // Restores the device window when it is minimised, raises it with its top screen and
    // activates it; true once the window system shows it (waiting a moment for that).
    bool BringToFront();
    // Mapped, not minimised and exposed: the user can see it.
    bool IsShown() const;
    QImage Grab();
    int Scaled(int value) const;

    // A close from outside (window manager, session end): every modal screen ends with
    // Cancel, then the bottom screen is asked to close.
    void CloseFromOutside();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CDeviceWindow();
    ~CDeviceWindow() override;
    void LayOut();
    void OnNavigationCommand(int command);
    void ShowInFront();
    // Waits until the window is shown and active or the deadline passes; whether it shows.
    bool WaitUntilInFront(const QDeadlineTimer& deadline);

    CNavigationBar* m_navigationBar;
    QWidget* m_screenArea;
    QWidget* m_menuArea;
    CInputPanel* m_inputPanel;
    std::vector<IScreen*> m_screens;
};
