/*
 * Edits one text in a dialog and shows its length as the user types. OnInitDialog fills the edit
 * from m_text and takes the counter's format from the label; each change then goes through
 * OnCommand to UpdateCounter, and OnDestroy copies the text back to m_text. Either control may be
 * absent, and each use checks for that.
 */
#include "drafts/draft_info_dlg.h"

#include "platform/ui/edit.h"
#include "platform/ui/static_control.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

namespace {

// The most a draft record holds, its terminating 0 unit not counted.
constexpr int kMaxDraftUnits = 1023;

} // namespace

CDraftInfoDlg::CDraftInfoDlg()
    : CStdDialogResizeImpl(IDD_DRAFT_INFO, ResizeRules{{IDC_DRAFT_TEXT, DLSZ_SIZE_X},
                                                       {IDC_CHAR_COUNT, DLSZ_SIZE_X}}) {}

CDraftInfoDlg::~CDraftInfoDlg() = default;

bool CDraftInfoDlg::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_DONE_CANCEL);
    m_edit = Edit(IDC_DRAFT_TEXT);
    if (m_edit) {
        m_edit->SetLimitText(kMaxDraftUnits);
        m_edit->SetWindowText(m_text);
        m_edit->setFocus();
    }
    m_counter = Static(IDC_CHAR_COUNT);
    // The format must be read before the first UpdateCounter, which overwrites the label with the
    // formatted count.
    if (m_counter)
        m_counterFormat = GetWindowText(m_counter);
    UpdateCounter();
    return false;
}

bool CDraftInfoDlg::OnCommand(int id, int notifyCode) {
    switch (id) {
    case ID_MENU_OK:
    case ID_MENU_CANCEL:
        // The command id itself becomes the end code, which is how the caller tells Done from
        // Cancel.
        EndDialog(id);
        return true;
    case IDC_DRAFT_TEXT:
        if (notifyCode != EN_CHANGE)
            return false;
        UpdateCounter();
        return true;
    default:
        return false;
    }
}

void CDraftInfoDlg::UpdateCounter() {
    // Filling the edit at start reports a change before the label is known.
    if (!m_edit || !m_counter)
        return;
    const int units = m_edit->GetWindowTextLength();
    // Done is enabled only while there is text: 0 units disables it, 1 unit enables it.
    EnableMenuBarButton(this, ID_MENU_OK, units > 0 ? 1 : 0);
    m_counter->SetWindowText(FormatText(m_counterFormat, units));
}

void CDraftInfoDlg::OnDestroy() {
    // Runs however the dialog ends, so a cancelled edit also replaces m_text.
    if (m_edit)
        m_text = m_edit->WindowText();
}
