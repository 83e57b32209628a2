#pragma once

#include "history/history_rows.h"
#include "history/live_history.h"
#include "platform/messaging/store/message_history_db.h"
#include "platform/os/text.h"
#include "platform/ui/image_list.h"
#include "shell/std_dialog_resize_impl_cancel.h"

#include <cstdint>

class CListView;

// The history of what was sent (dialog 133): every message of the message store, newest
// first, with the start of its text, when it was queued and how far its recipients have
// come; live while tmail works. Open (a tap, Enter or the left soft key) shows a message's
// recipients; the Menu also has Resend to Failed, Copy to Message, Send Now and Cancel (of a
// message that waits for its send time) and Delete. ok and X end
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
    void ShowEmptyLine();
    // After a change: the message selected before, else the row at its place.
    void SelectAgain(std::int64_t id, int row);
    int MessageRows() const;
    std::int64_t SelectedMessageId();

    void OnOpen();
    void OnResendFailed();
    void OnCopyToMessage();
    void OnDelete();
    void OnCancelScheduled();
    void OnOtherReplies();

    CImageList m_images;
    CListView* m_list = nullptr;
    CLiveHistory m_live;
    // What the rows show, read as the list shows them; none while the empty line shows.
    CHistoryRows m_rows;
};
