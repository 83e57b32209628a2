#include "history/scheduled_actions.h"

#include "history/history_error_box.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/os/wall_clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "send/outbox_queue.h"
#include "send/send_later_keeper.h"
#include "shell/screen_helpers.h"
#include "shell/send_time.h"

#include <algorithm>
#include <vector>

namespace {

// The message, when it still waits for its time; else the user is told.
bool StillScheduled(CDialog* owner, CMessageHistoryDb& history, std::int64_t messageId,
                    MessageSummary* message) {
    const HRESULT hr = history.Message(messageId, message);
    if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND) ||
        (SUCCEEDED(hr) && (!message->Scheduled() || !message->StillSending()))) {
        ShowMessageBox(owner, IDS_APP_NAME, IDS_NOT_SCHEDULED, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (FAILED(hr)) {
        ShowHistoryError(owner, IDS_HISTORY_NOT_READ, hr);
        return false;
    }
    return true;
}

} // namespace

bool SendScheduledNow(CDialog* owner, CMessageHistoryDb& history, const Text& storePath,
                      std::int64_t messageId) {
    MessageSummary message;
    if (!StillScheduled(owner, history, messageId, &message))
        return false;
    CMessagesDb store;
    HRESULT hr = store.Open(storePath);
    if (SUCCEEDED(hr))
        hr = store.SetSendAt(messageId, CWallClock::Now().toSecsSinceEpoch());
    store.Db().Close();
    if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND)) {
        ShowMessageBox(owner, IDS_APP_NAME, IDS_NOT_SCHEDULED, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (FAILED(hr)) {
        ShowHistoryError(owner, IDS_NOT_SENT_NOW, hr);
        return false;
    }
    StartMessagingApplication();
    return true;
}

bool CancelScheduledMessage(CDialog* owner, CMessageHistoryDb& history, const Text& storePath,
                            std::int64_t messageId, bool* deleted) {
    *deleted = false;
    MessageSummary message;
    if (!StillScheduled(owner, history, messageId, &message))
        return false;
    std::vector<HistoryRecipient> recipients;
    if (FAILED(history.Recipients(messageId, &recipients)))
        recipients.clear();
    const bool phoneKeeps =
        std::any_of(recipients.begin(), recipients.end(), [](const HistoryRecipient& r) {
            return r.record.status == RecipientStatus::Handed &&
                   r.record.held == RecipientRecord::Held::NotCancellable;
        });
    const Text question =
        FormatText(LoadString(phoneKeeps ? IDS_ASK_CANCEL_PHONE_KEEPS : IDS_ASK_CANCEL_SCHEDULED),
                   CSendTime::Shown(message.sendAt));
    if (MessageBoxW(owner, question, LoadString(IDS_APP_NAME),
                    MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return false;
    CMessagesDb store;
    HRESULT hr = store.Open(storePath);
    if (SUCCEEDED(hr))
        hr = store.CancelScheduled(messageId, deleted);
    store.Db().Close();
    if (hr == HRESULT_FROM_WIN32(ERROR_INVALID_STATE)) {
        ShowMessageBox(owner, IDS_APP_NAME, IDS_CANCEL_TOO_LATE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND)) {
        ShowMessageBox(owner, IDS_APP_NAME, IDS_NOT_SCHEDULED, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (FAILED(hr)) {
        ShowHistoryError(owner, IDS_NOT_CANCELLED, hr);
        return false;
    }
    // tmail takes back what a transport holds, then the message goes.
    if (!*deleted)
        StartMessagingApplication();
    CSendLaterKeeper::Instance().Unscheduled();
    return true;
}
