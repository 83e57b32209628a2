#pragma once

#include "platform/os/text.h"
#include "shell/std_dialog_resize_impl.h"
#include "store/contact_ref.h"

class CEdit;

// The contact behind one member (dialog 212): its name and number, read-only, and
// "Contacts" to pick another. It writes no store; the caller stores the result.
//
//     CMemberInfoDlg editor;
//     editor.m_contact = member;
//     if (editor.DoModal(nullptr) == IDOK)
//         store(editor.m_contact);        // m_name and m_number as shown
//
// ok is refused with "Please select a contact" while the name or the number is empty. End
// codes: 1 (ok), 59281 (Cancel), 2 (a cancel reaching the frame).
class CMemberInfoDlg : public CStdDialogResizeImpl {
public:
    CMemberInfoDlg();
    ~CMemberInfoDlg() override;

    // In: the member's contact (a contact id of 0 is none). Out after 1: the one confirmed.
    ContactRef m_contact;
    Text m_name;
    Text m_number;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;

private:
    void OnContacts();
    // True when the editor may end with 1.
    bool OnOK();

    CEdit* m_nameEdit = nullptr;
    CEdit* m_numberEdit = nullptr;
};
