#include "tests/support/device_driver.h"

#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/ui_constants.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

CDialog* CDeviceDriver::Active() const {
    return CDeviceWindow::Instance().ActiveScreen();
}

// Null when no screen is active as well as when the screen has no menu bar; callers check for it.
CMenuBar* CDeviceDriver::ActiveMenuBar() const {
    CDialog* active = Active();
    return active ? active->MenuBar() : nullptr;
}

void CDeviceDriver::TapRow(CListView* list, int row) {
    ASSERT_NE(list, nullptr);
    const QRect rect = list->ItemRect(row);
    ASSERT_TRUE(rect.isValid()) << "row " << row << " is not on the list";
    list->EnsureVisible(row, false);
    // The rectangle is asked for again because EnsureVisible may have scrolled the row to another
    // place.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->ItemRect(row).center());
}

void CDeviceDriver::TapBelowRows(CListView* list) {
    ASSERT_NE(list, nullptr);
    QPoint below(list->viewport()->width() / 2, list->viewport()->height() - 2);
    if (list->GetItemCount() > 0) {
        const QRect last = list->ItemRect(list->GetItemCount() - 1);
        // The tap lands two pixels above the viewport's lower edge, so the last row must end
        // higher: with a height of 200 the tap is at 198 and the row may reach 197 at most.
        ASSERT_LT(last.bottom() + 2, list->viewport()->height()) << "no room below the rows";
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
}

void CDeviceDriver::PressSoftKey(int index) {
    CMenuBar* bar = ActiveMenuBar();
    ASSERT_NE(bar, nullptr) << "the active screen has no menu bar";
    QToolButton* button = bar->ButtonAt(index);
    ASSERT_NE(button, nullptr) << "no soft key " << index;
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void CDeviceDriver::ChoosePopupItem(int softKeyIndex, int command) {
    CMenuBar* bar = ActiveMenuBar();
    ASSERT_NE(bar, nullptr);
    QMenu* popup = bar->Popup(softKeyIndex);
    ASSERT_NE(popup, nullptr) << "soft key " << softKeyIndex << " has no popup";
    PressSoftKey(softKeyIndex);
    ASSERT_TRUE(popup->isVisible()) << "the popup did not open";
    for (QAction* action : popup->actions()) {
        if (action->data().toInt() == command && !action->isSeparator() && !action->menu()) {
            const QRect place = popup->actionGeometry(action);
            QTest::mouseClick(popup, Qt::LeftButton, {}, place.center());
            Settle();
            return;
        }
        // An item of a submenu: its entry is tapped first, which opens it.
        QMenu* submenu = action->menu();
        if (!submenu)
            continue;
        for (QAction* item : submenu->actions()) {
            if (item->data().toInt() != command || item->isSeparator())
                continue;
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
            Settle();
            EXPECT_TRUE(QTest::qWaitFor([&] { return submenu->isVisible(); }, 2000))
                << "the submenu did not open";
            QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(item).center());
            Settle();
            return;
        }
    }
    popup->hide();
    FAIL() << "no popup item " << command;
}

void CDeviceDriver::PressOk() {
    CNavigationBar* bar = CDeviceWindow::Instance().NavigationBar();
    // One button serves as both ok and X, so its command is checked before the tap; PressX does
    // the same for IDCANCEL.
    ASSERT_EQ(bar->ButtonCommand(), IDOK) << "the navigation bar shows no ok";
    QTest::mouseClick(bar->Button(), Qt::LeftButton);
}

void CDeviceDriver::PressX() {
    CNavigationBar* bar = CDeviceWindow::Instance().NavigationBar();
    ASSERT_EQ(bar->ButtonCommand(), IDCANCEL) << "the navigation bar shows no X";
    QTest::mouseClick(bar->Button(), Qt::LeftButton);
}

// A line feed is sent as Return and a carriage return is dropped, so "\r\n" makes one line break,
// not two.
void CDeviceDriver::Type(CEdit* edit, const Text& text) {
    ASSERT_NE(edit, nullptr);
    QWidget* input = edit->Input();
    input->setFocus();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(input, Qt::Key_Return);
            continue;
        }
        if (c == QLatin1Char('\r'))
            continue;
        // A character outside the BMP is one key press of two units.
        const qsizetype units = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, text.mid(i, units),
                            Qt::NoModifier);
        // The loop itself adds one more, so a surrogate pair at index 1 continues at index 3.
        i += units - 1;
    }
}

// Replaces what the clipboard held and leaves the text there afterwards.
void CDeviceDriver::Paste(CEdit* edit, const Text& text) {
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->setText(text);
    edit->Input()->setFocus();
    QTest::keyClick(edit->Input(), Qt::Key_V, Qt::ControlModifier);
}

void CDeviceDriver::Drop(CEdit* edit, const Text& text) {
    ASSERT_NE(edit, nullptr);
    auto* scroller = qobject_cast<QAbstractScrollArea*>(edit->Input());
    // A scroll area takes drag and drop on its viewport, so the events go there and the end point
    // is measured in its coordinates.
    QWidget* target = scroller ? scroller->viewport() : edit->Input();
    const QPointF end(target->width() - 2, target->height() - 2);
    // The events only point to this data; it may live on the stack because sendEvent returns after
    // delivery.
    QMimeData data;
    data.setText(text);
    // Enter, move and drop come in the order of a real drag, as a widget may decide in the first
    // two whether it takes the data.
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

void CDeviceDriver::Compose(CEdit* edit, const Text& preedit, const Text& commit, int replaceStart,
                            int replaceLength) {
    ASSERT_NE(edit, nullptr);
    QWidget* input = edit->Input();
    input->setFocus();
    // Without a preedit text the commit goes in directly, as from a method that shows nothing
    // first.
    if (!preedit.isEmpty()) {
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(input, &composing);
    }
    // Its own preedit is empty, which ends the composition. A replaceStart of -1 with a
    // replaceLength of 1 replaces the unit before the caret.
    QInputMethodEvent committed;
    committed.setCommitString(commit, replaceStart, replaceLength);
    QApplication::sendEvent(input, &committed);
}

void CDeviceDriver::PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    ASSERT_NE(target, nullptr);
    // Keys for a CEdit go to its inner input widget; any other target gets them itself. The focus
    // is not moved, unlike in Type.
    if (auto* edit = qobject_cast<CEdit*>(target))
        target = edit->Input();
    QTest::keyClick(target, key, modifiers);
}

QWidget* CDeviceDriver::KeyboardTarget() const {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    // With no widget focused, the window system hands the key to the window itself.
    return CDeviceWindow::Exists() ? &CDeviceWindow::Instance() : nullptr;
}

void CDeviceDriver::PressKeyboardKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = KeyboardTarget();
    ASSERT_NE(target, nullptr) << "nothing takes the keyboard";
    QTest::keyClick(target, key, modifiers);
    Settle();
}

void CDeviceDriver::TypeOnKeyboard(const Text& text) {
    for (QChar c : text) {
        // Looked up anew for each character, because the one before may have moved the focus or
        // opened or closed a menu.
        QWidget* target = KeyboardTarget();
        ASSERT_NE(target, nullptr) << "nothing takes the keyboard";
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, Text(c), Qt::NoModifier);
    }
}

void CDeviceDriver::Rotate() {
    CDeviceWindow::Instance().Rotate();
}

void CDeviceDriver::CloseDeviceWindow() {
    CDeviceWindow::Instance().close();
}

void CDeviceDriver::Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // processEvents does not carry out deleteLater requests, so they are sent by name; otherwise
    // widgets already given up would live on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QImage CDeviceDriver::Grab() {
    CDeviceWindow& device = CDeviceWindow::Instance();
    device.show();
    // Lets the pending layout and show events run before the picture is taken.
    Settle();
    return device.Grab();
}

QString CDeviceDriver::SaveScreenshot(const QString& name) {
    QString dir = qEnvironmentVariable("VELOTEXT_SCREENSHOT_DIR");
    // Without the environment variable the pictures go below the current working directory.
    if (dir.isEmpty())
        dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    // An expectation, not an assertion, as this method returns a value: the path comes back even
    // when saving failed.
    EXPECT_TRUE(Grab().save(path)) << path.toStdString();
    return path;
}
