#include "platform/messaging/store/messages_db.h"
#include "platform/ui/list_view.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "send/send_later_keeper.h"
#include "shell/list_form.h"
#include "store/drafts_db.h"
#include "tests/history/history_fixture.h"
#include "tests/support/list_rows.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/messaging_stand_in.h"
#include "tests/support/time_zone_scope.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <memory>

namespace {

std::int64_t Berlin(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Berlin"))
        .toSecsSinceEpoch();
}

class HistoryScheduledTest : public HistoryTest {
protected:
    void SetUp() override {
        m_zone = std::make_unique<CTimeZoneScope>(
            "Europe/Berlin", QLocale(QLocale::English, QLocale::UnitedKingdom));
        HistoryTest::SetUp();
        // No user systemd to stop a timer on.
        CSendLaterKeeper::Instance().UseBus(QDBusConnection::connectToBus(
            QStringLiteral("unix:path=%1/no-bus").arg(DeviceDir()), QStringLiteral("no-bus")));
        CSendLaterKeeper::Instance().UseStore(StorePath());
        m_later = QDateTime::currentSecsSinceEpoch() / 60 * 60 + 3600;
    }
    void TearDown() override {
        HistoryTest::TearDown();
        QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
        m_zone.reset();
    }

    void Hold(std::int64_t id, RecipientRecord::Held held) {
        if (!m_store.Db().IsOpen()) {
            ASSERT_EQ(m_store.Open(StorePath()), S_OK);
        }
        std::vector<RecipientRecord> recipients;
        ASSERT_EQ(m_store.Recipients(id, &recipients), S_OK);
        for (RecipientRecord& r : recipients) {
            r.status = RecipientStatus::Handed;
            r.ref = QStringLiteral("gateway x%1").arg(r.position);
            r.held = held;
        }
        ASSERT_EQ(m_store.UpdateRecipients(id, recipients), S_OK);
    }

    std::unique_ptr<CTimeZoneScope> m_zone;
    std::int64_t m_later = 0;
};

TEST_F(HistoryScheduledTest, ARowSaysWhenItIsScheduledAndOnceSentBothTimes) {
    const std::int64_t sent =
        Queue(QStringLiteral("went late"), {{"Ann", "+4911"}}, false, Berlin(2027, 3, 28, 18, 0));
    Move(sent, 0, RecipientStatus::Sent);
    MoveToSent(sent);
    // The computer was off at 18:00; tmail sent it at 18:42.
    ASSERT_EQ(m_store.Db().Exec("UPDATE messages SET moved_at = '2027-03-28T16:42:00Z'"), S_OK);
    Queue(QStringLiteral("practice"), {{"Bob", "+4912"}}, false, Berlin(2028, 1, 5, 18, 0));
    RunHistory([&](CDialog*, CListView* list) {
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 0), "practice");
        EXPECT_EQ(list->GetItemText(0, 1), "Scheduled for Wed 5 Jan, 18:00");
        EXPECT_EQ(list->GetItemText(1, 1), "scheduled 18:00, sent 18:42");
    });
}

TEST_F(HistoryScheduledTest, SendNowMakesTheTimeNowAndStartsTmail) {
    const std::int64_t plain = Queue(QStringLiteral("at once"), {{"Ann", "+4911"}});
    const std::int64_t id = Queue(QStringLiteral("later"), {{"Bob", "+4912"}}, false, m_later);
    RunHistory([&](CDialog*, CListView* list) {
        SelectListRow(list, 1); // the message sent at once
        {
            CMessageBoxAnswers answers({IDOK});
            Device().ChoosePopupItem(1, ID_SEND_NOW);
            ASSERT_EQ(answers.Asked().size(), 1u);
            EXPECT_EQ(answers.Asked()[0].text, "This message no longer waits for its time.");
        }
        EXPECT_EQ(MessagingStarts(AppDir(), 0), 0);
        SelectListRow(list, 0);
        const std::int64_t before = QDateTime::currentSecsSinceEpoch();
        Device().ChoosePopupItem(1, ID_SEND_NOW);
        std::vector<MessageRecord> messages = Messages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].id, plain);
        EXPECT_EQ(messages[1].id, id);
        EXPECT_GE(messages[1].sendAt, before);
        EXPECT_LE(messages[1].sendAt, QDateTime::currentSecsSinceEpoch());
        EXPECT_EQ(MessagingStarts(AppDir(), 1), 1);
    });
}

TEST_F(HistoryScheduledTest, CancelAsksThenDeletesWhatVelotextHolds) {
    const std::int64_t id =
        Queue(QStringLiteral("later"), {{"Ann", "+4911"}, {"Bob", "+4912"}}, false, m_later);
    RunHistory([&](CDialog*, CListView* list) {
        {
            CMessageBoxAnswers answers({IDNO});
            Device().ChoosePopupItem(1, ID_CANCEL_SCHEDULED);
            ASSERT_EQ(answers.Asked().size(), 1u);
            EXPECT_TRUE(answers.Asked()[0].text.startsWith("Cancel this message, scheduled for "))
                << answers.Asked()[0].text.toStdString();
            EXPECT_EQ(answers.Asked()[0].flags & MB_DEFMASK, MB_DEFBUTTON2);
        }
        EXPECT_EQ(Messages().size(), 1u);
        {
            CMessageBoxAnswers answers({IDYES});
            Device().ChoosePopupItem(1, ID_CANCEL_SCHEDULED);
        }
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(RecipientsOf(id).empty());
        EXPECT_EQ(ListRows(list), std::vector<Text>{"Nothing was sent yet."});
    });
    EXPECT_EQ(MessagingStarts(AppDir(), 0), 0);
}

TEST_F(HistoryScheduledTest, CancelOfWhatATransportHoldsLeavesItToTmailOrSaysThePhoneSendsIt) {
    const std::int64_t takeBack = Queue(QStringLiteral("held"), {{"Ann", "+4911"}}, false, m_later);
    Hold(takeBack, RecipientRecord::Held::Cancellable);
    const std::int64_t keeps = Queue(QStringLiteral("kept"), {{"Bob", "+4912"}}, false, m_later);
    Hold(keeps, RecipientRecord::Held::NotCancellable);
    RunHistory([&](CDialog*, CListView* list) {
        SelectListRow(list, 1);
        {
            CMessageBoxAnswers answers({IDYES});
            Device().ChoosePopupItem(1, ID_CANCEL_SCHEDULED);
            ASSERT_EQ(answers.Asked().size(), 1u);
            EXPECT_TRUE(answers.Asked()[0].text.startsWith("Cancel this message"));
        }
        // tmail takes it back from the transport, then removes it.
        EXPECT_EQ(RecipientsOf(takeBack)[0].status, RecipientStatus::Cancelling);
        EXPECT_EQ(MessagingStarts(AppDir(), 1), 1);

        SelectListRow(list, 0);
        {
            CMessageBoxAnswers answers({IDYES});
            Device().ChoosePopupItem(1, ID_CANCEL_SCHEDULED);
            ASSERT_EQ(answers.Asked().size(), 1u);
            EXPECT_TRUE(answers.Asked()[0].text.startsWith(
                "The phone already holds this message and will still send it at "))
                << answers.Asked()[0].text.toStdString();
        }
        EXPECT_TRUE(RecipientsOf(keeps).empty());
    });
}

TEST_F(HistoryScheduledTest, CopyToMessageTakesTheTextOfAScheduledMessage) {
    Queue(QStringLiteral("Thursday's practice"), {{"Ann", "+4911"}}, false, m_later);
    RunHistory([&](CDialog*, CListView*) {
        CMessageBoxAnswers answers({IDYES});
        Device().ChoosePopupItem(1, ID_COPY_TO_MESSAGE);
    });
    CDraftsDb drafts;
    Text text;
    ASSERT_EQ(drafts.Open(), ERROR_SUCCESS);
    ASSERT_EQ(drafts.FindDraft(1, &text), ERROR_SUCCESS);
    EXPECT_EQ(text, "Thursday's practice");
}

} // namespace
