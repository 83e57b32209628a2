#pragma once

#include "platform/os/text.h"
#include "platform/ui/image_list.h"
#include "shell/sorted_name_rows.h"
#include "shell/std_dialog_resize_impl.h"
#include "store/members_db.h"

#include <cstdint>

class CListView;

// The members of one group (dialog 211), titled "Members of group: <name>". Every change is
// written at once; the end code means nothing.
//
//     CMembersDlg members(groupId, name);
//     members.DoModal(nullptr);
//
// Filling the list looks up the contact of every member record in the file: records whose
// contact is gone from the device are deleted, whatever their group. While the contact
// service is down nothing is deleted, and a member whose contact cannot be read is listed
// under UnreadableContactName().
class CMembersDlg : public CStdDialogResizeImpl {
public:
    CMembersDlg(std::int32_t groupId, const Text& groupName);
    ~CMembersDlg() override;

    static Text UnreadableContactName();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnNotify(int controlId, int code, int item) override;
    void OnSize(int type, int width, int height) override;
    void OnDestroy() override;

private:
    void FillList();
    void AddRow(std::int32_t memberId, const Text& name);
    void ResizeColumns();
    void EditMember(int row, std::int32_t memberId);
    void OnAddContact();
    void OnAddFromGroup();
    void OnDelete();
    void OnClear();

    CImageList m_images;
    CListView* m_list = nullptr;
    // The group's members in name order, each with the browse marker.
    CSortedNameRows m_rows;
    Text m_groupName;
    CMembersDb m_db;
    std::int32_t m_groupId;
};
