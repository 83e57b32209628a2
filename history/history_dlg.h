#pragma once

#include "history/live_history.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/os/text.h"
#include "platform/ui/image_list.h"
#include "shell/std_dialog_resize_impl_cancel.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CListView;

// The history of what was sent (dialog 133): every message of the message store, newest
// first, with the start of its text, when it was queued and how far its recipients have
// come; live while tmail works. Open (a tap, Enter or the left soft key) shows a message's
// recipients; the Menu also has Resend to Failed, Copy to Message and Delete. ok and X end
// it.
//
//     CHistoryDlg history;
//     history.DoModal(owner);
//
// It only reads the store, and never waits for it: a store that is locked is read again
// a moment later. Only Delete writes, and only to a message that nothing will change again.
class CHistoryDlg : public CStdDialogResizeImplCancel {
public:
    CHistoryDlg();
    ~CHistoryDlg() override;

    // The message store; messages.db of the device folder when empty. Set before it runs.
    Text m_storePath;

    // One look for changes, as the screen takes it every CLiveHistory::kIntervalMs.
    void CheckForChanges() { m_live.Check(); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnNotify(int controlId, int code, int item) override;
    void OnSize(int type, int width, int height) override;
    void OnDestroy() override;

private:
    // Reads the messages again and brings the rows up to date, keeping the selection.
    void Reload();
    void ShowRows(const std::vector<MessageSummary>& messages);
    void SetRow(int row, const MessageSummary& message);
    std::int64_t SelectedMessageId() const;
    void SelectMessage(std::int64_t id);

    void OnOpen();
    void OnResendFailed();
    void OnCopyToMessage();
    void OnDelete();
    void OnOtherReplies();
    static int RepliesOf(const std::unordered_map<std::int64_t, int>& counts, std::int64_t id);

    CImageList m_images;
    CListView* m_list = nullptr;
    CLiveHistory m_live;
    // The messages the rows show, in row order; empty while the empty line shows.
    std::vector<MessageSummary> m_shown;
    // Replies per message as last read, and as the rows show them.
    std::unordered_map<std::int64_t, int> m_replies;
    std::unordered_map<std::int64_t, int> m_shownReplies;
};
