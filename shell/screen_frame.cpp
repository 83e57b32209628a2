#include "shell/screen_frame.h"

#include "platform/ui/control.h"
#include "platform/ui/device_window.h"
#include "platform/ui/shell_api.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/scale.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// The display's resolution, read once per screen; -1 when there is no display.
int DisplayResolution(bool horizontal) {
    // With -1 the band vanishes too: Scale(24, -1) is (-24 + 48) / 96, which is 0 in whole
    // numbers.
    if (!QApplication::instance())
        return -1;
    const QWidget& device = CDeviceWindow::Instance();
    return horizontal ? device.logicalDpiX() : device.logicalDpiY();
}

} // namespace

// The band height is computed from m_dpiY, and members are initialised in the order the class
// declares them, so m_dpiY must stay declared before m_titleHeight. At 96 dpi the band is 24
// pixels high, at 192 dpi 48.
CScreenFrame::CScreenFrame(int templateId, std::uint32_t flags, bool titleBand, bool resizable,
                           ResizeRules rules)
    : CDialog(templateId), m_flags(flags), m_resizable(resizable), m_rules(std::move(rules)),
      m_dpiX(DisplayResolution(true)), m_dpiY(DisplayResolution(false)),
      m_titleHeight(titleBand ? Scale(24, m_dpiY) : 0) {}

void CScreenFrame::FrameInitDialog() {
    // The move comes before the recording below; otherwise FrameSize would put the resized
    // controls back where they were without the band.
    if (m_titleHeight != 0) {
        for (CControl* control : Controls()) {
            QWidget* widget = control->Widget();
            widget->move(widget->x(), widget->y() + m_titleHeight);
        }
    }
    if (m_resizable) {
        m_recordedClient = ClientRect().size();
        m_recorded.clear();
        // Rules for controls that the template lacks are dropped here.
        for (const ResizeRule& rule : m_rules)
            if (QWidget* widget = GetDlgItem(rule.controlId))
                m_recorded.push_back({rule.controlId, rule.flags, widget->geometry()});
    }
    // Last, so that a resize to full screen started by this call is measured against the layout
    // just recorded.
    SHInitDialog(this, m_flags);
}

bool CScreenFrame::FrameCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case IDOK:
    case IDCANCEL:
        EndDialog(id);
        return true;
    case ID_MENU_OK:
        EndDialog(IDOK);
        return true;
    case ID_MENU_CANCEL:
        EndDialog(IDCANCEL);
        return true;
    default:
        return false;
    }
}

void CScreenFrame::FrameSize(int type, int width, int height) {
    // The recorded size is empty until FrameInitDialog has run, so earlier size messages change
    // nothing.
    if (!m_resizable || type == SIZE_MINIMIZED || m_recordedClient.isEmpty())
        return;
    const int dx = width - m_recordedClient.width();
    const int dy = height - m_recordedClient.height();
    for (const Recorded& control : m_recorded) {
        QWidget* widget = GetDlgItem(control.controlId);
        if (!widget)
            continue;
        // Starting from the recorded rectangle, not the current one, keeps repeated resizes from
        // adding up. With a client recorded 240 wide, a size of 320 gives dx 80, and a control 200
        // wide becomes 280; back at 240 it is 200 again.
        QRect rect = control.rect;
        if (control.flags & DLSZ_SIZE_X)
            rect.setWidth(std::max(0, control.rect.width() + dx));
        if (control.flags & DLSZ_SIZE_Y)
            rect.setHeight(std::max(0, control.rect.height() + dy));
        widget->setGeometry(rect);
    }
}

void CScreenFrame::FramePaint(QPainter& painter) {
    if (m_titleHeight != 0)
        PaintTitleBand(painter);
}

void CScreenFrame::PaintTitleBand(QPainter& painter) {
    painter.save();
    QFont bold = QApplication::font();
    bold.setBold(true);
    painter.setFont(bold);
    const QPalette palette = QApplication::palette();
    const Text title = WindowText().left(kTitleChars);
    const int displayWidth = CDeviceWindow::Instance().width();
    const int h = m_titleHeight;
    painter.fillRect(QRect(0, 0, displayWidth, h), palette.color(QPalette::Light));
    painter.setPen(palette.color(QPalette::Highlight));
    const int left = Scale(8, m_dpiX);
    painter.drawText(QRect(left, 0, std::max(0, displayWidth - left), h),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    // Width 0 is a cosmetic pen, one pixel wide under any painter scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(0, h, displayWidth, h);
    // The rule gets a second pixel from 144 dpi on, where Scale(1, 144) is (144 + 48) / 96 = 2; at
    // 143 it is still 1. The extra line lies inside the band, clear of the controls.
    if (Scale(1, m_dpiY) >= 2)
        painter.drawLine(0, h - 1, displayWidth, h - 1);
    painter.restore();
}
