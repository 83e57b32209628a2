#include "resources/ids.h"
#include "resources/resource_catalogue.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

namespace {

constexpr std::uint32_t kChildVisible = WS_CHILD | WS_VISIBLE;
// Style bits common to the list views checked below. Border, sorting and tab stop are added per
// list, because the home list does not sort and only the composer's list is expected to have a
// border.
constexpr std::uint32_t kListBase =
    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_ALIGNLEFT;

// Gives the first control with the id, as a pointer into the template's own vector, or null if
// there is none. It suits ids that occur once in a dialog; a label with IDC_STATIC is reached by
// its position in controls instead.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

// Compares whole texts, so punctuation, spelling and line breaks count. Ids 59280 and 143 both
// read "Done": they are separate entries, and changing one must leave the other.
TEST(ResourceCatalogue, StringsHaveTheirExactTexts) {
    const struct {
        int id;
        const char* text;
    } strings[] = {
        {128, "Velotext"},
        {129, "Message"},
        {130, "Groups"},
        {131, "Drafts"},
        {137, "Members of group: %s"},
        {140, "Recipients"},
        {141, "Good day to you!"},
        {142, "Sending..."},
        {143, "Done"},
        {144, "Failed"},
        {145, "Are you sure you want to delete this group and all its members?"},
        {146, "Are you sure you want to clear?"},
        {147, "Do you want to receive delivery notification?\r\n\r\nNote: Delivery notification "
              "is 1 SMS per recepient."},
        {148, "Please select a contact"},
        {32775, "Exit"},
        {32776, "About"},
        {32777, "New"},
        {32778, "Delete"},
        {32779, "Next"},
        {32780, "Contacts"},
        {32782, "Menu"},
        {32784, "Send"},
        {59280, "Done"},
        {59281, "Cancel"},
    };
    const IResourceModule& resources = AppResources();
    for (const auto& s : strings)
        EXPECT_EQ(resources.String(s.id), QString::fromLatin1(s.text)) << s.id;
    EXPECT_EQ(resources.String(IDS_ASK_DELIVERY_NOTIFICATION).count(QStringLiteral("\r\n")), 2);
}

TEST(ResourceCatalogue, EveryListedIdResolvesAndOthersDoNot) {
    const IResourceModule& resources = AppResources();
    for (int id : {100, 129, 130, 131, 133, 134, 135, 209, 211, 212, 214, 220, 221, 228, 229}) {
        ASSERT_NE(resources.Dialog(id), nullptr) << id;
        EXPECT_EQ(resources.Dialog(id)->id, id);
    }
    for (int id : {201, 207, 210, 213, 215, 217, 224, 226, 227}) {
        ASSERT_NE(resources.MenuBar(id), nullptr) << id;
        EXPECT_EQ(resources.MenuBar(id)->id, id);
        EXPECT_EQ(resources.MenuBar(id)->menuId, id);
    }
    for (int id : {217, 224, 226, 227})
        EXPECT_NE(resources.Menu(id), nullptr) << id;
    for (int id : {128, 202, 204, 205, 206, 222})
        EXPECT_FALSE(resources.Icon(id).isNull()) << id;

    for (int id : {-1, 0, 1, 127, 132, 149, 32781, 32785, 32788, 59282, 100000})
        EXPECT_TRUE(resources.String(id).isEmpty()) << id;
    for (int id : {-1, 0, 128, 132, 201, 222, 1001})
        EXPECT_EQ(resources.Dialog(id), nullptr) << id;
    for (int id : {0, 100, 129, 200, 216, 225})
        EXPECT_EQ(resources.MenuBar(id), nullptr) << id;
    // The bars without drop-downs name menus that do not exist.
    for (int id : {0, 201, 207, 210, 213, 215, 218})
        EXPECT_EQ(resources.Menu(id), nullptr) << id;
    for (int id : {0, 100, 129, 201, 203, 223})
        EXPECT_TRUE(resources.Icon(id).isNull()) << id;
}

TEST(ResourceCatalogue, DialogsHaveCaptionSizeFontAndStyle) {
    const struct {
        int id;
        const char* caption;
        int cx, cy, fontSize;
        std::uint32_t style;
        std::size_t controls;
    } dialogs[] = {
        {100, "About", 112, 57, 10, 0x80C00840, 3},
        {129, "Velotext", 116, 105, 16, 0x80C00840, 1},
        {130, "Groups", 116, 104, 10, 0x80C10840, 1},
        {131, "Drafts", 116, 104, 10, 0x80C10840, 1},
        {209, "Name", 131, 93, 10, 0x80C10040, 1},
        {211, "Members", 116, 104, 10, 0x80C00840, 1},
        {212, "New Member", 133, 93, 10, 0x80C00040, 4},
        {214, "Draft", 133, 93, 10, 0x80C00040, 2},
        {220, "Send Status", 115, 114, 10, 0x80C10840, 5},
        {221, "Send Successful", 115, 114, 10, 0x80C20840, 1},
        {133, "History", 116, 104, 10, 0x80C10840, 1},
        {134, "Recipients", 116, 104, 10, 0x80C10840, 2},
        {135, "Details", 115, 114, 10, 0x80C20840, 1},
        {150, "Replies", 116, 104, 10, 0x80C10840, 1},
        {151, "Group from Replies", 116, 104, 10, 0x80C10840, 1},
    };
    for (const auto& d : dialogs) {
        const DialogTemplate* dialog = AppResources().Dialog(d.id);
        ASSERT_NE(dialog, nullptr) << d.id;
        EXPECT_EQ(dialog->caption, QString::fromLatin1(d.caption)) << d.id;
        EXPECT_EQ(dialog->cx, d.cx) << d.id;
        EXPECT_EQ(dialog->cy, d.cy) << d.id;
        EXPECT_EQ(dialog->fontSize, d.fontSize) << d.id;
        EXPECT_EQ(dialog->fontName, QStringLiteral("MS Shell Dlg")) << d.id;
        EXPECT_EQ(dialog->style, d.style) << d.id;
        ASSERT_EQ(dialog->controls.size(), d.controls) << d.id;
        for (const ControlTemplate& control : dialog->controls) {
            EXPECT_EQ(control.style & kChildVisible, kChildVisible) << d.id << '/' << control.id;
            EXPECT_TRUE(control.className == QLatin1String(WC_LISTVIEW) ||
                        control.className == QLatin1String(WC_EDIT) ||
                        control.className == QLatin1String(WC_STATIC))
                << d.id << '/' << control.id;
        }
    }
    // A second instance looks for a window titled with the application name.
    EXPECT_EQ(AppResources().Dialog(IDD_VELOTEXT_DIALOG)->caption,
              AppResources().String(IDS_APP_NAME));
}

TEST(ResourceCatalogue, ControlsOfTheEditorsAndTheComposer) {
    const IResourceModule& resources = AppResources();

    const DialogTemplate& draft = *resources.Dialog(IDD_DRAFT_INFO);
    const ControlTemplate* text = FindControl(draft, IDC_DRAFT_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->className, QLatin1String(WC_EDIT));
    EXPECT_EQ(std::tie(text->x, text->y, text->cx, text->cy), std::make_tuple(5, 5, 124, 46));
    EXPECT_EQ(text->style,
              kChildVisible | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP);
    const ControlTemplate* count = FindControl(draft, IDC_CHAR_COUNT);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->className, QLatin1String(WC_STATIC));
    EXPECT_EQ(count->text, QStringLiteral("%d characters"));
    EXPECT_EQ(std::tie(count->x, count->y, count->cx, count->cy), std::make_tuple(5, 55, 124, 8));

    const DialogTemplate& composer = *resources.Dialog(IDD_SEND_STATUS);
    ASSERT_EQ(composer.controls.size(), 5u);
    EXPECT_EQ(composer.controls[0].text, QStringLiteral("Message:"));
    EXPECT_EQ(composer.controls[0].id, IDC_STATIC);
    EXPECT_EQ(composer.controls[3].text, QStringLiteral("Recepients (To):"));
    // The counter line sits between the text and the recipients, as wide as the text.
    const ControlTemplate* counter = FindControl(composer, IDC_SMS_COUNT);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->className, QLatin1String(WC_STATIC));
    EXPECT_EQ(std::tie(counter->x, counter->y, counter->cx, counter->cy),
              std::make_tuple(5, 33, 106, 8));
    const ControlTemplate* message = FindControl(composer, IDC_MESSAGE);
    ASSERT_NE(message, nullptr);
    // Without ES_WANTRETURN, Enter in the message ends the screen.
    EXPECT_EQ(message->style, kChildVisible | WS_BORDER | ES_MULTILINE | WS_VSCROLL | WS_TABSTOP);
    const ControlTemplate* list = FindControl(composer, IDC_LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->className, QLatin1String(WC_LISTVIEW));
    EXPECT_EQ(std::tie(list->x, list->y, list->cx, list->cy), std::make_tuple(5, 52, 106, 46));
    EXPECT_EQ(list->style, kChildVisible | WS_BORDER | kListBase | LVS_SORTASCENDING | WS_TABSTOP);

    // The home list keeps the order its rows are inserted in; the others sort.
    EXPECT_EQ(FindControl(*resources.Dialog(IDD_VELOTEXT_DIALOG), IDC_LIST)->style,
              kChildVisible | kListBase | WS_TABSTOP);
    for (int id : {IDD_GROUPS, IDD_DRAFTS, IDD_MEMBERS})
        EXPECT_EQ(FindControl(*resources.Dialog(id), IDC_LIST)->style,
                  kChildVisible | kListBase | LVS_SORTASCENDING | WS_TABSTOP)
            << id;

    const DialogTemplate& member = *resources.Dialog(IDD_MEMBER_INFO);
    for (int id : {IDC_MEMBER_NAME, IDC_MEMBER_NUMBER}) {
        ASSERT_NE(FindControl(member, id), nullptr);
        EXPECT_EQ(FindControl(member, id)->style,
                  kChildVisible | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP);
    }
    EXPECT_EQ(member.controls[0].text, QStringLiteral("&Member Name:"));
    EXPECT_EQ(member.controls[2].text, QStringLiteral("&Number:"));
}

// Relies on the order of the controls: icon, name, notice. The count is asserted first because the
// rest indexes the vector.
TEST(ResourceCatalogue, AboutShowsIconNameAndTwoLineNotice) {
    const DialogTemplate& about = *AppResources().Dialog(IDD_ABOUTBOX);
    ASSERT_EQ(about.controls.size(), 3u);
    const ControlTemplate& icon = about.controls[0];
    EXPECT_EQ(icon.className, QLatin1String(WC_STATIC));
    EXPECT_EQ(icon.style & SS_ICON, SS_ICON);
    EXPECT_EQ(icon.iconId, IDR_MAINFRAME);
    EXPECT_EQ(std::tie(icon.x, icon.y, icon.cx, icon.cy), std::make_tuple(7, 7, 20, 20));
    const ControlTemplate& name = about.controls[1];
    EXPECT_EQ(name.text, QStringLiteral("Velotext v1.0"));
    EXPECT_EQ(name.style, kChildVisible | SS_NOPREFIX);
    const ControlTemplate& notice = about.controls[2];
    EXPECT_EQ(std::tie(notice.x, notice.y, notice.cx, notice.cy), std::make_tuple(33, 17, 72, 16));
    EXPECT_EQ(notice.text.split(QStringLiteral("\r\n")).size(), 2);
}

TEST(ResourceCatalogue, MenuBarsAndMenus) {
    const struct {
        int id;
        int left, leftPopup, right, rightPopup;
    } bars[] = {
        {201, 32775, -1, 32776, -1}, {207, 32777, -1, 32778, -1}, {210, 32779, -1, 59281, -1},
        {213, 32780, -1, 59281, -1}, {215, 59280, -1, 59281, -1}, {217, 32780, -1, 32782, 1},
        {224, 32782, 0, 32784, -1},  {226, 32800, -1, 32782, 1},  {227, 32803, -1, 32782, 1},
    };
    for (const auto& b : bars) {
        const MenuBarTemplate* bar = AppResources().MenuBar(b.id);
        ASSERT_NE(bar, nullptr) << b.id;
        ASSERT_EQ(bar->buttons.size(), 2u) << b.id;
        EXPECT_EQ(bar->buttons[0].command, b.left) << b.id;
        EXPECT_EQ(bar->buttons[0].popupIndex, b.leftPopup) << b.id;
        EXPECT_EQ(bar->buttons[1].command, b.right) << b.id;
        EXPECT_EQ(bar->buttons[1].popupIndex, b.rightPopup) << b.id;
        // Every button's label is a string of the catalogue.
        for (const MenuBarButtonTemplate& button : bar->buttons)
            EXPECT_FALSE(AppResources().String(button.command).isEmpty()) << b.id;
    }

    // Text, or "-" for a separator, of each entry of a popup.
    auto describe = [](const MenuItemTemplate& popup) {
        QStringList entries;
        for (const MenuItemTemplate& item : popup.popup)
            entries << (item.IsSeparator() ? QStringLiteral("-")
                                           : QString::number(item.command) + ' ' + item.text);
        return entries.join('|');
    };
    const MenuTemplate& members = *AppResources().Menu(IDR_MENU_MEMBERS);
    ASSERT_EQ(members.items.size(), 2u);
    EXPECT_EQ(members.items[0].command, 32785);
    EXPECT_EQ(members.items[0].text, QStringLiteral("Contacts"));
    EXPECT_FALSE(members.items[0].IsPopup());
    ASSERT_TRUE(members.items[1].IsPopup());
    EXPECT_EQ(members.items[1].text, QStringLiteral("Menu"));
    EXPECT_EQ(describe(members.items[1]),
              QStringLiteral("32783 Add from Group|-|32778 Delete|32786 Clear|-|59281 Cancel"));

    const MenuTemplate& composer = *AppResources().Menu(IDR_MENU_COMPOSER);
    ASSERT_EQ(composer.items.size(), 2u);
    ASSERT_TRUE(composer.items[0].IsPopup());
    EXPECT_EQ(composer.items[0].text, QStringLiteral("Menu"));
    EXPECT_EQ(describe(composer.items[0]),
              QStringLiteral("32787 Drafts|32797 Clear Message|-|32789 Add Contact|32783 Add "
                             "from Group|-|32794 Clear Recepients|32798 Delete Recepient|-|"
                             "0 Insert Field|32844 Preview|32804 Send Later\u2026"));
    EXPECT_EQ(describe(composer.items[0].popup[9]),
              QStringLiteral("32840 First Name|32841 Last Name|32842 Name|32843 Number"));
    EXPECT_EQ(composer.items[1].command, 0);
    EXPECT_EQ(composer.items[1].text, QStringLiteral("Send"));
    EXPECT_FALSE(composer.items[1].IsPopup());
    EXPECT_FALSE(composer.items[1].IsSeparator());

    const MenuTemplate& history = *AppResources().Menu(IDR_MENU_HISTORY);
    ASSERT_EQ(history.items.size(), 2u);
    ASSERT_TRUE(history.items[1].IsPopup());
    EXPECT_EQ(describe(history.items[1]),
              QStringLiteral("32800 Open|32801 Resend to Failed|32802 Copy to Message|32805 Send "
                             "Now|32806 Cancel|32873 Other Replies|-|32778 Delete"));
    const MenuTemplate& message = *AppResources().Menu(IDR_MENU_HISTORY_MESSAGE);
    ASSERT_EQ(message.items.size(), 2u);
    ASSERT_TRUE(message.items[1].IsPopup());
    EXPECT_EQ(describe(message.items[1]),
              QString::fromUtf8("32803 Details|32801 Resend to Failed|-|32870 Replies|32871 Group "
                                "from Replies…|32872 Allow Messages Again"));
    const MenuTemplate& replies = *AppResources().Menu(IDR_MENU_REPLIES);
    ASSERT_EQ(replies.items.size(), 2u);
    EXPECT_EQ(describe(replies.items[1]), QStringLiteral("32803 Details"));
}

// Share of the pixels of an image that are not transparent.
double CoveredShare(const QImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    // The cast comes before the division, which would otherwise be done in integers and give 0 for
    // anything but a full image. The image must not be empty, as the divisor would be 0.
    return double(covered) / (image.width() * image.height());
}

TEST(ResourceCatalogue, IconsRenderAtTheirSizesAndScaled) {
    const struct {
        int id;
        std::vector<int> sizes;
    } icons[] = {
        {128, {32, 16}}, {202, {32}}, {204, {32}}, {205, {32}}, {206, {32}}, {222, {24}},
    };
    for (const auto& icon : icons) {
        const QIcon qicon = AppResources().Icon(icon.id);
        QList<QSize> available = qicon.availableSizes();
        for (int size : icon.sizes) {
            EXPECT_TRUE(available.contains(QSize(size, size))) << icon.id << '@' << size;
            // Twice the size stands for a display at twice the resolution.
            for (int drawn : {size, 2 * size}) {
                const QImage image = qicon.pixmap(QSize(drawn, drawn)).toImage();
                ASSERT_EQ(image.size(), QSize(drawn, drawn)) << icon.id << '@' << drawn;
                EXPECT_GT(CoveredShare(image), 0.3) << icon.id << '@' << drawn;
                // A shape, not a filled square: the corner shows what lies below.
                EXPECT_LT(qAlpha(image.pixel(0, 0)), 128) << icon.id << '@' << drawn;
            }
        }
    }
    // The small application icon has its own drawing, not the large one shrunk.
    const QIcon app = AppResources().Icon(IDR_MAINFRAME);
    const QImage small = app.pixmap(QSize(16, 16)).toImage();
    const QImage shrunk = app.pixmap(QSize(32, 32))
                              .toImage()
                              .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_NE(small.convertToFormat(QImage::Format_ARGB32),
              shrunk.convertToFormat(QImage::Format_ARGB32));
}

} // namespace
