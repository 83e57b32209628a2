#pragma once

#include "platform/os/text.h"
#include "platform/ui/image_list.h"
#include "shell/std_dialog_resize_impl_cancel.h"
#include "store/groups_db.h"

#include <cstdint>

class CListView;

// The list of recipient groups (dialog 130). The Recipients group (id 1), the composer's own,
// is never listed.
//
// Browse mode (the default): a tap on a group opens its members screen; "New" asks for a
// name and goes straight on to the new group's members screen; "Delete" asks, then removes
// the group and all its members.
//
// Select mode, for a screen that copies a group's members into a group of its own:
//
//     CGroupsDlg groups;
//     groups.m_selectMode = true;
//     groups.m_excludedId = ownGroupId;  // not offered; leave 0 to offer every group
//     if (groups.DoModal(nullptr) == IDOK) {
//         CMembersDb db;                  // a store of the caller's own, opened for this
//         if (db.Open() == ERROR_SUCCESS)
//             db.CopyGroupMembers(ownGroupId, groups.m_chosenId);
//     }
//
// A tap on a row, or Enter with a row selected, ends it with 1 (IDOK); the X button ends it
// with 2, and any code but 1 means nothing was chosen. Read m_chosenId after DoModal has
// returned: the id of the row selected when the screen ended (always 2 or more), 0 when no
// row was, which copies nothing. "New" and "Delete" work in select mode too; "New" leaves the
// selection where it was and the screen open.
class CGroupsDlg : public CStdDialogResizeImplCancel {
public:
    CGroupsDlg();
    ~CGroupsDlg() override;

    // Set before the screen runs; fixed for its life.
    bool m_selectMode = false;
    std::int32_t m_excludedId = 0;
    // Set when the screen ends.
    std::int32_t m_chosenId = 0;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnNotify(int controlId, int code, int item) override;
    void OnSize(int type, int width, int height) override;
    void OnDestroy() override;

private:
    void AddRow(std::int32_t groupId, const Text& name);
    void ResizeColumns();
    void ShowMembers(std::int32_t groupId);
    void OnNew();
    void OnDelete();

    CImageList m_images;
    CListView* m_list = nullptr;
    CGroupsDb m_db;
};
