#pragma once

#include "history/live_history.h"
#include "platform/messaging/store/reply_record.h"
#include "platform/os/text.h"
#include "platform/ui/image_list.h"
#include "shell/std_dialog_resize_impl_cancel.h"

#include <cstdint>
#include <vector>

class CListView;

// The replies to one sent message, or (message 0) those that answer none, newest first
// (dialog 150): who, when and the text, live as they come in. Details (the left soft key, a
// tap or Enter) shows a reply whole. ok and X end it.
//
//     CRepliesDlg replies;
//     replies.m_messageId = id;           // 0: Other Replies
//     replies.DoModal(owner);
class CRepliesDlg : public CStdDialogResizeImplCancel {
public:
    CRepliesDlg();
    ~CRepliesDlg() override;

    // Set before it runs.
    std::int64_t m_messageId = 0;
    // The message store; messages.db of the device folder when empty.
    Text m_storePath;

    void CheckForChanges() { m_live.Check(); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnNotify(int controlId, int code, int item) override;
    void OnSize(int type, int width, int height) override;
    void OnDestroy() override;

private:
    void Reload();
    void OnDetails();

    CImageList m_images;
    CListView* m_list = nullptr;
    CLiveHistory m_live;
    std::vector<ReplyRecord> m_shown;
};
