#include "send/outbox_writer.h"

#include "platform/messaging/store/messages_db.h"
#include "tests/messaging/store/faulty_messaging.h"
#include "tests/support/qt_print.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Step = CFaultyMessaging::Step;

class OutboxWriter : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("messages.db");
        ASSERT_EQ(m_db.Open(m_path), S_OK);
        ASSERT_EQ(m_list.Reserve(3), S_OK);
        ASSERT_EQ(m_list.AddRecipient("Anna", "+49 170 111"), S_OK);
        ASSERT_EQ(m_list.AddRecipient("Ben", "0171 222"), S_OK);
        ASSERT_EQ(m_list.AddRecipient(QString::fromUtf8("Чен"), "333"), S_OK);
    }

    std::vector<MessageRecord> Outbox() {
        std::vector<MessageRecord> messages;
        EXPECT_EQ(m_db.Messages(kOutboxFolder, &messages), S_OK);
        return messages;
    }

    std::vector<StoreRecord> Stores() {
        std::vector<StoreRecord> stores;
        EXPECT_EQ(m_db.Stores(&stores), S_OK);
        return stores;
    }

    HRESULT Send(const Text& text, bool report = false) {
        CFaultyMessaging messaging(m_path);
        const HRESULT hr = SendSmsToOutbox(messaging, m_list, text, report);
        EXPECT_EQ(messaging.OpenObjects(), 0);
        EXPECT_EQ(messaging.Initialized(), 0);
        return hr;
    }

    QTemporaryDir m_dir;
    Text m_path;
    CMessagesDb m_db;
    RecipientList m_list;
};

TEST_F(OutboxWriter, OneMessageForAllRecipientsWithTheSevenProperties) {
    CFaultyMessaging messaging(m_path);
    ASSERT_EQ(SendSmsToOutbox(messaging, m_list, "Meeting at 8", true), S_OK);
    EXPECT_EQ(messaging.OpenObjects(), 0);
    EXPECT_EQ(messaging.Initialized(), 0);

    ASSERT_EQ(messaging.lastProps.size(), 7u);
    const PropTag order[] = {PR_SUBJECT_W,
                             PR_MSG_STATUS,
                             PR_MESSAGE_FLAGS,
                             PR_MESSAGE_CLASS_W,
                             PR_MESSAGE_SIZE,
                             PR_ORIGINATOR_DELIVERY_REPORT_REQUESTED,
                             PR_PROOF_OF_DELIVERY_REQUESTED};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(messaging.lastProps[i].ulPropTag, order[i]) << i;

    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 1u);
    const MessageRecord& m = outbox[0];
    EXPECT_EQ(m.storeName, "SMS");
    EXPECT_EQ(m.TextBody(), "Meeting at 8");
    EXPECT_EQ(m.Prop(PR_MSG_STATUS)->number, MSGSTATUS_RECTYPE_SMS);
    EXPECT_EQ(m.Prop(PR_MESSAGE_FLAGS)->number, MSGFLAG_UNSENT);
    EXPECT_EQ(m.Prop(PR_MESSAGE_CLASS_W)->text, "IPM.SMStext");
    EXPECT_EQ(m.Prop(PR_MESSAGE_SIZE)->number, 1024);
    EXPECT_EQ(m.Prop(PR_ORIGINATOR_DELIVERY_REPORT_REQUESTED)->number, 1);
    EXPECT_EQ(m.Prop(PR_PROOF_OF_DELIVERY_REQUESTED)->number, 1);

    std::vector<RecipientRecord> recipients;
    ASSERT_EQ(m_db.Recipients(m.id, &recipients), S_OK);
    ASSERT_EQ(recipients.size(), 3u);
    const char* const numbers[] = {"+49 170 111", "0171 222", "333"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recipients[i].type, MAPI_TO);
        EXPECT_EQ(recipients[i].addrType, "SMS");
        EXPECT_EQ(recipients[i].address, numbers[i]);
        EXPECT_EQ(recipients[i].status, RecipientStatus::Queued);
    }
    EXPECT_EQ(recipients[2].displayName, QString::fromUtf8("Чен"));
}

TEST_F(OutboxWriter, DeliveryFlagsFollowTheAnswerAndSizeIsFixed) {
    ASSERT_EQ(Send("x", false), S_OK);
    ASSERT_EQ(Send(Text(1000, u'y'), true), S_OK);
    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 2u);
    EXPECT_EQ(outbox[0].Prop(PR_ORIGINATOR_DELIVERY_REPORT_REQUESTED)->number, 0);
    EXPECT_EQ(outbox[0].Prop(PR_PROOF_OF_DELIVERY_REQUESTED)->number, 0);
    EXPECT_EQ(outbox[1].Prop(PR_ORIGINATOR_DELIVERY_REPORT_REQUESTED)->number, 1);
    EXPECT_EQ(outbox[1].Prop(PR_PROOF_OF_DELIVERY_REQUESTED)->number, 1);
    for (const MessageRecord& m : outbox)
        EXPECT_EQ(m.Prop(PR_MESSAGE_SIZE)->number, 1024);
}

TEST_F(OutboxWriter, TextLimitIsCountedInUtf16Units) {
    const Text emoji = QString::fromUtf8("😀"); // two UTF-16 units
    struct Case {
        Text text;
        HRESULT expected;
    } cases[] = {
        {Text(1024, u'a'), S_OK},
        {Text(1025, u'a'), E_INVALIDARG},
        {emoji.repeated(512), S_OK},
        {emoji.repeated(512) + "a", E_INVALIDARG},
        {Text(), S_OK},
        {QStringLiteral("Meet at 5") + QChar(u'\0') + QStringLiteral(" not 6"), E_INVALIDARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        CFaultyMessaging messaging(m_path);
        EXPECT_EQ(SendSmsToOutbox(messaging, m_list, c.text, false), c.expected);
        if (FAILED(c.expected)) {
            EXPECT_EQ(messaging.Calls(Step::Initialize), 0); // the store is never touched
        }
    }
    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 3u);
    EXPECT_EQ(outbox[1].TextBody(), emoji.repeated(512));
}

TEST_F(OutboxWriter, StoreIsFoundByNameIgnoringCaseFirstInTableOrder) {
    const EntryId original = Stores()[0].entryId;
    StoreRecord other, second;
    ASSERT_EQ(m_db.AddStore("Other", &other), S_OK);
    ASSERT_EQ(m_db.AddStore("SMS", &second), S_OK);
    ASSERT_EQ(m_db.RenameStore(original, "Mail"), S_OK);
    ASSERT_EQ(m_db.RenameStore(other.entryId, "sms"), S_OK);
    ASSERT_EQ(Send("to the lower-case store"), S_OK);
    ASSERT_EQ(m_db.RenameStore(other.entryId, "Sms"), S_OK);
    ASSERT_EQ(Send("mixed case"), S_OK);
    ASSERT_EQ(m_db.RenameStore(other.entryId, "Other"), S_OK);
    ASSERT_EQ(Send("the later SMS store"), S_OK);
    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 3u);
    EXPECT_EQ(outbox[0].storeEntryId, other.entryId);
    EXPECT_EQ(outbox[1].storeEntryId, other.entryId);
    EXPECT_EQ(outbox[2].storeEntryId, second.entryId);

    // Two stores named "SMS": the first in the table takes the message.
    ASSERT_EQ(m_db.RenameStore(original, "SMS"), S_OK);
    CFaultyMessaging messaging(m_path);
    ASSERT_EQ(SendSmsToOutbox(messaging, m_list, "first", false), S_OK);
    EXPECT_EQ(messaging.Calls(Step::OpenMsgStore), 1);
    EXPECT_EQ(Outbox().back().storeEntryId, original);
}

TEST_F(OutboxWriter, NoSmsStoreGivesNotFoundAndNoMessage) {
    for (const StoreRecord& store : Stores())
        ASSERT_EQ(m_db.RenameStore(store.entryId, "SMS2"), S_OK);
    ASSERT_EQ(m_db.AddStore("MMS"), S_OK);
    EXPECT_EQ(Send("nobody"), static_cast<HRESULT>(0x80070490u));
    EXPECT_TRUE(Outbox().empty());
}

TEST_F(OutboxWriter, EveryFailingStepReturnsItsCodeAndLeavesNothingOpen) {
    ASSERT_EQ(m_db.AddStore("Mail"), S_OK);
    ASSERT_EQ(m_db.RenameStore(Stores()[0].entryId, "Other"), S_OK);
    ASSERT_EQ(m_db.RenameStore(Stores()[1].entryId, "SMS"), S_OK);
    // The SMS store is the second row: the first row's store is opened and passed over.
    struct Case {
        Step step;
        int occurrence;
    } cases[] = {
        {Step::Initialize, 1},       {Step::Logon, 1},          {Step::GetMsgStoresTable, 1},
        {Step::QueryRow, 1},         {Step::QueryRow, 2},       {Step::OpenMsgStore, 1},
        {Step::OpenMsgStore, 2},     {Step::GetDisplayName, 1}, {Step::GetDisplayName, 2},
        {Step::GetOutboxId, 1},      {Step::OpenEntry, 1},      {Step::CreateMessage, 1},
        {Step::ModifyRecipients, 1}, {Step::SetProps, 1},       {Step::SubmitMessage, 1},
    };
    HRESULT code = static_cast<HRESULT>(0x80040100u);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step) * 10 + c.occurrence);
        ++code;
        CFaultyMessaging messaging(m_path);
        messaging.FailAt(c.step, code, c.occurrence);
        EXPECT_EQ(SendSmsToOutbox(messaging, m_list, "never queued", false), code);
        EXPECT_EQ(messaging.OpenObjects(), 0);
        EXPECT_EQ(messaging.Initialized(), 0);
        EXPECT_TRUE(Outbox().empty());
    }
    EXPECT_EQ(Send("after all"), S_OK);
    EXPECT_EQ(Outbox().size(), 1u);
}

TEST_F(OutboxWriter, ListWithoutRecipientsIsRefusedByTheStore) {
    RecipientList empty;
    ASSERT_EQ(empty.Reserve(2), S_OK);
    CSqliteMessaging messaging(m_path);
    EXPECT_EQ(SendSmsToOutbox(messaging, empty, "to nobody", false), MAPI_E_NO_RECIPIENTS);
    RecipientList none; // Reserve failed: no address list at all
    EXPECT_TRUE(FAILED(SendSmsToOutbox(messaging, none, "to nobody", false)));
    EXPECT_EQ(messaging.OpenObjects(), 0);
    EXPECT_TRUE(Outbox().empty());
}

TEST_F(OutboxWriter, DamagedOrUnreadableStoreFailsCleanly) {
    QTemporaryDir dir;
    const Text damaged = dir.filePath("damaged.db");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    CSqliteMessaging broken(damaged);
    EXPECT_EQ(SendSmsToOutbox(broken, m_list, "hello", false),
              HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT));
    EXPECT_EQ(broken.OpenObjects(), 0);
    EXPECT_EQ(broken.Initialized(), 0);

    CSqliteMessaging missing(dir.filePath("no/such/folder/messages.db"));
    EXPECT_TRUE(FAILED(SendSmsToOutbox(missing, m_list, "hello", false)));
}

TEST_F(OutboxWriter, DefaultStoreLivesInTheDeviceFolderWithMode0600) {
    QTemporaryDir device;
    qputenv("VELOTEXT_DEVICE_DIR", QFile::encodeName(device.path()));
    EXPECT_EQ(SendSmsToOutbox(m_list, "to the device", false), S_OK);
    qunsetenv("VELOTEXT_DEVICE_DIR");
    const Text path = device.filePath("messages.db");
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0); // no group or other bits
    CMessagesDb db;
    ASSERT_EQ(db.Open(path), S_OK);
    std::vector<MessageRecord> outbox;
    ASSERT_EQ(db.Messages(kOutboxFolder, &outbox), S_OK);
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].TextBody(), "to the device");
}

} // namespace
