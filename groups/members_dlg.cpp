#include "groups/members_dlg.h"

#include "contacts/contact_access.h"
#include "groups/groups_dlg.h"
#include "groups/living_members.h"
#include "groups/member_info_dlg.h"
#include "platform/ui/list_view.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/list_form.h"
#include "shell/screen_helpers.h"
#include "shell/store_error_box.h"

#include <QCoreApplication>

#include <cstddef>
#include <unordered_set>
#include <vector>

CMembersDlg::CMembersDlg(std::int32_t groupId, const Text& groupName)
    : CStdDialogResizeImpl(IDD_MEMBERS, ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}),
      m_rows(kListMarker), m_groupName(groupName), m_groupId(groupId) {}

CMembersDlg::~CMembersDlg() = default;

Text CMembersDlg::UnreadableContactName() {
    return QCoreApplication::translate("Contacts", "(contact could not be read)");
}

bool CMembersDlg::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_MEMBERS);

    m_list = ListView(IDC_LIST);
    SetUpListForm(m_list, &m_images, IDI_CONTACT, 24, true);
    m_rows.Attach(m_list);

    const Text format = ResourceModule() ? ResourceModule()->String(IDS_MEMBERS_OF_GROUP) : Text();
    SetWindowText(FormatText(format, m_groupName));

    // A store that does not open lists nothing, and the user is told why.
    const Win32Error error = m_db.Open();
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_MEMBERS_NOT_READ, error);
        return false;
    }
    FillList();
    return false;
}

bool CMembersDlg::OnCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case ID_CONTACTS:
        OnAddContact();
        return true;
    case ID_DELETE:
        OnDelete();
        return true;
    case ID_MENU_CANCEL:
        EndDialog(IDCANCEL);
        return true;
    case ID_ADD_FROM_GROUP:
        OnAddFromGroup();
        return true;
    case ID_CLEAR:
        OnClear();
        return true;
    default:
        return false;
    }
}

bool CMembersDlg::OnNotify(int controlId, int code, int item) {
    if (controlId != IDC_LIST || !m_list || (code != NM_CLICK && code != NM_RETURN))
        return false;
    // A tap below the rows, or Enter with no row selected, names no row.
    if (item < 0 || item >= m_list->GetItemCount())
        return true;
    // The item data is the member id AddRow stored; the row number is passed along only to update
    // the shown name.
    EditMember(item, static_cast<std::int32_t>(m_list->GetItemData(item)));
    return true;
}

void CMembersDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    ResizeColumns();
}

void CMembersDlg::OnDestroy() {
    m_rows.Detach();
    m_db.Close();
}

void CMembersDlg::FillList() {
    if (!m_list)
        return;
    const LivingMembers living = LoadLivingMembers(m_db, UnreadableContactName());
    // Only the first record with a member id is what a lookup of that id finds, so only it
    // gets a row: a change through a row never lands on another member's record. Ids that
    // rise through the file, as they are given, cannot repeat: then nothing is looked up.
    bool rising = true;
    for (std::size_t i = 1; rising && i < living.rows.size(); ++i)
        rising = living.rows[i - 1].member.memberId < living.rows[i].member.memberId;
    std::unordered_set<std::int32_t> seen;
    std::vector<CSortedNameRows::Row> rows;
    rows.reserve(living.rows.size());
    for (const LivingMembers::Row& row : living.rows) {
        const bool first = rising || seen.insert(row.member.memberId).second;
        if (first && row.member.groupId == m_groupId)
            rows.push_back({row.member.memberId, row.name, Text()});
    }
    if (m_rows.Assign(std::move(rows)) >= 0) {
        SelectListRow(m_list, 0);
        m_list->setFocus();
    }
    ResizeColumns();
    if (living.readError != ERROR_SUCCESS)
        ShowStoreError(this, IDS_MEMBERS_NOT_READ, living.readError);
    else if (living.purgeError != ERROR_SUCCESS)
        ShowStoreError(this, IDS_MEMBERS_NOT_DELETED, living.purgeError);
}

void CMembersDlg::AddRow(std::int32_t memberId, const Text& name) {
    if (!m_list)
        return;
    SelectListRow(m_list, m_rows.Insert(memberId, name));
    m_list->setFocus();
    ResizeColumns();
}

void CMembersDlg::ResizeColumns() {
    ResizeMarkerColumns(m_list, true);
}

void CMembersDlg::EditMember(int row, std::int32_t memberId) {
    ContactRef contact;
    std::uint32_t index = 0;
    if (m_db.FindMember(memberId, nullptr, &contact, &index) != ERROR_SUCCESS)
        return;
    CMemberInfoDlg editor;
    editor.m_contact = contact;
    if (editor.DoModal(nullptr) != IDOK)
        return;
    const Win32Error error = m_db.UpdateMemberAt(index, editor.m_contact);
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_MEMBERS_NOT_SAVED, error);
        return;
    }
    m_rows.SetName(row, editor.m_name);
}

void CMembersDlg::OnAddContact() {
    Text name;
    ContactRef contact;
    if (FAILED(
            PickContactNumber(Window(), &name, nullptr, &contact.contactId, &contact.propertyId)))
        return;
    std::int32_t memberId = 0;
    const Win32Error error = m_db.AddMember(m_groupId, contact, &memberId);
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_MEMBERS_NOT_SAVED, error);
        return;
    }
    // A damaged file may already hold the new id earlier on: a row for it would act on that
    // other record, so the new one is taken back.
    const int count = m_db.RecordCount();
    std::uint32_t found = 0;
    // The new record is expected to be the last one. With 5 records after the addition it has
    // index 4; if the lookup finds the id at index 2 instead, record 4 is deleted again and no row
    // appears.
    if (count <= 0 || m_db.FindMember(memberId, nullptr, nullptr, &found) != ERROR_SUCCESS ||
        found != static_cast<std::uint32_t>(count - 1)) {
        if (count > 0)
            m_db.DeleteRecord(static_cast<std::uint32_t>(count - 1));
        return;
    }
    AddRow(memberId, name);
}

void CMembersDlg::OnAddFromGroup() {
    CGroupsDlg groups;
    groups.m_selectMode = true;
    groups.m_excludedId = m_groupId;
    if (groups.DoModal(nullptr) != IDOK)
        return;
    const Win32Error error = m_db.CopyGroupMembers(m_groupId, groups.m_chosenId);
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_MEMBERS_NOT_SAVED, error);
        return;
    }
    FillList();
}

void CMembersDlg::OnDelete() {
    if (!m_list)
        return;
    const int selected = m_list->GetSelectedIndex();
    if (selected < 0)
        return;
    std::uint32_t index = 0;
    const auto memberId = static_cast<std::int32_t>(m_list->GetItemData(selected));
    if (m_db.FindMember(memberId, nullptr, nullptr, &index) != ERROR_SUCCESS)
        return;
    const Win32Error error = m_db.DeleteRecord(index);
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_MEMBERS_NOT_DELETED, error);
        return;
    }
    m_rows.Remove(selected);
    ResizeColumns();
}

void CMembersDlg::OnClear() {
    if (ShowMessageBox(this, IDS_APP_NAME, IDS_CONFIRM_CLEAR,
                       MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    const Win32Error error = m_db.DeleteGroupMembers(m_groupId);
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_MEMBERS_NOT_DELETED, error);
        return;
    }
    m_rows.Clear();
}
