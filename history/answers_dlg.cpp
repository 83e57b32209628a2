#include "history/answers_dlg.h"

#include "history/history_text.h"
#include "history/share_columns.h"
#include "platform/ui/list_view.h"
#include "resources/ids.h"
#include "shell/list_form.h"
#include "shell/screen_helpers.h"

namespace {

const std::vector<double> kShares = {0.75, 0.25};
constexpr qsizetype kWordShown = 60;

} // namespace

CAnswersDlg::CAnswersDlg()
    : CStdDialogResizeImplCancel(IDD_ANSWERS, ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}) {}

CAnswersDlg::~CAnswersDlg() = default;

bool CAnswersDlg::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_NEXT_CANCEL);
    m_list = ListView(IDC_LIST);
    SetUpListForm(m_list, &m_images, IDI_GROUP, 16, false);
    InsertShareColumns(m_list, kShares);
    if (!m_list)
        return false;
    m_list->setAccessibleName(LoadString(IDS_GROUP_FROM_REPLIES));
    for (std::size_t i = 0; i < m_answers.size(); ++i) {
        const int row = static_cast<int>(i);
        const Text word = ScreenLine(m_answers[i].word, kWordShown);
        m_list->InsertItem(row, word, 0, row);
        m_list->SetItemText(row, 1, QString::number(m_answers[i].count));
        m_list->SetItemAccessibleName(
            row,
            FormatText(LoadString(IDS_ANSWER_ROW, m_answers[i].count), word, m_answers[i].count));
    }
    if (!m_answers.empty())
        SelectListRow(m_list, 0);
    EnableMenuBarButton(this, ID_NEXT, m_answers.empty() ? 0 : 1);
    m_list->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CAnswersDlg::OnCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case ID_NEXT:
        Choose();
        return true;
    case ID_MENU_CANCEL:
        EndDialog(id);
        return true;
    default:
        return false;
    }
}

bool CAnswersDlg::OnNotify(int controlId, int code, int item) {
    if (controlId != IDC_LIST || !m_list || (code != NM_CLICK && code != NM_RETURN))
        return false;
    if (item >= 0 && item < static_cast<int>(m_answers.size())) {
        SelectListRow(m_list, item);
        Choose();
    }
    return true;
}

void CAnswersDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    ResizeShareColumns(m_list, kShares);
}

void CAnswersDlg::Choose() {
    const int row = m_list ? m_list->GetSelectedIndex() : -1;
    if (row < 0 || row >= static_cast<int>(m_answers.size()))
        return;
    m_chosen = row;
    EndDialog(ID_NEXT);
}
