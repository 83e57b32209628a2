#include "history/history_error_box.h"

#include "resources/ids.h"
#include "shell/store_error_box.h"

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
    ShowReasonBox(owner, messageId, ReasonId(hr));
}
