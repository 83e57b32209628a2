#include "groups/group_naming.h"

#include "groups/new_name_dlg.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/store_error_box.h"
#include "store/groups_db.h"

namespace {

bool NameAccepted(int endCode) {
    return endCode == ID_NEXT || endCode == IDOK;
}

} // namespace

bool AddNamedGroup(CDialog* owner, CGroupsDb& groups, Text* name, std::int32_t* groupId) {
    for (;;) {
        CNewNameDlg entry;
        entry.m_name = *name;
        const bool accepted = NameAccepted(entry.DoModal(nullptr));
        *name = entry.m_name;
        if (!accepted)
            return false;
        const Win32Error error = groups.AddGroup(*name, groupId);
        if (error == ERROR_SUCCESS)
            break;
        ShowStoreError(owner, IDS_GROUP_NOT_SAVED, error);
    }
    // A damaged file may already hold the new id earlier on: the new group would share that
    // group's members, so it is taken back.
    const int count = groups.RecordCount();
    std::uint32_t found = 0;
    if (count <= 0 || groups.FindGroup(*groupId, nullptr, &found) != ERROR_SUCCESS ||
        found != static_cast<std::uint32_t>(count - 1)) {
        if (count > 0)
            groups.DeleteRecord(static_cast<std::uint32_t>(count - 1));
        return false;
    }
    return true;
}
