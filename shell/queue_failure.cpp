#include "shell/queue_failure.h"

#include "resources/ids.h"

int QueueFailureString(HRESULT hr) {
    if (hr == HRESULT_FROM_WIN32(ERROR_BUSY) || hr == HRESULT_FROM_WIN32(ERROR_LOCK_VIOLATION) ||
        hr == HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION))
        return IDS_SEND_STORE_BUSY;
    if (hr == HRESULT_FROM_WIN32(ERROR_DISK_FULL) ||
        hr == HRESULT_FROM_WIN32(ERROR_HANDLE_DISK_FULL))
        return IDS_SEND_DISK_FULL;
    return IDS_SEND_STORE_UNUSABLE;
}
