#pragma once

#include "platform/os/text.h"
#include "platform/ui/resource_types.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class CInputPanel;
class ICommandTarget;
class QMenu;
class QToolButton;

// A soft key: a command with its label, and the popup it opens when it has one.
struct MenuBarButton {
    int command = 0;
    Text label;
    std::vector<MenuItemTemplate> popup;
};

// The two soft keys of a screen at the bottom of the device, and the button that raises and
// lowers the input panel (none when no panel is given).
// A key sends its command to the screen; a key with a popup opens it and its items send
// theirs. From the keyboard, F1 and F2 press the left and the right key, and F10 or the
// Menu key opens the screen's menu (CSoftKeyShortcuts); each key names its keyboard key in
// its accessible description.
class CMenuBar : public QWidget {
    Q_OBJECT
public:
    CMenuBar(ICommandTarget* owner, const std::vector<MenuBarButton>& buttons,
             CInputPanel* inputPanel, QWidget* parent);

    ICommandTarget* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }
    int ButtonCount() const { return static_cast<int>(m_keys.size()); }
    QToolButton* ButtonAt(int index) const;
    QToolButton* Button(int command) const;
    QToolButton* SipButton() const { return m_sipButton; }
    bool GetButtonState(int command, std::uint8_t* state) const;
    bool SetButtonState(int command, std::uint8_t state);

    // What a tap on the key does: its command, or its popup opened (or closed again when
    // it is open).
    void PressButton(int index);
    QMenu* Popup(int index) const;
    // The key whose popup is the screen's menu: the right one's, else the left one's; -1
    // when neither has one.
    int MenuKeyIndex() const;
    // Closes whichever popup of the bar is open; false when none was.
    bool ClosePopup();

private:
    struct Key {
        int command;
        QToolButton* button;
        Text label;
        std::vector<MenuItemTemplate> items;
        QMenu* popup; // made by Popup() on first use
    };

    ICommandTarget* m_owner;
    mutable std::vector<Key> m_keys;
    QToolButton* m_sipButton = nullptr;
};
