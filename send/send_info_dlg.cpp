/*
 * Gives the send notice a full-size resizing text control above an empty menu bar.
 */
#include "send/send_info_dlg.h"

#include "resources/ids.h"
#include "shell/screen_helpers.h"

CSendInfoDlg::CSendInfoDlg()
    : CStdDialogResizeImpl(IDD_SEND_INFO, ResizeRules{{IDC_SEND_INFO, DLSZ_SIZE_X | DLSZ_SIZE_Y}}) {
}

bool CSendInfoDlg::OnInitDialog() {
    CreateEmptyMenuBar(this, false);
    return false;
}
