#include "history/recipient_details_dlg.h"

#include "platform/ui/static_control.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

CRecipientDetailsDlg::CRecipientDetailsDlg()
    : CStdDialogResizeImpl(IDD_RECIPIENT_DETAILS,
                           ResizeRules{{IDC_DETAILS, DLSZ_SIZE_X | DLSZ_SIZE_Y}}) {}

bool CRecipientDetailsDlg::OnInitDialog() {
    CreateEmptyMenuBar(this, false);
    if (CStatic* details = Static(IDC_DETAILS))
        details->SetWindowText(m_text);
    return false;
}
