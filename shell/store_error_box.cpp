#include "shell/store_error_box.h"

#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

namespace {

int ReasonId(Win32Error error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return IDS_REASON_DISK_FULL;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return IDS_REASON_ACCESS_DENIED;
    case ERROR_CANT_ACCESS_FILE:
        return IDS_REASON_NOT_A_FILE;
    case ERROR_INSUFFICIENT_BUFFER:
        return IDS_REASON_TOO_LONG;
    default:
        return IDS_REASON_FILE_ERROR;
    }
}

} // namespace

void ShowStoreError(CDialog* owner, int messageId, Win32Error error) {
    ShowReasonBox(owner, messageId, ReasonId(error));
}

void ShowReasonBox(CDialog* owner, int messageId, int reasonId) {
    const Text text = FormatText(LoadString(messageId), LoadString(reasonId));
    MessageBoxW(owner, text, LoadString(IDS_APP_NAME), MB_OK | MB_ICONEXCLAMATION);
}
