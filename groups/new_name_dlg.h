#pragma once

#include "platform/os/text.h"
#include "shell/std_dialog_resize_impl_cancel.h"

class CEdit;

// The name of a new group (dialog 209): one field of at most 63 units, the most a group
// record holds. "Next" is enabled while the field is not empty.
//
//     CNewNameDlg entry;
//     const int code = entry.DoModal(nullptr);
//     if (code == ID_NEXT || code == IDOK)
//         create(entry.m_name);           // IDOK may come with an empty name
//
// End codes: 32779 (Next), 59281 (Cancel), 1 (an ok reaching the frame), 2 (X). m_name holds
// the field's text after any of them.
class CNewNameDlg : public CStdDialogResizeImplCancel {
public:
    CNewNameDlg();
    ~CNewNameDlg() override;

    // The most units a group name holds.
    static constexpr int kMaxNameUnits = 63;

    // In: the name to start from, empty for a new group. Out: the field's text when the
    // screen ended.
    Text m_name;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    void OnDestroy() override;

private:
    void UpdateNextButton();

    CEdit* m_edit = nullptr;
};
