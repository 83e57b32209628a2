#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/shell_api.h"
#include "platform/ui/ui_constants.h"
#include "tests/support/device_test.h"
#include "tests/support/qt_print.h"
#include "tests/support/screen_script.h"
#include "tests/support/test_resources.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kScreen = 9200;
constexpr int kField = 10;
constexpr int kLeft = 501;
constexpr int kRight = 502;
constexpr int kFirst = 601;
constexpr int kSecond = 602;

// A screen with a text field and two soft keys; the menu sits on the side it is given.
class CKeysScreen : public CDialog {
public:
    explicit CKeysScreen(bool menuOnTheRight) : CDialog(kScreen), m_menuRight(menuOnTheRight) {}
    // Ids in order of arrival, without IDOK and IDCANCEL, which end the screen instead.
    std::vector<int> m_commands;

protected:
    bool OnInitDialog() override {
        SHInitDialog(this, SHIDIF_CANCELBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
        SHMENUBARINFO info;
        info.parent = this;
        const std::vector<MenuItemTemplate> items = {{kFirst, "First", {}},
                                                     {kSecond, "Second", {}}};
        MenuBarButton left{kLeft, "Left", {}};
        MenuBarButton right{kRight, "Right", {}};
        (m_menuRight ? right : left).popup = items;
        // The popup must be assigned before this, as the list takes copies of the buttons. The
        // order makes left index 0 and right index 1 for Popup and ButtonAt.
        info.buttons = {left, right};
        SHCreateMenuBar(info);
        CDeviceWindow::Instance().Refresh();
        return true;
    }
    bool OnCommand(int id, int /*code*/) override {
        if (id == IDOK || id == IDCANCEL) {
            EndDialog(id);
            return true;
        }
        m_commands.push_back(id);
        return true;
    }

private:
    bool m_menuRight;
};

class SoftKeysTest : public CDeviceTest {
protected:
    void SetUp() override {
        CDeviceTest::SetUp();
        m_resources = std::make_unique<CTestResources>();
        m_resources->AddDialog(
            kScreen, QStringLiteral("Keys"), 116, 100,
            {CTestResources::Control(kField, WC_EDIT, 2, 2, 100, 12, WS_TABSTOP | WS_BORDER)});
    }
    void TearDown() override {
        m_resources.reset();
        CDeviceTest::TearDown();
    }
    void Run(bool menuOnTheRight, const std::function<void(CKeysScreen&)>& act) {
        CKeysScreen screen(menuOnTheRight);
        RunScreen(screen, [&] {
            // Starts with the caret in the text field, so that the keys are pressed where ordinary
            // typing would go.
            screen.Edit(kField)->Input()->setFocus();
            act(screen);
        });
    }
    std::unique_ptr<CTestResources> m_resources;
};

TEST_F(SoftKeysTest, F1AndF2PressTheKeysAndF10OrMenuOpensTheMenuOnTheRight) {
    Run(true, [&](CKeysScreen& screen) {
        CMenuBar* bar = screen.MenuBar();
        QMenu* menu = bar->Popup(1);
        ASSERT_NE(menu, nullptr);
        Device().PressKeyboardKey(Qt::Key_F1);
        EXPECT_EQ(screen.m_commands, std::vector<int>{kLeft});
        EXPECT_EQ(screen.Edit(kField)->WindowText(), "") << "the key is not text";

        // The right key holds the popup, so F2 opens it as that key's own shortcut, F10 and Menu
        // as the shortcuts of whichever key has the menu.
        for (Qt::Key opener : {Qt::Key_F2, Qt::Key_F10, Qt::Key_Menu}) {
            Device().PressKeyboardKey(opener);
            ASSERT_TRUE(menu->isVisible()) << opener;
            // The same key closes it again, from inside the menu.
            Device().PressKeyboardKey(opener);
            EXPECT_FALSE(menu->isVisible()) << opener;
        }
        Device().PressKeyboardKey(Qt::Key_F10);
        // An opened menu has no item highlighted yet: the first Down reaches kFirst and the second
        // kSecond.
        Device().PressKeyboardKey(Qt::Key_Down);
        Device().PressKeyboardKey(Qt::Key_Down);
        Device().PressKeyboardKey(Qt::Key_Return);
        EXPECT_EQ(screen.m_commands, (std::vector<int>{kLeft, kSecond}));

        // An open menu gives way to the other key.
        Device().PressKeyboardKey(Qt::Key_F2);
        // One stroke does two things: it closes the menu and presses the left key, which adds the
        // second kLeft.
        Device().PressKeyboardKey(Qt::Key_F1);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(screen.m_commands, (std::vector<int>{kLeft, kSecond, kLeft}));

        // A disabled key stays silent; a held key presses once.
        bar->SetButtonState(kLeft, 0);
        Device().PressKeyboardKey(Qt::Key_F1);
        bar->SetButtonState(kLeft, TBSTATE_ENABLED);
        // The last argument marks the event as an auto-repeat, as sent while a key is held down.
        // The expectation below covers both this event and the disabled key.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, {}, true);
        QApplication::sendEvent(Device().KeyboardTarget(), &repeat);
        EXPECT_EQ(screen.m_commands, (std::vector<int>{kLeft, kSecond, kLeft}));
        // With a modifier it is some other key.
        Device().PressKeyboardKey(Qt::Key_F1, Qt::ControlModifier);
        EXPECT_EQ(screen.m_commands.size(), 3u);

        EXPECT_EQ(bar->ButtonAt(0)->accessibleDescription(), "F1");
        // The mention of F10 and Menu goes with the popup and not with the side; in the other
        // layout the left key carries it.
        EXPECT_EQ(bar->ButtonAt(1)->accessibleDescription(), "F2, or F10 or the Menu key");
        QAccessibleInterface* right = QAccessible::queryAccessibleInterface(bar->ButtonAt(1));
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->text(QAccessible::Name), "Right");
        EXPECT_EQ(right->text(QAccessible::Description), "F2, or F10 or the Menu key");
    });
}

TEST_F(SoftKeysTest, WithTheMenuOnTheLeftF10OpensThatOneAndF2StillPressesTheRightKey) {
    Run(false, [&](CKeysScreen& screen) {
        CMenuBar* bar = screen.MenuBar();
        QMenu* menu = bar->Popup(0);
        ASSERT_NE(menu, nullptr);
        Device().PressKeyboardKey(Qt::Key_Menu);
        ASSERT_TRUE(menu->isVisible());
        // One Down and Return choose the first item, kFirst. F2 then presses the right key, which
        // has no popup here and so sends its own command, kRight.
        Device().PressKeyboardKey(Qt::Key_Down);
        Device().PressKeyboardKey(Qt::Key_Return);
        Device().PressKeyboardKey(Qt::Key_F2);
        EXPECT_EQ(screen.m_commands, (std::vector<int>{kFirst, kRight}));
        EXPECT_EQ(bar->ButtonAt(0)->accessibleDescription(), "F1, or F10 or the Menu key");
        EXPECT_EQ(bar->ButtonAt(1)->accessibleDescription(), "F2");
    });
}

} // namespace
