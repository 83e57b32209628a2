#include "tests/send/composer_fixture.h"

#include "contacts/contact_access.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "resources/ids.h"
#include "send/send_status_dlg.h"
#include "store/drafts_db.h"
#include "store/members_db.h"
#include "tests/support/messaging_stand_in.h"
#include "tests/support/screen_script.h"

#include <QToolButton>

// Takes one queued name per call. An empty name, an empty queue and a contact that cannot be found
// give the same cancelled result, but the last two also fail the test.
HRESULT CPickByName::Choose(const CContactChooserRequest& request, CContactChoice* choice) {
    ++m_asked;
    m_owner = request.owner;
    EXPECT_EQ(request.requiredProperties, std::vector<CEPROPID>{PIMPR_ALL_PHONE});
    if (m_names.empty()) {
        ADD_FAILURE() << "the chooser was not expected";
        return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    }
    const Text name = m_names.front();
    m_names.pop_front();
    if (name.isEmpty())
        return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    CContactsDb db;
    std::vector<CContactSummary> found;
    std::vector<CPhoneNumber> numbers;
    // The order matters: each front() is reached only after the empty check before it. The first
    // match and its first number are picked.
    if (FAILED(db.Open()) || FAILED(db.FindPickable(name, &found)) || found.empty() ||
        FAILED(db.ReadNumbers(found.front().oid, &numbers)) || numbers.empty()) {
        ADD_FAILURE() << "no contact to pick named " << name.toStdString();
        return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    }
    *choice = {found.front().oid, found.front().name, numbers.front().propid,
               numbers.front().number};
    return S_OK;
}

void ComposerTest::SetUp() {
    CDeviceTest::SetUp();
    // Each test starts a run of its own, with the contact service of its own device.
    ResetContactAppForTesting();
    ASSERT_EQ(m_contacts.Open(), S_OK);
    ASSERT_EQ(m_messages.Open(MessagesPath()), S_OK);
    m_chooserScope = std::make_unique<CContactChooserScope>(&m_chooser);
    WriteMessagingStandIn(AppDir());
}

void ComposerTest::TearDown() {
    // A name left in the queue means that the composer asked for fewer contacts than the test
    // planned.
    EXPECT_TRUE(m_chooser.Finished()) << "contacts left unpicked";
    m_chooserScope.reset();
    ResetContactAppForTesting();
    m_contacts.Close();
    CDeviceTest::TearDown();
}

ContactRef ComposerTest::AddContact(const Text& name, const Text& number, const Text& firstName,
                                    const Text& lastName) {
    CContactCard card;
    card.name = name;
    card.givenName = firstName;
    card.familyName = lastName;
    card.phones.push_back({number, {QStringLiteral("cell")}, {}});
    CEOID oid = 0;
    EXPECT_EQ(m_contacts.AddContact(card, &oid), S_OK);
    std::vector<CPhoneNumber> numbers;
    EXPECT_EQ(m_contacts.ReadNumbers(oid, &numbers), S_OK);
    return {oid, numbers.empty() ? 0 : numbers.front().propid};
}

void ComposerTest::DeleteContact(const ContactRef& contact) {
    EXPECT_EQ(m_contacts.DeleteContact(contact.contactId), S_OK);
}

std::int32_t ComposerTest::AddMember(std::int32_t groupId, const ContactRef& contact) {
    CMembersDb db;
    EXPECT_EQ(db.Open(), ERROR_SUCCESS);
    std::int32_t id = 0;
    EXPECT_EQ(db.AddMember(groupId, contact, &id), ERROR_SUCCESS);
    return id;
}

std::vector<MemberRow> ComposerTest::Members() {
    CMembersDb db;
    EXPECT_EQ(db.Open(), ERROR_SUCCESS);
    std::vector<MemberRow> rows;
    MemberRow row;
    for (std::uint32_t i = 0;
         db.ReadMemberAt(i, &row.memberId, &row.groupId, &row.contact) == ERROR_SUCCESS; ++i)
        rows.push_back(row);
    return rows;
}

Text ComposerTest::StoredMessage() {
    CDraftsDb db;
    EXPECT_EQ(db.Open(), ERROR_SUCCESS);
    Text text;
    // Draft 1 is the record in which the composer's message is kept.
    EXPECT_EQ(db.FindDraft(1, &text), ERROR_SUCCESS);
    return text;
}

void ComposerTest::StoreMessage(const Text& text) {
    CDraftsDb db;
    ASSERT_EQ(db.Open(), ERROR_SUCCESS);
    // UpdateDraftAt() wants the position of the record, so its id 1 is first turned into an index.
    // The record must exist already.
    std::uint32_t index = 0;
    ASSERT_EQ(db.FindDraft(1, nullptr, &index), ERROR_SUCCESS);
    ASSERT_EQ(db.UpdateDraftAt(index, text), ERROR_SUCCESS);
}

int ComposerTest::RunComposer(const std::function<void(CDialog*)>& act) {
    CScreenScript script;
    // The script must be set before DoModal(), which returns only after the screen has ended.
    script.When(IDD_SEND_STATUS, act);
    CSendStatusDlg composer;
    const int code = composer.DoModal(nullptr);
    Device().Settle();
    return code;
}

CEdit* ComposerTest::MessageField(CDialog* composer) {
    return composer->Edit(IDC_MESSAGE);
}

CListView* ComposerTest::RecipientRows(CDialog* composer) {
    return composer->ListView(IDC_LIST);
}

QStringList ComposerTest::Rows(CDialog* composer, bool statuses) {
    QStringList rows;
    CListView* list = RecipientRows(composer);
    for (int row = 0; list && row < list->GetItemCount(); ++row)
        rows << list->GetItemText(row, statuses ? 1 : 0);
    return rows;
}

bool ComposerTest::SendEnabled() {
    CMenuBar* bar = Device().ActiveMenuBar();
    QToolButton* send = bar ? bar->Button(ID_SEND) : nullptr;
    EXPECT_NE(send, nullptr) << "no Send key";
    return send && send->isEnabled();
}

std::vector<MessageRecord> ComposerTest::Outbox() {
    std::vector<MessageRecord> messages;
    EXPECT_EQ(m_messages.Messages(kOutboxFolder, &messages), S_OK);
    return messages;
}

std::vector<RecipientRecord> ComposerTest::RecipientsOf(const MessageRecord& message) {
    std::vector<RecipientRecord> recipients;
    EXPECT_EQ(m_messages.Recipients(message.id, &recipients), S_OK);
    return recipients;
}

int ComposerTest::MessagingStarts(int expected) {
    return ::MessagingStarts(AppDir(), expected);
}
