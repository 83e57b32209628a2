#include "drafts/drafts_dlg.h"

#include "drafts/draft_info_dlg.h"
#include "platform/ui/list_view.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/list_form.h"
#include "shell/screen_helpers.h"
#include "shell/store_error_box.h"

#include <vector>

namespace {

// A row shows the text on one line: each CR LF pair becomes one space, lone CR or LF stay.
Text RowText(const Text& text) {
    Text row = text;
    row.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return row;
}

bool Saved(int endCode) {
    return endCode == ID_MENU_OK || endCode == IDOK;
}

} // namespace

CDraftsDlg::CDraftsDlg()
    : CStdDialogResizeImplCancel(IDD_DRAFTS, ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}) {}

CDraftsDlg::~CDraftsDlg() = default;

bool CDraftsDlg::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_NEW_DELETE);

    m_list = ListView(IDC_LIST);
    SetUpListForm(m_list, &m_images, IDI_DRAFT, 32, !m_selectMode);

    // A store that does not open lists nothing, and the user is told why.
    std::vector<CDraftsDb::CTextRecord> records;
    Win32Error error = m_db.Open();
    if (error == ERROR_SUCCESS)
        error = m_db.ReadReachableRecords(&records);
    if (!m_list)
        return false;

    // Only what a lookup by id finds is listed, so that a change through a row lands on
    // that row's own record; the current message never is.
    for (const auto& record : records)
        AddRow(record.id, record.text);

    if (m_list->GetItemCount() > 0)
        SelectListRow(m_list, 0);
    if (error != ERROR_SUCCESS)
        ShowStoreError(this, IDS_DRAFTS_NOT_READ, error);
    return false;
}

bool CDraftsDlg::OnCommand(int id, int /*notifyCode*/) {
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

bool CDraftsDlg::OnNotify(int controlId, int code, int item) {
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
    EditDraft(item, static_cast<std::int32_t>(m_list->GetItemData(item)));
    return true;
}

void CDraftsDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    ResizeColumns();
}

void CDraftsDlg::OnDestroy() {
    m_chosenId = SelectedRowId(m_list);
    m_db.Close();
}

void CDraftsDlg::AddRow(std::int32_t id, const Text& text) {
    if (!m_list)
        return;
    const int row = m_list->InsertItem(m_list->GetItemCount(), RowText(text), 0, id);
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

void CDraftsDlg::ResizeColumns() {
    ResizeMarkerColumns(m_list, !m_selectMode);
}

bool CDraftsDlg::FindsRecordAt(std::int32_t id, std::uint32_t index) {
    std::uint32_t found = 0;
    return m_db.FindDraft(id, nullptr, &found) == ERROR_SUCCESS && found == index;
}

bool CDraftsDlg::EditUntilStored(Text* text, const std::function<Win32Error(const Text&)>& store) {
    for (;;) {
        CDraftInfoDlg editor;
        editor.m_text = *text;
        const bool saved = Saved(editor.DoModal(nullptr));
        *text = editor.m_text;
        if (!saved)
            return false;
        const Win32Error error = store(*text);
        if (error == ERROR_SUCCESS)
            return true;
        // The editor comes back with what was typed, to try again or to cancel.
        ShowStoreError(this, IDS_DRAFT_NOT_SAVED, error);
    }
}

void CDraftsDlg::EditDraft(int row, std::int32_t id) {
    Text text;
    std::uint32_t index = 0;
    if (m_db.FindDraft(id, &text, &index) != ERROR_SUCCESS)
        return;
    if (!EditUntilStored(&text,
                         [&](const Text& edited) { return m_db.UpdateDraftAt(index, edited); }))
        return;
    if (m_list)
        m_list->SetItemText(row, 0, RowText(text));
}

void CDraftsDlg::OnNew() {
    Text text;
    std::int32_t id = 0;
    if (!EditUntilStored(&text, [&](const Text& typed) { return m_db.AddDraft(typed, &id); }))
        return;
    // A damaged file may already hold the new id earlier on; such a record is not listed.
    const int count = m_db.RecordCount();
    if (count > 0 && FindsRecordAt(id, static_cast<std::uint32_t>(count - 1)))
        AddRow(id, text);
}

void CDraftsDlg::OnDelete() {
    if (!m_list)
        return;
    const int selected = m_list->GetSelectedIndex();
    if (selected < 0)
        return;
    std::uint32_t index = 0;
    const auto id = static_cast<std::int32_t>(m_list->GetItemData(selected));
    if (m_db.FindDraft(id, nullptr, &index) != ERROR_SUCCESS)
        return;
    const Win32Error error = m_db.DeleteRecord(index);
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_DRAFT_NOT_DELETED, error);
        return;
    }
    RemoveListRow(m_list, selected);
    ResizeColumns();
}
