#include "platform/messaging/store/msg_types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "send/outbox_writer.h"
#include "send/recipient_list.h"
#include "tests/send/composer_fixture.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/reply_spool.h"
#include "tests/support/screen_script.h"

#include <QThread>

#include <memory>

namespace {

// The composer where some of its recipients replied STOP to an earlier message, as the real
// tmail learned it from a gammu-smsd spool.
class OptedOutSendTest : public ComposerTest {
protected:
    void SetUp() override {
        ComposerTest::SetUp();
        m_spool = std::make_unique<CReplySpool>(DeviceDir() + QStringLiteral("/../spool"));
        AddMember(1, AddContact("Ada Byron", "+15550001"));
        AddMember(1, AddContact("Bob Stone", "+15550002"));
        AddMember(1, AddContact("", "+49 170 1234567"));
        StoreMessage("Practice moves to Thursday");
    }
    void TearDown() override {
        m_spool.reset();
        ComposerTest::TearDown();
    }

    // An earlier message to them, answered by each "number: text" in turn.
    void Answer(const std::vector<std::pair<Text, Text>>& replies) {
        RecipientList list;
        ASSERT_EQ(list.Reserve(3), S_OK);
        for (const char* number : {"+15550001", "+15550002", "+491701234567"})
            ASSERT_EQ(list.AddRecipient(QString(), QString::fromLatin1(number)), S_OK);
        ASSERT_EQ(SendSmsToOutbox(list, "Coming?", false), S_OK);
        ASSERT_EQ(m_spool->RunTmail(), 6) << m_spool->Output().toStdString();
        for (const auto& [number, text] : replies) {
            m_spool->PlaceReply(number, text);
            ASSERT_EQ(m_spool->RunTmail({"--receive"}), 0) << m_spool->Output().toStdString();
            QThread::msleep(1100); // a later reply comes a second later at least
        }
    }

    // Sends from the composer, answering the boxes; what they asked, the rows' states after,
    // and the result screen's text (empty when none came).
    struct Outcome {
        std::vector<MessageBoxRequest> asked;
        QStringList statuses;
        Text result;
    };
    Outcome Send(std::vector<int> answers, bool queued) {
        Outcome outcome;
        CMessageBoxAnswers boxes(std::move(answers));
        RunComposer([&](CDialog* composer) {
            CScreenScript result;
            if (queued)
                result.When(IDD_SEND_INFO, [&](CDialog* screen) {
                    outcome.result = screen->Static(IDC_SEND_INFO)->WindowText();
                    Device().PressOk();
                });
            Device().PressSoftKey(1);
            outcome.statuses = Rows(composer, true);
            if (!composer->IsEnded())
                Device().PressX();
        });
        outcome.asked = boxes.Asked();
        return outcome;
    }

    std::unique_ptr<CReplySpool> m_spool;
};

TEST_F(OptedOutSendTest, OneQuestionNamesThemAndTheMessageGoesToTheOthers) {
    Answer({{"+15550002", "STOP"}, {"+491701234567", "Stop"}});
    const std::size_t before = Outbox().size();
    const Outcome sent = Send({IDYES, IDNO}, true);
    ASSERT_EQ(sent.asked.size(), 2u);
    EXPECT_EQ(sent.asked[0].text.toStdString(),
              "2 recipients asked to receive no more messages (they replied STOP) and will be "
              "left out: +49 170 1234567, Bob Stone. Send to the other 1?");
    EXPECT_EQ(sent.asked[0].flags & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(sent.asked[0].flags & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_TRUE(sent.asked[1].text.startsWith("Do you want to receive delivery notification?"));
    // Rows in the list's order: the nameless one first.
    EXPECT_EQ(sent.statuses, (QStringList{"Opted out", "Done", "Opted out"}));
    EXPECT_TRUE(
        sent.result.endsWith("2 recipients were left out: they asked to receive no more messages."))
        << sent.result.toStdString();
    const std::vector<MessageRecord> outbox = Outbox();
    ASSERT_EQ(outbox.size(), before + 1);
    const std::vector<RecipientRecord> recipients = RecipientsOf(outbox.back());
    ASSERT_EQ(recipients.size(), 1u);
    EXPECT_EQ(recipients[0].address, "+15550001");
    EXPECT_EQ(outbox.back().TextBody(), "Practice moves to Thursday");
}

TEST_F(OptedOutSendTest, NoToTheQuestionQueuesNothing) {
    Answer({{"+15550002", "STOP"}});
    const std::size_t before = Outbox().size();
    const Outcome sent = Send({IDNO}, false);
    ASSERT_EQ(sent.asked.size(), 1u);
    EXPECT_EQ(sent.asked[0].text,
              "1 recipient asked to receive no more messages (replied STOP) and will be left "
              "out: Bob Stone. Send to the other 2?");
    EXPECT_EQ(sent.statuses, (QStringList{"", "", ""}));
    EXPECT_EQ(sent.result, Text());
    EXPECT_EQ(Outbox().size(), before);
}

TEST_F(OptedOutSendTest, ASendWhereEveryoneOptedOutIsRefused) {
    Answer({{"+15550001", "stop"}, {"+15550002", "UNSUBSCRIBE"}, {"+491701234567", "Arrêt"}});
    const std::size_t before = Outbox().size();
    const Outcome sent = Send({IDOK}, false);
    ASSERT_EQ(sent.asked.size(), 1u);
    EXPECT_EQ(sent.asked[0].text, "Nothing was sent: every recipient asked to receive no more "
                                  "messages (they replied STOP).");
    EXPECT_EQ(Outbox().size(), before);
    EXPECT_EQ(sent.result, Text());
}

TEST_F(OptedOutSendTest, NoOneOptedOutOrInAgainAsksNothingMore) {
    Answer({{"+15550002", "STOP"}, {"+15550002", "START"}});
    const std::size_t before = Outbox().size();
    const Outcome sent = Send({IDNO}, true);
    ASSERT_EQ(sent.asked.size(), 1u);
    EXPECT_TRUE(sent.asked[0].text.startsWith("Do you want to receive delivery notification?"));
    EXPECT_EQ(sent.statuses, (QStringList{"Done", "Done", "Done"}));
    EXPECT_FALSE(sent.result.contains("left out"));
    ASSERT_EQ(Outbox().size(), before + 1);
    EXPECT_EQ(RecipientsOf(Outbox().back()).size(), 3u);
}

} // namespace
