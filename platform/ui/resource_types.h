#pragma once

#include "platform/os/text.h"

#include <cstdint>
#include <vector>

// Control styles of the dialog templates, with the values the templates carry.
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_VSCROLL = 0x00200000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_NONAVDONEBUTTON = 0x00020000;
inline constexpr std::uint32_t DS_CENTER = 0x0800;
inline constexpr std::uint32_t DS_SETFONT = 0x0040;

inline constexpr std::uint32_t ES_MULTILINE = 0x0004;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr std::uint32_t ES_READONLY = 0x0800;
inline constexpr std::uint32_t ES_WANTRETURN = 0x1000;

inline constexpr std::uint32_t SS_ICON = 0x0003;
inline constexpr std::uint32_t SS_NOPREFIX = 0x0080;

inline constexpr std::uint32_t LVS_REPORT = 0x0001;
inline constexpr std::uint32_t LVS_SINGLESEL = 0x0004;
inline constexpr std::uint32_t LVS_SHOWSELALWAYS = 0x0008;
inline constexpr std::uint32_t LVS_SORTASCENDING = 0x0010;
inline constexpr std::uint32_t LVS_ALIGNLEFT = 0x0800;
inline constexpr std::uint32_t LVS_NOCOLUMNHEADER = 0x4000;

// Window classes a template may name.
inline constexpr const char* WC_LISTVIEW = "SysListView32";
inline constexpr const char* WC_EDIT = "Edit";
inline constexpr const char* WC_STATIC = "Static";
inline constexpr const char* WC_BUTTON = "Button";

// A control of a dialog template; place and size in dialog units.
struct ControlTemplate {
    int id = -1; // -1: no code addresses the control
    Text className;
    Text text;      // caption; for an SS_ICON static, empty and iconId set
    int iconId = 0; // SS_ICON statics only
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0;
};

struct DialogTemplate {
    int id = 0;
    Text caption;
    int cx = 0, cy = 0; // dialog units
    int fontSize = 8;   // points
    Text fontName = QStringLiteral("MS Shell Dlg");
    std::uint32_t style = 0;
    std::vector<ControlTemplate> controls;
};

// A menu item; an item with children is a popup.
struct MenuItemTemplate {
    int command = 0; // 0 with an empty text is a separator
    Text text;
    std::vector<MenuItemTemplate> popup;
    bool IsSeparator() const { return command == 0 && text.isEmpty() && popup.empty(); }
    bool IsPopup() const { return !popup.empty(); }
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> items;
};

// A menu bar button takes its label from the string whose id is its command.
struct MenuBarButtonTemplate {
    int command = 0;
    int popupIndex = -1; // index of the popup in the bar's menu resource; -1: no drop-down
};

struct MenuBarTemplate {
    int id = 0;
    int menuId = 0; // may name a menu resource that does not exist
    std::vector<MenuBarButtonTemplate> buttons;
};
