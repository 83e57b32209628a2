#pragma once

#include "platform/os/text.h"
#include "shell/std_dialog_resize_impl.h"

// The result of a Send Later (dialog 229): "Scheduled for Wed 6 Jan, 18:00", to whom, and
// when no timer runs, that it goes out only while Velotext runs. ok ends it with 1.
class CScheduledInfoDlg : public CStdDialogResizeImpl {
public:
    CScheduledInfoDlg();

    // Set before it runs.
    Text m_when;       // as CSendTime::Shown gives it
    Text m_recipients; // their names, comma-separated
    bool m_onlyWhileRunning = false;

protected:
    bool OnInitDialog() override;
};
