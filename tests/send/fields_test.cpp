#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "send/send_status_dlg.h"
#include "tests/send/composer_fixture.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/qt_print.h"
#include "tests/support/screen_script.h"

#include <QTextCursor>
#include <QTimer>

#include <map>

namespace {

// The composer with fields in its text: contacts whose names split into first and last,
// one of them with a name outside the GSM alphabet, one without a first name.
class FieldsTest : public ComposerTest {
protected:
    void SetUp() override {
        ComposerTest::SetUp();
        m_anna = AddContact("Anna Berg", "+15550001", "Anna", "Berg");
        m_sule = AddContact(QString::fromUtf8("Şule Kaya"), "+15550002", QString::fromUtf8("Şule"),
                            "Kaya");
        m_choir = AddContact("Ode Choir", "+15550003");
        AddMember(1, m_anna);
        AddMember(1, m_sule);
        AddMember(1, m_choir);
    }

    static Text Counter(CDialog* composer) {
        CStatic* counter = composer->Static(IDC_SMS_COUNT);
        return counter ? counter->WindowText() : QStringLiteral("(no counter)");
    }

    void Retype(CEdit* field, const Text& text) {
        field->SetWindowText(Text());
        Device().Type(field, text);
    }

    // Presses Send; the result screen that follows a queued message is closed.
    void PressSend(bool queues = true) {
        if (!queues) {
            Device().PressSoftKey(1);
            return;
        }
        CScreenScript result;
        result.When(IDD_SEND_INFO, [](CDialog* screen) { screen->EndDialog(IDOK); });
        Device().PressSoftKey(1);
    }

    // Each queued recipient's number with the text it is to get (none: the message's).
    std::map<Text, std::optional<Text>> QueuedTexts() {
        std::map<Text, std::optional<Text>> texts;
        for (const MessageRecord& message : Outbox())
            for (const RecipientRecord& r : RecipientsOf(message))
                texts[r.address] = r.text;
        return texts;
    }

    ContactRef m_anna;
    ContactRef m_sule;
    ContactRef m_choir;
};

TEST_F(FieldsTest, EachRecipientIsQueuedItsOwnTextAndTheMessageKeepsItAsTyped) {
    const Text typed = QStringLiteral("Hi {First Name|friend}, practice moves to Thursday");
    StoreMessage(typed);
    CMessageBoxAnswers answers({IDNO});
    RunComposer([&](CDialog*) { PressSend(); });
    ASSERT_EQ(answers.Asked().size(), 1u) << "only the delivery question";
    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].TextBody(), typed);
    const std::map<Text, std::optional<Text>> expected = {
        {"+15550001", QStringLiteral("Hi Anna, practice moves to Thursday")},
        {"+15550002", QString::fromUtf8("Hi Şule, practice moves to Thursday")},
        {"+15550003", QStringLiteral("Hi friend, practice moves to Thursday")}};
    EXPECT_EQ(QueuedTexts(), expected);
    EXPECT_EQ(StoredMessage(), typed) << "the draft keeps the fields as typed";
    EXPECT_EQ(MessagingStarts(1), 1);
}

TEST_F(FieldsTest, ATextWithoutFieldsIsQueuedAsBefore) {
    StoreMessage("Practice moves to Thursday :}");
    CMessageBoxAnswers answers({IDNO});
    RunComposer([&](CDialog*) { PressSend(); });
    const std::map<Text, std::optional<Text>> expected = {
        {"+15550001", std::nullopt}, {"+15550002", std::nullopt}, {"+15550003", std::nullopt}};
    EXPECT_EQ(QueuedTexts(), expected);
    ASSERT_EQ(Outbox().size(), 1u);
    EXPECT_EQ(Outbox()[0].TextBody(), "Practice moves to Thursday :}");
}

TEST_F(FieldsTest, AnUnknownFieldIsRefusedByNameAndNothingIsQueued) {
    StoreMessage("Hi {frist name}, see you");
    CMessageBoxAnswers answers({IDOK});
    const int code = RunComposer([&](CDialog* composer) {
        PressSend(false);
        EXPECT_EQ(Device().Active(), composer);
        EXPECT_TRUE(SendEnabled()) << "the user may mend the text and send";
        EXPECT_EQ(Rows(composer, true), (QStringList{"", "", ""}));
        Device().PressX();
    });
    EXPECT_EQ(code, IDCANCEL);
    ASSERT_EQ(answers.Asked().size(), 1u) << "no delivery question before the refusal";
    EXPECT_TRUE(answers.Asked()[0].text.startsWith(
        "Nothing was sent: the text has the field {frist name}, which is not known."))
        << answers.Asked()[0].text.toStdString();
    EXPECT_EQ(answers.Asked()[0].flags, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_TRUE(Outbox().empty());
    EXPECT_EQ(MessagingStarts(0), 0);
}

TEST_F(FieldsTest, MissingValuesAreAskedAboutWithNoAsTheDefault) {
    // A second recipient without first name, and one without last name.
    AddMember(1, AddContact("Dan", "+15550004"));
    StoreMessage("Dear {first name} {last name}");
    const Text question = QStringLiteral("2 recipients have no first name;\r\n"
                                         "2 recipients have no last name: Send anyway?");
    {
        CMessageBoxAnswers answers({IDNO});
        RunComposer([&](CDialog* composer) {
            PressSend(false);
            EXPECT_EQ(Device().Active(), composer);
            EXPECT_TRUE(SendEnabled());
            Device().PressX();
        });
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].text, question);
        EXPECT_EQ(answers.Asked()[0].flags, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
        EXPECT_TRUE(Outbox().empty());
    }
    {
        // One recipient short of a value: the sentence says so in the singular.
        StoreMessage("Dear {last name|all}, {first name}");
        DeleteContact(m_choir);
        CMessageBoxAnswers answers({IDYES, IDNO});
        RunComposer([&](CDialog*) { PressSend(); });
        ASSERT_EQ(answers.Asked().size(), 2u);
        EXPECT_EQ(answers.Asked()[0].text, "1 recipient has no first name: Send anyway?");
        const std::map<Text, std::optional<Text>> expected = {
            {"+15550001", QStringLiteral("Dear Berg, Anna")},
            {"+15550002", QString::fromUtf8("Dear Kaya, Şule")},
            {"+15550004", QStringLiteral("Dear all, ")}};
        EXPECT_EQ(QueuedTexts(), expected);
    }
}

TEST_F(FieldsTest, TheCounterFollowsTypingAndTheRecipientsPerAlphabet) {
    StoreMessage(Text());
    RunComposer([&](CDialog* composer) {
        CEdit* field = MessageField(composer);
        EXPECT_EQ(Counter(composer), "0 characters, 0 SMS each, 0 SMS in all");
        Device().Type(field, Text(64, u'x'));
        EXPECT_EQ(Counter(composer), "64 characters, 1 SMS each, 3 SMS in all");
        // 160 GSM characters still fit one SMS; {first name} fills them differently.
        Retype(field, Text(150, u'x') + QStringLiteral("{first name}"));
        // Anna: 154, one SMS; Şule: UCS-2, 154 units make three; Ode Choir: 150, one.
        EXPECT_EQ(Counter(composer), QString::fromUtf8("1–3 SMS each, 5 SMS in all"));
        Retype(field, QStringLiteral("Hi {name}"));
        EXPECT_EQ(Counter(composer), "1 SMS each, 3 SMS in all");
        // The recipients change: the one with the long text goes.
        Device().TapRow(RecipientRows(composer), 2);
        Retype(field, Text(150, u'x') + QStringLiteral("{first name}"));
        Device().ChoosePopupItem(0, ID_DELETE_RECIPIENT);
        EXPECT_EQ(Rows(composer), (QStringList{"Anna Berg", "Ode Choir"})) << "Şule was deleted";
        EXPECT_EQ(Counter(composer), "1 SMS each, 2 SMS in all");
        // Doubled braces count as the one brace that goes out.
        Retype(field, QStringLiteral("{{x}}"));
        EXPECT_EQ(Counter(composer), "3 characters, 1 SMS each, 2 SMS in all");
        Device().PressX();
    });
}

TEST_F(FieldsTest, InsertFieldPutsTheFieldAtTheCursor) {
    StoreMessage(Text());
    RunComposer([&](CDialog* composer) {
        CEdit* field = MessageField(composer);
        Device().Type(field, "Hi , see you");
        // The caret after "Hi ".
        for (int i = 0; i < 9; ++i)
            Device().PressKey(field, Qt::Key_Left);
        Device().ChoosePopupItem(0, ID_INSERT_FIRST_NAME);
        EXPECT_EQ(field->WindowText(), "Hi {first name}, see you");
        Device().PressKey(field, Qt::Key_End, Qt::ControlModifier);
        Device().ChoosePopupItem(0, ID_INSERT_NUMBER);
        EXPECT_EQ(field->WindowText(), "Hi {first name}, see you{number}");
        EXPECT_EQ(Counter(composer), "1 SMS each, 3 SMS in all");
        // A field that no longer fits goes in not at all, never cut.
        field->SetWindowText(Text(1020, u'x'));
        Device().PressKey(field, Qt::Key_End, Qt::ControlModifier);
        Device().ChoosePopupItem(0, ID_INSERT_LAST_NAME);
        EXPECT_EQ(field->WindowText(), Text(1020, u'x'));
        Device().PressX();
    });
    EXPECT_EQ(StoredMessage(), Text(1020, u'x'));
}

TEST_F(FieldsTest, PreviewShowsTheSelectedRecipientsTextWithCountAndAlphabet) {
    StoreMessage("Hi {first name|friend}!");
    CMessageBoxAnswers answers({IDOK, IDOK, IDOK});
    RunComposer([&](CDialog* composer) {
        CListView* rows = RecipientRows(composer);
        ASSERT_EQ(Rows(composer),
                  (QStringList{"Anna Berg", "Ode Choir", QString::fromUtf8("Şule Kaya")}));
        Device().TapRow(rows, 2);
        Device().ChoosePopupItem(0, ID_PREVIEW);
        Device().TapRow(rows, 1);
        Device().ChoosePopupItem(0, ID_PREVIEW);
        Device().TapRow(rows, 0);
        Device().ChoosePopupItem(0, ID_PREVIEW);
        Device().PressX();
    });
    ASSERT_EQ(answers.Asked().size(), 3u);
    EXPECT_EQ(answers.Asked()[0].caption, "Preview");
    EXPECT_EQ(answers.Asked()[0].text,
              QString::fromUtf8("To Şule Kaya:\r\n\r\nHi Şule!\r\n\r\n1 SMS, UCS-2 (Unicode)"));
    EXPECT_EQ(answers.Asked()[1].text, "To Ode Choir:\r\n\r\nHi friend!\r\n\r\n1 SMS, GSM 7-bit");
    EXPECT_EQ(answers.Asked()[2].text, "To Anna Berg:\r\n\r\nHi Anna!\r\n\r\n1 SMS, GSM 7-bit");
    EXPECT_TRUE(Outbox().empty());
}

} // namespace
