#pragma once

#include "platform/os/text.h"

#include <cstdint>
#include <functional>

class CDialog;

// A question put to the user, as a responder sees it.
struct MessageBoxRequest {
    CDialog* owner = nullptr;
    Text text;
    Text caption;
    std::uint32_t flags = 0;
};

// Answers message boxes instead of the user (tests); it returns the pressed button's id.
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
// Installs a responder and returns the one it replaces; an empty one restores the
// on-screen box.
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);

// Shows a modal message box over owner; the pressed button's id (IDOK, IDCANCEL, IDYES,
// IDNO). Buttons, icon and default button come from the flags.
int MessageBoxW(CDialog* owner, const Text& text, const Text& caption, std::uint32_t flags);
