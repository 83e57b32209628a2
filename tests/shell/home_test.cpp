#include "platform/os/registry_key.h"
#include "platform/os/window_handle.h"
#include "platform/ui/device_window.h"
#include "platform/ui/input_panel.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/about_dlg.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/home_entry.h"
#include "shell/screen_frame.h"
#include "shell/std_dialog_resize_impl_cancel.h"
#include "tests/os/instance_test_support.h"
#include "tests/support/device_test.h"
#include "tests/support/screen_script.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Stands in for the screen a home row opens, on that row's own template.
class CRowScreen : public CStdDialogResizeImplCancel {
public:
    // The resize rules are empty because these screens are only opened and closed. The template id
    // is all that differs between rows.
    explicit CRowScreen(int dialogId) : CStdDialogResizeImplCancel(dialogId, {}) {}
};

class HomeTest : public CDeviceTest {
protected:
    // The openers capture the fixture's this pointer, so one left in place would point to a
    // destroyed object when a later test activates that row.
    void TearDown() override {
        for (int row = 0; row < kHomeEntryCount; ++row)
            SetHomeEntryOpener(row, {});
        CDeviceTest::TearDown();
    }

    // Every row opens a screen on its template and records who opened it.
    void OpenRowsAsScreens() {
        for (int row = 0; row < kHomeEntryCount; ++row)
            SetHomeEntryOpener(row, [this, row](CDialog* owner) {
                // Recorded before DoModal, which blocks until the screen ends, so m_opened holds
                // the order of opening. The row is captured by value because the loop is long over
                // when the opener runs.
                m_opened.push_back(row);
                m_owners.push_back(owner);
                CRowScreen screen(HomeEntryAt(row).dialogId);
                screen.DoModal(owner);
            });
    }

    // Registry keys are kept as directories here, so the tests can look at one with QDir and
    // QFileInfo.
    QString KeyPath() const {
        return CRegistryKey::PathFor(RegistryRoot::CurrentUser,
                                     QStringLiteral("Software\\WTL\\Velotext"));
    }

    // Runs the home screen; `act` gets it once it shows.
    int RunHome(const std::function<void(CDialog*)>& act) {
        // Whatever is found at the path after the run was then written by that run. A directory
        // that does not exist is no problem for this call.
        QDir(KeyPath()).removeRecursively();
        CScreenScript script;
        script.When(IDD_VELOTEXT_DIALOG, act);
        return RunHomeScreen(QStringLiteral("ignored command line"));
    }

    std::vector<int> m_opened;
    std::vector<CDialog*> m_owners;
};

TEST_F(HomeTest, ExitSavesTheKeyAndXOrACloseDoNot) {
    // Soft key 0 is Exit. It returns 1 and leaves the key behind with nothing in it, while X and
    // closing the device window both return 2 and leave no key.
    EXPECT_EQ(RunHome([&](CDialog*) { Device().PressSoftKey(0); }), 1);
    EXPECT_TRUE(QFileInfo(KeyPath()).isDir());
    EXPECT_TRUE(QDir(KeyPath()).isEmpty());

    EXPECT_EQ(RunHome([&](CDialog*) { Device().PressX(); }), 2);
    EXPECT_FALSE(QFileInfo::exists(KeyPath()));

    EXPECT_EQ(RunHome([&](CDialog*) { Device().CloseDeviceWindow(); }), 2);
    EXPECT_FALSE(QFileInfo::exists(KeyPath()));
}

TEST_F(HomeTest, ShowsFourRowsWithRowZeroSelectedAndTheColumnAsWideAsTheList) {
    RunHome([&](CDialog* home) {
        CListView* list = home->ListView(IDC_LIST);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetItemCount(), 4);
        EXPECT_EQ(list->GetItemText(0, 0), "Message");
        EXPECT_EQ(list->GetItemText(1, 0), "Groups");
        EXPECT_EQ(list->GetItemText(2, 0), "Drafts");
        EXPECT_EQ(list->GetItemText(3, 0), "History");
        for (int row = 0; row < list->GetItemCount(); ++row)
            EXPECT_EQ(list->GetItemImage(row), row);
        EXPECT_EQ(list->GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED),
                  LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_TRUE(list->hasFocus());
        EXPECT_TRUE(list->horizontalHeader()->isHidden());
        EXPECT_TRUE(list->verticalHeader()->isHidden());
        EXPECT_EQ(list->GetColumnWidth(0), list->ClientWidth());
        EXPECT_EQ(dynamic_cast<CScreenFrame*>(home)->TitleHeight(), 0);
        EXPECT_EQ(home->WindowText(), "Velotext");
        const int before = list->ClientWidth();
        Device().Rotate();
        EXPECT_NE(list->ClientWidth(), before);
        EXPECT_EQ(list->GetColumnWidth(0), list->ClientWidth());
        Device().Rotate();
        EXPECT_EQ(list->GetColumnWidth(0), list->ClientWidth());
        Device().SaveScreenshot(
            QStringLiteral("home-%1dpi").arg(CDeviceWindow::Instance().logicalDpiY()));
        Device().PressX();
    });
}

TEST_F(HomeTest, RowsOpenTheirScreensOverTheHomeScreen) {
    OpenRowsAsScreens();
    RunHome([&](CDialog* home) {
        CListView* list = home->ListView(IDC_LIST);
        CScreenScript screens;
        screens.When(IDD_GROUPS, [&](CDialog* groups) {
            EXPECT_EQ(groups->Owner(), home);
            EXPECT_FALSE(home->Window()->isEnabled());
            Device().PressX();
        });
        Device().TapRow(list, 1);
        EXPECT_EQ(list->GetSelectedIndex(), 1);
        EXPECT_EQ(list->GetItemCount(), 4);
        EXPECT_EQ(list->GetItemText(1, 0), "Groups");

        Device().TapBelowRows(list);
        EXPECT_EQ(list->GetSelectedIndex(), 1);

        list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        screens.When(IDD_DRAFTS, [&](CDialog*) { Device().PressX(); });
        Device().PressEnter(list);

        screens.When(IDD_SEND_STATUS, [&](CDialog*) { Device().PressX(); });
        Device().TapRow(list, 0);
        screens.When(IDD_HISTORY, [&](CDialog*) { Device().PressX(); });
        Device().TapRow(list, 3);
        Device().PressX();
    });
    EXPECT_EQ(m_opened, (std::vector<int>{1, 2, 0, 3}));
}

TEST_F(HomeTest, ARowWithoutItsScreenOpensNothing) {
    // No row's screen is registered: activations open nothing and the home stays as it was.
    RunHome([&](CDialog* home) {
        CListView* list = home->ListView(IDC_LIST);
        Device().TapRow(list, 2);
        EXPECT_EQ(CDeviceWindow::Instance().ActiveScreen(), home);
        EXPECT_EQ(list->GetSelectedIndex(), 2);
        Device().PressX();
    });
    EXPECT_FALSE(OpenHomeEntry(-1, nullptr));
    EXPECT_FALSE(OpenHomeEntry(3, nullptr));
    EXPECT_FALSE(OpenHomeEntry(4, nullptr));
}

class AboutTest : public HomeTest {};

TEST_F(AboutTest, ShowsIconAndNameAndOkReturnsHome) {
    RunHome([&](CDialog* home) {
        CScreenScript about;
        about.When(IDD_ABOUTBOX, [&](CDialog* screen) {
            EXPECT_EQ(screen->WindowText(), "About");
            // The flags gather matches over all controls, so the test does not depend on the order
            // of the controls in the template.
            bool sawName = false;
            bool sawIcon = false;
            for (CControl* control : screen->Controls()) {
                sawName = sawName || control->WindowText() == "Velotext v1.0";
                if (auto* label = qobject_cast<QLabel*>(control->Widget()))
                    sawIcon = sawIcon || !label->pixmap().isNull();
            }
            EXPECT_TRUE(sawName);
            EXPECT_TRUE(sawIcon);
            ASSERT_NE(screen->MenuBar(), nullptr);
            // The bar has no command buttons but still offers the button for the input panel.
            EXPECT_EQ(screen->MenuBar()->ButtonCount(), 0);
            EXPECT_NE(screen->MenuBar()->SipButton(), nullptr);
            Device().SaveScreenshot(
                QStringLiteral("about-%1dpi").arg(CDeviceWindow::Instance().logicalDpiY()));

            // The input panel takes the bottom of the screen while it is up.
            const QRect full = screen->Window()->geometry();
            CDeviceWindow::Instance().InputPanel().Raise();
            const SIPINFO up = CDeviceWindow::Instance().SipInfo();
            // While the panel is up, the screen ends where the visible desktop ends. Lowering the
            // panel must bring back exactly the geometry read before it was raised.
            EXPECT_EQ(screen->Window()->geometry().bottom(), up.visibleDesktop.bottom());
            EXPECT_LT(screen->Window()->geometry().bottom(), full.bottom());
            CDeviceWindow::Instance().InputPanel().Lower();
            EXPECT_EQ(screen->Window()->geometry(), full);
            Device().PressOk();
        });
        // Soft key 1 opens the About box. Once that has ended with ok, the home screen must be the
        // active one again.
        Device().PressSoftKey(1);
        EXPECT_EQ(CDeviceWindow::Instance().ActiveScreen(), home);
        Device().PressX();
    });
}

TEST_F(HomeTest, ASecondStartShowsAMinimisedHomeAgainWithItsOpenScreenOnTop) {
    OpenRowsAsScreens();
    // Stays false if the drafts callback never runs, so the last check also covers that case.
    bool answered = false;
    RunHome([&](CDialog* home) {
        CScreenScript screens;
        screens.When(IDD_DRAFTS, [&](CDialog* drafts) {
            CDeviceWindow& device = CDeviceWindow::Instance();
            device.showMinimized();
            EXPECT_FALSE(device.IsShown());
            // The window is looked up by the home screen's caption although the drafts screen lies
            // on top. Bringing it forward must restore the device window and leave drafts as the
            // active screen.
            answered = WhileServing([] {
                return BringWindowToForeground(FindTopLevelWindow(QStringLiteral("Velotext")));
            });
            EXPECT_FALSE(device.isMinimized());
            EXPECT_TRUE(device.IsShown());
            EXPECT_EQ(device.ActiveScreen(), drafts);
            Device().PressX();
        });
        Device().TapRow(home->ListView(IDC_LIST), 2);
        Device().PressX();
    });
    EXPECT_TRUE(answered);
}

TEST_F(HomeTest, TheCommandLinesOfTheStartAndOfASecondStartReachTheProgram) {
    std::vector<Text> seen;
    SetCommandLineHandler([&](const Text& line) { seen.push_back(line); });
    QDir(KeyPath()).removeRecursively();
    bool answered = false;
    CScreenScript script;
    script.When(IDD_VELOTEXT_DIALOG, [&](CDialog*) {
        Device().Settle();
        EXPECT_EQ(seen, std::vector<Text>{"--history"});
        answered = WhileServing([] {
            std::int64_t result = -1;
            return SendCopyData(FindTopLevelWindow(QStringLiteral("Velotext")),
                                CopyData{0, CopyDataFromText(QStringLiteral("--history"))},
                                &result) &&
                   result == 0;
        });
        Device().Settle();
        EXPECT_EQ(seen, (std::vector<Text>{"--history", "--history"}));
        Device().PressX();
    });
    RunHomeScreen(QStringLiteral("--history"));
    SetCommandLineHandler({});
    EXPECT_TRUE(answered);
}

} // namespace
