#include "history/history_command.h"
#include "history/history_dlg.h"
#include "history/history_message_dlg.h"
#include "history/reply_fetch.h"
#include "history/reply_tally.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "resources/resource_catalogue.h"
#include "store/groups_db.h"
#include "store/members_db.h"
#include "tests/history/replies_fixture.h"
#include "tests/support/list_rows.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/messaging_stand_in.h"
#include "tests/support/screen_script.h"

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QThread>

#include <algorithm>

namespace {

const Text kAsk = QStringLiteral("Practice moves to Thursday. Reply YES or NO");
const HistoryTest::Recipients kChoir = {{"Ann", "+4917011111"},
                                        {"Bob", "+4917022222"},
                                        {"Cy", "+4917033333"},
                                        {"Dee", "+4917044444"},
                                        {"Eve", "+4917055555"}};

// The words come from the program's catalogue.
class ReplyTally : public testing::Test {
protected:
    void SetUp() override { CDialog::SetResourceModule(&AppResources()); }
};

TEST_F(ReplyTally, FirstWordsFoldedAndEachRecipientCountedOnce) {
    const struct {
        const char* reply;
        const char* word;
    } words[] = {
        {"YES", "YES"},       {"yes", "YES"},      {"Yes!", "YES"}, {"  yes, I'll come", "YES"},
        {"\"Yes\"", "YES"},   {"Yés", "YES"},      {"Ja.", "JA"},   {"¡Sí!", "SI"},
        {"- no", "NO"},       {"NO\nsorry", "NO"}, {"?!", ""},      {"", ""},
        {"Привет", "ПРИВЕТ"}, {"😀 yes", "😀"},
    };
    for (const auto& c : words)
        EXPECT_EQ(AnswerWord(QString::fromUtf8(c.reply)), QString::fromUtf8(c.word)) << c.reply;

    const CReplyTallier tallier(kAsk);
    const auto line = [&](const std::vector<const char*>& replies, int recipients) {
        std::vector<Text> latest;
        for (const char* r : replies)
            latest.push_back(QString::fromUtf8(r));
        return TallyLine(tallier.Tally(latest, recipients)).toStdString();
    };
    // Words the message asks for stand alone from one answer on, others from two; words of
    // one answer each only while all of them have room.
    EXPECT_EQ(line({"yes", "Yes!", "no", "maybe"}, 5), "YES 2 · NO 1 · MAYBE 1 · no answer 1");
    EXPECT_EQ(line({"maybe", "Maybe later", "ok"}, 3), "MAYBE 2 · OK 1");
    EXPECT_EQ(line({"yes", "yes", "no", "a", "b", "c", "d", "e"}, 8), "YES 2 · NO 1 · other 5");
    EXPECT_EQ(line({"yes", "yes", "a", "b", "c", "d", "e"}, 7),
              "YES 2 · A 1 · B 1 · C 1 · D 1 · E 1");
    EXPECT_EQ(line({}, 40), "no answer 40");
    EXPECT_EQ(line({}, 0), "no answer 0");
    EXPECT_EQ(line({"!!", "😀", "😀"}, 3), "😀 2 · other 1");
    // Equal counts go by the word; past the most words shown, the rest is other.
    EXPECT_EQ(line({"b", "b", "a", "a", "c", "c", "d", "d", "e", "e", "f", "f", "g", "g"}, 14),
              "A 2 · B 2 · C 2 · D 2 · E 2 · F 2 · other 2");
}

TEST_F(ReplyTally, GroupNamesTakeTheStartOfTheMessageAndTheWord) {
    EXPECT_EQ(AnswerGroupName(kAsk, "YES", 63), QString::fromUtf8("Practice moves… – YES"));
    EXPECT_EQ(AnswerGroupName("Tea?", "no answer", 63), QString::fromUtf8("Tea? – no answer"));
    EXPECT_EQ(AnswerGroupName("Supercalifragilisticexpialidocious", "OK", 63),
              QString::fromUtf8("Supercalifragili… – OK"));
    EXPECT_EQ(AnswerGroupName("Line one\r\nline two", "OK", 63),
              QString::fromUtf8("Line one line… – OK"));
    const Text longWord(80, QLatin1Char('W'));
    const Text name = AnswerGroupName(kAsk, longWord, 63);
    EXPECT_EQ(name.size(), 63);
    EXPECT_TRUE(name.endsWith(QChar(0x2026)));
}

class RepliesScreenTest : public RepliesTest {
protected:
    // The message screen of that message; act works it.
    void RunMessage(std::int64_t id, const std::function<void(CDialog*, CListView*)>& act) {
        CHistoryMessageDlg message;
        message.m_messageId = id;
        RunScreen(message, [&] {
            CDialog* screen = Device().Active();
            act(screen, Rows(screen));
        });
    }
    static Text Tally(CDialog* screen) { return screen->Static(IDC_TALLY)->WindowText(); }
};

TEST_F(RepliesScreenTest, HistoryRowsCountTheRepliesAndMarkAMessageThatFailed) {
    const std::int64_t asked =
        Send(kAsk, {{"Ann", "+4917011111"}, {"Bob", "+4917022222"}, {"Cy", "+4917033333"}});
    Move(asked, 2, RecipientStatus::Failed, QStringLiteral("invalid number"));
    m_store.Db().Close();
    const std::int64_t plain = Send(QStringLiteral("Tea?"), {{"Ann", "+4917011111"}});
    Replies({{"+4917011111", "Yes"}, {"+4917022222", "No"}});
    RunHistory([&](CDialog*, CListView* list) {
        ASSERT_EQ(ListRowIds(list), (std::vector<std::int32_t>{static_cast<std::int32_t>(plain),
                                                               static_cast<std::int32_t>(asked)}));
        // Ann's reply came after Tea? went to her: it answers that one.
        EXPECT_EQ(list->GetItemText(0, 2), QString::fromUtf8("1 waiting · 1 reply"));
        EXPECT_EQ(list->GetItemText(1, 2), QString::fromUtf8("1 failed, 2 waiting · 1 reply"));
        EXPECT_EQ(list->GetItemImage(0), 0);
        EXPECT_EQ(list->GetItemImage(1), 1) << "a failed message is marked";
        EXPECT_TRUE(list->GetItemAccessibleName(1).startsWith("Failed: Practice moves"))
            << list->GetItemAccessibleName(1).toStdString();
        EXPECT_FALSE(list->GetItemAccessibleName(0).contains("Failed"));
        // One more comes in while the History shows.
        Replies({{"+4917022222", "yes after all"}});
        EXPECT_TRUE(WaitFor([&] { return list->GetItemText(1, 2).endsWith("2 replies"); }))
            << list->GetItemText(1, 2).toStdString();
    });
}

TEST_F(RepliesScreenTest, ALongTextEndsInAnEllipsisNotCutThroughALetter) {
    const Text text = QString::fromUtf8("Crème brûlée for everyone after practice");
    Send(text, {{"Ann", "+4917011111"}});
    RunHistory([&](CDialog*, CListView* list) {
        ASSERT_EQ(list->GetItemCount(), 1);
        ASSERT_GT(list->fontMetrics().horizontalAdvance(text), list->GetColumnWidth(0));
        const QModelIndex cell = list->model()->index(0, 0);
        const auto grab = [&] {
            QCoreApplication::processEvents();
            return list->viewport()->grab(list->visualRect(cell)).toImage();
        };
        const QImage whole = grab();
        // The same list, filled with a row of the same look, paints each candidate.
        list->SetOwnerData(nullptr);
        list->InsertItem(0, Text(), 0, 0);
        list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        const auto grabOf = [&](const Text& shown) {
            list->SetItemText(0, 0, shown);
            return grab();
        };
        ASSERT_EQ(grabOf(text), whole) << "the filled row looks as the History's";
        // What shows is the start of the text with the ellipsis drawn, not a bare cut.
        bool ellipsis = false;
        for (qsizetype length = 1; length < text.size() && !ellipsis; ++length)
            ellipsis = grabOf(text.left(length) + QChar(0x2026)) == whole &&
                       grabOf(text.left(length)) != whole;
        EXPECT_TRUE(ellipsis) << "the text is clipped without an ellipsis";
    });
}

TEST_F(RepliesScreenTest, TheMessageScreenShowsEachLatestReplyAndTheTallyLive) {
    const std::int64_t id = Send(kAsk, kChoir);
    Replies({{"+4917011111", "yes!"},
             {"+4917022222", "No"},
             {"+4917033333", "Yés, I'll come"},
             {"+4917044444", "maybe"}});
    // Ann thinks again: her latest reply counts.
    QThread::sleep(1);
    Replies({{"+4917011111", "No, sorry\nafter all"}});
    RunMessage(id, [&](CDialog* screen, CListView* rows) {
        EXPECT_EQ(Tally(screen), QString::fromUtf8("NO 2 · YES 1 · MAYBE 1 · no answer 1"));
        EXPECT_EQ(screen->Static(IDC_TALLY)->accessibleName(),
                  QString::fromUtf8("Answers: NO 2 · YES 1 · MAYBE 1 · no answer 1"));
        ASSERT_EQ(rows->GetItemCount(), 5);
        EXPECT_TRUE(rows->GetItemText(0, 3).startsWith(QString::fromUtf8("No, sorry after all · ")))
            << rows->GetItemText(0, 3).toStdString();
        EXPECT_EQ(rows->GetItemText(4, 3), Text());
        EXPECT_TRUE(rows->GetItemAccessibleName(0).startsWith("Ann, +4917011111, Handed on, "
                                                              "replied "));
        EXPECT_TRUE(rows->GetItemAccessibleName(0).endsWith(": No, sorry after all"));
        EXPECT_EQ(rows->GetItemAccessibleName(4), "Eve, +4917055555, Handed on");

        // Details: every reply of Ann, whole, newest first.
        Text shown;
        CScreenScript script;
        script.When(IDD_RECIPIENT_DETAILS, [&](CDialog* details) {
            shown = details->Static(IDC_DETAILS)->PlainText();
            Device().PressOk();
        });
        Device().PressEnter(rows);
        EXPECT_TRUE(script.Done());
        const qsizetype later = shown.indexOf("No, sorry\nafter all");
        const qsizetype earlier = shown.indexOf("yes!");
        EXPECT_TRUE(later > 0 && earlier > later) << shown.toStdString();
        EXPECT_EQ(shown.count("Reply of "), 2) << shown.toStdString();

        // Eve answers while it shows.
        Replies({{"+4917055555", "YES"}});
        EXPECT_TRUE(WaitFor([&] {
            return Tally(screen) == QString::fromUtf8("NO 2 · YES 2 · MAYBE 1");
        })) << Tally(screen).toStdString();
        EXPECT_TRUE(rows->GetItemText(4, 3).startsWith(QString::fromUtf8("YES · ")));
    });
}

TEST_F(RepliesScreenTest, RepliesListsThemNewestFirstAndDetailsShowOneWhole) {
    const std::int64_t id = Send(kAsk, kChoir);
    Replies({{"+4917011111", "yes"}});
    QThread::sleep(1);
    const Text longReply = Text(300, QLatin1Char('y')) + QStringLiteral("\nend");
    Replies({{"+4917022222", longReply}});
    RunMessage(id, [&](CDialog*, CListView*) {
        CScreenScript script;
        CListView* replies = nullptr;
        script.When(IDD_REPLIES, [&](CDialog* screen) {
            EXPECT_EQ(screen->WindowText(), QStringLiteral("Replies"));
            replies = Rows(screen);
            EXPECT_EQ(ListRows(replies), (std::vector<Text>{"Bob", "Ann"}));
            EXPECT_EQ(replies->GetItemText(1, 2), "yes");
            EXPECT_TRUE(replies->GetItemAccessibleName(1).startsWith("Ann, "));
            Device().PressKeyboardKey(Qt::Key_F1); // Details
        });
        Text shown;
        script.When(IDD_RECIPIENT_DETAILS, [&](CDialog* details) {
            shown = details->Static(IDC_DETAILS)->PlainText();
            Device().PressOk();
        });
        script.When(IDD_REPLIES, [&](CDialog*) { Device().PressX(); });
        Device().ChoosePopupItem(1, ID_REPLIES);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(shown.startsWith("Bob\n")) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(longReply)) << shown.toStdString();
    });
}

TEST_F(RepliesScreenTest, GroupFromRepliesMakesAGroupOfThoseWhoSaidYes) {
    const ContactRef ann = AddContact("Ann", "+4917011111");
    AddContact("Bob", "+4917022222");
    const ContactRef cy = AddContact("Cy", "0170 33333");
    const std::int64_t id = Send(kAsk, kChoir);
    Replies({{"+4917011111", "Yes"}, {"+4917022222", "no"}, {"+4917033333", "YES!"}});
    RunMessage(id, [&](CDialog*, CListView*) {
        CScreenScript script;
        script.When(IDD_ANSWERS, [&](CDialog* screen) {
            CListView* answers = Rows(screen);
            EXPECT_EQ(ListRows(answers), (std::vector<Text>{"YES", "NO", "no answer"}));
            EXPECT_EQ(ListRows(answers, 1), (std::vector<Text>{"2", "1", "2"}));
            EXPECT_EQ(answers->GetItemAccessibleName(0), "YES, 2 recipients");
            Device().PressSoftKey(0); // Next, on the first: YES
        });
        script.When(IDD_NEW_NAME, [&](CDialog* entry) {
            CEdit* name = entry->Edit(IDC_NAME);
            EXPECT_EQ(name->WindowText(), QString::fromUtf8("Practice moves… – YES"));
            Device().PressSoftKey(0); // Next
        });
        Device().ChoosePopupItem(1, ID_GROUP_FROM_REPLIES);
        EXPECT_TRUE(script.Done());
    });
    CGroupsDb groups;
    ASSERT_EQ(groups.Open(), ERROR_SUCCESS);
    std::int32_t groupId = 0;
    Text name;
    ASSERT_EQ(groups.ReadGroupAt(1, &groupId, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, QString::fromUtf8("Practice moves… – YES"));
    CMembersDb members;
    ASSERT_EQ(members.Open(), ERROR_SUCCESS);
    std::vector<CMembersDb::Member> all;
    ASSERT_EQ(members.ReadMembers(&all), ERROR_SUCCESS);
    std::vector<ContactRef> of;
    for (const CMembersDb::Member& m : all)
        if (m.groupId == groupId)
            of.push_back(m.contact);
    EXPECT_EQ(of, (std::vector<ContactRef>{ann, cy}));
}

TEST_F(RepliesScreenTest, GroupFromRepliesForNoAnswerTellsWhoIsNotInTheContacts) {
    AddContact("Dee", "+4917044444");
    const std::int64_t id = Send(kAsk, kChoir);
    Replies({{"+4917011111", "Yes"}, {"+4917022222", "no"}, {"+4917033333", "YES!"}});
    CMessageBoxAnswers answers({IDOK});
    RunMessage(id, [&](CDialog*, CListView*) {
        CScreenScript script;
        script.When(IDD_ANSWERS, [&](CDialog* screen) { Device().TapRow(Rows(screen), 2); });
        script.When(IDD_NEW_NAME, [&](CDialog*) { Device().PressSoftKey(0); });
        Device().ChoosePopupItem(1, ID_GROUP_FROM_REPLIES);
        EXPECT_TRUE(script.Done());
    });
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked()[0].text, "1 of these recipients are no longer in the contacts and "
                                       "were left out of the group: Eve.");
    CGroupsDb groups;
    ASSERT_EQ(groups.Open(), ERROR_SUCCESS);
    Text name;
    ASSERT_EQ(groups.ReadGroupAt(1, nullptr, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, QString::fromUtf8("Practice moves… – no answer"));
}

TEST_F(RepliesScreenTest, AllowMessagesAgainLiftsAnOptOutAfterAYes) {
    const std::int64_t id = Send(kAsk, kChoir);
    Replies({{"+4917022222", "STOP"}});
    ASSERT_EQ(OptedOut().size(), 1u);
    RunMessage(id, [&](CDialog*, CListView* rows) {
        // Ann never asked.
        {
            CMessageBoxAnswers answers({IDOK});
            Device().ChoosePopupItem(1, ID_ALLOW_AGAIN);
            ASSERT_EQ(answers.Asked().size(), 1u);
            EXPECT_EQ(answers.Asked()[0].text,
                      "This recipient did not ask to receive no more messages.");
        }
        Device().PressKey(rows, Qt::Key_Down);
        {
            CMessageBoxAnswers answers({IDNO});
            Device().ChoosePopupItem(1, ID_ALLOW_AGAIN);
            ASSERT_EQ(answers.Asked().size(), 1u);
            EXPECT_TRUE(answers.Asked()[0].text.startsWith(
                "Bob asked to receive no more messages (replied \"STOP\" on "))
                << answers.Asked()[0].text.toStdString();
            EXPECT_EQ(answers.Asked()[0].flags & MB_DEFMASK, MB_DEFBUTTON2);
        }
        EXPECT_EQ(OptedOut().size(), 1u) << "No changes nothing";
        {
            CMessageBoxAnswers answers({IDYES});
            Device().ChoosePopupItem(1, ID_ALLOW_AGAIN);
        }
        EXPECT_TRUE(OptedOut().empty());
    });
}

TEST_F(RepliesScreenTest, OtherRepliesListsThoseThatAnswerNoMessage) {
    Send(kAsk, kChoir);
    Replies({{"+4917099999", "Wrong number?"}, {"+4917011111", "yes"}});
    RunHistory([&](CDialog*, CListView*) {
        CScreenScript script;
        script.When(IDD_REPLIES, [&](CDialog* screen) {
            EXPECT_EQ(screen->WindowText(), QStringLiteral("Other Replies"));
            CListView* rows = Rows(screen);
            EXPECT_EQ(ListRows(rows), std::vector<Text>{"+4917099999"});
            EXPECT_EQ(ListRows(rows, 2), std::vector<Text>{"Wrong number?"});
            Device().PressX();
        });
        Device().ChoosePopupItem(1, ID_OTHER_REPLIES);
        EXPECT_TRUE(script.Done());
    });
}

TEST_F(RepliesScreenTest, TheHistoryFetchesRepliesAtOpenAndOnEachTurnNeverTwoAtOnce) {
    // The messaging application holds on while the file exists.
    QFile tmail(AppDir() + "/tmail");
    ASSERT_TRUE(tmail.open(QIODevice::WriteOnly | QIODevice::Truncate));
    tmail.write("#!/bin/sh\nd=$(dirname \"$0\")\necho \"$#:$*\" >> \"$d/tmail-starts\"\n"
                "while [ -e \"$d/hold\" ]; do sleep 0.05; done\n");
    tmail.close();
    const Text hold = AppDir() + "/hold";
    QFile(hold).open(QIODevice::WriteOnly);
    Send(kAsk, kChoir);
    EXPECT_FALSE(CReplyFetch::Instance().IsActive());
    RunHistory([&](CDialog*, CListView* list) {
        EXPECT_TRUE(CReplyFetch::Instance().IsActive());
        EXPECT_EQ(ReceiveStarts(AppDir(), 1), 1);
        // The one started still runs: a turn starts none, nor does the message screen.
        CReplyFetch::Instance().Tick();
        CScreenScript script;
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog*) {
            CReplyFetch::Instance().Tick();
            Device().PressX();
        });
        Device().PressEnter(list);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(ReceiveStarts(AppDir(), 0), 1);
        // Once it ended, the next turn starts it again.
        QFile::remove(hold);
        QThread::msleep(300);
        CReplyFetch::Instance().Tick();
        EXPECT_EQ(ReceiveStarts(AppDir(), 2), 2);
    });
    EXPECT_FALSE(CReplyFetch::Instance().IsActive());
    CReplyFetch::Instance().Tick();
    EXPECT_EQ(ReceiveStarts(AppDir(), 0), 2) << "closed, the History fetches nothing";
    EXPECT_EQ(MessagingStarts(AppDir(), 0), 0);
    EXPECT_EQ(CReplyFetch::kIntervalMs, 60000);
}

TEST_F(RepliesScreenTest, AskedAgainTheOpenHistoryComesForwardAndShowOpensTheMessage) {
    const std::int64_t id = Send(kAsk, kChoir);
    Replies({{"+4917011111", "yes"}});
    RunHistory([&](CDialog* history, CListView* list) {
        CScreenScript script;
        script.When(IDD_HISTORY_MESSAGE, [&](CDialog*) { ShowHistoryScreen(); });
        Device().PressEnter(list);
        Device().Settle();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(Device().Active(), history) << "the message screen gave way";
        EXPECT_EQ(CDeviceWindow::Instance().Screens<CHistoryDlg>().size(), 1u);

        // Show of a replies notice: that message's screen, over this History.
        CScreenScript show;
        show.When(IDD_HISTORY_MESSAGE, [&](CDialog* screen) {
            EXPECT_EQ(static_cast<CHistoryMessageDlg*>(screen)->m_messageId, id);
            // Asked once more, the open one is what was asked for.
            ShowLatestReplies();
            Device().Settle();
            EXPECT_EQ(Device().Active(), screen);
            Device().PressX();
        });
        ShowLatestReplies();
        EXPECT_TRUE(show.Done());
        EXPECT_EQ(Device().Active(), history);
    });
}

} // namespace
