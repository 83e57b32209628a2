#include "history/history_dlg.h"

#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "send/outbox_writer.h"
#include "send/send_status_dlg.h"
#include "store/drafts_db.h"
#include "tests/history/history_fixture.h"
#include "tests/support/list_rows.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/messaging_stand_in.h"
#include "tests/support/screen_script.h"
#include "tests/support/small_disk.h"
#include "tests/support/store_locker.h"

#include <QToolButton>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

const HistoryTest::Recipients kFive = {
    {"Ann", "+4911"}, {"Bob", "+4912"}, {"Cy", "+4913"}, {"Dee", "+4914"}, {"Eve", "+4915"}};

class HistoryActionsTest : public HistoryTest {
protected:
    // A message to five as tmail leaves it: sent, two failed, unconfirmed, delivered.
    std::int64_t Settled(bool report) {
        const std::int64_t id = Queue(QStringLiteral("Choir at 8"), kFive, report);
        Move(id, 0, RecipientStatus::Sent);
        Move(id, 1, RecipientStatus::Failed, QStringLiteral("invalid number"), 4);
        Move(id, 2, RecipientStatus::Failed, QStringLiteral("no network"), 4);
        Move(id, 3, RecipientStatus::Unconfirmed, QStringLiteral("the modem did not answer"));
        Move(id, 4, RecipientStatus::Sent, QStringLiteral("delivered"));
        MoveToSent(id);
        return id;
    }

    // The recipients (name, number) of the newest message and its delivery-report flag.
    std::pair<Recipients, bool> Newest() {
        const std::vector<MessageRecord> all = Messages();
        Recipients recipients;
        for (const RecipientRecord& r : RecipientsOf(all.back().id))
            recipients.emplace_back(r.displayName, r.address);
        return {recipients, all.back().DeliveryReport()};
    }

    Text CurrentMessage() {
        CDraftsDb drafts;
        Text text;
        EXPECT_EQ(drafts.Open(), ERROR_SUCCESS);
        EXPECT_EQ(drafts.FindDraft(1, &text), ERROR_SUCCESS);
        return text;
    }
    void SetCurrentMessage(const Text& text) {
        CDraftsDb drafts;
        std::uint32_t index = 0;
        ASSERT_EQ(drafts.Open(), ERROR_SUCCESS);
        ASSERT_EQ(drafts.FindDraft(1, nullptr, &index), ERROR_SUCCESS);
        ASSERT_EQ(drafts.UpdateDraftAt(index, text), ERROR_SUCCESS);
    }
};

TEST_F(HistoryActionsTest, AMessagesScreenNamesEachRecipientItsNumberAndStateLive) {
    const std::int64_t id = Queue(QStringLiteral("hello"), {{"Ann", "+4911"},
                                                            {"", "+4912"},
                                                            {"Cy", "+4913"},
                                                            {"Dee", "+4914"},
                                                            {"Eve", "+4915"},
                                                            {"Fay", "+4916"},
                                                            {"Ann", "+4911"}});
    Move(id, 1, RecipientStatus::Handed);
    Move(id, 2, RecipientStatus::Sent);
    Move(id, 3, RecipientStatus::Sent, QStringLiteral("delivered (DeliveryOK)"));
    Move(id, 4, RecipientStatus::Failed, QStringLiteral("invalid number"), 3);
    Move(id, 5, RecipientStatus::Unconfirmed, QStringLiteral("the command timed out"));
    Move(id, 6, RecipientStatus::Duplicate);
    RunHistory([&](CDialog*, CListView* list) {
        CScreenScript script;
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog* screen) {
            CListView* rows = Rows(screen);
            EXPECT_EQ(screen->WindowText(), QStringLiteral("Recipients"));
            CMenuBar* bar = Device().ActiveMenuBar();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->ButtonAt(0)->text(), QStringLiteral("Details"));
            EXPECT_EQ(bar->ButtonAt(1)->text(), QStringLiteral("Menu"));
            EXPECT_EQ(ListRows(rows, 0),
                      (std::vector<Text>{"Ann", "+4912", "Cy", "Dee", "Eve", "Fay", "Ann"}));
            EXPECT_EQ(ListRows(rows, 1), (std::vector<Text>{"+4911", "+4912", "+4913", "+4914",
                                                            "+4915", "+4916", "+4911"}));
            EXPECT_EQ(ListRows(rows, 2),
                      (std::vector<Text>{"Waiting", "Handed on", "Sent", "Delivered", "Failed",
                                         "Unconfirmed", "Duplicate"}));
            EXPECT_EQ(rows->GetItemAccessibleName(4), QStringLiteral("Eve, +4915, Failed"));
            EXPECT_EQ(rows->GetSelectedIndex(), 0);

            // tmail goes on while it shows.
            Move(id, 0, RecipientStatus::Handed);
            EXPECT_TRUE(WaitFor([&] { return rows->GetItemText(0, 2) == "Handed on"; }));
            Move(id, 0, RecipientStatus::Sent);
            Move(id, 1, RecipientStatus::Failed, QStringLiteral("rejected"), 2);
            EXPECT_TRUE(WaitFor([&] {
                return rows->GetItemText(0, 2) == "Sent" && rows->GetItemText(1, 2) == "Failed";
            }));
            Device().PressX();
        });
        Device().PressKeyboardKey(Qt::Key_F1); // the left soft key: Open
        EXPECT_TRUE(script.Done());
        // Back on the list, which caught up meanwhile.
        EXPECT_EQ(
            list->GetItemText(0, 2),
            QStringLiteral("1 delivered, 2 sent, 2 failed, 1 unconfirmed, 1 twice in the list"));
    });
}

TEST_F(HistoryActionsTest, DetailsTellTheReasonTheAttemptsAndTheTimes) {
    const std::int64_t id = Settled(false);
    RunHistory([&](CDialog*, CListView* list) {
        CScreenScript script;
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog* screen) {
            CListView* rows = Rows(screen);
            Device().PressKey(rows, Qt::Key_Down);
            Device().PressSoftKey(0); // Details
        });
        Text shown;
        script.When(IDD_RECIPIENT_DETAILS, [&](CDialog* details) {
            EXPECT_EQ(details->WindowText(), QStringLiteral("Details"));
            shown = details->Static(IDC_DETAILS)->PlainText();
            Device().PressOk();
        });
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog* screen) {
            // A tap on a row shows its details too.
            Device().TapRow(Rows(screen), 3);
        });
        Text unconfirmed;
        script.When(IDD_RECIPIENT_DETAILS, [&](CDialog* details) {
            unconfirmed = details->Static(IDC_DETAILS)->PlainText();
            // The keyboard alone closes it as well: the screen has no field, yet takes the keys.
            Device().PressKeyboardKey(Qt::Key_Escape);
        });
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog*) { Device().PressX(); });
        Device().PressEnter(list);
        EXPECT_TRUE(script.Done());
        const QStringList lines = shown.split(u'\n');
        ASSERT_GE(lines.size(), 7) << shown.toStdString();
        EXPECT_EQ(lines[0], "Bob");
        EXPECT_EQ(lines[1], "Number: +4912");
        EXPECT_EQ(lines[2], "State: Failed");
        EXPECT_EQ(lines[3], "It was not sent.");
        EXPECT_EQ(lines[4], "Reason: invalid number");
        EXPECT_EQ(lines[5], "Attempts: 4");
        EXPECT_TRUE(lines[6].startsWith("Queued: ")) << lines[6].toStdString();
        EXPECT_TRUE(shown.contains("Last change: ")) << shown.toStdString();
        EXPECT_TRUE(unconfirmed.contains("State: Unconfirmed\nIt may have been sent, but no one"))
            << unconfirmed.toStdString();
    });
    (void)id;
}

TEST_F(HistoryActionsTest, ResendGoesToTheFailedOnlyAndToTheUnconfirmedOnlyWhenAskedTwice) {
    const std::int64_t id = Settled(true);
    RunHistory([&](CDialog*, CListView* list) {
        // Yes to the failed, the default No to the unconfirmed.
        {
            CMessageBoxAnswers answers({IDYES, IDNO});
            Device().ChoosePopupItem(1, ID_RESEND_FAILED);
            ASSERT_EQ(answers.Asked().size(), 2u);
            EXPECT_EQ(answers.Asked()[0].text,
                      "Send the message again to the 2 recipients it did not reach?");
            EXPECT_EQ(answers.Asked()[0].flags & MB_TYPEMASK, MB_YESNO);
            EXPECT_EQ(answers.Asked()[1].text, "1 recipient may have received it already "
                                               "(unconfirmed). Send it to that recipient too?");
            EXPECT_EQ(answers.Asked()[1].flags & MB_DEFMASK, MB_DEFBUTTON2);
        }
        EXPECT_EQ(MessagingStarts(AppDir(), 1), 1);
        const auto [first, report] = Newest();
        EXPECT_EQ(first, (Recipients{{"Bob", "+4912"}, {"Cy", "+4913"}}));
        EXPECT_TRUE(report);
        EXPECT_EQ(Messages().back().TextBody(), "Choir at 8");
        // The new message is the newest row, and selected.
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 2), "2 waiting");
        EXPECT_EQ(list->GetSelectedIndex(), 0);

        // From the first message again: both questions Yes.
        Device().PressKey(list, Qt::Key_Down);
        {
            CMessageBoxAnswers answers({IDYES, IDYES});
            Device().ChoosePopupItem(1, ID_RESEND_FAILED);
        }
        EXPECT_EQ(Newest().first,
                  (Recipients{{"Bob", "+4912"}, {"Cy", "+4913"}, {"Dee", "+4914"}}));
        EXPECT_EQ(MessagingStarts(AppDir(), 2), 2);

        // No to the first question: nothing.
        Device().PressKey(list, Qt::Key_End);
        {
            CMessageBoxAnswers answers({IDNO});
            Device().ChoosePopupItem(1, ID_RESEND_FAILED);
        }
        EXPECT_EQ(Messages().size(), 3u);
    });
    EXPECT_EQ(MessagingStarts(AppDir(), 0), 2);
    (void)id;
}

TEST_F(HistoryActionsTest, OwnTextsShowInTheDetailsAndGoAgainToTheFailed) {
    // As a Send of a text with fields queues it.
    RecipientList list;
    ASSERT_EQ(list.Reserve(3), S_OK);
    const Text own[] = {QStringLiteral("Hi Ann, choir at 8"), QStringLiteral("Hi Bob, choir at 8"),
                        QString::fromUtf8("Hi Çem, choir at 8")};
    ASSERT_EQ(list.AddRecipient("Ann", "+4911", &own[0]), S_OK);
    ASSERT_EQ(list.AddRecipient("Bob", "+4912", &own[1]), S_OK);
    ASSERT_EQ(list.AddRecipient(QString::fromUtf8("Çem"), "+4913", &own[2]), S_OK);
    ASSERT_EQ(SendSmsToOutbox(list, QStringLiteral("Hi {first name}, choir at 8"), false), S_OK);
    const std::int64_t id = Messages().back().id;
    Move(id, 0, RecipientStatus::Sent);
    Move(id, 1, RecipientStatus::Failed, QStringLiteral("invalid number"), 4);
    Move(id, 2, RecipientStatus::Failed, QStringLiteral("no network"), 4);
    MoveToSent(id);
    RunHistory([&](CDialog*, CListView* historyList) {
        CScreenScript script;
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog* screen) {
            Device().PressKey(Rows(screen), Qt::Key_Down);
            Device().PressSoftKey(0); // Details
        });
        Text shown;
        script.When(IDD_RECIPIENT_DETAILS, [&](CDialog* details) {
            shown = details->Static(IDC_DETAILS)->PlainText();
            Device().PressOk();
        });
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog*) { Device().PressX(); });
        Device().PressEnter(historyList);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(shown.startsWith("Bob\n")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("\nIts text: Hi Bob, choir at 8\n")) << shown.toStdString();

        CMessageBoxAnswers answers({IDYES});
        Device().ChoosePopupItem(1, ID_RESEND_FAILED);
        EXPECT_EQ(MessagingStarts(AppDir(), 1), 1);
    });
    const MessageRecord again = Messages().back();
    ASSERT_NE(again.id, id);
    EXPECT_EQ(again.TextBody(), "Hi {first name}, choir at 8");
    const std::vector<RecipientRecord> resent = RecipientsOf(again.id);
    ASSERT_EQ(resent.size(), 2u);
    EXPECT_EQ(resent[0].address, "+4912");
    EXPECT_EQ(resent[0].text, own[1]);
    EXPECT_EQ(resent[1].address, "+4913");
    EXPECT_EQ(resent[1].text, own[2]);
}

TEST_F(HistoryActionsTest, ResendFromTheRecipientsAndWhenNobodyFailed) {
    const std::int64_t only = Queue(QStringLiteral("unsure"), {{"Ann", "+4911"}, {"Bob", "+4912"}});
    Move(only, 0, RecipientStatus::Unconfirmed);
    Move(only, 1, RecipientStatus::Sent);
    RunHistory([&](CDialog*, CListView* list) {
        CScreenScript script;
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog*) {
            // Only unconfirmed ones: their own question alone, and No sends nothing.
            {
                CMessageBoxAnswers answers({IDNO});
                Device().ChoosePopupItem(1, ID_RESEND_FAILED);
                ASSERT_EQ(answers.Asked().size(), 1u);
                EXPECT_EQ(answers.Asked()[0].flags & MB_DEFMASK, MB_DEFBUTTON2);
            }
            {
                CMessageBoxAnswers answers({IDYES});
                Device().ChoosePopupItem(1, ID_RESEND_FAILED);
            }
            Device().PressX();
        });
        Device().PressEnter(list);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(Newest().first, (Recipients{{"Ann", "+4911"}}));
        EXPECT_EQ(MessagingStarts(AppDir(), 1), 1);

        // The new one reached nobody yet, and failed nobody: nothing to send again.
        ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() == 2; }));
        Device().PressKey(list, Qt::Key_Home);
        CMessageBoxAnswers answers({IDOK});
        Device().ChoosePopupItem(1, ID_RESEND_FAILED);
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].text, "There is no recipient the message did not reach.");
    });
    EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(HistoryActionsTest, ALockedStoreTakesNoResendAndTheUserIsTold) {
    Settled(false);
    RunHistory([&](CDialog*, CListView*) {
        CStoreLocker locker(StorePath(), 0);
        CMessageBoxAnswers answers({IDYES, IDNO, IDOK});
        Device().ChoosePopupItem(1, ID_RESEND_FAILED);
        ASSERT_EQ(answers.Asked().size(), 3u);
        EXPECT_EQ(answers.Asked()[2].text,
                  "Nothing was sent: another program is using the message store.");
    });
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(MessagingStarts(AppDir(), 0), 0);
}

TEST_F(HistoryActionsTest, AFullDiskTakesNoResendAndTheUserIsTold) {
    Settled(false);
    m_store.Db().Close();
    CSmallDisk disk(DeviceDir());
    if (!disk.IsMounted())
        GTEST_SKIP() << CSmallDisk::kWhyNot;
    RunHistory([&](CDialog*, CListView*) {
        disk.Fill();
        CMessageBoxAnswers answers({IDYES, IDYES, IDOK});
        Device().ChoosePopupItem(1, ID_RESEND_FAILED);
        ASSERT_EQ(answers.Asked().size(), 3u);
        EXPECT_EQ(answers.Asked()[2].text, "Nothing was sent: the disk is full.");
    });
    disk.Free();
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(MessagingStarts(AppDir(), 0), 0);
    m_store.Db().Close();
}

TEST_F(HistoryActionsTest, CopyPutsTheTextIntoTheComposerAskingBeforeItReplacesOne) {
    Queue(QStringLiteral("Bring cake"), {{"Ann", "+4911"}});
    SetCurrentMessage(QStringLiteral("half written"));
    RunHistory([&](CDialog*, CListView*) {
        {
            CMessageBoxAnswers answers({IDNO});
            Device().ChoosePopupItem(1, ID_COPY_TO_MESSAGE);
            ASSERT_EQ(answers.Asked().size(), 1u);
            EXPECT_EQ(answers.Asked()[0].text,
                      "Replace the message you are writing with this text?");
            EXPECT_EQ(answers.Asked()[0].flags & MB_DEFMASK, MB_DEFBUTTON2);
        }
        EXPECT_EQ(CurrentMessage(), "half written");
        {
            CMessageBoxAnswers answers({IDYES});
            Device().ChoosePopupItem(1, ID_COPY_TO_MESSAGE);
        }
        EXPECT_EQ(CurrentMessage(), "Bring cake");
        // An empty message is replaced without a question.
        SetCurrentMessage(Text());
        CMessageBoxAnswers none({});
        Device().ChoosePopupItem(1, ID_COPY_TO_MESSAGE);
        EXPECT_EQ(CurrentMessage(), "Bring cake");
    });
}

TEST_F(HistoryActionsTest, CopyOverAnOpenComposerGoesIntoTheMessageBeingWritten) {
    Queue(QStringLiteral("Bring cake"), {{"Ann", "+4911"}});
    SetCurrentMessage(Text());
    CSendStatusDlg composer;
    CScreenScript script;
    script.When(IDD_SEND_STATUS, [&](CDialog* screen) {
        CEdit* field = screen->Edit(IDC_MESSAGE);
        ASSERT_NE(field, nullptr);
        Device().Type(field, QStringLiteral("half typed"));
        // History over the composer, as the notification's Show opens it.
        RunHistory([&](CDialog*, CListView*) {
            CMessageBoxAnswers answers({IDYES});
            Device().ChoosePopupItem(1, ID_COPY_TO_MESSAGE);
            ASSERT_EQ(answers.Asked().size(), 1u) << "what is being typed is asked about";
        });
        EXPECT_EQ(field->WindowText(), "Bring cake");
        Device().PressX();
    });
    composer.DoModal(nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(CurrentMessage(), "Bring cake") << "closing the composer kept the copy";
}

TEST_F(HistoryActionsTest, DeleteIsRefusedWhileSendingAndAsksFirst) {
    const std::int64_t id = Queue(QStringLiteral("going"), {{"Ann", "+4911"}, {"Bob", "+4912"}});
    Move(id, 0, RecipientStatus::Sent);
    Move(id, 1, RecipientStatus::Handed);
    RunHistory([&](CDialog*, CListView* list) {
        {
            CMessageBoxAnswers answers({IDOK});
            Device().ChoosePopupItem(1, ID_DELETE);
            ASSERT_EQ(answers.Asked().size(), 1u);
            EXPECT_EQ(answers.Asked()[0].text, "This message is still being sent. It can be "
                                               "deleted once every recipient is done.");
        }
        EXPECT_EQ(Messages().size(), 1u);

        Move(id, 1, RecipientStatus::Failed, QStringLiteral("no network"));
        ASSERT_TRUE(WaitFor([&] { return list->GetItemText(0, 2) == "1 sent, 1 failed"; }));
        {
            CMessageBoxAnswers answers({IDNO});
            Device().ChoosePopupItem(1, ID_DELETE);
            ASSERT_EQ(answers.Asked().size(), 1u);
            EXPECT_EQ(answers.Asked()[0].text, "Delete this message from the history?");
            EXPECT_EQ(answers.Asked()[0].flags & MB_DEFMASK, MB_DEFBUTTON2);
        }
        EXPECT_EQ(Messages().size(), 1u);
        {
            CMessageBoxAnswers answers({IDYES});
            Device().ChoosePopupItem(1, ID_DELETE);
        }
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(RecipientsOf(id).empty());
        EXPECT_EQ(ListRows(list), std::vector<Text>{"Nothing was sent yet."});
    });
    // A later message never takes the id of a deleted one, which a transport may still know.
    EXPECT_GT(Queue(QStringLiteral("next"), {{"Cy", "+4913"}}), id);
}

} // namespace
