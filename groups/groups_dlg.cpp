#include "groups/groups_dlg.h"

#include "groups/group_naming.h"
#include "groups/members_dlg.h"
#include "platform/ui/list_view.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/list_form.h"
#include "shell/screen_helpers.h"
#include "shell/store_error_box.h"
#include "store/members_db.h"

#include <vector>

CGroupsDlg::CGroupsDlg()
    : CStdDialogResizeImplCancel(IDD_GROUPS, ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}) {}

CGroupsDlg::~CGroupsDlg() = default;

bool CGroupsDlg::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_NEW_DELETE);

    m_list = ListView(IDC_LIST);
    SetUpListForm(m_list, &m_images, IDI_GROUP, 32, !m_selectMode);

    // A store that does not open lists nothing, and the user is told why. On a first run
    // it creates the file with the Recipients group.
    std::vector<CGroupsDb::CTextRecord> records;
    Win32Error error = m_db.Open();
    if (error == ERROR_SUCCESS)
        error = m_db.ReadReachableRecords(&records);
    if (!m_list)
        return false;

    // Only what a lookup by id finds is listed: a delete through a row never lands on
    // another group, nor on the Recipients one.
    for (const auto& record : records)
        if (record.id != m_excludedId)
            AddRow(record.id, record.text);

    if (m_list->GetItemCount() > 0)
        SelectListRow(m_list, 0);
    if (error != ERROR_SUCCESS)
        ShowStoreError(this, IDS_GROUPS_NOT_READ, error);
    return false;
}

bool CGroupsDlg::OnCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case ID_NEW:
        OnNew();
        return true;
    case ID_DELETE:
        OnDelete();
        return true;
    default:
        return false;
    }
}

bool CGroupsDlg::OnNotify(int controlId, int code, int item) {
    if (controlId != IDC_LIST || !m_list || (code != NM_CLICK && code != NM_RETURN))
        return false;
    // A tap below the rows, or Enter with no row selected, names no row.
    if (item < 0 || item >= m_list->GetItemCount())
        return true;
    if (m_selectMode) {
        SelectListRow(m_list, item);
        EndDialog(IDOK);
        return true;
    }
    ShowMembers(static_cast<std::int32_t>(m_list->GetItemData(item)));
    return true;
}

void CGroupsDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    ResizeColumns();
}

void CGroupsDlg::OnDestroy() {
    m_chosenId = SelectedRowId(m_list);
    m_db.Close();
}

void CGroupsDlg::AddRow(std::int32_t groupId, const Text& name) {
    if (!m_list)
        return;
    const int row = m_list->InsertItem(m_list->GetItemCount(), name, 0, groupId);
    if (row < 0)
        return;
    if (!m_selectMode) {
        m_list->SetItemText(row, 1, kListMarker);
        SelectListRow(m_list, row);
    }
    m_list->EnsureVisible(row, false);
    m_list->setFocus();
    ResizeColumns();
}

void CGroupsDlg::ResizeColumns() {
    ResizeMarkerColumns(m_list, !m_selectMode);
}

void CGroupsDlg::ShowMembers(std::int32_t groupId) {
    Text name;
    if (m_db.FindGroup(groupId, &name) != ERROR_SUCCESS)
        return;
    CMembersDlg members(groupId, name);
    members.DoModal(nullptr);
}

void CGroupsDlg::OnNew() {
    Text name;
    std::int32_t groupId = 0;
    if (!AddNamedGroup(this, m_db, &name, &groupId))
        return;
    AddRow(groupId, name);
    CMembersDlg members(groupId, name);
    members.DoModal(nullptr);
}

void CGroupsDlg::OnDelete() {
    if (!m_list)
        return;
    const int selected = m_list->GetSelectedIndex();
    if (selected < 0)
        return;
    if (ShowMessageBox(this, IDS_APP_NAME, IDS_CONFIRM_DELETE_GROUP,
                       MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    const auto groupId = static_cast<std::int32_t>(m_list->GetItemData(selected));
    std::uint32_t index = 0;
    if (m_db.FindGroup(groupId, nullptr, &index) != ERROR_SUCCESS)
        return;
    // The members go first: whatever fails after, no member is left of a group that is gone.
    CMembersDb members;
    Win32Error error = members.Open();
    if (error == ERROR_SUCCESS)
        error = members.DeleteGroupMembers(groupId);
    members.Close();
    if (error == ERROR_SUCCESS)
        error = m_db.DeleteRecord(index);
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_GROUP_NOT_DELETED, error);
        return;
    }
    RemoveListRow(m_list, selected);
    ResizeColumns();
}
