#pragma once

#include "platform/ui/input_panel.h"
#include "platform/ui/menu_bar.h"

#include <cstdint>
#include <vector>

class CDialog;

// What a screen asks of the device's shell.
struct SHMENUBARINFO {
    CDialog* parent = nullptr;
    std::uint32_t flags = 0; // SHCMBF_EMPTYBAR, SHCMBF_HIDESIPBUTTON
    std::vector<MenuBarButton> buttons;
};

// Full screen, input panel down, ok or X on the navigation bar, as the flags say.
bool SHInitDialog(CDialog* dialog, std::uint32_t flags);
// The menu bar of the parent screen; null when none could be made.
CMenuBar* SHCreateMenuBar(const SHMENUBARINFO& info);
CMenuBar* SHFindMenuBar(CDialog* dialog);
// The input panel's state now; false when info is null.
bool SipGetInfo(SIPINFO* info);
