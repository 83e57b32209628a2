#pragma once

#include "platform/os/instance_window.h"
#include "platform/ui/ui_constants.h"
#include "shell/screen_frame.h"

// The modeless application screen with the Cancel button: its window is the one a second
// start looks for, and its closes end the program's message loop with the exit code.
class CAppStdDialogResizeImplCancel : public CScreenFrame {
public:
    // Whether a second start can find this window, and if not, why.
    Win32Error InstanceWindowError() const { return m_instanceWindowError; }
    const Text& InstanceWindowProblem() const { return m_instanceWindowProblem; }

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
    Win32Error m_instanceWindowError = ERROR_SUCCESS;
    Text m_instanceWindowProblem;
};
