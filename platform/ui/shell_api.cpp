#include "platform/ui/shell_api.h"

#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_constants.h"

bool SHInitDialog(CDialog* dialog, std::uint32_t flags) {
    if (!dialog || !dialog->IsWindow())
        return false;
    CDeviceWindow& device = CDeviceWindow::Instance();
    dialog->SetInitFlags(flags);
    if (flags & SHIDIF_SIPDOWN)
        device.InputPanel().Lower();
    if (flags & SHIDIF_SIZEDLGFULLSCREEN) {
        dialog->SetFullScreen(true);
        dialog->MoveWindow(device.FullScreenRect());
    }
    // Comes last, so the refresh runs with the new flags, panel state and geometry in place.
    device.Refresh();
    return true;
}

CMenuBar* SHCreateMenuBar(const SHMENUBARINFO& info) {
    if (!info.parent || !info.parent->IsWindow())
        return nullptr;
    const bool empty = (info.flags & SHCMBF_EMPTYBAR) != 0;
    CDeviceWindow& device = CDeviceWindow::Instance();
    auto* bar = new CMenuBar(info.parent, empty ? std::vector<MenuBarButton>() : info.buttons,
                             (info.flags & SHCMBF_HIDESIPBUTTON) ? nullptr : &device.InputPanel(),
                             device.MenuBarArea());
    bar->hide();
    info.parent->SetMenuBar(bar);
    return bar;
}

CMenuBar* SHFindMenuBar(CDialog* dialog) {
    return dialog ? dialog->MenuBar() : nullptr;
}

bool SipGetInfo(SIPINFO* info) {
    if (!info)
        return false;
    *info = CDeviceWindow::Instance().SipInfo();
    return true;
}
