#pragma once

#include "platform/os/instance_window.h"
#include "platform/ui/ui_constants.h"
#include "shell/screen_frame.h"

// The modeless application screen with the Cancel button: its window is the one a second
// start looks for, and its closes end the program's message loop with the exit code.
class CAppStdDialogResizeImplCancel : public CScreenFrame {
protected:
    CAppStdDialogResizeImplCancel(int templateId, ResizeRules rules);

    void FrameInitDialog() override;
    bool FrameCommand(int id, int notifyCode) override;
    void FrameDestroy() override;
    void FrameClose() override;

    // The OK-type close: the state-saving step, then the window goes and the loop ends.
    void CloseOk();
    void CloseCancel();

private:
    void Close(int exitCode);

    CInstanceWindow m_instanceWindow;
};
