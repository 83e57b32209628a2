#include "send/send_status_dlg.h"

#include "contacts/contact_access.h"
#include "drafts/drafts_dlg.h"
#include "groups/groups_dlg.h"
#include "groups/living_members.h"
#include "platform/messaging/sms/message_fields.h"
#include "platform/ui/edit.h"
#include "platform/ui/frame_pacer.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "send/opted_out_numbers.h"
#include "send/outbox_queue.h"
#include "send/outbox_writer.h"
#include "send/recipient_list.h"
#include "send/send_info_dlg.h"
#include "send/send_later.h"
#include "send/sms_counter.h"
#include "shell/list_form.h"
#include "shell/queue_failure.h"
#include "shell/screen_helpers.h"
#include "shell/store_error_box.h"
#include "store/drafts_db.h"
#include "store/members_db.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <unordered_map>

namespace {

constexpr std::int32_t kCurrentMessageId = 1;
constexpr std::int32_t kRecipientsGroupId = 1;
// One unit short of the record's text field, which keeps room for its terminating zero.
constexpr int kMessageLimit = 1023;
constexpr double kNameShare = 0.7;
constexpr double kStatusShare = 0.3;

constexpr std::uint32_t kConfirmClearFlags = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
constexpr std::uint32_t kAskDeliveryFlags = MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3;
constexpr std::uint32_t kSendFailedFlags = MB_OK | MB_ICONEXCLAMATION;
// Sending with values missing is the user's choice, never the default.
constexpr std::uint32_t kAskMissingFlags = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;

// A text the message store takes whole.
bool FitsOneMessage(const Text& text) {
    return text.size() <= kMaxSmsText && !text.contains(QChar(u'\0'));
}

} // namespace

CSendStatusDlg::CSendStatusDlg()
    : CStdDialogResizeImplCancel(IDD_SEND_STATUS,
                                 ResizeRules{{IDC_MESSAGE, DLSZ_SIZE_X},
                                             {IDC_SMS_COUNT, DLSZ_SIZE_X},
                                             {IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y}}) {}

CSendStatusDlg::~CSendStatusDlg() = default;

Text CSendStatusDlg::UnreadableContactName() {
    return QCoreApplication::translate("Contacts", "(contact could not be read)");
}

bool CSendStatusDlg::OnInitDialog() {
    m_sending = false;
    CreateMenuBar(this, IDR_MENUBAR_COMPOSER);

    // The status column stands where the browse lists show their marker.
    m_list = ListView(IDC_LIST);
    SetUpListForm(m_list, &m_images, IDI_CONTACT, 24, true);
    m_rows.Attach(m_list);

    m_counter = Static(IDC_SMS_COUNT);
    m_edit = Edit(IDC_MESSAGE);
    if (m_edit) {
        m_edit->SetLimitText(kMessageLimit);
        Win32Error error = ERROR_SUCCESS;
        m_edit->SetWindowText(LoadMessage(kCurrentMessageId, &error));
        m_shownMessage = m_edit->WindowText();
        // The field starts empty, and stays unstored unless the user types.
        if (error != ERROR_SUCCESS)
            ShowStoreError(this, IDS_MESSAGE_NOT_READ, error);
    }

    LoadRecipients();
    UpdateSendButton();
    UpdateCounter();
    return false;
}

bool CSendStatusDlg::OnCommand(int id, int notifyCode) {
    if (id == IDC_MESSAGE) {
        if (notifyCode == EN_CHANGE) {
            UpdateSendButton();
            UpdateCounter();
        }
        return true;
    }
    switch (id) {
    case ID_INSERT_FIRST_NAME:
    case ID_INSERT_LAST_NAME:
    case ID_INSERT_NAME:
    case ID_INSERT_NUMBER:
        OnInsertField(id);
        return true;
    case ID_PREVIEW:
        OnPreview();
        return true;
    case ID_SEND:
        OnSend();
        return true;
    case ID_SEND_LATER:
        OnSendLater();
        return true;
    case ID_DRAFTS:
        OnDrafts();
        return true;
    case ID_ADD_CONTACT:
        OnAddContact();
        return true;
    case ID_ADD_FROM_GROUP:
        OnAddFromGroup();
        return true;
    case ID_CLEAR_MESSAGE:
        OnClearMessage();
        return true;
    case ID_CLEAR_RECIPIENTS:
        OnClearRecipients();
        return true;
    case ID_DELETE_RECIPIENT:
        OnDeleteRecipient();
        return true;
    case IDOK:
    case IDCANCEL:
        // ok and X end the screen through the frame, once the message is stored.
        return !MessageStoredOrLetGo();
    default:
        return false;
    }
}

void CSendStatusDlg::OnSize(int /*type*/, int /*width*/, int /*height*/) {
    ResizeColumns();
}

void CSendStatusDlg::OnDestroy() {
    if (m_edit && !m_messageLost)
        SaveChangedMessage(m_edit->WindowText());
    m_edit = nullptr;
    m_rows.Detach();
    m_list = nullptr;
    m_counter = nullptr;
}

Text CSendStatusDlg::LoadMessage(std::int32_t draftId, Win32Error* error) {
    Text text;
    CDraftsDb db;
    Win32Error result = db.Open();
    if (result == ERROR_SUCCESS)
        result = db.FindDraft(draftId, &text);
    db.Close();
    if (error)
        *error = result;
    return result == ERROR_SUCCESS ? text : Text();
}

Win32Error CSendStatusDlg::SaveMessage(const Text& text) {
    CDraftsDb db;
    Win32Error error = db.Open();
    std::uint32_t index = 0;
    if (error == ERROR_SUCCESS)
        error = db.FindDraft(kCurrentMessageId, nullptr, &index);
    if (error == ERROR_SUCCESS)
        error = db.UpdateDraftAt(index, text);
    db.Close();
    return error;
}

void CSendStatusDlg::TakeMessage(const Text& text) {
    const Win32Error error = SaveMessage(text);
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_MESSAGE_NOT_SAVED, error);
        return;
    }
    if (m_edit) {
        m_edit->SetWindowText(text);
        m_shownMessage = m_edit->WindowText();
    }
    UpdateSendButton();
}

Win32Error CSendStatusDlg::SaveChangedMessage(const Text& text) {
    // The edit gives line breaks as CR LF: a text read with a lone CR or LF comes back
    // changed without the user having touched it.
    if (text == m_shownMessage)
        return ERROR_SUCCESS;
    CDraftsDb db;
    Win32Error error = db.Open();
    Text stored;
    std::uint32_t index = 0;
    if (error == ERROR_SUCCESS)
        error = db.FindDraft(kCurrentMessageId, &stored, &index);
    if (error == ERROR_SUCCESS && stored != text)
        error = db.UpdateDraftAt(index, text);
    db.Close();
    if (error == ERROR_SUCCESS)
        m_shownMessage = text;
    return error;
}

bool CSendStatusDlg::MessageStoredOrLetGo() {
    // After a Send the user has been told how storing the message went.
    if (!m_edit || m_sending)
        return true;
    m_edit->CommitComposition();
    const Win32Error error = SaveChangedMessage(m_edit->WindowText());
    if (error == ERROR_SUCCESS)
        return true;
    // Told once, the user may try again or leave: a second failure lets the text go.
    if (m_toldNotSaved) {
        m_messageLost = true;
        return true;
    }
    m_toldNotSaved = true;
    ShowStoreError(this, IDS_MESSAGE_NOT_SAVED, error);
    return false;
}

void CSendStatusDlg::LoadRecipients() {
    if (!m_list)
        return;
    CMembersDb db;
    Win32Error error = db.Open();
    LivingMembers living;
    if (error == ERROR_SUCCESS) {
        living = LoadLivingMembers(db, UnreadableContactName());
        error = living.readError;
    }
    db.Close();
    // A recipient whose contact cannot be read is still listed, so that the user sees it
    // will not be reached. The last one put in is selected, as if each had been in turn.
    std::vector<CSortedNameRows::Row> rows;
    rows.reserve(living.rows.size());
    for (const LivingMembers::Row& member : living.rows)
        if (member.member.groupId == kRecipientsGroupId)
            rows.push_back({member.member.memberId, member.name, Text()});
    const int lastRow = m_rows.Assign(std::move(rows));
    if (lastRow >= 0) {
        SelectListRow(m_list, lastRow);
        m_list->setFocus(Qt::OtherFocusReason);
    }
    ForgetRecipientValues();
    UpdateSendButton();
    ResizeColumns();
    if (error != ERROR_SUCCESS)
        ShowStoreError(this, IDS_MEMBERS_NOT_READ, error);
    else if (living.purgeError != ERROR_SUCCESS)
        ShowStoreError(this, IDS_MEMBERS_NOT_DELETED, living.purgeError);
}

void CSendStatusDlg::AddRecipientRow(std::int32_t memberId, const Text& name) {
    if (!m_list)
        return;
    const int row = m_rows.Insert(memberId, name);
    SelectListRow(m_list, row);
    m_list->setFocus(Qt::OtherFocusReason);
    ForgetRecipientValues();
    UpdateSendButton();
    ResizeColumns();
}

void CSendStatusDlg::ResizeColumns() {
    if (!m_list)
        return;
    const double width = m_list->ClientWidth();
    m_list->SetColumnWidth(0, static_cast<int>(width * kNameShare));
    m_list->SetColumnWidth(1, static_cast<int>(width * kStatusShare));
}

void CSendStatusDlg::UpdateSendButton() {
    const bool hasText = m_edit && m_edit->GetWindowTextLength() > 0;
    const bool hasRows = m_list && m_list->GetItemCount() > 0;
    EnableMenuBarButton(this, ID_SEND, hasText && hasRows && !m_sending ? 1 : 0);
}

void CSendStatusDlg::OnSendLater() {
    // As Send: only while it could be pressed.
    if (m_sending || !m_edit || m_edit->GetWindowTextLength() == 0 || !m_list ||
        m_list->GetItemCount() == 0)
        return;
    std::int64_t sendAt = 0;
    if (ChooseSendTime(this, &sendAt))
        OnSend(sendAt);
}

void CSendStatusDlg::OnSend(std::int64_t sendAt) {
    // Text an input method is still composing is on screen too: it is taken in first.
    if (m_edit)
        m_edit->CommitComposition();
    if (!FieldsReadyToSend(CMessageFields(m_edit ? m_edit->WindowText() : Text())))
        return;
    std::unordered_set<std::int32_t> leftOut;
    if (!AskAboutOptedOut(&leftOut))
        return;
    const int answer =
        ShowMessageBox(this, IDS_APP_NAME, IDS_ASK_DELIVERY_NOTIFICATION, kAskDeliveryFlags);
    if (answer != IDYES && answer != IDNO)
        return;
    const bool deliveryReport = answer == IDYES;

    m_sending = true;
    UpdateSendButton();

    const Text sending = LoadString(IDS_STATUS_SENDING);
    const Text done = LoadString(IDS_STATUS_DONE);
    const Text failed = LoadString(IDS_STATUS_FAILED);
    const Text optedOut = LoadString(IDS_STATE_OPTED_OUT);

    // What is sent is what the store holds, so that the next opening shows the same text;
    // and it must be what the field shows, or nothing goes.
    const Text shown = m_edit ? m_edit->WindowText() : Text();
    SaveMessage(shown);
    if (LoadMessage(kCurrentMessageId) != shown) {
        ShowSendFailure(IDS_SEND_NOT_STORED);
        return;
    }

    std::unordered_map<std::int32_t, ContactRef> contacts;
    if (ReadRecipientContacts(&contacts) != ERROR_SUCCESS) {
        ShowSendFailure(IDS_SEND_RECIPIENTS_UNREADABLE);
        return;
    }
    // Each recipient's own text is filled in from its contact as it is now, once.
    const CMessageFields fields(shown);
    const int rows = m_list ? m_list->GetItemCount() : 0;
    // Without fields only names and numbers are read, every row's in one go.
    std::vector<CNameAndNumber> resolved;
    if (!fields.HasMarkup()) {
        std::vector<ContactRef> refs;
        refs.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            const auto found = contacts.find(static_cast<std::int32_t>(m_list->GetItemData(row)));
            refs.push_back(found == contacts.end() ? ContactRef{} : found->second);
        }
        ResolveContactRefs(refs, &resolved);
    }
    RecipientList recipients;
    recipients.Reserve(static_cast<std::uint32_t>(rows));
    CFramePacer pacer;
    int unpainted = 0;
    for (int row = 0; row < rows; ++row) {
        m_rows.SetSecond(row, sending);
        // The user sees the walk go down the list, each row's result as the next one
        // starts, painted once per display frame; only painting happens here, no input is
        // taken. The selection follows the walk at each frame, not at each row: moving it
        // costs the list more than the row's own work.
        if (pacer.FrameDue()) {
            m_rows.Repaint(unpainted, row);
            unpainted = row;
            SelectListRow(m_list, row);
            m_list->repaint();
        }
        bool added = false;
        const auto memberId = static_cast<std::int32_t>(m_list->GetItemData(row));
        if (leftOut.count(memberId)) {
            m_rows.SetSecond(row, optedOut);
            continue;
        }
        const auto found = contacts.find(memberId);
        FieldValues values;
        if (found == contacts.end()) {
            added = false;
        } else if (!fields.HasMarkup()) {
            const CNameAndNumber& contact = resolved[static_cast<std::size_t>(row)];
            if (SUCCEEDED(contact.result))
                added = SUCCEEDED(recipients.AddRecipient(contact.name, contact.number));
        } else if (SUCCEEDED(ReadFieldValues(found->second, &values))) {
            const Text own = fields.Expand(values);
            added = FitsOneMessage(own) &&
                    SUCCEEDED(recipients.AddRecipient(values.name, values.number, &own));
        }
        m_rows.SetSecond(row, added ? done : failed);
    }
    if (rows > 0)
        m_rows.Repaint(unpainted, rows - 1);
    if (m_list && rows > 0)
        SelectListRow(m_list, rows - 1);
    if (m_list)
        m_list->repaint();

    // A message to nobody would wait in the Outbox for ever.
    if (recipients.Count() == 0) {
        ShowSendFailure(IDS_SEND_NO_RECIPIENT);
        return;
    }
    const HRESULT sent = SendSmsToOutbox(recipients, shown, deliveryReport, sendAt);
    const Text names = RecipientNames(recipients);
    recipients.Clear();
    if (FAILED(sent)) {
        ShowSendFailure(QueueFailureString(sent));
        return;
    }
    if (sendAt > 0) {
        ShowScheduled(sendAt, names);
        EndDialog(IDOK);
        return;
    }
    StartMessagingApplication();
    CSendInfoDlg info;
    info.m_leftOut = static_cast<int>(leftOut.size());
    info.DoModal(nullptr);
    EndDialog(IDOK);
}

bool CSendStatusDlg::AskAboutOptedOut(std::unordered_set<std::int32_t>* leftOut) {
    COptedOutNumbers optedOut;
    // Unknown opt-outs leave the Send as it is: tmail still hands nothing to such a number.
    if (FAILED(optedOut.Load()) || optedOut.IsEmpty() || !m_list)
        return true;
    std::unordered_map<std::int32_t, ContactRef> contacts;
    if (ReadRecipientContacts(&contacts) != ERROR_SUCCESS)
        return true;
    // Every row's name and number in one go, as the Send itself reads them.
    const int rows = m_list->GetItemCount();
    std::vector<ContactRef> refs(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const auto found = contacts.find(static_cast<std::int32_t>(m_list->GetItemData(row)));
        if (found != contacts.end())
            refs[static_cast<std::size_t>(row)] = found->second;
    }
    std::vector<CNameAndNumber> resolved;
    ResolveContactRefs(refs, &resolved);
    QStringList names;
    int others = 0;
    for (int row = 0; row < rows; ++row) {
        const auto memberId = static_cast<std::int32_t>(m_list->GetItemData(row));
        const CNameAndNumber& contact = resolved[static_cast<std::size_t>(row)];
        if (!contacts.contains(memberId) || FAILED(contact.result))
            continue;
        if (!optedOut.Contains(contact.number)) {
            ++others;
        } else if (leftOut->insert(memberId).second) {
            names << (contact.name.trimmed().isEmpty() ? contact.number : contact.name);
        }
    }
    if (leftOut->empty())
        return true;
    if (others == 0) {
        ShowMessageBox(this, IDS_APP_NAME, IDS_ALL_OPTED_OUT, kSendFailedFlags);
        return false;
    }
    constexpr qsizetype kNamesShown = 10;
    Text named = names.mid(0, kNamesShown).join(QStringLiteral(", "));
    if (names.size() > kNamesShown)
        named += QStringLiteral(", \u2026");
    const Text question =
        leftOut->size() == 1
            ? FormatText(LoadString(IDS_ASK_LEAVE_OUT_ONE), named, others)
            : FormatText(LoadString(IDS_ASK_LEAVE_OUT, static_cast<int>(leftOut->size())),
                         static_cast<int>(leftOut->size()), named, others);
    return MessageBoxW(this, question, LoadString(IDS_APP_NAME),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void CSendStatusDlg::ShowSendFailure(int stringId) {
    // The composer stays, with the rows' statuses and the text as they are; Send stays off
    // for this showing.
    ShowMessageBox(this, IDS_APP_NAME, stringId, kSendFailedFlags);
}

Win32Error
CSendStatusDlg::ReadRecipientContacts(std::unordered_map<std::int32_t, ContactRef>* contacts) {
    // One pass over the file instead of a search from its start for every row; the first
    // record with an id is the one a search would find.
    CMembersDb db;
    const Win32Error opened = db.Open();
    if (opened != ERROR_SUCCESS)
        return opened;
    std::int32_t memberId = 0;
    ContactRef contact;
    std::uint32_t index = 0;
    Win32Error read = ERROR_SUCCESS;
    while ((read = db.ReadMemberAt(index, &memberId, nullptr, &contact)) == ERROR_SUCCESS) {
        contacts->try_emplace(memberId, contact);
        ++index;
    }
    db.Close();
    // Past the last record is the end of the walk; anything else is a store that failed.
    return read == ERROR_INVALID_INDEX ? ERROR_SUCCESS : read;
}

void CSendStatusDlg::OnDrafts() {
    CDraftsDlg drafts;
    drafts.m_selectMode = true;
    if (drafts.DoModal(nullptr) != IDOK)
        return;
    // A draft that cannot be read leaves the message as it is rather than emptying it.
    Win32Error error = ERROR_SUCCESS;
    const Text text = LoadMessage(drafts.m_chosenId, &error);
    if (error != ERROR_SUCCESS)
        ShowStoreError(this, IDS_DRAFT_NOT_READ, error);
    else
        TakeMessage(text);
}

void CSendStatusDlg::OnAddContact() {
    Text name;
    Text number;
    ContactRef contact;
    if (FAILED(PickContactNumber(Window(), &name, &number, &contact)))
        return;
    CMembersDb db;
    Win32Error error = db.Open();
    std::int32_t memberId = 0;
    if (error == ERROR_SUCCESS)
        error = db.AddMember(kRecipientsGroupId, contact, &memberId);
    db.Close();
    if (error == ERROR_SUCCESS)
        AddRecipientRow(memberId, name);
    else
        ShowStoreError(this, IDS_RECIPIENT_NOT_ADDED, error);
}

void CSendStatusDlg::OnAddFromGroup() {
    CGroupsDlg groups;
    groups.m_selectMode = true;
    if (groups.DoModal(nullptr) != IDOK)
        return;
    CMembersDb db;
    Win32Error error = db.Open();
    // Members already listed are copied all the same: each copy is a recipient of its own.
    if (error == ERROR_SUCCESS)
        error = db.CopyGroupMembers(kRecipientsGroupId, groups.m_chosenId);
    db.Close();
    // A copy that failed copied nothing: the list still shows the file.
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_GROUP_NOT_ADDED, error);
        return;
    }
    LoadRecipients();
}

void CSendStatusDlg::OnClearMessage() {
    TakeMessage(Text());
}

void CSendStatusDlg::OnClearRecipients() {
    if (ShowMessageBox(this, IDS_APP_NAME, IDS_CONFIRM_CLEAR, kConfirmClearFlags) != IDYES)
        return;
    CMembersDb db;
    Win32Error error = db.Open();
    if (error == ERROR_SUCCESS)
        error = db.DeleteGroupMembers(kRecipientsGroupId);
    db.Close();
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_RECIPIENTS_NOT_CLEARED, error);
        return;
    }
    m_rows.Clear();
    ForgetRecipientValues();
    ResizeColumns();
    UpdateSendButton();
}

void CSendStatusDlg::OnDeleteRecipient() {
    if (!m_list)
        return;
    const int selected = m_list->GetSelectedIndex();
    if (selected < 0)
        return;
    CMembersDb db;
    Win32Error error = db.Open();
    std::uint32_t index = 0;
    const auto memberId = static_cast<std::int32_t>(m_list->GetItemData(selected));
    if (error == ERROR_SUCCESS)
        error = db.FindMember(memberId, nullptr, nullptr, &index);
    if (error == ERROR_SUCCESS)
        error = db.DeleteRecord(index);
    db.Close();
    if (error != ERROR_SUCCESS) {
        ShowStoreError(this, IDS_RECIPIENT_NOT_DELETED, error);
        return;
    }
    m_rows.Remove(selected);
    ForgetRecipientValues();
    UpdateSendButton();
    ResizeColumns();
}

void CSendStatusDlg::ForgetRecipientValues() {
    m_fields.Forget();
    UpdateCounter();
}

std::vector<FieldValues> CSendStatusDlg::RowValues() {
    const int rows = m_list ? m_list->GetItemCount() : 0;
    if (!m_fields.Loaded()) {
        std::unordered_map<std::int32_t, ContactRef> all;
        std::unordered_map<std::int32_t, ContactRef> listed;
        // Unreadable members give no values: the counter and the checks go by the others,
        // and Send marks them failed.
        ReadRecipientContacts(&all);
        for (int row = 0; row < rows; ++row) {
            const auto memberId = static_cast<std::int32_t>(m_list->GetItemData(row));
            if (const auto found = all.find(memberId); found != all.end())
                listed.insert(*found);
        }
        m_fields.Load(listed);
    }
    std::vector<FieldValues> values;
    values.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        if (const FieldValues* v = m_fields.Of(static_cast<std::int32_t>(m_list->GetItemData(row))))
            values.push_back(*v);
    return values;
}

void CSendStatusDlg::UpdateCounter() {
    if (!m_counter)
        return;
    const Text text = m_edit ? m_edit->WindowText() : Text();
    const int rows = m_list ? m_list->GetItemCount() : 0;
    const bool perRecipient = rows > 0 && CMessageFields(text).HasFields();
    m_counter->SetWindowText(
        CSmsCounter::Line(text, rows, perRecipient ? RowValues() : std::vector<FieldValues>()));
}

bool CSendStatusDlg::FieldsReadyToSend(const CMessageFields& fields) {
    if (!fields.UnknownField().isEmpty()) {
        MessageBoxW(this, FormatText(LoadString(IDS_UNKNOWN_FIELD), fields.UnknownField()),
                    LoadString(IDS_APP_NAME), kSendFailedFlags);
        return false;
    }
    if (!fields.HasMarkup() || !m_list)
        return true;
    // The contacts as they are now, not as the counter last read them.
    m_fields.Forget();
    RowValues();
    int missing[CMessageFields::kFieldCount] = {};
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const FieldValues* values =
            m_fields.Of(static_cast<std::int32_t>(m_list->GetItemData(row)));
        if (!values)
            continue;
        if (fields.Expand(*values).size() > kMaxSmsText) {
            MessageBoxW(this,
                        FormatText(LoadString(IDS_FIELD_TEXT_TOO_LONG), m_list->GetItemText(row, 0),
                                   static_cast<int>(kMaxSmsText)),
                        LoadString(IDS_APP_NAME), kSendFailedFlags);
            return false;
        }
        for (const CMessageFields::Field field : fields.MissingValues(*values))
            ++missing[static_cast<int>(field)];
    }
    QStringList lines;
    for (int field = 0; field < CMessageFields::kFieldCount; ++field) {
        if (missing[field] == 1)
            lines.append(LoadString(IDS_MISSING_FIRST_NAME_ONE + field));
        else if (missing[field] > 1)
            lines.append(FormatText(LoadString(IDS_MISSING_FIRST_NAME + field, missing[field]),
                                    missing[field]));
    }
    if (lines.isEmpty())
        return true;
    const Text question =
        FormatText(LoadString(IDS_ASK_SEND_MISSING), lines.join(QStringLiteral(";\r\n")));
    return MessageBoxW(this, question, LoadString(IDS_APP_NAME), kAskMissingFlags) == IDYES;
}

void CSendStatusDlg::OnInsertField(int command) {
    if (!m_edit || m_sending)
        return;
    const auto field = static_cast<CMessageFields::Field>(command - ID_INSERT_FIRST_NAME);
    const Text markup = u'{' + CMessageFields::FieldName(field) + u'}';
    m_edit->setFocus(Qt::OtherFocusReason);
    // Half a field would be an unknown one: it goes in whole or not at all.
    if (m_edit->Room() < markup.size()) {
        QApplication::beep();
        return;
    }
    m_edit->ReplaceSel(markup);
}

void CSendStatusDlg::OnPreview() {
    const int row = m_list ? m_list->GetSelectedIndex() : -1;
    if (row < 0) {
        ShowMessageBox(this, IDS_PREVIEW_CAPTION, IDS_PREVIEW_NO_ROW, MB_OK | MB_ICONASTERISK);
        return;
    }
    if (m_edit)
        m_edit->CommitComposition();
    std::unordered_map<std::int32_t, ContactRef> contacts;
    ReadRecipientContacts(&contacts);
    const auto found = contacts.find(static_cast<std::int32_t>(m_list->GetItemData(row)));
    FieldValues values;
    if (found == contacts.end() || FAILED(ReadFieldValues(found->second, &values))) {
        ShowMessageBox(this, IDS_PREVIEW_CAPTION, IDS_PREVIEW_UNREADABLE,
                       MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const Text text = m_edit ? m_edit->WindowText() : Text();
    MessageBoxW(this, CSmsCounter::Preview(text, values.name, values),
                LoadString(IDS_PREVIEW_CAPTION), MB_OK | MB_ICONASTERISK);
}
