#include "history/history_message_dlg.h"

#include "history/history_text.h"
#include "history/recipient_details_dlg.h"
#include "history/resend_to_failed.h"
#include "history/share_columns.h"
#include "platform/ui/list_view.h"
#include "resources/ids.h"
#include "shell/list_form.h"
#include "shell/screen_helpers.h"

#include <QDateTime>
#include <QStringList>

#include <cstddef>
#include <utility>

namespace {

const std::vector<double> kShares = {0.36, 0.38, 0.26};
constexpr qsizetype kNameShown = 60;
constexpr qsizetype kDetailShown = 300;
// A text of its own is shown whole: it is at most what one message carries.
constexpr qsizetype kOwnTextShown = 1024;

} // namespace

CHistoryMessageDlg::CHistoryMessageDlg()
    : CStdDialogResizeImplCancel(IDD_HISTORY_MESSAGE,
                                 ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}),
      m_live(this, [this] { Reload(); }), m_rows(m_live.Db(), m_messageId) {}

CHistoryMessageDlg::~CHistoryMessageDlg() = default;

bool CHistoryMessageDlg::OnInitDialog() {
    CreateMenuBar(this, IDR_MENUBAR_HISTORY_MESSAGE);
    m_list = ListView(IDC_LIST);
    SetUpListForm(m_list, &m_images, IDI_CONTACT, 16, false);
    InsertShareColumns(m_list, kShares);
    if (m_list) {
        m_list->setAccessibleName(LoadString(IDS_RECIPIENTS));
        m_list->SetOwnerData(&m_rows);
    }
    m_live.Start(m_storePath);
    if (m_rows.Count() > 0)
        SelectListRow(m_list, 0);
    if (m_list)
        m_list->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CHistoryMessageDlg::OnCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case ID_DETAILS:
        OnDetails();
        return true;
    case ID_RESEND_FAILED:
        OnResendFailed();
        return true;
    default:
        return false;
    }
}

bool CHistoryMessageDlg::OnNotify(int controlId, int code, int item) {
    if (controlId != IDC_LIST || !m_list || (code != NM_CLICK && code != NM_RETURN))
        return false;
    if (item < 0 || item >= m_rows.Count())
        return true;
    SelectListRow(m_list, item);
    OnDetails();
    return true;
}

void CHistoryMessageDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    ResizeShareColumns(m_list, kShares);
}

void CHistoryMessageDlg::OnDestroy() {
    m_live.Stop();
    if (m_list)
        m_list->SetOwnerData(nullptr);
    m_list = nullptr;
}

void CHistoryMessageDlg::Reload() {
    if (!m_list)
        return;
    MessageSummary message;
    HRESULT hr = m_live.Db().MessageHeader(m_messageId, &message);
    if (SUCCEEDED(hr))
        hr = m_rows.Refresh();
    // A message deleted meanwhile has no recipients left to show.
    if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND)) {
        m_rows.Clear();
    } else if (FAILED(hr)) {
        if (m_live.Db().IsOpen())
            m_live.ReadFailed(hr);
        return;
    } else {
        m_message = message;
    }
    // The recipients of a message never change, only their states; the list asks for the
    // rows it shows, and keeps the selected row.
    m_list->SetItemCount(m_rows.Count());
    m_list->RedrawItems(0, m_rows.Count() - 1);
}

Text CHistoryMessageDlg::DetailsOf(const HistoryRecipient& recipient) const {
    const RecipientRecord& r = recipient.record;
    const ShownState state = recipient.State();
    QStringList lines;
    lines << ScreenLine(RecipientName(r), kDetailShown);
    lines << FormatText(LoadString(IDS_DETAIL_NUMBER), ScreenLine(r.address, kNameShown));
    lines << FormatText(LoadString(IDS_DETAIL_STATE), StateWord(state));
    lines << StateMeaning(state);
    if (!r.detail.isEmpty())
        lines << FormatText(LoadString(IDS_DETAIL_REASON), ScreenLine(r.detail, kDetailShown));
    // With fields, what this recipient got differs from the message as typed.
    if (r.text)
        lines << FormatText(LoadString(IDS_DETAIL_OWN_TEXT), ScreenLines(*r.text, kOwnTextShown));
    lines << FormatText(LoadString(IDS_DETAIL_ATTEMPTS), r.attempts);
    if (const Text queued = StoredTime(m_message.submittedAt); !queued.isEmpty())
        lines << FormatText(LoadString(IDS_DETAIL_QUEUED_AT), queued);
    if (const Text changed = StoredTime(r.updatedAt); !changed.isEmpty())
        lines << FormatText(LoadString(IDS_DETAIL_CHANGED_AT), changed);
    if (state == ShownState::Queued && r.nextAttempt > QDateTime::currentSecsSinceEpoch())
        lines << FormatText(LoadString(IDS_DETAIL_NEXT_ATTEMPT), EpochTime(r.nextAttempt));
    return lines.join(QStringLiteral("\r\n"));
}

void CHistoryMessageDlg::OnDetails() {
    const int row = m_list ? m_list->GetSelectedIndex() : -1;
    if (row < 0 || row >= m_rows.Count())
        return;
    const HistoryRecipient* recipient = m_rows.Recipient(row);
    if (!recipient)
        return;
    CRecipientDetailsDlg details;
    details.m_text = DetailsOf(*recipient);
    details.DoModal(nullptr);
}

void CHistoryMessageDlg::OnResendFailed() {
    ResendToFailed(this, m_live.Db(), m_messageId);
}
