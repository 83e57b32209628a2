#pragma once

#include "platform/os/text.h"

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

class CControl;
class CDialog;
class CMenuBar;

// A string of the string table; empty without one.
Text LoadString(int id);
// The same in the plural form the count takes ("%d sent" for 1 or for 3).
Text LoadString(int id, int count);
// The menu bar of a screen from a menu bar resource; null when it could not be made.
CMenuBar* CreateMenuBar(CDialog* screen, int menuBarId);
// A menu bar without buttons, with or without the input-panel button.
CMenuBar* CreateEmptyMenuBar(CDialog* screen, bool keepInputPanelButton);
// Enabled only when enable is exactly 1. Nothing happens without such a bar or button.
void EnableMenuBarButton(CDialog* screen, int commandId, int enable);
// Caption and text from the string table; the pressed button's id.
int ShowMessageBox(CDialog* owner, int captionId, int textId, std::uint32_t flags);

// printf-style formatting (%d %i %u %x %c %s %ls %%, flags, width) into at most 1024
// characters.
using FormatArg = std::variant<long long, Text>;
Text FormatTextArgs(const Text& format, const std::vector<FormatArg>& args);
template <typename T> FormatArg ToFormatArg(const T& value) {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<long long>(value);
    else
        return Text(value);
}
template <typename... Args> Text FormatText(const Text& format, const Args&... args) {
    return FormatTextArgs(format, {ToFormatArg(args)...});
}

// The whole current text of a control or of a screen (its title).
Text GetWindowText(const CControl* control);
Text GetWindowText(const CDialog* screen);
