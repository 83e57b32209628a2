#include "history/replies_dlg.h"

#include "history/history_text.h"
#include "history/recipient_details_dlg.h"
#include "history/share_columns.h"
#include "platform/ui/list_view.h"
#include "resources/ids.h"
#include "shell/list_form.h"
#include "shell/screen_helpers.h"

#include <QDateTime>
#include <QModelIndex>

#include <algorithm>

namespace {

const std::vector<double> kShares = {0.34, 0.24, 0.42};
constexpr qsizetype kNameShown = 60;
constexpr qsizetype kTextShown = 80;

bool SameReplies(const std::vector<ReplyRecord>& a, const std::vector<ReplyRecord>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ReplyRecord& x, const ReplyRecord& y) {
                          return x.id == y.id && x.name == y.name;
                      });
}

} // namespace

CRepliesDlg::CRepliesDlg()
    : CStdDialogResizeImplCancel(IDD_REPLIES, ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}),
      m_live(this, [this] { Reload(); }) {}

CRepliesDlg::~CRepliesDlg() = default;

bool CRepliesDlg::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_REPLIES);
    if (m_messageId == 0)
        SetWindowText(LoadString(IDS_OTHER_REPLIES));
    m_list = ListView(IDC_LIST);
    SetUpListForm(m_list, &m_images, IDI_REPLY, 16, false);
    InsertShareColumns(m_list, kShares);
    if (m_list)
        m_list->setAccessibleName(LoadString(m_messageId ? IDS_REPLIES : IDS_OTHER_REPLIES));
    m_live.Start(m_storePath);
    if (!m_shown.empty())
        SelectListRow(m_list, 0);
    if (m_list)
        m_list->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CRepliesDlg::OnCommand(int id, int /*notifyCode*/) {
    if (id != ID_DETAILS)
        return false;
    OnDetails();
    return true;
}

bool CRepliesDlg::OnNotify(int controlId, int code, int item) {
    if (controlId != IDC_LIST || !m_list || (code != NM_CLICK && code != NM_RETURN))
        return false;
    if (item >= 0 && item < static_cast<int>(m_shown.size())) {
        SelectListRow(m_list, item);
        OnDetails();
    }
    return true;
}

void CRepliesDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    ResizeShareColumns(m_list, kShares);
}

void CRepliesDlg::OnDestroy() {
    m_live.Stop();
    m_list = nullptr;
}

void CRepliesDlg::Reload() {
    if (!m_list)
        return;
    std::vector<ReplyRecord> replies;
    const HRESULT hr = m_live.Db().Replies(m_messageId, &replies);
    if (FAILED(hr)) {
        if (m_live.Db().IsOpen())
            m_live.ReadFailed(hr);
        return;
    }
    if (!m_shown.empty() && SameReplies(replies, m_shown))
        return;
    // The newest come in at the top; the selection stays with its reply.
    const std::int64_t selected = [&] {
        const int row = m_list->GetSelectedIndex();
        return row >= 0 && row < static_cast<int>(m_shown.size()) ? m_shown[row].id : 0;
    }();
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    m_shown = std::move(replies);
    const QDateTime now = QDateTime::currentDateTime();
    if (m_shown.empty()) {
        const Text empty = LoadString(m_messageId ? IDS_REPLIES_EMPTY : IDS_OTHER_REPLIES_EMPTY);
        m_list->InsertItem(0, empty, 0, 0);
        m_list->SetItemAccessibleName(0, empty);
        m_list->SpanItem(0);
    }
    int selectRow = -1;
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        const ReplyRecord& reply = m_shown[i];
        const int row = static_cast<int>(i);
        const Text who = ScreenLine(ReplySender(reply), kNameShown);
        const Text when = ReplyWhen(reply.receivedAt, now);
        const Text text = ScreenLine(reply.text, kTextShown);
        m_list->InsertItem(row, who, 0, static_cast<std::intptr_t>(reply.id));
        m_list->SetItemText(row, 1, when);
        m_list->SetItemText(row, 2, text);
        m_list->SetItemAccessibleName(row, FormatText(LoadString(IDS_REPLY_ROW), who, when, text));
        if (reply.id == selected)
            selectRow = row;
    }
    m_list->setUpdatesEnabled(true);
    if (!m_shown.empty())
        SelectListRow(m_list, selectRow >= 0 ? selectRow : 0);
}

void CRepliesDlg::OnDetails() {
    const int row = m_list ? m_list->GetSelectedIndex() : -1;
    if (row < 0 || row >= static_cast<int>(m_shown.size()))
        return;
    CRecipientDetailsDlg details;
    details.m_text = ReplyDetails({m_shown[static_cast<std::size_t>(row)]}, true);
    details.DoModal(nullptr);
}
