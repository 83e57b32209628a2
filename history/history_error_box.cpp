#include "history/history_error_box.h"

#include "platform/ui/message_box.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

namespace {

int ReasonId(HRESULT hr) {
    switch (hr) {
    case HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT):
        return IDS_REASON_STORE_DAMAGED;
    case HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED):
        return IDS_REASON_STORE_NEWER;
    case HRESULT_FROM_WIN32(ERROR_BUSY):
        return IDS_REASON_STORE_BUSY;
    case HRESULT_FROM_WIN32(ERROR_DISK_FULL):
        return IDS_REASON_DISK_FULL;
    default:
        return IDS_REASON_STORE_UNREADABLE;
    }
}

} // namespace

void ShowHistoryError(CDialog* owner, int messageId, HRESULT hr) {
    const Text text = FormatText(LoadString(messageId), LoadString(ReasonId(hr)));
    MessageBoxW(owner, text, LoadString(IDS_APP_NAME), MB_OK | MB_ICONEXCLAMATION);
}
