#include "platform/ui/message_box_dlg.h"

#include "platform/ui/button.h"
#include "platform/ui/device_window.h"
#include "platform/ui/icon_control.h"
#include "platform/ui/shell_api.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cstddef>

namespace {

// The text and icon are looked up by id like the buttons, so these two must differ from each other
// and from the button ids 1, 2, 6 and 7.
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 0xFFFE;

Text ButtonText(int id) {
    switch (id) {
    case IDYES:
        return QCoreApplication::translate("MessageBox", "&Yes");
    case IDNO:
        return QCoreApplication::translate("MessageBox", "&No");
    case IDCANCEL:
        return QCoreApplication::translate("MessageBox", "Cancel");
    default:
        return QCoreApplication::translate("MessageBox", "OK");
    }
}

QStyle::StandardPixmap IconFor(std::uint32_t flags) {
    // The icon values are numbers within the mask, not single bits: MB_ICONEXCLAMATION (0x30)
    // contains both 0x10 and 0x20. The masked value must therefore be compared whole.
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION:
        return QStyle::SP_MessageBoxQuestion;
    case MB_ICONEXCLAMATION:
        return QStyle::SP_MessageBoxWarning;
    // MB_ICONASTERISK and flags without an icon value both end here, so the box shows an icon
    // either way.
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

std::vector<int> CMessageBoxDlg::ButtonsFor(std::uint32_t flags) {
    // The order of each list matters twice: LayOutBox places the buttons from left to right in it,
    // and DefaultFor uses the default button number as an index into it. A type without a case
    // gets a single OK, so the list is never empty.
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    default:
        return {IDOK};
    }
}

int CMessageBoxDlg::DefaultFor(std::uint32_t flags) {
    const std::vector<int> buttons = ButtonsFor(flags);
    // MB_DEFBUTTON2 is 0x100, which shifts down to index 1.
    const std::size_t index = (flags & MB_DEFMASK) >> 8;
    // A default beyond the last button falls back to the last one: MB_YESNO with MB_DEFBUTTON3
    // gives index 2, cut to 1, which is IDNO. The subtraction cannot wrap because the list has at
    // least one entry.
    return buttons[std::min(index, buttons.size() - 1)];
}

CMessageBoxDlg::CMessageBoxDlg(const Text& text, const Text& caption, std::uint32_t flags)
    : CDialog(0), m_text(text), m_flags(flags), m_buttons(ButtonsFor(flags)) {
    DialogTemplate tmpl;
    tmpl.caption = caption;
    tmpl.cx = 120;
    tmpl.cy = 60;
    // The controls get zero places and sizes here because LayOutBox sets their geometry in pixels.
    tmpl.controls.push_back({kIconId,
                             QString::fromLatin1(WC_STATIC),
                             {},
                             0,
                             0,
                             0,
                             0,
                             0,
                             WS_CHILD | WS_VISIBLE | SS_ICON});
    // SS_NOPREFIX keeps an ampersand in the message as a plain character instead of a mnemonic
    // marker.
    tmpl.controls.push_back({kTextId, QString::fromLatin1(WC_STATIC), text, 0, 0, 0, 0, 0,
                             WS_CHILD | WS_VISIBLE | SS_NOPREFIX});
    for (int id : m_buttons)
        tmpl.controls.push_back({id, QString::fromLatin1(WC_BUTTON), ButtonText(id), 0, 0, 0, 0, 0,
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP});
    SetTemplate(tmpl);
    SetDefaultCommand(DefaultFor(flags));
}

bool CMessageBoxDlg::OnInitDialog() {
    for (CControl* control : Controls()) {
        if (control->Id() == kIconId) {
            const int size = CDeviceWindow::Instance().Scaled(32);
            // The cast relies on the icon control being a QLabel, as CStatic is, so its class must
            // stay WC_STATIC in the template.
            static_cast<QLabel*>(control->Widget())
                ->setPixmap(QApplication::style()->standardIcon(IconFor(m_flags)).pixmap(size));
        }
    }
    // Full screen gives the dialog the area that OnPaint shades around the box.
    SHInitDialog(this, SHIDIF_SIZEDLGFULLSCREEN);
    if (QWidget* button = GetDlgItem(DefaultCommand()))
        button->setFocus(Qt::OtherFocusReason);
    return true;
}

void CMessageBoxDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    LayOutBox();
}

// Settles the width first, since the height of the wrapped text depends on it, then the box
// height, and then centres the box. OnPaint draws from m_box, so the box must be laid out before
// it is painted.
void CMessageBoxDlg::LayOutBox() {
    const QRect client = ClientRect();
    CDeviceWindow& device = CDeviceWindow::Instance();
    const int margin = device.Scaled(8);
    const int icon = device.Scaled(32);
    const int buttonHeight = device.Scaled(26);
    // The box is as wide as the client less two margins, but at most 224 and at least three icons
    // wide. At a scale of one, a client 240 wide gives 224, and one 100 wide gives 84, raised to
    // 96. The lower bound leaves the text a positive width: 96 - 32 - 24 = 40.
    const int width = std::max(icon * 3, std::min(client.width() - 2 * margin, device.Scaled(224)));
    QWidget* text = GetDlgItem(kTextId);
    const int textWidth = width - icon - 3 * margin;
    // Short text still takes the height of the icon, so the icon never reaches down into the
    // buttons.
    const int textHeight = std::max(icon, text->heightForWidth(textWidth));
    const int captionHeight = device.Scaled(22);
    const int height = captionHeight + margin + textHeight + margin + buttonHeight + margin;
    // When the box is taller than the client, the top stays at 0 so that the caption remains in
    // view.
    m_box = QRect((client.width() - width) / 2, std::max(0, (client.height() - height) / 2), width,
                  height);
    const int top = m_box.top() + captionHeight + margin;
    GetDlgItem(kIconId)->setGeometry(m_box.left() + margin, top, icon, icon);
    text->setGeometry(m_box.left() + 2 * margin + icon, top, textWidth, textHeight);
    const int count = static_cast<int>(m_buttons.size());
    // One margin goes before each button and one after the last. At a width of 224 and a margin of
    // 8, three buttons get (224 - 32) / 3 = 64 each and two get 100.
    const int buttonWidth = (width - (count + 1) * margin) / count;
    for (int i = 0; i < count; ++i)
        GetDlgItem(m_buttons[static_cast<std::size_t>(i)])
            ->setGeometry(m_box.left() + margin + i * (buttonWidth + margin),
                          m_box.bottom() - margin - buttonHeight, buttonWidth, buttonHeight);
}

bool CMessageBoxDlg::OnPaint(QPainter& painter) {
    // The order of painting counts: the half-transparent shade first, then the box over it, then
    // the caption and the frame over the box.
    painter.fillRect(ClientRect(), QColor(0, 0, 0, 90));
    painter.fillRect(m_box, QApplication::palette().color(QPalette::Base));
    // This height must stay equal to captionHeight in LayOutBox, or the bar would overlap the text
    // or leave a gap above it.
    const QRect caption(m_box.left(), m_box.top(), m_box.width(),
                        CDeviceWindow::Instance().Scaled(22));
    painter.fillRect(caption, QApplication::palette().color(QPalette::Highlight));
    painter.setPen(QApplication::palette().color(QPalette::HighlightedText));
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(caption.adjusted(CDeviceWindow::Instance().Scaled(6), 0, 0, 0),
                     Qt::AlignVCenter | Qt::AlignLeft, WindowText());
    painter.setPen(Qt::black);
    // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and height,
    // so it is shrunk by one to keep the right and bottom lines inside the box.
    painter.drawRect(m_box.adjusted(0, 0, -1, -1));
    return true;
}

bool CMessageBoxDlg::FrameCommand(int id, int /*notifyCode*/) {
    if (std::find(m_buttons.begin(), m_buttons.end(), id) != m_buttons.end()) {
        EndDialog(id);
        return true;
    }
    // Escape answers Cancel where there is one, and OK for a box with only OK.
    if (id == IDCANCEL && m_buttons.size() == 1) {
        EndDialog(IDOK);
        return true;
    }
    // A Yes/No box comes here for Cancel: it has two buttons and neither is Cancel, so this method
    // does not close it.
    return false;
}
