// How the device looks in a light and a dark palette; the suite runs once more at 192 dpi.
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/navigation_button.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/shell_api.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "tests/support/device_test.h"
#include "tests/support/screen_script.h"
#include "tests/support/test_resources.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

constexpr int kScreen = 9300;
// The side before scaling; the display size is derived from it with Scaled.
constexpr int kIconSize = 32;

QPalette DarkPalette() {
    QPalette dark;
    const QColor window(0x2b, 0x2b, 0x2b);
    const QColor text(0xee, 0xee, 0xee);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // setColor without a group sets the role for all groups, so this line must come after the
    // ButtonText one above, which would otherwise overwrite the grey of disabled labels.
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

// Relative luminance and contrast ratio as the usual legibility guidelines define them.
double Luminance(QColor c) {
    // Turns an 8-bit sRGB channel into linear light, so that the weighted sum runs from 0 for
    // black to 1 for white.
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The order of the colours does not matter, as the lighter one is always divided by the darker.
// Equal colours give 1, black and white give (1 + 0.05) / (0 + 0.05) = 21.
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Takes the commonest colour for the background, which holds as long as a label or icon covers
// less than what lies behind it. The area must lie within the image and hold at least one pixel,
// since the maximum is dereferenced. On a tie the lowest QRgb value wins, because the map is
// ordered and max_element returns the first maximum.
QColor MostCommonColour(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first);
}

// The strongest contrast any pixel of the area has with the area's background: how legible
// a label drawn there is.
double LabelContrast(const QImage& image, const QRect& area, QColor* background) {
    *background = MostCommonColour(image, area);
    // A colour's contrast with itself, so an area without any drawing yields 1. Taking the maximum
    // keeps the paler pixels at the smoothed edges of letters from lowering the result.
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, Contrast(QColor(image.pixel(x, y)), *background));
    return best;
}

// The pixels of the area that differ from its background.
QRect DrawnBounds(const QImage& image, const QRect& area) {
    const QRgb background = MostCommonColour(image, area).rgb();
    // Starts out null, and uniting a null rectangle with a pixel gives just that pixel. An area of
    // one colour therefore returns width and height 0.
    QRect drawn;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

// A list screen with a row icon, the members screen's soft keys (Contacts, and Menu with
// its popup on the right) and ok on the navigation bar.
class CLookScreen : public CDialog {
public:
    CLookScreen() : CDialog(kScreen) {}
    // Filled in OnInitDialog and kept as a member so that a test can compare its display size with
    // the icon size of the list.
    CImageList m_images;

protected:
    bool OnInitDialog() override {
        SHInitDialog(this, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
        // While the test's resources are installed, strings, menus and icons are passed on to
        // AppResources(), so the screen shows the program's real labels, popup and icon; only the
        // dialog template is the test's own.
        const IResourceModule* resources = ResourceModule();
        SHMENUBARINFO info;
        info.parent = this;
        const MenuTemplate* menu = resources->Menu(IDR_MENU_MEMBERS);
        info.buttons = {{ID_CONTACTS, resources->String(ID_CONTACTS), {}},
                        {ID_MENU, resources->String(ID_MENU), menu->items.at(1).popup}};
        SHCreateMenuBar(info);
        CListView* list = ListView(IDC_LIST);
        m_images = CImageList(kIconSize, kIconSize, ILC_COLORDDB | ILC_MASK, 1, 0);
        // The first and only image, hence index 0, which both rows below are given.
        m_images.AddIcon(resources->Icon(IDI_DRAFT));
        list->SetImageList(m_images);
        list->InsertColumn(0, LVCFMT_LEFT, list->ClientWidth());
        for (const char* text : {"Call me back", "Running late"})
            list->InsertItem(99, QString::fromLatin1(text), 0, 0);
        CDeviceWindow::Instance().Refresh();
        return true;
    }
    bool OnCommand(int id, int /*code*/) override {
        if (id == IDOK || id == IDCANCEL) {
            EndDialog(id);
            return true;
        }
        return false;
    }
};

class LookTest : public CDeviceTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The palette belongs to the whole application and would carry over into later tests, so
        // it is saved here and put back at the end of TearDown. The new one is set before the base
        // fixture's SetUp, so that what is created from there on starts out with it.
        m_previous = QApplication::palette();
        QApplication::setPalette(Dark() ? DarkPalette() : QApplication::style()->standardPalette());
        CDeviceTest::SetUp();
        m_resources = std::make_unique<CTestResources>();
        m_resources->AddDialog(kScreen, QStringLiteral("Look"), 116, 100,
                               {CTestResources::Control(IDC_LIST, WC_LISTVIEW, 5, 5, 107, 83,
                                                        LVS_REPORT | LVS_SINGLESEL |
                                                            LVS_NOCOLUMNHEADER | WS_TABSTOP)});
    }
    void TearDown() override {
        m_resources.reset();
        CDeviceTest::TearDown();
        QApplication::setPalette(m_previous);
    }
    bool Dark() const { return QString::fromLatin1(GetParam()) == "dark"; }
    // Palette and dpi are part of the name, as in look-icons-dark-192dpi, so the runs do not
    // overwrite each other's pictures.
    QString Shot(const char* what) const {
        return QStringLiteral("look-%1-%2-%3dpi")
            .arg(QString::fromLatin1(what), QString::fromLatin1(GetParam()))
            .arg(CDeviceWindow::Instance().logicalDpiY());
    }
    void Run(const std::function<void(CLookScreen&)>& act) {
        CLookScreen screen;
        RunScreen(screen, [&] { act(screen); });
    }

    std::unique_ptr<CTestResources> m_resources;
    QPalette m_previous;
};

TEST_P(LookTest, SoftKeyLabelsAreLegibleOnABarInThePalettesColours) {
    Run([&](CLookScreen& screen) {
        const QImage shot = Device().Grab();
        Device().SaveScreenshot(Shot("soft-keys"));
        CDeviceWindow& device = CDeviceWindow::Instance();
        CMenuBar* bar = screen.MenuBar();
        for (int index = 0; index < bar->ButtonCount(); ++index) {
            QToolButton* key = bar->ButtonAt(index);
            // Maps the key into the coordinates of the device window, in which the grabbed image
            // is read.
            const QRect area(key->mapTo(&device, QPoint(0, 0)), key->size());
            QColor background;
            EXPECT_GE(LabelContrast(shot, area, &background), 4.5) << index;
            // The bar is as dark or as light as the palette's buttons.
            const QColor button = QApplication::palette().color(QPalette::Button);
            // Luminance goes from 0 to 1, and the dark palette's button colour has about 0.045. A
            // tolerance of 0.1 allows a slightly different shade but not a light bar in a dark
            // palette.
            EXPECT_LT(std::abs(Luminance(background) - Luminance(button)), 0.1)
                << background.name().toStdString();
        }
    });
}

TEST_P(LookTest, RowIconsScaleWithTheDisplayLikeTheText) {
    Run([&](CLookScreen& screen) {
        CListView* list = screen.ListView(IDC_LIST);
        const int size = CDeviceWindow::Instance().Scaled(kIconSize);
        EXPECT_EQ(list->iconSize(), QSize(size, size));
        EXPECT_EQ(screen.m_images.DisplaySize(), QSize(size, size));
        // Grabbed from the viewport and not from the list as a whole, because ItemRect is used
        // below as an area of this very image; a frame around the viewport would shift it.
        const QImage rows = list->viewport()->grab().toImage();
        Device().SaveScreenshot(Shot("icons"));
        const QRect row = list->ItemRect(1);
        ASSERT_GE(row.height(), size) << "the row is lower than its icon";
        // Only a strip at the left of the row, four pixels wider than the icon, is searched, to
        // keep the label from counting as part of the drawing.
        const QRect drawn = DrawnBounds(rows, QRect(row.left(), row.top(), size + 4, row.height()));
        // The drawing fills most of its square, at the scaled size, not at 96 dpi's.
        EXPECT_GE(drawn.width(), size * 3 / 4);
        // With a size of 64 the drawing has to be 48 to 64 pixels high. An icon left at 32 would
        // fail the lower bound.
        EXPECT_GE(drawn.height(), size * 3 / 4);
        EXPECT_LE(drawn.height(), size);
    });
}

TEST_P(LookTest, TheMenuOfTheRightKeyOpensInsideTheDeviceWindow) {
    Run([&](CLookScreen& screen) {
        CDeviceWindow& device = CDeviceWindow::Instance();
        for (int turn = 0; turn < 2; ++turn) {
            // A menu's geometry is in global coordinates, so the window, and the key further down,
            // are mapped to global ones before comparing. Both are read anew on each turn, because
            // rotating changes the layout.
            const QRect inside(device.mapToGlobal(QPoint(0, 0)), device.size());
            QMenu* menu = screen.MenuBar()->Popup(1);
            Device().PressSoftKey(1);
            ASSERT_TRUE(menu->isVisible());
            EXPECT_TRUE(inside.contains(menu->geometry()))
                << "menu at " << menu->geometry().x() << "," << menu->geometry().y() << " "
                << menu->width() << "x" << menu->height() << " in " << inside.width() << "x"
                << inside.height();
            // It opens above the key that opened it.
            const QRect key(screen.MenuBar()->ButtonAt(1)->mapToGlobal(QPoint(0, 0)),
                            screen.MenuBar()->ButtonAt(1)->size());
            EXPECT_LE(menu->geometry().bottom(), key.top());
            // Closed before the next turn, so that isVisible there proves a new opening and not a
            // menu left over.
            menu->hide();
            Device().Rotate();
        }
        Device().Rotate();
    });
}

TEST_P(LookTest, TheOkButtonKeepsItsLookUnderThePointer) {
    Run([&](CLookScreen&) {
        CNavigationBar* bar = CDeviceWindow::Instance().NavigationBar();
        QToolButton* ok = bar->Button();
        ASSERT_EQ(bar->ButtonCommand(), IDOK);
        // Parks the pointer on the bar's corner, away from the button, to get a picture without
        // any hover effect to compare with.
        QTest::mouseMove(bar, QPoint(2, 2));
        Device().Settle();
        const QImage away = bar->grab().toImage();
        QTest::mouseMove(ok, ok->rect().center());
        Device().Settle();
        // Without this check a pointer that missed the button would give two equal pictures, and
        // the comparison would pass without having tested anything.
        ASSERT_TRUE(ok->underMouse());
        const QImage over = bar->grab().toImage();
        Device().SaveScreenshot(Shot("ok-under-pointer"));
        EXPECT_EQ(over, away);
        QColor background;
        // The button's geometry is relative to its parent and is used unmapped on the bar's
        // picture, so the button has to be a direct child of the bar.
        EXPECT_GE(LabelContrast(over, ok->geometry(), &background), 4.5);
    });
}

// The bar's ok and X are drawn by the button itself; they look as under the flat style sheet
// they were designed with, at rest and pressed, in size and in every pixel.
TEST_P(LookTest, TheBarsButtonLooksAsItsFlatStyleSheetDrewIt) {
    const auto onBar = [](QToolButton* button, const QString& text, bool down) {
        auto* bar = new QWidget;
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, QColor(0x10, 0x3a, 0x6b));
        palette.setColor(QPalette::ButtonText, Qt::white);
        bar->setPalette(palette);
        button->setParent(bar);
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        button->setText(text);
        button->setDown(down);
        bar->resize(button->sizeHint() + QSize(8, 8));
        button->setGeometry(QRect(QPoint(4, 4), button->sizeHint()));
        return std::unique_ptr<QWidget>(bar);
    };
    for (const QString& text : {QStringLiteral("ok"), QStringLiteral("X")}) {
        for (const bool down : {false, true}) {
            auto* sheet = new QToolButton;
            sheet->setStyleSheet(
                QStringLiteral("QToolButton { color: white; background: transparent; border: none; "
                               "padding: 0 6px; }"
                               "QToolButton:pressed { background: rgba(255, 255, 255, 64); }"));
            auto* own = new CNavigationButton(nullptr);
            const std::unique_ptr<QWidget> sheetBar = onBar(sheet, text, down);
            const std::unique_ptr<QWidget> ownBar = onBar(own, text, down);
            EXPECT_EQ(own->sizeHint(), sheet->sizeHint()) << text.toStdString() << down;
            EXPECT_EQ(ownBar->grab().toImage(), sheetBar->grab().toImage())
                << text.toStdString() << down;
        }
    }
}

// Each TEST_P above runs once per value. Dark compares the parameter with "dark", so the spelling
// has to match there; any other value counts as light.
INSTANTIATE_TEST_SUITE_P(Palettes, LookTest, ::testing::Values("light", "dark"));

} // namespace
