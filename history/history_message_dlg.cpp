#include "history/history_message_dlg.h"

#include "contacts/contact_numbers.h"
#include "groups/group_naming.h"
#include "history/answers_dlg.h"
#include "history/history_error_box.h"
#include "history/history_text.h"
#include "history/recipient_details_dlg.h"
#include "history/replies_dlg.h"
#include "history/reply_fetch.h"
#include "history/resend_to_failed.h"
#include "history/share_columns.h"
#include "platform/messaging/store/reply_link.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/static_control.h"
#include "resources/ids.h"
#include "shell/list_form.h"
#include "shell/screen_helpers.h"
#include "shell/store_error_box.h"
#include "store/groups_db.h"
#include "store/members_db.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace {

const std::vector<double> kShares = {0.27, 0.23, 0.17, 0.33};
constexpr qsizetype kNameShown = 60;
constexpr qsizetype kDetailShown = 300;
constexpr qsizetype kReplyShown = 40;
constexpr int kMaxGroupName = 63;

bool SameRecipient(const RecipientRecord& a, const RecipientRecord& b) {
    return a.position == b.position && a.status == b.status && a.detail == b.detail &&
           a.displayName == b.displayName && a.address == b.address;
}

} // namespace

CHistoryMessageDlg::CHistoryMessageDlg()
    : CStdDialogResizeImplCancel(
          IDD_HISTORY_MESSAGE,
          ResizeRules{{IDC_TALLY, DLSZ_SIZE_X}, {IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}),
      m_live(this, [this] { Reload(); }) {}

CHistoryMessageDlg::~CHistoryMessageDlg() = default;

bool CHistoryMessageDlg::OnInitDialog() {
    CReplyFetch::Instance().Acquire();
    CreateMenuBar(this, IDR_MENUBAR_HISTORY_MESSAGE);
    m_list = ListView(IDC_LIST);
    SetUpListForm(m_list, &m_images, IDI_CONTACT, 16, false);
    InsertShareColumns(m_list, kShares);
    if (m_list)
        m_list->setAccessibleName(LoadString(IDS_RECIPIENTS));
    m_live.Start(m_storePath);
    if (!m_shown.empty())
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
    case ID_REPLIES:
        OnReplies();
        return true;
    case ID_GROUP_FROM_REPLIES:
        OnGroupFromReplies();
        return true;
    case ID_ALLOW_AGAIN:
        OnAllowAgain();
        return true;
    default:
        return false;
    }
}

bool CHistoryMessageDlg::OnNotify(int controlId, int code, int item) {
    if (controlId != IDC_LIST || !m_list || (code != NM_CLICK && code != NM_RETURN))
        return false;
    if (item < 0 || item >= static_cast<int>(m_shown.size()))
        return true;
    SelectListRow(m_list, item);
    OnDetails();
    return true;
}

void CHistoryMessageDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    ResizeShareColumns(m_list, kShares);
}

void CHistoryMessageDlg::OnDestroy() {
    CReplyFetch::Instance().Release();
    m_live.Stop();
    m_list = nullptr;
}

bool CHistoryMessageDlg::Counted(const HistoryRecipient& recipient) {
    const ShownState state = recipient.State();
    return state != ShownState::Duplicate && state != ShownState::OptedOut;
}

void CHistoryMessageDlg::Reload() {
    if (!m_list)
        return;
    std::vector<HistoryRecipient> recipients;
    std::vector<ReplyRecord> replies;
    MessageSummary message;
    HRESULT hr = m_live.Db().Message(m_messageId, &message);
    if (SUCCEEDED(hr))
        hr = m_live.Db().Recipients(m_messageId, &recipients);
    if (SUCCEEDED(hr))
        hr = m_live.Db().Replies(m_messageId, &replies);
    // A message deleted meanwhile has no recipients left to show.
    if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND)) {
        recipients.clear();
        replies.clear();
    } else if (FAILED(hr)) {
        if (m_live.Db().IsOpen())
            m_live.ReadFailed(hr);
        return;
    } else {
        m_message = message;
    }
    std::vector<Row> rows;
    rows.reserve(recipients.size());
    std::unordered_map<int, std::size_t> rowOf;
    rowOf.reserve(recipients.size());
    for (HistoryRecipient& recipient : recipients) {
        rowOf.emplace(recipient.record.position, rows.size());
        rows.push_back({std::move(recipient), {}});
    }
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const auto it = rowOf.find(replies[i].position);
        if (it != rowOf.end())
            rows[it->second].replies.push_back(i);
    }
    const auto latestId = [](const Row& row, const std::vector<ReplyRecord>& all) {
        return row.replies.empty() ? std::int64_t{0} : all[row.replies.front()].id;
    };

    const int selected = m_list->GetSelectedIndex();
    m_list->setUpdatesEnabled(false);
    // The recipients of a message never change, only their states and replies: rows are
    // written again where something changed.
    const bool sameRows =
        rows.size() == m_shown.size() &&
        std::equal(rows.begin(), rows.end(), m_shown.begin(), [](const Row& a, const Row& b) {
            return a.recipient.record.position == b.recipient.record.position;
        });
    if (!sameRows)
        m_list->DeleteAllItems();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!sameRows)
            m_list->InsertItem(static_cast<int>(row), Text(), 0,
                               rows[row].recipient.record.position);
        if (!sameRows ||
            !SameRecipient(m_shown[row].recipient.record, rows[row].recipient.record) ||
            latestId(m_shown[row], m_replies) != latestId(rows[row], replies))
            SetRow(static_cast<int>(row), rows[row], replies);
    }
    m_replies = std::move(replies);
    m_shown = std::move(rows);
    m_list->setUpdatesEnabled(true);
    ShowTally();
    if (!sameRows && selected >= 0 && selected < m_list->GetItemCount())
        SelectListRow(m_list, selected);
}

void CHistoryMessageDlg::SetRow(int row, const Row& shown,
                                const std::vector<ReplyRecord>& replies) {
    const RecipientRecord& record = shown.recipient.record;
    const Text name = ScreenLine(RecipientName(record), kNameShown);
    const Text number = ScreenLine(record.address, kNameShown);
    const Text state = StateWord(shown.recipient.State());
    m_list->SetItemText(row, 0, name);
    m_list->SetItemText(row, 1, number);
    m_list->SetItemText(row, 2, state);
    if (shown.replies.empty()) {
        m_list->SetItemText(row, 3, Text());
        m_list->SetItemAccessibleName(
            row, FormatText(LoadString(IDS_RECIPIENT_ROW), name, number, state));
        return;
    }
    const ReplyRecord& latest = replies[shown.replies.front()];
    const Text when = ReplyWhen(latest.receivedAt, QDateTime::currentDateTime());
    const Text text = ScreenLine(latest.text, kReplyShown);
    // The words first: where the column is narrow they matter more than the time.
    m_list->SetItemText(row, 3, text + QStringLiteral(" \u00B7 ") + when);
    m_list->SetItemAccessibleName(
        row, FormatText(LoadString(IDS_RECIPIENT_ROW_REPLY), name, number, state, when, text));
}

void CHistoryMessageDlg::ShowTally() {
    CStatic* tally = Static(IDC_TALLY);
    if (!tally)
        return;
    std::vector<Text> latest;
    int counted = 0;
    for (const Row& row : m_shown) {
        if (!Counted(row.recipient))
            continue;
        ++counted;
        if (!row.replies.empty())
            latest.push_back(m_replies[row.replies.front()].text);
    }
    const Text line = TallyLine(CReplyTallier(m_message.text).Tally(latest, counted));
    if (tally->WindowText() != line) {
        tally->SetWindowText(line);
        tally->setAccessibleName(FormatText(LoadString(IDS_TALLY_ROW), line));
    }
}

Text CHistoryMessageDlg::DetailsOf(const Row& shown) const {
    const RecipientRecord& r = shown.recipient.record;
    const ShownState state = shown.recipient.State();
    QStringList lines;
    lines << ScreenLine(RecipientName(r), kDetailShown);
    lines << FormatText(LoadString(IDS_DETAIL_NUMBER), ScreenLine(r.address, kNameShown));
    lines << FormatText(LoadString(IDS_DETAIL_STATE), StateWord(state));
    lines << StateMeaning(state);
    if (!r.detail.isEmpty())
        lines << FormatText(LoadString(IDS_DETAIL_REASON), ScreenLine(r.detail, kDetailShown));
    lines << FormatText(LoadString(IDS_DETAIL_ATTEMPTS), r.attempts);
    if (const Text queued = StoredTime(m_message.submittedAt); !queued.isEmpty())
        lines << FormatText(LoadString(IDS_DETAIL_QUEUED_AT), queued);
    if (const Text changed = StoredTime(r.updatedAt); !changed.isEmpty())
        lines << FormatText(LoadString(IDS_DETAIL_CHANGED_AT), changed);
    if (state == ShownState::Queued && r.nextAttempt > QDateTime::currentSecsSinceEpoch())
        lines << FormatText(LoadString(IDS_DETAIL_NEXT_ATTEMPT), EpochTime(r.nextAttempt));
    lines << Text();
    if (shown.replies.empty()) {
        lines << LoadString(IDS_DETAIL_REPLIES_NONE);
    } else {
        std::vector<ReplyRecord> replies;
        replies.reserve(shown.replies.size());
        for (const std::size_t i : shown.replies)
            replies.push_back(m_replies[i]);
        lines << ReplyDetails(replies, false);
    }
    return lines.join(QStringLiteral("\r\n"));
}

const CHistoryMessageDlg::Row* CHistoryMessageDlg::SelectedRow() const {
    const int row = m_list ? m_list->GetSelectedIndex() : -1;
    return row < 0 || row >= static_cast<int>(m_shown.size())
               ? nullptr
               : &m_shown[static_cast<std::size_t>(row)];
}

void CHistoryMessageDlg::OnDetails() {
    const Row* row = SelectedRow();
    if (!row)
        return;
    CRecipientDetailsDlg details;
    details.m_text = DetailsOf(*row);
    details.DoModal(nullptr);
}

void CHistoryMessageDlg::OnResendFailed() {
    ResendToFailed(this, m_live.Db(), m_messageId);
}

void CHistoryMessageDlg::OnReplies() {
    CRepliesDlg replies;
    replies.m_messageId = m_messageId;
    replies.m_storePath = m_live.Path();
    // The screen on top looks for changes itself; this one catches up when it is back.
    m_live.RunOver(replies);
}

void CHistoryMessageDlg::OnGroupFromReplies() {
    // The answers as the tally counts them, each with its recipients.
    std::vector<AnswerCount> answers;
    // Copies: the rows are read again while the chooser is up.
    std::vector<std::vector<RecipientRecord>> members;
    {
        std::vector<Text> latest;
        std::vector<const Row*> replied;
        std::vector<RecipientRecord> silent;
        for (const Row& row : m_shown) {
            if (!Counted(row.recipient))
                continue;
            if (row.replies.empty()) {
                silent.push_back(row.recipient.record);
            } else {
                latest.push_back(m_replies[row.replies.front()].text);
                replied.push_back(&row);
            }
        }
        const ReplyTally tally =
            CReplyTallier(m_message.text).Tally(latest, static_cast<int>(latest.size()));
        for (const AnswerCount& answer : tally.words) {
            answers.push_back(answer);
            members.emplace_back();
            for (std::size_t i = 0; i < latest.size(); ++i)
                if (AnswerWord(latest[i]) == answer.word)
                    members.back().push_back(replied[i]->recipient.record);
        }
        if (!silent.empty()) {
            answers.push_back({LoadString(IDS_NO_ANSWER), static_cast<int>(silent.size())});
            members.push_back(std::move(silent));
        }
    }
    if (answers.empty()) {
        ShowMessageBox(this, IDS_APP_NAME, IDS_ANSWER_NOBODY, MB_OK | MB_ICONASTERISK);
        return;
    }
    CAnswersDlg chooser;
    chooser.m_answers = answers;
    const bool chosen = chooser.DoModal(nullptr) == ID_NEXT && chooser.m_chosen >= 0;
    if (!chosen)
        return;
    const auto choice = static_cast<std::size_t>(chooser.m_chosen);

    CContactNumbers contacts;
    HRESULT hr = contacts.Load();
    if (FAILED(hr)) {
        ShowHistoryError(this, IDS_GROUP_NOT_SAVED, hr);
        return;
    }
    std::vector<ContactRef> refs;
    QStringList missing;
    for (const RecipientRecord& recipient : members[choice]) {
        ContactRef ref;
        if (contacts.Find(recipient.displayName, recipient.address, &ref))
            refs.push_back(ref);
        else
            missing << ScreenLine(RecipientName(recipient), kNameShown);
    }
    if (refs.empty()) {
        ShowMessageBox(this, IDS_APP_NAME, IDS_ANSWER_NONE_IN_CONTACTS, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CGroupsDb groups;
    Win32Error error = groups.Open();
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_GROUP_NOT_SAVED, error);
        return;
    }
    Text name = AnswerGroupName(m_message.text, answers[choice].word, kMaxGroupName);
    std::int32_t groupId = 0;
    if (!AddNamedGroup(this, groups, &name, &groupId))
        return;
    CMembersDb store;
    error = store.Open();
    for (const ContactRef& ref : refs) {
        if (error != ERROR_SUCCESS)
            break;
        error = store.AddMember(groupId, ref);
    }
    if (error != ERROR_SUCCESS) {
        // Part of the members is no group of those who answered: none of it is kept.
        store.DeleteGroupMembers(groupId);
        std::uint32_t index = 0;
        if (groups.FindGroup(groupId, nullptr, &index) == ERROR_SUCCESS)
            groups.DeleteRecord(index);
        ShowStoreError(this, IDS_MEMBERS_NOT_SAVED, error);
        return;
    }
    if (!missing.isEmpty()) {
        const Text text =
            FormatText(LoadString(IDS_ANSWER_NOT_IN_CONTACTS), static_cast<int>(missing.size()),
                       missing.join(QStringLiteral(", ")));
        MessageBoxW(this, text, LoadString(IDS_APP_NAME), MB_OK | MB_ICONASTERISK);
    }
}

void CHistoryMessageDlg::OnAllowAgain() {
    const Row* row = SelectedRow();
    if (!row)
        return;
    const RecipientRecord record = row->recipient.record;
    std::vector<OptOutRecord> optedOut;
    HRESULT hr = m_live.Db().OptedOut(&optedOut);
    if (FAILED(hr)) {
        ShowHistoryError(this, IDS_OPT_IN_FAILED, hr);
        return;
    }
    const Text key = CReplyLink::NumberKey(record.address);
    const auto found = std::find_if(optedOut.begin(), optedOut.end(), [&](const OptOutRecord& o) {
        return !key.isEmpty() && CReplyLink::NumberKey(o.number) == key;
    });
    if (found == optedOut.end()) {
        ShowMessageBox(this, IDS_APP_NAME, IDS_NOT_OPTED_OUT, MB_OK | MB_ICONASTERISK);
        return;
    }
    const Text question =
        FormatText(LoadString(IDS_ASK_OPT_IN), ScreenLine(RecipientName(record), kNameShown),
                   ScreenLine(found->replyText, kNameShown), EpochTime(found->since));
    if (MessageBoxW(this, question, LoadString(IDS_APP_NAME),
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    CMessagesDb store;
    hr = store.Open(m_live.Path());
    if (SUCCEEDED(hr))
        hr = store.OptIn(record.address);
    store.Db().Close();
    if (FAILED(hr))
        ShowHistoryError(this, IDS_OPT_IN_FAILED, hr);
}
