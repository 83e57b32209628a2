#include "platform/ui/device_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/resource_types.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/scale.h"
#include "shell/screen_helpers.h"
#include "shell/std_dialog_impl.h"
#include "shell/std_dialog_resize_impl.h"
#include "shell/std_dialog_resize_impl_cancel.h"
#include "tests/support/device_test.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/screen_script.h"
#include "tests/support/test_resources.h"

#include <QToolButton>

#include <memory>
#include <utility>

namespace {

constexpr int kListScreen = 9001;
constexpr int kBrokenScreen = 9002;
constexpr int kEdit = 1003;
constexpr int kLabel = 1020;

// The controls are stacked without overlap: the label ends at y 10, the edit runs from 12 to 24
// and the list from 30 to 90, inside a height of 104. The fixture also copies this template to
// make the broken one, so a change here affects both.
DialogTemplate ListScreenTemplate() {
    DialogTemplate tmpl;
    tmpl.id = kListScreen;
    tmpl.caption = QStringLiteral("Frame");
    tmpl.cx = 116;
    tmpl.cy = 104;
    tmpl.fontSize = 10;
    tmpl.style = WS_POPUP | WS_CAPTION | DS_CENTER | DS_SETFONT;
    // The ascending sort style decides the row order in the list, so rows show up by text and not
    // in the order they were inserted.
    tmpl.controls = {
        CTestResources::Control(kLabel, WC_STATIC, 5, 2, 40, 8, 0, QStringLiteral("Label:")),
        CTestResources::Control(kEdit, WC_EDIT, 5, 12, 106, 12, WS_BORDER | WS_TABSTOP),
        CTestResources::Control(IDC_LIST, WC_LISTVIEW, 5, 30, 106, 60,
                                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                    LVS_NOCOLUMNHEADER | LVS_SORTASCENDING | WS_TABSTOP),
    };
    return tmpl;
}

// Fills the list and takes a menu bar, as the list screens do.
template <typename Frame> class CTestScreen : public Frame {
public:
    // The menu bar id comes first and everything after it is forwarded to the frame's constructor.
    // That lets one template wrap frames that take resize rules as well as CStdDialogImpl, which
    // gets the dialog id alone.
    template <typename... Args>
    explicit CTestScreen(int menuBar, Args&&... args)
        : Frame(std::forward<Args>(args)...), m_menuBar(menuBar) {}

    // Read once in OnInitDialog, so it has to be set before DoModal. When it is empty the
    // template's caption stays.
    Text m_title;
    // When true, OnCommand consumes ID_MENU_OK and the screen stays open. m_doneSeen counts only
    // those consumed commands, so it stays 0 while this is false.
    bool m_handleDone = false;
    int m_doneSeen = 0;

protected:
    bool OnInitDialog() override {
        if (!m_title.isEmpty())
            this->SetWindowText(m_title);
        CreateMenuBar(this, m_menuBar);
        if (CListView* list = this->ListView(IDC_LIST)) {
            CImageList images(32, 32, ILC_COLORDDB | ILC_MASK, 2, 0);
            images.AddIcon(CDialog::ResourceModule()->Icon(IDI_DRAFT));
            list->SetExtendedListViewStyle(LVS_EX_FULLROWSELECT);
            list->SetImageList(images);
            list->InsertColumn(0, LVCFMT_LEFT, 150);
            list->InsertColumn(1, LVCFMT_RIGHT, 30);
            for (const char* text : {"Weekly meeting moved", "Call me back", "Running late"}) {
                // Index 1000 lies past the end, but the sort picks the real position and
                // InsertItem returns it, so the second column must use the returned row. "Weekly
                // meeting moved" first gets row 0, "Call me back" then takes row 0 and pushes it
                // to 1, and "Running late" goes in between at row 1.
                const int row = list->InsertItem(1000, QString::fromLatin1(text), 0, 7);
                list->SetItemText(row, 1, QStringLiteral(">"));
            }
            // Done after the inserts, so the selection lands on the first row in sorted order,
            // "Call me back", and not on the first one inserted.
            list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        return false;
    }
    // Returning true tells the frame that the command is dealt with, which keeps Done from ending
    // the screen. Returning false leaves the frame to its own handling, where Done ends with IDOK.
    bool OnCommand(int id, int /*code*/) override {
        if (id == ID_MENU_OK && m_handleDone) {
            ++m_doneSeen;
            return true;
        }
        return false;
    }

private:
    int m_menuBar;
};

class CCancelScreen : public CTestScreen<CStdDialogResizeImplCancel> {
public:
    // The list follows the screen in width and height and the edit in width only. The label has no
    // rule, so it must keep its place and size when the device rotates.
    explicit CCancelScreen(int menuBar = IDR_MENUBAR_NEW_DELETE)
        : CTestScreen(menuBar, kListScreen,
                      ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}, {kEdit, DLSZ_SIZE_X}}) {}
};

// Built on the frame that shows "ok" in the navigation bar and ends with IDOK, where CCancelScreen
// shows "X" and ends with IDCANCEL.
class CDoneScreen : public CTestScreen<CStdDialogResizeImpl> {
public:
    explicit CDoneScreen(int menuBar = IDR_MENUBAR_DONE_CANCEL)
        : CTestScreen(menuBar, kListScreen, ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}) {}
};

// This frame takes no resize rules at all, so its controls are expected to keep their geometry
// when the device rotates.
class CPlainScreen : public CTestScreen<CStdDialogImpl> {
public:
    CPlainScreen() : CTestScreen(IDR_MENUBAR_DONE_CANCEL, kListScreen) {}
};

class FrameTest : public CDeviceTest {
protected:
    // The resources are created after the base set-up, and TearDown releases them before the base
    // tear-down. Keep the two in mirrored order.
    void SetUp() override {
        CDeviceTest::SetUp();
        m_resources = std::make_unique<CTestResources>();
        m_resources->AddDialog(ListScreenTemplate());
        // Starts from the working template, so apart from the id the unknown control kind is the
        // only difference and the only reason for the screen not to start.
        DialogTemplate broken = ListScreenTemplate();
        broken.id = kBrokenScreen;
        broken.controls.push_back(
            CTestResources::Control(1099, "NoSuchControlKind", 0, 0, 10, 10, 0));
        m_resources->AddDialog(broken);
    }
    void TearDown() override {
        m_resources.reset();
        CDeviceTest::TearDown();
    }

    // Taken from the live device window, so the pixel expectations follow whatever density the
    // tests run at.
    int Dpi() const { return CDeviceWindow::Instance().logicalDpiY(); }

    std::unique_ptr<CTestResources> m_resources;
};

// Both halves use the same template id. The separate blocks destroy the first screen and its
// script before the second script registers its own callback.
TEST_F(FrameTest, NavigationButtonFollowsTheFlagsAndEndsTheScreen) {
    {
        CCancelScreen screen;
        CScreenScript script;
        script.When(kListScreen, [&](CDialog*) {
            EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->ButtonCommand(), IDCANCEL);
            EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->Button()->text(), "X");
            Device().PressX();
        });
        EXPECT_EQ(screen.DoModal(nullptr), IDCANCEL);
    }
    {
        CDoneScreen screen;
        CScreenScript script;
        script.When(kListScreen, [&](CDialog*) {
            EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->Button()->text(), "ok");
            Device().PressOk();
        });
        EXPECT_EQ(screen.DoModal(nullptr), IDOK);
    }
}

TEST_F(FrameTest, DoneAndCancelSoftKeysEndWithOneAndTwoUnlessHandled) {
    struct Case {
        int softKey;
        bool handled;
        int expected;
    };
    // Soft key 0 is Done and soft key 1 is Cancel. In the third case OnCommand consumes Done, so
    // the window must still exist and a second press, on Cancel, is needed to end it. The result
    // is then IDCANCEL with m_doneSeen at 1.
    for (const Case& c :
         {Case{0, false, IDOK}, Case{1, false, IDCANCEL}, Case{0, true, IDCANCEL}}) {
        CDoneScreen screen;
        screen.m_handleDone = c.handled;
        CScreenScript script;
        script.When(kListScreen, [&](CDialog* active) {
            Device().PressSoftKey(c.softKey);
            if (c.handled) {
                EXPECT_TRUE(active->IsWindow());
                Device().PressSoftKey(1);
            }
        });
        EXPECT_EQ(screen.DoModal(nullptr), c.expected) << "soft key " << c.softKey;
        EXPECT_EQ(screen.m_doneSeen, c.handled ? 1 : 0);
    }
}

TEST_F(FrameTest, ModalScreenDisablesItsOwnerUntilItEnds) {
    CCancelScreen below;
    CScreenScript script;
    // Starts as false so that the final check also fails if the inner callback never runs.
    bool ownerDisabled = false;
    script.When(kListScreen, [&](CDialog* first) {
        CDoneScreen above;
        // Both screens share one template id, so the upper one needs a script of its own,
        // registered while the callback of the lower screen is still running.
        CScreenScript inner;
        inner.When(kListScreen, [&](CDialog*) {
            ownerDisabled = !first->Window()->isEnabled();
            Device().PressOk();
        });
        EXPECT_EQ(above.DoModal(first), IDOK);
        EXPECT_TRUE(first->Window()->isEnabled());
        Device().PressX();
    });
    EXPECT_EQ(below.DoModal(nullptr), IDCANCEL);
    EXPECT_TRUE(ownerDisabled);
}

TEST_F(FrameTest, RotationResizesByTheRulesInBothDirections) {
    CCancelScreen screen;
    CScreenScript script;
    script.When(kListScreen, [&](CDialog* active) {
        QWidget* list = active->GetDlgItem(IDC_LIST);
        QWidget* edit = active->GetDlgItem(kEdit);
        QWidget* label = active->GetDlgItem(kLabel);
        const QSize client = active->ClientRect().size();
        const QRect list0 = list->geometry();
        const QRect edit0 = edit->geometry();
        const QRect label0 = label->geometry();
        EXPECT_EQ(client, CDeviceWindow::Instance().FullScreenRect().size());

        Device().Rotate();
        const QSize rotated = active->ClientRect().size();
        EXPECT_NE(rotated, client);
        // The list keeps its top left corner and takes up the whole change in client size. If the
        // client went from 480 by 640 to 640 by 480, the list would become 160 wider and 160
        // lower.
        EXPECT_EQ(
            list->geometry(),
            QRect(list0.topLeft(), QSize(list0.width() + rotated.width() - client.width(),
                                         list0.height() + rotated.height() - client.height())));
        EXPECT_EQ(edit->geometry(),
                  QRect(edit0.topLeft(),
                        QSize(edit0.width() + rotated.width() - client.width(), edit0.height())));
        EXPECT_EQ(label->geometry(), label0);

        // Turning back must restore the exact starting geometry, which would expose any rounding
        // drift that builds up from one rotation to the next.
        Device().Rotate();
        EXPECT_EQ(list->geometry(), list0);
        EXPECT_EQ(edit->geometry(), edit0);
        Device().PressX();
    });
    screen.DoModal(nullptr);
}

// The band as painted: height, text start and rule, read off a grabbed image.
TEST_F(FrameTest, TitleBandIsPaintedToThePixel) {
    CCancelScreen screen;
    CScreenScript script;
    script.When(kListScreen, [&](CDialog* active) {
        const QImage image = active->Window()->grab().toImage();
        const int h = Scale(24, Dpi());
        // The rule under the title is one pixel thick, or two once a scaled 1 reaches 2, and it
        // grows no further at higher densities.
        const int ruleThickness = Scale(1, Dpi()) >= 2 ? 2 : 1;
        // Samples the background near the right edge, away from the title text. Later pixels are
        // compared with this colour.
        const QRgb band = image.pixel(image.width() - 2, 1);
        const QRgb black = qRgb(0, 0, 0);
        // At 192 dpi h is 48, so rows 47 and 48 are black, row 46 is band and row 49 is no longer
        // black. At 96 dpi h is 24 and only row 24 is black, with band in row 23.
        EXPECT_EQ(image.pixel(image.width() / 2, h), black);
        EXPECT_EQ(image.pixel(image.width() / 2, h - 1) == black, ruleThickness == 2);
        EXPECT_EQ(image.pixel(image.width() / 2, h - ruleThickness), band);
        EXPECT_NE(image.pixel(image.width() / 2, h + 1), black);
        // Scans column by column from the left for the first pixel that differs from the band,
        // leaving out the rule's rows. The break leaves only the inner loop, and the test on
        // textLeft then stops the outer one. If nothing is painted it stays -1 and fails the lower
        // bound.
        int textLeft = -1;
        for (int x = 0; x < image.width() && textLeft < 0; ++x)
            for (int y = 0; y < h - ruleThickness; ++y)
                if (image.pixel(x, y) != band) {
                    textLeft = x;
                    break;
                }
        // A glyph may begin slightly right of its origin, so a small margin is allowed. At 192 dpi
        // the text may start anywhere from 16 to 22.
        EXPECT_GE(textLeft, Scale(8, Dpi()));
        EXPECT_LE(textLeft, Scale(8, Dpi()) + Scale(3, Dpi()));
        if (Dpi() == 192) {
            EXPECT_EQ(h, 48);
            EXPECT_EQ(Scale(8, Dpi()), 16);
            EXPECT_EQ(ruleThickness, 2);
        } else if (Dpi() == 96) {
            EXPECT_EQ(h, 24);
            EXPECT_EQ(ruleThickness, 1);
        }
        Device().PressX();
    });
    screen.DoModal(nullptr);
}

TEST_F(FrameTest, LongTitleShowsItsFirst47Characters) {
    // Narrow letters, so that all 47 fit on the band.
    const Text sixty =
        QStringLiteral("i").repeated(46) + QStringLiteral("W") + QStringLiteral("M").repeated(13);
    // Shows a screen with the given title and returns only the band's pixels, so that titles can
    // be compared by how they are painted.
    auto band = [&](const Text& title) {
        CCancelScreen screen;
        screen.m_title = title;
        QImage image;
        CScreenScript script;
        script.When(kListScreen, [&](CDialog* active) {
            image = active->Window()->grab().toImage().copy(0, 0, active->ClientRect().width(),
                                                            Scale(24, Dpi()));
            Device().PressX();
        });
        screen.DoModal(nullptr);
        return image;
    };
    // The title is 46 times "i", one "W" and 13 times "M", so its first 47 characters end with the
    // "W". Equal images for 60 and 47 characters show that nothing after the "W" is painted, and a
    // different image for 46 shows that the "W" itself is.
    const QImage cut = band(sixty.left(47));
    EXPECT_EQ(band(sixty), cut);
    EXPECT_NE(band(sixty.left(46)), cut);
}

TEST_F(FrameTest, EnableMenuBarButtonEnablesOnlyForExactlyOne) {
    CCancelScreen screen;
    CScreenScript script;
    script.When(kListScreen, [&](CDialog* active) {
        QToolButton* button = active->MenuBar()->Button(ID_DELETE);
        ASSERT_NE(button, nullptr);
        // The 1 comes before the 0, so the 0 has to switch an enabled button off. The values 2 and
        // -1 show that being nonzero is not enough.
        for (auto [value, enabled] : {std::pair{2, false}, {1, true}, {0, false}, {-1, false}}) {
            EnableMenuBarButton(active, ID_DELETE, value);
            EXPECT_EQ(button->isEnabled(), enabled) << value;
        }
        EnableMenuBarButton(active, 4242, 1); // no such button: nothing happens
        EnableMenuBarButton(nullptr, ID_DELETE, 1);
        Device().PressX();
    });
    screen.DoModal(nullptr);
}

TEST_F(FrameTest, SortedListKeepsAnEditedRowWhereItWas) {
    CCancelScreen screen;
    CScreenScript script;
    script.When(kListScreen, [&](CDialog* active) {
        CListView* list = active->ListView(IDC_LIST);
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(0, 0), "Call me back");
        EXPECT_EQ(list->GetItemText(2, 0), "Weekly meeting moved");
        // Changing the text does not sort the row again, so "Zebra" stays in row 0 although it
        // would sort last.
        list->SetItemText(0, 0, QStringLiteral("Zebra"));
        EXPECT_EQ(list->GetItemText(0, 0), "Zebra");
        // New rows still go in by sort order. "Apples" lands in row 0 and makes four rows, and
        // "zzz" lands in row 4, at the end, although row 0 was asked for.
        EXPECT_EQ(list->InsertItem(0, QStringLiteral("Apples"), 0, 9), 0);
        EXPECT_EQ(list->InsertItem(0, QStringLiteral("zzz"), 0, 9), 4);
        Device().PressX();
    });
    screen.DoModal(nullptr);
}

TEST_F(FrameTest, BadResourcesNeverCrash) {
    CCancelScreen broken;
    // A template naming an unknown control kind, and an unknown template, cannot start.
    class CMissing : public CStdDialogResizeImplCancel {
    public:
        CMissing() : CStdDialogResizeImplCancel(4711, {}) {}
    } missing;
    class CBroken : public CStdDialogResizeImplCancel {
    public:
        CBroken() : CStdDialogResizeImplCancel(kBrokenScreen, {}) {}
    } brokenKind;
    // A screen that cannot start returns -1, which differs from IDOK and IDCANCEL, and must leave
    // nothing on the device's list of screens. No callback ever has to end it, so no script is set
    // up.
    EXPECT_EQ(missing.DoModal(nullptr), -1);
    EXPECT_EQ(brokenKind.DoModal(nullptr), -1);
    EXPECT_TRUE(CDeviceWindow::Instance().Screens().empty());

    // The prepared answer stands in for the user's tap. The unknown text id 4711 gives an empty
    // text, yet the box is still shown with its caption and flags.
    CMessageBoxAnswers answers({IDOK});
    EXPECT_EQ(ShowMessageBox(nullptr, IDS_APP_NAME, 4711, MB_OK | MB_ICONEXCLAMATION), IDOK);
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked()[0].caption, "Velotext");
    EXPECT_TRUE(answers.Asked()[0].text.isEmpty());
    EXPECT_EQ(answers.Asked()[0].flags, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(FrameTest, PlainFrameHasNoResizeRules) {
    CPlainScreen screen;
    CScreenScript script;
    script.When(kListScreen, [&](CDialog* active) {
        const QRect list0 = active->GetDlgItem(IDC_LIST)->geometry();
        Device().Rotate();
        EXPECT_EQ(active->GetDlgItem(IDC_LIST)->geometry(), list0);
        Device().PressOk();
    });
    EXPECT_EQ(screen.DoModal(nullptr), IDOK);
}

TEST(ScaleTest, RoundsHalvesUpAndKeepsTheSign) {
    struct Case {
        int v, dpi, expected;
    };
    // The result is v * dpi / 96 rounded to the nearest whole number, with halves going away from
    // zero. 1 at 143 dpi is about 1.49 and gives 1, 1 at 144 is 1.5 and gives 2, and -1 at 144
    // gives -2. 24 at 131 is 32.75 and gives 33.
    for (const Case& c : {Case{24, 96, 24},
                          {24, 192, 48},
                          {8, 192, 16},
                          {1, 192, 2},
                          {1, 96, 1},
                          {1, 143, 1},
                          {1, 144, 2},
                          {-24, 192, -48},
                          {-1, 144, -2},
                          {0, 192, 0},
                          {24, -1, 0},
                          {24, 131, 33}}) {
        EXPECT_EQ(Scale(c.v, c.dpi), c.expected) << c.v << " at " << c.dpi;
    }
}

TEST(FormatTextTest, FormatsLikePrintfAndCutsAt1024) {
    EXPECT_EQ(FormatText(QStringLiteral("%d characters"), 12), "12 characters");
    EXPECT_EQ(FormatText(QStringLiteral("Members of group: %s"), Text("Family")),
              "Members of group: Family");
    EXPECT_EQ(FormatText(QStringLiteral("%s has %03d%%"), Text("x"), 7), "x has 007%");
    EXPECT_EQ(FormatText(QStringLiteral("%ls|%-4d|"), Text("a"), 5), "a|5   |");
    // The full result would be 2002 characters, the 2000 letters and two brackets. The limit
    // applies to the whole result, so the closing bracket is lost too.
    EXPECT_EQ(FormatText(QStringLiteral("[%s]"), Text(2000, QLatin1Char('n'))).size(), 1024);
}

// Checks nothing and only saves a picture. The density is part of the name, so runs at different
// densities do not overwrite each other.
TEST_F(FrameTest, Screenshot) {
    CCancelScreen screen;
    CScreenScript script;
    script.When(kListScreen, [&](CDialog*) {
        Device().SaveScreenshot(QStringLiteral("frame-%1dpi").arg(Dpi()));
        Device().PressX();
    });
    screen.DoModal(nullptr);
}

} // namespace
