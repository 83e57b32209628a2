#include "drafts/drafts_dlg.h"

#include "drafts/draft_info_dlg.h"
#include "platform/ui/list_view.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

#include <bit>
#include <cstdint>
#include <unordered_set>

namespace {

// The text column's share of a browse list, and what is left for the marker, both in
// single precision: for 240 pixels 204 and 35, one pixel left over.
constexpr float kTextShare = 0.85f;
constexpr float kMarkerShare = 1.0f - kTextShare;
static_assert(std::bit_cast<std::uint32_t>(kTextShare) == 0x3F59999Au);
static_assert(std::bit_cast<std::uint32_t>(kMarkerShare) == 0x3E199998u);

const Text kMarker = QStringLiteral(">");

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

    m_images = CImageList(32, 32, ILC_COLORDDB | ILC_MASK, 2, 0);
    m_images.AddIcon(ResourceModule() ? ResourceModule()->Icon(IDI_DRAFT) : QIcon());

    m_list = ListView(IDC_LIST);
    if (m_list) {
        m_list->SetExtendedListViewStyle(LVS_EX_FULLROWSELECT);
        m_list->SetImageList(m_images);
        const int width = m_list->ClientWidth();
        m_list->InsertColumn(0, LVCFMT_LEFT, width);
        if (!m_selectMode)
            m_list->InsertColumn(1, LVCFMT_RIGHT, width);
    }

    // A store that does not open fails every read below, and the list stays empty.
    m_db.Open();
    if (!m_list)
        return false;

    // Index 0 is the current message: never listed, but its id is taken, so a later record
    // that repeats it is not listed either.
    std::unordered_set<std::int32_t> seen;
    std::int32_t id = 0;
    if (m_db.ReadDraftAt(0, &id) == ERROR_SUCCESS)
        seen.insert(id);
    Text text;
    for (std::uint32_t index = 1; m_db.ReadDraftAt(index, &id, &text) == ERROR_SUCCESS; ++index) {
        // A record whose id repeats an earlier one is not what a lookup of that id finds.
        const bool first = seen.insert(id).second;
        if (first && id > CDraftsDb::kCurrentMessageId)
            AddRow(id, text);
    }

    if (m_list->GetItemCount() > 0) {
        m_list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list->EnsureVisible(0, false);
    }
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
        m_list->SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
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
    m_chosenId = 0;
    if (m_list) {
        const int selected = m_list->GetSelectedIndex();
        if (selected >= 0)
            m_chosenId = static_cast<std::int32_t>(m_list->GetItemData(selected));
    }
    m_db.Close();
}

void CDraftsDlg::AddRow(std::int32_t id, const Text& text) {
    if (!m_list)
        return;
    const int row = m_list->InsertItem(m_list->GetItemCount(), RowText(text), 0, id);
    if (row < 0)
        return;
    if (!m_selectMode) {
        m_list->SetItemText(row, 1, kMarker);
        m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list->EnsureVisible(row, false);
    }
    m_list->EnsureVisible(row, false);
    m_list->setFocus();
    ResizeColumns();
}

void CDraftsDlg::ResizeColumns() {
    if (!m_list)
        return;
    const int width = m_list->ClientWidth();
    if (m_selectMode) {
        m_list->SetColumnWidth(0, width);
        return;
    }
    const float w = static_cast<float>(width);
    m_list->SetColumnWidth(0, static_cast<int>(w * kTextShare));
    m_list->SetColumnWidth(1, static_cast<int>(w * kMarkerShare));
}

bool CDraftsDlg::FindsRecordAt(std::int32_t id, std::uint32_t index) {
    std::uint32_t found = 0;
    return m_db.FindDraft(id, nullptr, &found) == ERROR_SUCCESS && found == index;
}

void CDraftsDlg::EditDraft(int row, std::int32_t id) {
    Text text;
    std::uint32_t index = 0;
    if (m_db.FindDraft(id, &text, &index) != ERROR_SUCCESS)
        return;
    CDraftInfoDlg editor;
    editor.m_text = text;
    if (!Saved(editor.DoModal(nullptr)))
        return;
    if (m_db.UpdateDraftAt(index, editor.m_text) != ERROR_SUCCESS)
        return;
    if (m_list)
        m_list->SetItemText(row, 0, RowText(editor.m_text));
}

void CDraftsDlg::OnNew() {
    CDraftInfoDlg editor;
    if (!Saved(editor.DoModal(nullptr)))
        return;
    std::int32_t id = 0;
    if (m_db.AddDraft(editor.m_text, &id) != ERROR_SUCCESS)
        return;
    // A damaged file may already hold the new id earlier on; such a record is not listed.
    const int count = m_db.RecordCount();
    if (count > 0 && FindsRecordAt(id, static_cast<std::uint32_t>(count - 1)))
        AddRow(id, editor.m_text);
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
    if (m_db.DeleteRecord(index) != ERROR_SUCCESS)
        return;
    m_list->DeleteItem(selected);
    const int remaining = m_list->GetItemCount();
    if (remaining > 0) {
        const int next = selected < remaining ? selected : remaining - 1;
        m_list->SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list->EnsureVisible(next, false);
    }
    ResizeColumns();
}
