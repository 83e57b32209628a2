#include "history/history_message_dlg.h"

#include "contacts/contact_numbers.h"
#include "groups/group_naming.h"
#include "history/answers_dlg.h"
#include "history/history_error_box.h"
#include "history/history_text.h"
#include "history/recipient_details_dlg.h"
#include "history/replies_dlg.h"
#include "history/reply_fetch.h"
#include "history/reply_tally.h"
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
// A text of its own is shown whole: it is at most what one message carries.
constexpr qsizetype kOwnTextShown = 1024;
constexpr int kMaxGroupName = 63;

// Whether the recipient is asked for an answer: it got the message on its own.
bool Counted(const HistoryRecipient& recipient) {
    const ShownState state = recipient.State();
    return state != ShownState::Duplicate && state != ShownState::OptedOut;
}

} // namespace

CHistoryMessageDlg::CHistoryMessageDlg()
    : CStdDialogResizeImplCancel(
          IDD_HISTORY_MESSAGE,
          ResizeRules{{IDC_TALLY, DLSZ_SIZE_X}, {IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}),
      m_live(this, [this] { Reload(); }), m_rows(m_live.Db(), m_messageId) {}

CHistoryMessageDlg::~CHistoryMessageDlg() = default;

bool CHistoryMessageDlg::OnInitDialog() {
    CReplyFetch::Instance().Acquire();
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
    CReplyFetch::Instance().Release();
    m_live.Stop();
    if (m_list)
        m_list->SetOwnerData(nullptr);
    m_list = nullptr;
}

void CHistoryMessageDlg::Reload() {
    if (!m_list)
        return;
    // The counts of its states too: the tally asks only those that got it on their own.
    MessageSummary message;
    std::vector<AnswerCount> answers;
    HRESULT hr = m_live.Db().Message(m_messageId, &message);
    if (SUCCEEDED(hr))
        hr = m_live.Db().AnswerCounts(m_messageId, &answers);
    if (SUCCEEDED(hr))
        hr = m_rows.Refresh();
    // A message deleted meanwhile has no recipients left to show.
    if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND)) {
        m_rows.Clear();
        m_answers.clear();
    } else if (FAILED(hr)) {
        if (m_live.Db().IsOpen())
            m_live.ReadFailed(hr);
        return;
    } else {
        m_message = message;
        m_answers = std::move(answers);
    }
    // The recipients of a message never change, only their states and replies; the list asks
    // for the rows it shows, and keeps the selected row.
    m_list->SetItemCount(m_rows.Count());
    m_list->RedrawItems(0, m_rows.Count() - 1);
    ShowTally();
}

void CHistoryMessageDlg::ShowTally() {
    CStatic* tally = Static(IDC_TALLY);
    if (!tally)
        return;
    const int counted = m_message.Recipients() - m_message.Count(ShownState::Duplicate) -
                        m_message.Count(ShownState::OptedOut);
    const Text line = TallyLine(CReplyTallier(m_message.text).Tally(m_answers, counted));
    if (tally->WindowText() != line) {
        tally->SetWindowText(line);
        tally->setAccessibleName(FormatText(LoadString(IDS_TALLY_ROW), line));
    }
}

Text CHistoryMessageDlg::DetailsOf(const HistoryRecipient& recipient) {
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
    lines << Text();
    std::vector<ReplyRecord> replies;
    m_live.Db().RepliesAt(m_messageId, r.position, r.position, &replies); // none when unread
    if (replies.empty())
        lines << LoadString(IDS_DETAIL_REPLIES_NONE);
    else
        lines << ReplyDetails(replies, false);
    return lines.join(QStringLiteral("\r\n"));
}

const HistoryRecipient* CHistoryMessageDlg::SelectedRecipient() {
    const int row = m_list ? m_list->GetSelectedIndex() : -1;
    return row < 0 || row >= m_rows.Count() ? nullptr : m_rows.Recipient(row);
}

void CHistoryMessageDlg::OnDetails() {
    const HistoryRecipient* recipient = SelectedRecipient();
    if (!recipient)
        return;
    CRecipientDetailsDlg details;
    details.m_text = DetailsOf(*recipient);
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
    std::vector<HistoryRecipient> recipients;
    std::vector<ReplyRecord> replies;
    HRESULT hr = m_live.Db().Recipients(m_messageId, &recipients);
    if (SUCCEEDED(hr))
        hr = m_live.Db().Replies(m_messageId, &replies);
    if (FAILED(hr)) {
        ShowHistoryError(this, IDS_GROUP_NOT_SAVED, hr);
        return;
    }
    // Newest first: each recipient's first is its latest.
    std::unordered_map<int, const ReplyRecord*> latestOf;
    for (const ReplyRecord& reply : replies)
        latestOf.emplace(reply.position, &reply);
    // The answers as the tally counts them, each with its recipients (copies: the rows are
    // read again while the chooser is up).
    std::vector<AnswerCount> answers;
    std::vector<std::vector<RecipientRecord>> members;
    {
        std::vector<Text> latest;
        std::vector<const RecipientRecord*> replied;
        std::vector<RecipientRecord> silent;
        for (const HistoryRecipient& recipient : recipients) {
            if (!Counted(recipient))
                continue;
            if (const auto reply = latestOf.find(recipient.record.position);
                reply != latestOf.end()) {
                latest.push_back(reply->second->text);
                replied.push_back(&recipient.record);
            } else {
                silent.push_back(recipient.record);
            }
        }
        const ReplyTally tally =
            CReplyTallier(m_message.text).Tally(latest, static_cast<int>(latest.size()));
        for (const AnswerCount& answer : tally.words) {
            answers.push_back(answer);
            members.emplace_back();
            for (std::size_t i = 0; i < latest.size(); ++i)
                if (AnswerWord(latest[i]) == answer.word)
                    members.back().push_back(*replied[i]);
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
    if (chooser.DoModal(nullptr) != ID_NEXT || chooser.m_chosen < 0)
        return;
    const auto choice = static_cast<std::size_t>(chooser.m_chosen);

    CContactNumbers contacts;
    hr = contacts.Load();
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
            FormatText(LoadString(IDS_ANSWER_NOT_IN_CONTACTS, static_cast<int>(missing.size())),
                       static_cast<int>(missing.size()), missing.join(QStringLiteral(", ")));
        MessageBoxW(this, text, LoadString(IDS_APP_NAME), MB_OK | MB_ICONASTERISK);
    }
}

void CHistoryMessageDlg::OnAllowAgain() {
    const HistoryRecipient* selected = SelectedRecipient();
    if (!selected)
        return;
    const RecipientRecord record = selected->record;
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
