#pragma once

#include "platform/os/text.h"
#include "shell/std_dialog_resize_impl.h"

// The details of one recipient of a sent message (dialog 135): its name and number, its
// state and what that means, the reason the transport gave, the attempts and the times.
// ok ends it.
class CRecipientDetailsDlg : public CStdDialogResizeImpl {
public:
    CRecipientDetailsDlg();

    // Set before it runs: the lines to show, already made safe to show.
    Text m_text;

protected:
    bool OnInitDialog() override;
};
