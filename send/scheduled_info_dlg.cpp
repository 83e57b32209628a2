#include "send/scheduled_info_dlg.h"

#include "platform/ui/static_control.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

CScheduledInfoDlg::CScheduledInfoDlg()
    : CStdDialogResizeImpl(IDD_SEND_SCHEDULED,
                           ResizeRules{{IDC_SCHEDULED_INFO, DLSZ_SIZE_X | DLSZ_SIZE_Y}}) {}

bool CScheduledInfoDlg::OnInitDialog() {
    CreateEmptyMenuBar(this, false);
    if (CStatic* info = Static(IDC_SCHEDULED_INFO))
        info->SetWindowText(
            FormatText(LoadString(IDS_SCHEDULED_INFO), m_when, m_recipients,
                       m_onlyWhileRunning ? LoadString(IDS_LATER_ONLY_WHILE_OPEN) : Text())
                .trimmed());
    return false;
}
