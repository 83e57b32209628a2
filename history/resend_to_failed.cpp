#include "history/resend_to_failed.h"

#include "history/history_error_box.h"
#include "history/outbox_path.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/queue_failure.h"
#include "shell/screen_helpers.h"

#include <cstddef>
#include <vector>

namespace {

using Targets = std::vector<OutboxRecipient>;

int Ask(CDialog* owner, int oneId, int manyId, std::size_t count, std::uint32_t defaultButton) {
    const Text text = count == 1 ? LoadString(oneId)
                                 : FormatText(LoadString(manyId, static_cast<int>(count)),
                                              static_cast<int>(count));
    return MessageBoxW(owner, text, LoadString(IDS_APP_NAME),
                       MB_YESNO | MB_ICONQUESTION | defaultButton);
}

} // namespace

bool ResendToFailed(CDialog* owner, CMessageHistoryDb& db, std::int64_t messageId) {
    // Read afresh: tmail may have moved on since the screen last looked.
    MessageSummary message;
    std::vector<HistoryRecipient> recipients;
    HRESULT hr = db.Message(messageId, &message);
    if (SUCCEEDED(hr))
        hr = db.Recipients(messageId, &recipients);
    if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND)) {
        ShowMessageBox(owner, IDS_APP_NAME, IDS_MESSAGE_GONE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (FAILED(hr)) {
        ShowHistoryError(owner, IDS_HISTORY_NOT_READ, hr);
        return false;
    }
    Targets failed;
    Targets unconfirmed;
    for (const HistoryRecipient& r : recipients) {
        // Each gets again the text it was meant to get, its fields as they were filled in.
        const OutboxRecipient target{r.record.displayName, r.record.address, r.record.text};
        if (r.State() == ShownState::Failed)
            failed.push_back(target);
        else if (r.State() == ShownState::Unconfirmed)
            unconfirmed.push_back(target);
    }
    if (failed.empty() && unconfirmed.empty()) {
        ShowMessageBox(owner, IDS_APP_NAME, IDS_NOTHING_TO_RESEND, MB_OK | MB_ICONASTERISK);
        return false;
    }
    Targets targets;
    if (!failed.empty()) {
        if (Ask(owner, IDS_ASK_RESEND_ONE, IDS_ASK_RESEND, failed.size(), MB_DEFBUTTON1) != IDYES)
            return false;
        targets = failed;
    }
    // They may have it already: sending again is their choice alone, never the default.
    if (!unconfirmed.empty() &&
        Ask(owner, IDS_ASK_RESEND_UNCONFIRMED_ONE, IDS_ASK_RESEND_UNCONFIRMED, unconfirmed.size(),
            MB_DEFBUTTON2) == IDYES)
        targets.insert(targets.end(), unconfirmed.begin(), unconfirmed.end());
    if (targets.empty())
        return false;
    hr = QueueThroughOutbox(targets, message.text, message.deliveryReport);
    if (FAILED(hr)) {
        ShowMessageBox(owner, IDS_APP_NAME, QueueFailureString(hr), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
