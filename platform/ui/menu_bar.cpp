#include "platform/ui/menu_bar.h"

#include "platform/ui/command_target.h"
#include "platform/ui/input_panel.h"
#include "platform/ui/ui_constants.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <cstddef>

namespace {

// The ampersand marks a shortcut letter and should not be part of an accessible name: "&Menu"
// becomes "Menu".
Text WithoutMnemonics(Text text) {
    return text.remove(QLatin1Char('&'));
}

void FillMenu(QMenu* menu, const std::vector<MenuItemTemplate>& items, CMenuBar* bar) {
    for (const MenuItemTemplate& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            // Submenus are filled by recursion, to whatever depth the template has.
            FillMenu(menu->addMenu(item.text), item.popup, bar);
        } else {
            QAction* action = menu->addAction(item.text);
            action->setData(item.command);
            // Copied because the connection outlives the template that item refers to. With bar as
            // its context, the connection ends when the bar is destroyed.
            const int command = item.command;
            QObject::connect(action, &QAction::triggered, bar, [bar, command] {
                if (bar->Owner())
                    bar->Owner()->SendCommand(command);
            });
        }
    }
}

// Above the key, inside the device window: a wide menu of the right key is moved left.
QPoint PopupPlace(const QToolButton* button, const QMenu* popup) {
    // A menu that has not been shown yet has no final size, so its size hint is used.
    const QSize size = popup->sizeHint();
    const QPoint key = button->mapToGlobal(QPoint(0, 0));
    const QWidget* device = button->window();
    const QRect inside(device->mapToGlobal(QPoint(0, 0)), device->size());
    // On a device 240 wide at 0, a menu 150 wide for a key at 120 moves to 240 - 150 = 90. A menu
    // wider than the device starts at its left edge.
    const int x = std::max(inside.left(), std::min(key.x(), inside.right() + 1 - size.width()));
    const int y = std::max(inside.top(), key.y() - size.height());
    return {x, y};
}

} // namespace

CMenuBar::CMenuBar(ICommandTarget* owner, const std::vector<MenuBarButton>& buttons,
                   CInputPanel* inputPanel, QWidget* parent)
    : QWidget(parent), m_owner(owner) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    int index = 0;
    for (const MenuBarButton& key : buttons) {
        auto* button = new QToolButton(this);
        button->setText(key.label);
        button->setAccessibleName(WithoutMnemonics(key.label));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_keys.push_back({key.command, button, key.label, key.popup, nullptr});
        connect(button, &QToolButton::clicked, this, [this, index] { PressButton(index); });
        layout->addWidget(button, 1);
        ++index;
    }
    for (int i = 0; i < ButtonCount(); ++i) {
        Text keys = i == 0 ? QStringLiteral("F1") : QStringLiteral("F2");
        if (i == MenuKeyIndex())
            keys += QCoreApplication::translate("MenuBar", ", or F10 or the Menu key");
        ButtonAt(i)->setAccessibleDescription(keys);
    }
    if (inputPanel) {
        m_sipButton = new QToolButton(this);
        m_sipButton->setText(QStringLiteral("\u2328"));
        m_sipButton->setAccessibleName(QCoreApplication::translate("MenuBar", "Input panel"));
        m_sipButton->setAutoRaise(true);
        m_sipButton->setFocusPolicy(Qt::NoFocus);
        layout->insertWidget(m_keys.empty() ? 0 : 1, m_sipButton, 0);
        if (m_keys.empty())
            layout->insertStretch(0, 1);
        connect(m_sipButton, &QToolButton::clicked, inputPanel,
                [inputPanel] { inputPanel->Toggle(); });
    }
}

QToolButton* CMenuBar::ButtonAt(int index) const {
    if (index < 0 || index >= ButtonCount())
        return nullptr;
    return m_keys[static_cast<std::size_t>(index)].button;
}

// If two keys share a command, the first one is found.
QToolButton* CMenuBar::Button(int command) const {
    for (const Key& key : m_keys)
        if (key.command == command)
            return key.button;
    return nullptr;
}

QMenu* CMenuBar::Popup(int index) const {
    if (index < 0 || index >= ButtonCount())
        return nullptr;
    // Made when first asked for: a menu is a window of its own, and most screens show before
    // their menu is ever opened.
    Key& key = m_keys[static_cast<std::size_t>(index)];
    if (!key.popup && !key.items.empty()) {
        auto* bar = const_cast<CMenuBar*>(this);
        key.popup = new QMenu(bar);
        key.popup->setAccessibleName(WithoutMnemonics(key.label));
        FillMenu(key.popup, key.items, bar);
    }
    return key.popup;
}

bool CMenuBar::GetButtonState(int command, std::uint8_t* state) const {
    const QToolButton* button = Button(command);
    if (!button)
        return false;
    // A null state is allowed and merely asks whether the command has a key.
    if (state)
        *state = button->isEnabled() ? TBSTATE_ENABLED : 0;
    return true;
}

bool CMenuBar::SetButtonState(int command, std::uint8_t state) {
    QToolButton* button = Button(command);
    if (!button)
        return false;
    button->setEnabled((state & TBSTATE_ENABLED) != 0);
    return true;
}

void CMenuBar::PressButton(int index) {
    if (index < 0 || index >= ButtonCount())
        return;
    const Key& key = m_keys[static_cast<std::size_t>(index)];
    if (!key.button->isEnabled())
        return;
    if (QMenu* popup = Popup(index)) {
        if (popup->isVisible()) {
            popup->hide();
            return;
        }
        popup->popup(PopupPlace(key.button, popup));
        return;
    }
    if (m_owner)
        m_owner->SendCommand(key.command);
}

int CMenuBar::MenuKeyIndex() const {
    for (int index : {1, 0})
        if (index < ButtonCount() && !m_keys[static_cast<std::size_t>(index)].items.empty())
            return index;
    return -1;
}

bool CMenuBar::ClosePopup() {
    for (const Key& key : m_keys) {
        if (key.popup && key.popup->isVisible()) {
            key.popup->hide();
            return true;
        }
    }
    return false;
}
