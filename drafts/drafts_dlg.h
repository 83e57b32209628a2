#pragma once

#include "platform/os/text.h"
#include "platform/ui/image_list.h"
#include "shell/std_dialog_resize_impl_cancel.h"
#include "store/drafts_db.h"

#include <cstdint>
#include <functional>

class CListView;

// The list of saved drafts (dialog 131). The current message (draft id 1) is never listed.
//
// Browse mode (the default): a tap on a draft opens it in the editor; "New" and "Delete"
// change the file at once.
//
// Select mode, for a screen that wants a draft's text:
//
//     CDraftsDlg drafts;
//     drafts.m_selectMode = true;
//     if (drafts.DoModal(nullptr) == IDOK) {
//         Text text;                      // stays empty when the draft cannot be read
//         CDraftsDb db;                   // a store of the caller's own, opened for this
//         if (db.Open() == ERROR_SUCCESS)
//             db.FindDraft(drafts.m_chosenId, &text);
//     }
//
// A tap on a row, or Enter with a row selected, ends it with 1 (IDOK); the X button ends it
// with 2 and any code but 1 means nothing was chosen. Read m_chosenId after DoModal has
// returned: the id of the row selected when the screen ended (always 2 or more), 0 when no
// row was. "New" and "Delete" work in select mode too.
class CDraftsDlg : public CStdDialogResizeImplCancel {
public:
    CDraftsDlg();
    ~CDraftsDlg() override;

    // Set before the screen runs; fixed for its life.
    bool m_selectMode = false;
    // Set when the screen ends.
    std::int32_t m_chosenId = 0;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnNotify(int controlId, int code, int item) override;
    void OnSize(int type, int width, int height) override;
    void OnDestroy() override;

private:
    void AddRow(std::int32_t id, const Text& text);
    void ResizeColumns();
    void EditDraft(int row, std::int32_t id);
    // Runs the editor on the text until `store` takes what it ends with (true) or the user
    // cancels (false); after a failure the user is told and the editor shows the text again.
    bool EditUntilStored(Text* text, const std::function<Win32Error(const Text&)>& store);
    void OnNew();
    void OnDelete();
    // Whether looking up the id finds the record at index; only such records are listed,
    // so that a change through a row never lands on another record.
    bool FindsRecordAt(std::int32_t id, std::uint32_t index);

    CImageList m_images;
    CListView* m_list = nullptr;
    CDraftsDb m_db;
};
