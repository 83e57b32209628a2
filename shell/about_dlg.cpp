#include "shell/about_dlg.h"

#include "platform/ui/input_panel.h"
#include "platform/ui/shell_api.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

CAboutDlg::CAboutDlg() : CStdDialogImpl(IDD_ABOUTBOX) {}

bool CAboutDlg::OnInitDialog() {
    CreateEmptyMenuBar(this, true);
    return false;
}

bool CAboutDlg::OnSettingChange(int code) {
    if (code != SPI_SETSIPINFO)
        return false;
    SIPINFO info;
    if (SipGetInfo(&info)) {
        QRect rect = info.visibleDesktop;
        // With the panel hidden, the window reaches down over its place.
        rect.setBottom(info.shown ? info.visibleDesktop.bottom() : info.sipRect.bottom());
        MoveWindow(rect);
    }
    return true;
}
