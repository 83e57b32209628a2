#include "shell/app_std_dialog_resize_impl_cancel.h"

#include "platform/ui/device_window.h"
#include "platform/ui/message_loop.h"
#include "resources/ids.h"
#include "shell/application_state.h"
#include "shell/command_line.h"

#include <cstdint>
#include <utility>

CAppStdDialogResizeImplCancel::CAppStdDialogResizeImplCancel(int templateId, ResizeRules rules)
    : CScreenFrame(templateId, SHIDIF_CANCELBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN,
                   false, true, std::move(rules)) {}

void CAppStdDialogResizeImplCancel::FrameInitDialog() {
    CScreenFrame::FrameInitDialog();
    // A second start finds this window by its title and hands over to it.
    m_instanceWindow.SetCopyDataHandler([](const CopyData& data) -> std::int64_t {
        HandleCommandLine(TextFromCopyData(data.bytes));
        return 0;
    });
    m_instanceWindow.SetForegroundHandler([] { return CDeviceWindow::Instance().BringToFront(); });
    m_instanceWindowError = m_instanceWindow.Create(WindowText(), &m_instanceWindowProblem);
}

bool CAppStdDialogResizeImplCancel::FrameCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case IDOK:
    case ID_MENU_OK:
        CloseOk();
        return true;
    case IDCANCEL:
    case ID_MENU_CANCEL:
        CloseCancel();
        return true;
    default:
        return false;
    }
}

void CAppStdDialogResizeImplCancel::FrameDestroy() {
    m_instanceWindow.Destroy();
}

void CAppStdDialogResizeImplCancel::FrameClose() {
    Close(2);
}

void CAppStdDialogResizeImplCancel::CloseOk() {
    // Runs while the window still exists; the cancel path skips it.
    SaveApplicationState();
    Close(1);
}

void CAppStdDialogResizeImplCancel::CloseCancel() {
    Close(2);
}

void CAppStdDialogResizeImplCancel::Close(int exitCode) {
    DestroyWindow();
    PostQuitMessage(exitCode);
}
