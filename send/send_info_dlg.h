#pragma once

#include "shell/std_dialog_resize_impl.h"

// "Send Successful" (dialog 221): says that the message waits in the Outbox and that the
// messaging application was started, and how many recipients were left out because they
// asked for no more messages. ok ends it with 1.
class CSendInfoDlg : public CStdDialogResizeImpl {
public:
    CSendInfoDlg();

    // Set before it runs: recipients left out of the message.
    int m_leftOut = 0;

protected:
    bool OnInitDialog() override;
};
