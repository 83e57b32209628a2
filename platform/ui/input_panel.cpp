#include "platform/ui/input_panel.h"

SIPINFO CInputPanel::Info(const QRect& screenArea, int panelHeight) const {
    SIPINFO info;
    info.shown = m_shown;
    // QRect's bottom is inclusive: rows 0 to 319 with a height of 80 put the panel at 240 and end
    // the desktop at 239.
    info.sipRect = QRect(screenArea.left(), screenArea.bottom() + 1 - panelHeight,
                         screenArea.width(), panelHeight);
    info.visibleDesktop = screenArea;
    if (m_shown)
        info.visibleDesktop.setBottom(info.sipRect.top() - 1);
    return info;
}

void CInputPanel::SetShown(bool shown) {
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit Changed();
}
