/*
 * Gives the dialogs, menu bars and message boxes one shared set of numbers for commands,
 * notifications and flags. Flags of one family are joined with |, while the message box flags pack
 * three separate fields into one value.
 */
#pragma once

#include <cstdint>

// Command, notification and flag values of the device's window system.
inline constexpr int IDOK = 1;
// CNavigationBar::SetButton uses the same numbers, 1 for ok and 2 for X, so these values must
// agree with it.
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr int NM_CLICK = -2;
inline constexpr int NM_RETURN = -4;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int BN_CLICKED = 0;

inline constexpr int SIZE_RESTORED = 0;
inline constexpr int SIZE_MINIMIZED = 1;

inline constexpr int SPI_SETSIPINFO = 224;

// Single bits that can be combined; SHInitDialog itself acts on the full-screen and panel bits and
// passes the whole value to the dialog.
inline constexpr std::uint32_t SHIDIF_DONEBUTTON = 0x01;
inline constexpr std::uint32_t SHIDIF_SIZEDLGFULLSCREEN = 0x04;
inline constexpr std::uint32_t SHIDIF_SIPDOWN = 0x08;
inline constexpr std::uint32_t SHIDIF_CANCELBUTTON = 0x80;

inline constexpr std::uint32_t SHCMBF_EMPTYBAR = 0x01;
inline constexpr std::uint32_t SHCMBF_HIDESIPBUTTON = 0x04;

inline constexpr std::uint8_t TBSTATE_ENABLED = 0x04;

inline constexpr std::uint32_t LVS_EX_FULLROWSELECT = 0x20;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr std::uint32_t LVIS_FOCUSED = 0x01;
inline constexpr std::uint32_t LVIS_SELECTED = 0x02;

inline constexpr std::uint32_t ILC_MASK = 0x01;
inline constexpr std::uint32_t ILC_COLORDDB = 0xFE;

// A message box value has the button type in bits 0 to 3, the icon in bits 4 to 7 and the default
// button in bits 8 to 11. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, and the three masks
// split it into 0x04, 0x20 and 0x100.
inline constexpr std::uint32_t MB_OK = 0x00;
inline constexpr std::uint32_t MB_OKCANCEL = 0x01;
inline constexpr std::uint32_t MB_YESNOCANCEL = 0x03;
inline constexpr std::uint32_t MB_YESNO = 0x04;
inline constexpr std::uint32_t MB_TYPEMASK = 0x0F;
inline constexpr std::uint32_t MB_ICONHAND = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr std::uint32_t MB_ICONASTERISK = 0x40;
inline constexpr std::uint32_t MB_ICONMASK = 0xF0;
// Counts from zero once shifted down by 8, so MB_DEFBUTTON1 is index 0 and is what flags without a
// default get.
inline constexpr std::uint32_t MB_DEFBUTTON1 = 0x000;
inline constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr std::uint32_t MB_DEFBUTTON3 = 0x200;
inline constexpr std::uint32_t MB_DEFMASK = 0xF00;
