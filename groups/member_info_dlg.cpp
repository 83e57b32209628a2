#include "groups/member_info_dlg.h"

#include "contacts/contact_access.h"
#include "platform/ui/edit.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

CMemberInfoDlg::CMemberInfoDlg()
    : CStdDialogResizeImpl(IDD_MEMBER_INFO, ResizeRules{{IDC_MEMBER_NAME, DLSZ_SIZE_X},
                                                        {IDC_MEMBER_NUMBER, DLSZ_SIZE_X}}) {}

CMemberInfoDlg::~CMemberInfoDlg() = default;

bool CMemberInfoDlg::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_CONTACTS_CANCEL);
    m_nameEdit = Edit(IDC_MEMBER_NAME);
    if (m_nameEdit)
        m_nameEdit->setFocus();
    m_numberEdit = Edit(IDC_MEMBER_NUMBER);

    Text name;
    Text number;
    // When the lookup fails the fields are not filled, so ok is refused until a contact is picked.
    if (m_contact.contactId != 0 && SUCCEEDED(ResolveContactRef(m_contact, &name, &number))) {
        m_name = name;
        m_number = number;
        if (m_nameEdit)
            m_nameEdit->SetWindowText(m_name);
        if (m_numberEdit)
            m_numberEdit->SetWindowText(m_number);
    }
    return false;
}

bool CMemberInfoDlg::OnCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case ID_CONTACTS:
        OnContacts();
        return true;
    case ID_MENU_CANCEL:
        EndDialog(ID_MENU_CANCEL);
        return true;
    case IDOK:
        // Accepted, the frame ends the editor with 1.
        return !OnOK();
    default:
        return false;
    }
}

void CMemberInfoDlg::OnContacts() {
    // The picker fills locals, so a failed pick leaves the members and the fields as they were.
    Text name;
    Text number;
    ContactRef contact;
    if (FAILED(PickContactNumber(Window(), &name, &number, &contact)))
        return;
    m_name = name;
    m_number = number;
    m_contact = contact;
    if (m_nameEdit)
        m_nameEdit->SetWindowText(m_name);
    if (m_numberEdit)
        m_numberEdit->SetWindowText(m_number);
}

// A refusal comes back as false, which OnCommand turns into true, "handled": the ok does not reach
// the frame and the editor stays open.
bool CMemberInfoDlg::OnOK() {
    const bool filled = m_nameEdit && m_numberEdit && m_nameEdit->GetWindowTextLength() > 0 &&
                        m_numberEdit->GetWindowTextLength() > 0;
    if (filled)
        return true;
    ShowMessageBox(this, IDS_APP_NAME, IDS_SELECT_CONTACT, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
