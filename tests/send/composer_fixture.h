#pragma once

#include "platform/messaging/store/messages_db.h"
#include "platform/pim/contact_chooser.h"
#include "platform/pim/contacts_db.h"
#include "store/contact_ref.h"
#include "tests/support/device_test.h"

#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CDialog;
class CEdit;
class CListView;

// Picks contacts in the device's contacts database by name, as the user would in the
// chooser; an empty name cancels.
class CPickByName : public IContactChooser {
public:
    void Then(const Text& name) { m_names.push_back(name); }
    HRESULT Choose(const CContactChooserRequest& request, CContactChoice* choice) override;
    int Asked() const { return m_asked; }
    QWidget* LastOwner() const { return m_owner; }
    bool Finished() const { return m_names.empty(); }

private:
    std::deque<Text> m_names;
    int m_asked = 0;
    QWidget* m_owner = nullptr;
};

struct MemberRow {
    std::int32_t memberId = 0;
    std::int32_t groupId = 0;
    ContactRef contact;
    friend bool operator==(const MemberRow&, const MemberRow&) = default;
};

// The composer on a device of its own: real record files in the application folder, real
// contacts and message databases in the device folder, and a fake messaging application
// beside the executable that notes each start.
class ComposerTest : public CDeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A contact with one number, and the parts of its name when given; the reference to that
    // number.
    ContactRef AddContact(const Text& name, const Text& number, const Text& firstName = Text(),
                          const Text& lastName = Text());
    void DeleteContact(const ContactRef& contact);
    std::int32_t AddMember(std::int32_t groupId, const ContactRef& contact);
    std::vector<MemberRow> Members();
    Text StoredMessage();
    void StoreMessage(const Text& text);

    // Runs the composer; act works it as the user would and must end it.
    int RunComposer(const std::function<void(CDialog*)>& act);

    static CEdit* MessageField(CDialog* composer);
    static CListView* RecipientRows(CDialog* composer);
    // Column 0 of every row, or column 1 when statuses is true.
    static QStringList Rows(CDialog* composer, bool statuses = false);
    bool SendEnabled();

    // Messages in the Outbox of the message store, oldest first.
    std::vector<MessageRecord> Outbox();
    std::vector<RecipientRecord> RecipientsOf(const MessageRecord& message);
    // How often the messaging application was started; waits up to a few seconds for
    // `expected` starts, so that a start on its way is counted.
    int MessagingStarts(int expected);

    Text MessagesPath() const { return DeviceDir() + QStringLiteral("/messages.db"); }

    CContactsDb m_contacts;
    CMessagesDb m_messages;
    CPickByName m_chooser;
    std::unique_ptr<CContactChooserScope> m_chooserScope;
};
