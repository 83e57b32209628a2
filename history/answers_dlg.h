#pragma once

#include "history/reply_tally.h"
#include "platform/os/text.h"
#include "platform/ui/image_list.h"
#include "shell/std_dialog_resize_impl_cancel.h"

#include <vector>

class CListView;

// Which answer a new group is made of (dialog 151): the tally's words with their counts, and
// "no answer". Next, a tap or Enter on a row chooses it; Cancel and X choose nothing.
//
//     CAnswersDlg answers;
//     answers.m_answers = ...;            // the last one may be "no answer"
//     if (answers.DoModal(nullptr) == ID_NEXT)
//         use(answers.m_answers[answers.m_chosen]);
class CAnswersDlg : public CStdDialogResizeImplCancel {
public:
    CAnswersDlg();
    ~CAnswersDlg() override;

    // Set before it runs: each answer with the number of recipients that gave it.
    std::vector<AnswerCount> m_answers;
    // The row chosen when it ended with ID_NEXT; -1 otherwise.
    int m_chosen = -1;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnNotify(int controlId, int code, int item) override;
    void OnSize(int type, int width, int height) override;

private:
    void Choose();

    CImageList m_images;
    CListView* m_list = nullptr;
};
