#include "platform/ui/dialog_navigation.h"

#include "platform/ui/control.h"
#include "platform/ui/dialog.h"

#include <QKeyEvent>
#include <QWidget>

#include <cstddef>
#include <vector>

bool IsDialogMessage(CDialog* dialog, QObject* receiver, QEvent* event) {
    if (!dialog || !dialog->IsWindow() || event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !dialog->Window()->isAncestorOf(widget))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    std::vector<QWidget*> stops;
    int current = -1;
    for (CControl* control : dialog->Controls()) {
        QWidget* w = control->Widget();
        if (w->focusPolicy() == Qt::NoFocus || !w->isEnabled() || !w->isVisible())
            continue;
        // The key may go to a widget inside a control, such as the inner input of an edit, so a
        // control that contains the receiver counts as current.
        if (w == widget || w->isAncestorOf(widget))
            current = static_cast<int>(stops.size());
        stops.push_back(w);
    }
    // With nothing to focus the key is still used up, so Qt's own Tab handling does not run.
    if (stops.empty())
        return true;
    const int count = static_cast<int>(stops.size());
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    // Adding count - 1 steps back without a negative remainder: with 4 stops, back from 0 gives 3
    // % 4 = 3. A receiver that belongs to no stop goes to the first one, in either direction.
    const int next = current < 0 ? 0 : (current + (back ? count - 1 : 1)) % count;
    stops[static_cast<std::size_t>(next)]->setFocus(back ? Qt::BacktabFocusReason
                                                         : Qt::TabFocusReason);
    return true;
}
