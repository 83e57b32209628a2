#include "platform/ui/soft_key_shortcuts.h"

#include "platform/ui/menu_bar.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include <utility>

CSoftKeyShortcuts::CSoftKeyShortcuts(QWidget* device, std::function<CMenuBar*()> activeMenuBar)
    : QObject(device), m_device(device), m_activeMenuBar(std::move(activeMenuBar)) {
    QCoreApplication::instance()->installEventFilter(this);
}

CSoftKeyShortcuts::~CSoftKeyShortcuts() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool CSoftKeyShortcuts::IsInDevice(QObject* receiver, const CMenuBar* bar) const {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    // A soft key's popup (or a submenu of it) is a window of its own, owned by the bar; any
    // other menu, such as a text field's, keeps its keys.
    if (qobject_cast<QMenu*>(widget)) {
        while (qobject_cast<QMenu*>(widget) && widget->parentWidget())
            widget = widget->parentWidget();
        return widget == bar;
    }
    return widget->window() == m_device;
}

bool CSoftKeyShortcuts::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool menuKey = key->key() == Qt::Key_F10 || key->key() == Qt::Key_Menu;
    if ((key->key() != Qt::Key_F1 && key->key() != Qt::Key_F2 && !menuKey) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    CMenuBar* bar = m_activeMenuBar();
    if (!bar || !IsInDevice(receiver, bar))
        return false;
    // Claimed before any widget or shortcut can take it; acted on at the press itself.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return false;
    }
    // Holding a key down presses it once.
    if (key->isAutoRepeat())
        return true;
    if (menuKey) {
        if (!bar->ClosePopup())
            bar->PressButton(bar->MenuKeyIndex());
        return true;
    }
    // A key whose own popup is open closes it; any other popup gives way first.
    const int index = key->key() == Qt::Key_F1 ? 0 : 1;
    const QMenu* own = bar->Popup(index);
    if (!own || !own->isVisible())
        bar->ClosePopup();
    bar->PressButton(index);
    return true;
}
