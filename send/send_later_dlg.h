#pragma once

#include "platform/os/text.h"
#include "shell/std_dialog_resize_impl_cancel.h"

#include <cstdint>

class CEdit;

// "Send Later" (dialog 228): the day (Today, Tomorrow or a date) and the time at which the
// message is to go out, typed in the user's locale. Done checks them and ends with IDOK and
// m_sendAt set; a time that has passed, one more than a year ahead or one the clocks skip is
// refused with a box and the screen stays. Cancel and X end it with nothing chosen.
//
//     CSendLaterDlg later;
//     later.m_onlyWhileRunning = !timer;  // says that it goes out only while Velotext runs
//     if (later.DoModal(nullptr) == IDOK)
//         queue(later.m_sendAt);
class CSendLaterDlg : public CStdDialogResizeImplCancel {
public:
    CSendLaterDlg();
    ~CSendLaterDlg() override;

    // In: no timer runs tmail while Velotext is closed.
    bool m_onlyWhileRunning = false;
    // Out: seconds since the epoch, at a whole minute.
    std::int64_t m_sendAt = 0;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    void OnDestroy() override;

private:
    void OnDone();
    void Refuse(int stringId, const Text& detail = Text());

    CEdit* m_day = nullptr;
    CEdit* m_time = nullptr;
};
