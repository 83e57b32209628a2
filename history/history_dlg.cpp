#include "history/history_dlg.h"

#include "history/history_error_box.h"
#include "history/history_message_dlg.h"
#include "history/history_text.h"
#include "history/replies_dlg.h"
#include "history/reply_fetch.h"
#include "history/resend_to_failed.h"
#include "history/scheduled_actions.h"
#include "history/share_columns.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/list_form.h"
#include "shell/screen_helpers.h"
#include "shell/store_error_box.h"
#include "store/drafts_db.h"

#include <QModelIndex>

#include <algorithm>

namespace {

const std::vector<double> kShares = {0.42, 0.23, 0.35};
constexpr std::int32_t kCurrentMessageId = 1;

} // namespace

CHistoryDlg::CHistoryDlg()
    : CStdDialogResizeImplCancel(IDD_HISTORY, ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}),
      m_live(this, [this] { Reload(); }), m_rows(m_live.Db()) {}

CHistoryDlg::~CHistoryDlg() = default;

bool CHistoryDlg::OnInitDialog() {
    CReplyFetch::Instance().Acquire();
    CreateMenuBar(this, IDR_MENUBAR_HISTORY);
    m_list = ListView(IDC_LIST);
    SetUpListForm(m_list, &m_images, IDI_MESSAGE, 16, false);
    // Image 1 marks a message that did not reach every recipient.
    if (const IResourceModule* resources = CDialog::ResourceModule())
        m_images.AddIcon(resources->Icon(IDI_MESSAGE_FAILED));
    if (m_list)
        m_list->SetImageList(m_images);
    InsertShareColumns(m_list, kShares);
    if (m_list)
        m_list->setAccessibleName(LoadString(IDS_HISTORY));
    m_live.Start(m_storePath);
    if (m_list)
        m_list->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CHistoryDlg::OnCommand(int id, int /*notifyCode*/) {
    switch (id) {
    case ID_OPEN:
        OnOpen();
        return true;
    case ID_RESEND_FAILED:
        OnResendFailed();
        return true;
    case ID_COPY_TO_MESSAGE:
        OnCopyToMessage();
        return true;
    case ID_DELETE:
        OnDelete();
        return true;
    case ID_SEND_NOW:
        if (const std::int64_t message = SelectedMessageId())
            SendScheduledNow(this, m_live.Db(), m_live.Path(), message);
        return true;
    case ID_CANCEL_SCHEDULED:
        OnCancelScheduled();
        return true;
    case ID_OTHER_REPLIES:
        OnOtherReplies();
        return true;
    default:
        return false;
    }
}

bool CHistoryDlg::OnNotify(int controlId, int code, int item) {
    if (controlId != IDC_LIST || !m_list || (code != NM_CLICK && code != NM_RETURN))
        return false;
    if (item < 0 || item >= MessageRows())
        return true;
    SelectListRow(m_list, item);
    OnOpen();
    return true;
}

void CHistoryDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    ResizeShareColumns(m_list, kShares);
}

void CHistoryDlg::OnDestroy() {
    CReplyFetch::Instance().Release();
    m_live.Stop();
    if (m_list)
        m_list->SetOwnerData(nullptr);
    m_list = nullptr;
}

void CHistoryDlg::Reload() {
    if (!m_list)
        return;
    const std::int64_t selected = SelectedMessageId();
    const int selectedRow = m_list->GetSelectedIndex();
    const HRESULT hr = m_rows.Refresh();
    if (FAILED(hr) && m_live.Db().IsOpen()) {
        m_live.ReadFailed(hr);
        return;
    }
    if (FAILED(hr) || m_rows.Count() == 0) {
        ShowEmptyLine();
        return;
    }
    // Only the count is handed over: the list asks for the rows it shows.
    if (!m_list->IsOwnerData()) {
        m_list->DeleteAllItems();
        m_list->SetOwnerData(&m_rows);
    }
    m_list->SetItemCount(m_rows.Count());
    m_list->RedrawItems(0, m_rows.Count() - 1);
    if (selected != 0)
        SelectAgain(selected, selectedRow);
    else if (m_list->GetSelectedIndex() < 0)
        SelectListRow(m_list, 0); // the first messages came in: the newest is selected
}

void CHistoryDlg::ShowEmptyLine() {
    if (m_list->IsOwnerData())
        m_list->SetOwnerData(nullptr);
    m_list->DeleteAllItems();
    const Text empty = LoadString(IDS_HISTORY_EMPTY);
    m_list->InsertItem(0, empty, 0, 0);
    m_list->SetItemAccessibleName(0, empty);
    // Not a message: the line has the width of the list, not of a text column.
    m_list->SpanItem(0);
}

void CHistoryDlg::SelectAgain(std::int64_t id, int row) {
    int now = -1;
    const HRESULT hr = m_live.Db().MessageRow(id, &now);
    // Its message went: the row at its place takes the selection, as after a Delete.
    if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND))
        now = std::min(row, m_rows.Count() - 1);
    else if (FAILED(hr))
        now = m_list->GetSelectedIndex() >= 0 ? m_list->GetSelectedIndex() : 0;
    if (now >= 0 && m_list->GetSelectedIndex() != now)
        SelectListRow(m_list, now);
}

int CHistoryDlg::MessageRows() const {
    return m_list && m_list->IsOwnerData() ? m_list->GetItemCount() : 0;
}

std::int64_t CHistoryDlg::SelectedMessageId() {
    const int selected = m_list ? m_list->GetSelectedIndex() : -1;
    return selected < 0 || selected >= MessageRows() ? 0 : m_rows.MessageId(selected);
}

void CHistoryDlg::OnOpen() {
    const std::int64_t id = SelectedMessageId();
    if (id == 0)
        return;
    CHistoryMessageDlg message;
    message.m_messageId = id;
    message.m_storePath = m_live.Path();
    // The screen on top looks for changes itself; this one catches up when it is back.
    m_live.RunOver(message);
}

void CHistoryDlg::OnOtherReplies() {
    CRepliesDlg replies;
    replies.m_storePath = m_live.Path();
    m_live.RunOver(replies);
}

void CHistoryDlg::OnResendFailed() {
    const std::int64_t id = SelectedMessageId();
    if (id == 0 || !ResendToFailed(this, m_live.Db(), id))
        return;
    // The new message is the newest row; the user sees it come along.
    Reload();
    if (MessageRows() > 0)
        SelectListRow(m_list, 0);
}

void CHistoryDlg::OnCopyToMessage() {
    const int row = m_list ? m_list->GetSelectedIndex() : -1;
    const MessageSummary* shown = row < MessageRows() ? m_rows.Message(row) : nullptr;
    if (!shown)
        return;
    const Text text = shown->text;
    CDraftsDb drafts;
    Win32Error error = drafts.Open();
    Text current;
    std::uint32_t index = 0;
    if (error == ERROR_SUCCESS)
        error = drafts.FindDraft(kCurrentMessageId, &current, &index);
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_MESSAGE_NOT_READ, error);
        return;
    }
    // A composer open beneath holds the message being written, and stores it when it ends.
    CEdit* writing = nullptr;
    for (CDialog* screen : CDeviceWindow::Instance().Screens())
        if (screen->TemplateId() == IDD_SEND_STATUS)
            writing = screen->Edit(IDC_MESSAGE);
    if (writing)
        current = writing->WindowText();
    if (current == text)
        return;
    if (!current.isEmpty() && ShowMessageBox(this, IDS_APP_NAME, IDS_ASK_REPLACE_MESSAGE,
                                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    error = drafts.UpdateDraftAt(index, text);
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_MESSAGE_NOT_SAVED, error);
        return;
    }
    if (writing)
        writing->SetWindowText(text);
}

void CHistoryDlg::OnCancelScheduled() {
    const std::int64_t id = SelectedMessageId();
    bool deleted = false;
    if (id == 0 || !CancelScheduledMessage(this, m_live.Db(), m_live.Path(), id, &deleted) ||
        !deleted)
        return;
    Reload();
}

void CHistoryDlg::OnDelete() {
    const std::int64_t id = SelectedMessageId();
    if (id == 0)
        return;
    MessageSummary message;
    HRESULT hr = m_live.Db().Message(id, &message);
    if (SUCCEEDED(hr) && message.StillSending()) {
        ShowMessageBox(this, IDS_APP_NAME, IDS_MESSAGE_STILL_SENDING, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (ShowMessageBox(this, IDS_APP_NAME, IDS_ASK_DELETE_MESSAGE,
                       MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    CMessagesDb store;
    hr = store.Open(m_live.Path());
    // The store itself checks again, in the same step as the delete.
    if (SUCCEEDED(hr))
        hr = store.DeleteFromHistory(id);
    store.Db().Close();
    if (hr == HRESULT_FROM_WIN32(ERROR_INVALID_STATE)) {
        ShowMessageBox(this, IDS_APP_NAME, IDS_MESSAGE_STILL_SENDING, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (FAILED(hr) && hr != HRESULT_FROM_WIN32(ERROR_NOT_FOUND)) {
        ShowHistoryError(this, IDS_HISTORY_NOT_DELETED, hr);
        return;
    }
    // The row at its place, or the last one, takes the selection.
    Reload();
}
