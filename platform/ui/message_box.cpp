/*
 * Puts a question to the installed responder, or to the user in a modal box when there is none.
 */
#include "platform/ui/message_box.h"

#include "platform/ui/message_box_dlg.h"

#include <utility>

namespace {

MessageBoxResponder& Responder() {
    static MessageBoxResponder responder;
    return responder;
}

} // namespace

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder) {
    // The caller gets the previous responder back and can reinstall it later.
    return std::exchange(Responder(), std::move(responder));
}

int MessageBoxW(CDialog* owner, const Text& text, const Text& caption, std::uint32_t flags) {
    if (Responder())
        return Responder()(MessageBoxRequest{owner, text, caption, flags});
    CMessageBoxDlg box(text, caption, flags);
    const int pressed = box.DoModal(owner);
    // A negative result from DoModal is reported as 0.
    return pressed < 0 ? 0 : pressed;
}
