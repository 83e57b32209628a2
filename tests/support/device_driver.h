#pragma once

#include "platform/os/text.h"

#include <QImage>
#include <Qt>

class CDialog;
class CEdit;
class CListView;
class CMenuBar;
class QWidget;

// The user's hand on the device: taps, soft keys, the navigation bar, typing, rotation.
class CDeviceDriver {
public:
    CDialog* Active() const;

    void TapRow(CListView* list, int row);
    void TapBelowRows(CListView* list);
    // The soft key at index 0 (left) or 1 (right) of the active screen.
    void PressSoftKey(int index);
    // Opens the popup of the soft key at index and taps its item with that command.
    void ChoosePopupItem(int softKeyIndex, int command);
    void PressOk();
    void PressX();
    void Type(CEdit* edit, const Text& text);
    void Paste(CEdit* edit, const Text& text);
    // Drops text dragged from elsewhere onto the field, at its end.
    void Drop(CEdit* edit, const Text& text);
    // An input method at work, as dead keys, compose sequences and on-screen keyboards do
    // it: `preedit` is shown first, then `commit` goes in, replacing `replaceLength` units
    // from `replaceStart` around the caret.
    void Compose(CEdit* edit, const Text& preedit, const Text& commit, int replaceStart = 0,
                 int replaceLength = 0);
    void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressEnter(QWidget* target) { PressKey(target, Qt::Key_Return); }
    // The keyboard alone: a key goes where the device sends it, to the open menu or the
    // widget with the keyboard focus, never to a widget the test picks.
    void PressKeyboardKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void TypeOnKeyboard(const Text& text);
    QWidget* KeyboardTarget() const;
    void Rotate();
    void CloseDeviceWindow();
    // Lets queued events run, as the user's next touch would.
    void Settle();

    QImage Grab();
    // Writes a PNG of the device window into the build folder's screenshots/.
    QString SaveScreenshot(const QString& name);

    CMenuBar* ActiveMenuBar() const;
};
