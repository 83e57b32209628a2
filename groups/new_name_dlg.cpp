/*
 * Asks for a name in a single field and keeps the Next button in step with it: UpdateNextButton
 * runs once at the start and again on each change. Whichever way the screen ends, OnDestroy copies
 * the field into m_name.
 */
#include "groups/new_name_dlg.h"

#include "platform/ui/edit.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

CNewNameDlg::CNewNameDlg()
    : CStdDialogResizeImplCancel(IDD_NEW_NAME, ResizeRules{{IDC_NAME, DLSZ_SIZE_X}}) {}

CNewNameDlg::~CNewNameDlg() = default;

bool CNewNameDlg::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_NEXT_CANCEL);
    m_edit = Edit(IDC_NAME);
    if (m_edit) {
        m_edit->setFocus();
        m_edit->SetLimitText(kMaxNameUnits);
        m_edit->SetWindowText(m_name);
    }
    // Sets the button for the starting text without relying on a change notification.
    UpdateNextButton();
    return false;
}

bool CNewNameDlg::OnCommand(int id, int notifyCode) {
    switch (id) {
    case ID_NEXT:
    case ID_MENU_CANCEL:
        EndDialog(id);
        return true;
    case IDC_NAME:
        if (notifyCode != EN_CHANGE)
            return false;
        UpdateNextButton();
        return true;
    default:
        return false;
    }
}

void CNewNameDlg::UpdateNextButton() {
    // A missing field counts as empty, so Next stays disabled.
    const bool empty = !m_edit || m_edit->GetWindowTextLength() == 0;
    EnableMenuBarButton(this, ID_NEXT, empty ? 0 : 1);
}

void CNewNameDlg::OnDestroy() {
    if (m_edit)
        m_name = m_edit->WindowText();
}
