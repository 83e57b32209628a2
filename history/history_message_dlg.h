#pragma once

#include "history/live_history.h"
#include "history/recipient_rows.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/os/text.h"
#include "platform/ui/image_list.h"
#include "shell/std_dialog_resize_impl_cancel.h"

#include <cstdint>
#include <vector>

class CListView;

// The recipients of one sent message (dialog 134): each with its name (else its number), its
// number, its state in words and the start of its latest reply with the time; above them the
// tally of the answers. Live while tmail works and replies come in. Details (the left soft
// key, a tap or Enter on a row) shows what the transport said, the attempts, the times and
// every reply of that recipient whole; the Menu also has Resend to Failed, Replies, Group
// from Replies… and Allow Messages Again. ok and X end it.
//
//     CHistoryMessageDlg message;
//     message.m_messageId = id;
//     message.DoModal(owner);
class CHistoryMessageDlg : public CStdDialogResizeImplCancel {
public:
    CHistoryMessageDlg();
    ~CHistoryMessageDlg() override;

    // Set before it runs.
    std::int64_t m_messageId = 0;
    // The message store; messages.db of the device folder when empty.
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
    void Reload();
    void ShowTally();
    Text DetailsOf(const HistoryRecipient& recipient);
    const HistoryRecipient* SelectedRecipient();

    void OnDetails();
    void OnResendFailed();
    void OnReplies();
    void OnGroupFromReplies();
    void OnAllowAgain();

    CImageList m_images;
    CListView* m_list = nullptr;
    CLiveHistory m_live;
    MessageSummary m_message;
    // The words of the recipients' latest replies, as the tally counts them.
    std::vector<AnswerCount> m_answers;
    // The recipients the rows show, in row order.
    CRecipientRows m_rows;
};
