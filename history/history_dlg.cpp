#include "history/history_dlg.h"

#include "history/history_error_box.h"
#include "history/history_message_dlg.h"
#include "history/history_text.h"
#include "history/replies_dlg.h"
#include "history/reply_fetch.h"
#include "history/resend_to_failed.h"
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

#include <QDateTime>
#include <QModelIndex>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

const std::vector<double> kShares = {0.42, 0.23, 0.35};
constexpr qsizetype kTextShown = 80;
constexpr std::int32_t kCurrentMessageId = 1;
// The row images: a message, and a message that did not reach every recipient.
constexpr int kImageFailed = 1;

bool SameRow(const MessageSummary& a, const MessageSummary& b) {
    return a.id == b.id && a.text == b.text && a.submittedAt == b.submittedAt &&
           std::equal(std::begin(a.counts), std::end(a.counts), std::begin(b.counts));
}

} // namespace

CHistoryDlg::CHistoryDlg()
    : CStdDialogResizeImplCancel(IDD_HISTORY, ResizeRules{{IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}),
      m_live(this, [this] { Reload(); }) {}

CHistoryDlg::~CHistoryDlg() = default;

bool CHistoryDlg::OnInitDialog() {
    CReplyFetch::Instance().Acquire();
    CreateMenuBar(this, IDR_MENUBAR_HISTORY);
    m_list = ListView(IDC_LIST);
    SetUpListForm(m_list, &m_images, IDI_MESSAGE, 16, false);
    if (const IResourceModule* resources = CDialog::ResourceModule())
        m_images.AddIcon(resources->Icon(IDI_MESSAGE_FAILED));
    if (m_list)
        m_list->SetImageList(m_images);
    InsertShareColumns(m_list, kShares);
    if (m_list)
        m_list->setAccessibleName(LoadString(IDS_HISTORY));
    m_live.Start(m_storePath);
    if (!m_shown.empty())
        SelectListRow(m_list, 0);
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
    if (item < 0 || item >= static_cast<int>(m_shown.size()))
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
    m_list = nullptr;
}

void CHistoryDlg::Reload() {
    std::vector<MessageSummary> messages;
    HRESULT hr = m_live.Db().Messages(&messages);
    std::unordered_map<std::int64_t, int> replies;
    if (SUCCEEDED(hr))
        hr = m_live.Db().ReplyCounts(&replies);
    if (FAILED(hr) && m_live.Db().IsOpen()) {
        m_live.ReadFailed(hr);
        return;
    }
    m_replies.swap(replies);
    ShowRows(messages);
    m_shownReplies = m_replies;
}

void CHistoryDlg::ShowRows(const std::vector<MessageSummary>& messages) {
    if (!m_list)
        return;
    const std::int64_t selected = SelectedMessageId();
    m_list->setUpdatesEnabled(false);
    if (messages.empty() || m_shown.empty()) {
        m_list->DeleteAllItems();
        m_shown.clear();
    }
    if (messages.empty()) {
        const Text empty = LoadString(IDS_HISTORY_EMPTY);
        m_list->InsertItem(0, empty, 0, 0);
        m_list->SetItemAccessibleName(0, empty);
        // Not a message: the line has the width of the list, not of a text column.
        m_list->setFirstColumnSpanned(0, QModelIndex(), true);
        m_list->setUpdatesEnabled(true);
        return;
    }
    // Both lists run newest first: rows of messages that are gone go, new ones come in at
    // their place, and only rows whose message changed are written again.
    std::size_t row = 0;
    for (const MessageSummary& message : messages) {
        while (row < m_shown.size() && m_shown[row].id > message.id) {
            m_list->DeleteItem(static_cast<int>(row));
            m_shown.erase(m_shown.begin() + static_cast<std::ptrdiff_t>(row));
        }
        if (row < m_shown.size() && m_shown[row].id == message.id) {
            if (!SameRow(m_shown[row], message) ||
                RepliesOf(m_shownReplies, message.id) != RepliesOf(m_replies, message.id))
                SetRow(static_cast<int>(row), message);
            m_shown[row] = message;
        } else {
            m_list->InsertItem(static_cast<int>(row), Text(), 0,
                               static_cast<std::intptr_t>(message.id));
            m_shown.insert(m_shown.begin() + static_cast<std::ptrdiff_t>(row), message);
            SetRow(static_cast<int>(row), message);
        }
        ++row;
    }
    while (m_shown.size() > row) {
        m_list->DeleteItem(static_cast<int>(row));
        m_shown.pop_back();
    }
    m_list->setUpdatesEnabled(true);
    if (selected != 0)
        SelectMessage(selected);
    else if (m_list->GetSelectedIndex() < 0)
        SelectListRow(m_list, 0); // the first messages came in: the newest is selected
}

void CHistoryDlg::SetRow(int row, const MessageSummary& message) {
    const Text text = ScreenLine(message.text, kTextShown);
    const Text when = QueuedWhen(message.submittedAt, QDateTime::currentDateTime());
    const Text summary = SummaryWithReplies(message, RepliesOf(m_replies, message.id));
    const bool failed = message.Count(ShownState::Failed) > 0;
    m_list->SetItemText(row, 0, text);
    m_list->SetItemText(row, 1, when);
    m_list->SetItemText(row, 2, summary);
    m_list->SetItemImage(row, failed ? kImageFailed : 0);
    m_list->SetItemAccessibleName(
        row, FormatText(LoadString(failed ? IDS_HISTORY_ROW_FAILED : IDS_HISTORY_ROW), text, when,
                        summary));
}

std::int64_t CHistoryDlg::SelectedMessageId() const {
    const int selected = m_list ? m_list->GetSelectedIndex() : -1;
    return selected < 0 || selected >= static_cast<int>(m_shown.size()) ? 0 : m_shown[selected].id;
}

void CHistoryDlg::SelectMessage(std::int64_t id) {
    for (std::size_t row = 0; row < m_shown.size(); ++row)
        if (m_shown[row].id == id) {
            if (m_list->GetSelectedIndex() != static_cast<int>(row))
                SelectListRow(m_list, static_cast<int>(row));
            return;
        }
    // Its message went: the row at its place takes the selection, as after a Delete.
    if (!m_shown.empty() && m_list->GetSelectedIndex() < 0)
        SelectListRow(m_list, 0);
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

int CHistoryDlg::RepliesOf(const std::unordered_map<std::int64_t, int>& counts, std::int64_t id) {
    const auto it = counts.find(id);
    return it == counts.end() ? 0 : it->second;
}

void CHistoryDlg::OnResendFailed() {
    const std::int64_t id = SelectedMessageId();
    if (id == 0 || !ResendToFailed(this, m_live.Db(), id))
        return;
    // The new message is the newest row; the user sees it come along.
    Reload();
    if (!m_shown.empty())
        SelectListRow(m_list, 0);
}

void CHistoryDlg::OnCopyToMessage() {
    const int row = m_list ? m_list->GetSelectedIndex() : -1;
    if (row < 0 || row >= static_cast<int>(m_shown.size()))
        return;
    const Text text = m_shown[static_cast<std::size_t>(row)].text;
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
    const int row = m_list->GetSelectedIndex();
    if (row >= 0 && row < static_cast<int>(m_shown.size())) {
        m_shown.erase(m_shown.begin() + row);
        RemoveListRow(m_list, row);
    }
    if (m_shown.empty())
        ShowRows({});
}
