#include "send/send_info_dlg.h"

#include "platform/ui/static_control.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

CSendInfoDlg::CSendInfoDlg()
    : CStdDialogResizeImpl(IDD_SEND_INFO, ResizeRules{{IDC_SEND_INFO, DLSZ_SIZE_X | DLSZ_SIZE_Y}}) {
}

bool CSendInfoDlg::OnInitDialog() {
    CreateEmptyMenuBar(this, false);
    CStatic* info = Static(IDC_SEND_INFO);
    if (info && m_leftOut > 0)
        info->SetWindowText(
            info->WindowText() +
            (m_leftOut == 1
                 ? LoadString(IDS_SEND_INFO_LEFT_OUT_ONE)
                 : FormatText(LoadString(IDS_SEND_INFO_LEFT_OUT, m_leftOut), m_leftOut)));
    return false;
}
