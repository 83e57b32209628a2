#pragma once

#include "shell/std_dialog_resize_impl.h"

// "Send Successful" (dialog 221): says that the message waits in the Outbox and that the
// messaging application was started. ok ends it with 1.
class CSendInfoDlg : public CStdDialogResizeImpl {
public:
    CSendInfoDlg();

protected:
    bool OnInitDialog() override;
};
