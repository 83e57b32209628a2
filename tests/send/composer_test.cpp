#include "platform/os/file_faults.h"
#include "platform/ui/device_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "shell/screen_frame.h"
#include "store/drafts_db.h"
#include "store/groups_db.h"
#include "tests/send/composer_fixture.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/record_bytes.h"
#include "tests/support/screen_script.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The column widths every layout of the screen must show: 70 % and 30 % of the list.
void ExpectColumnsFollow(CListView* list) {
    // Both widths are cut down to whole pixels separately, so they may add up to less than the
    // list: a width of 233 gives 163 and 69, one pixel short. The width is read anew on each call,
    // which lets the same check serve after a rotation or a change of rows. It is also printed on
    // failure.
    const double width = list->ClientWidth();
    EXPECT_EQ(list->GetColumnWidth(0), static_cast<int>(width * 0.7)) << width;
    EXPECT_EQ(list->GetColumnWidth(1), static_cast<int>(width * 0.3)) << width;
}

TEST_F(ComposerTest, FirstStartShowsTheGreetingAnEmptyListAndSendDisabled) {
    const int code = RunComposer([&](CDialog* composer) {
        EXPECT_EQ(composer->WindowText(), "Send Status");
        EXPECT_EQ(dynamic_cast<CScreenFrame*>(composer)->Flags(), 0x8Cu);
        EXPECT_EQ(MessageField(composer)->WindowText(), "Good day to you!");
        EXPECT_EQ(MessageField(composer)->LimitText(), 1023);
        EXPECT_FALSE(MessageField(composer)->WantsReturn());
        EXPECT_EQ(RecipientRows(composer)->GetItemCount(), 0);
        EXPECT_EQ(RecipientRows(composer)->ColumnCount(), 2);
        EXPECT_FALSE(SendEnabled());
        ExpectColumnsFollow(RecipientRows(composer));

        // On rotation the field follows the width only and the list both ways.
        const int fieldHeight = MessageField(composer)->height();
        // Both sizes are taken before the first rotation, as the checks after it compare against
        // them.
        const QSize listSize = RecipientRows(composer)->size();
        Device().Rotate();
        EXPECT_EQ(MessageField(composer)->height(), fieldHeight);
        EXPECT_NE(RecipientRows(composer)->size(), listSize);
        ExpectColumnsFollow(RecipientRows(composer));
        Device().Rotate();
        ExpectColumnsFollow(RecipientRows(composer));
        Device().SaveScreenshot(QStringLiteral("composer-first-start"));
        Device().PressX();
    });
    // Leaving with X ends the screen with IDCANCEL. The greeting is in the store afterwards
    // although nobody typed it, and no member was made.
    EXPECT_EQ(code, IDCANCEL);
    EXPECT_EQ(QFileInfo(AppDir() + "/Drafts").size(), 2052);
    EXPECT_EQ(StoredMessage(), "Good day to you!");
    EXPECT_TRUE(Members().empty());
}

// Send needs a text and at least one row. The steps go through text alone, neither, rows alone and
// both, and come back from both by removing first the text and then the row, so the button has to
// follow changes on either side.
TEST_F(ComposerTest, SendIsEnabledOnlyWithTextAndRows) {
    AddContact("Ada Byron", "+15550001");
    RunComposer([&](CDialog* composer) {
        CEdit* field = MessageField(composer);
        // Text without rows.
        EXPECT_FALSE(SendEnabled());

        Device().ChoosePopupItem(0, ID_CLEAR_MESSAGE);
        EXPECT_EQ(field->WindowText(), "");
        EXPECT_EQ(StoredMessage(), "") << "cleared in the store at once";

        // The chooser's answer is queued before the command, because the command opens the chooser
        // and uses the answer up.
        m_chooser.Then("Ada");
        Device().ChoosePopupItem(0, ID_ADD_CONTACT);
        EXPECT_EQ(Rows(composer), QStringList{"Ada Byron"});
        EXPECT_FALSE(SendEnabled()) << "rows without text";

        // One unit is enough to enable Send, and deleting it disables Send again, so the state
        // follows each edit and not just the popup commands.
        Device().Type(field, "H");
        EXPECT_TRUE(SendEnabled());
        Device().PressKey(field, Qt::Key_Backspace);
        EXPECT_FALSE(SendEnabled());
        Device().Type(field, "Hi");
        EXPECT_TRUE(SendEnabled());

        Device().ChoosePopupItem(0, ID_DELETE_RECIPIENT);
        EXPECT_EQ(RecipientRows(composer)->GetItemCount(), 0);
        EXPECT_FALSE(SendEnabled());

        // Leaves the composer with a row and no text, the state the second run has to find again.
        Device().ChoosePopupItem(0, ID_CLEAR_MESSAGE);
        m_chooser.Then("Ada");
        Device().ChoosePopupItem(0, ID_ADD_CONTACT);
        EXPECT_FALSE(SendEnabled());
        Device().PressX();
    });
    // An empty stored message differs from a store that has none yet: the greeting must not come
    // back here as it does on a first start.
    RunComposer([&](CDialog* composer) {
        EXPECT_EQ(MessageField(composer)->WindowText(), "") << "a cleared message stays cleared";
        EXPECT_EQ(Rows(composer), QStringList{"Ada Byron"});
        Device().PressX();
    });
}

// The limit counts UTF-16 units, and text that does not fit is cut or refused without leaving half
// of a surrogate pair.
TEST_F(ComposerTest, TheFieldTakesUpTo1023UnitsTypedAndStoresThemWhole) {
    const Text emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    struct Case {
        Text typed; // then the emoji and "z"
        Text stored;
    };
    // With room for 1023 units: 1024 typed are cut to 1023, so the emoji and the "z" are both
    // refused. After 1021 the emoji fills units 1022 and 1023 and the "z" is refused. After 1022
    // one unit is left, too few for the emoji, which is dropped whole, and the "z" takes the last
    // place.
    const std::vector<Case> cases = {
        {Text(1024, QLatin1Char('x')), Text(1023, QLatin1Char('x'))},
        {Text(1021, QLatin1Char('y')), Text(1021, QLatin1Char('y')) + emoji},
        // Half of a character never gets in.
        {Text(1022, QLatin1Char('w')), Text(1022, QLatin1Char('w')) + "z"},
    };
    for (const Case& c : cases) {
        // The field opens with the greeting or the text of the case before, so it is cleared
        // first; otherwise the old text would use up part of the limit.
        RunComposer([&](CDialog* composer) {
            Device().ChoosePopupItem(0, ID_CLEAR_MESSAGE);
            Device().Type(MessageField(composer), c.typed);
            // A character beyond the basic plane is pasted, then one more is typed.
            Device().Paste(MessageField(composer), emoji);
            Device().Type(MessageField(composer), "z");
            EXPECT_EQ(MessageField(composer)->WindowText(), c.stored);
            Device().PressX();
        });
        EXPECT_EQ(StoredMessage(), c.stored);
        // A second run shows that the text also comes back whole from the store into the field.
        RunComposer([&](CDialog* composer) {
            EXPECT_EQ(MessageField(composer)->WindowText(), c.stored);
            Device().PressX();
        });
    }
}

TEST_F(ComposerTest, TheSameContactAddedTwiceGivesTwoRowsAndTwoRecords) {
    const ContactRef ada = AddContact("Ada Byron", "+15550001");
    RunComposer([&](CDialog* composer) {
        // Two answers are queued at once and used in order, one for each of the next two commands.
        m_chooser.Then("Ada");
        m_chooser.Then("Ada");
        Device().ChoosePopupItem(0, ID_ADD_CONTACT);
        EXPECT_EQ(m_chooser.LastOwner(), composer->Window());
        Device().ChoosePopupItem(0, ID_ADD_CONTACT);
        EXPECT_EQ(Rows(composer), (QStringList{"Ada Byron", "Ada Byron"}));
        CListView* list = RecipientRows(composer);
        EXPECT_EQ(list->GetSelectedIndex(), 1) << "the added row is selected";
        // The keyboard goes to the list once the screen has it.
        EXPECT_EQ(composer->Window()->focusWidget(), list);
        EXPECT_EQ(list->GetItemImage(0), 0);
        ExpectColumnsFollow(list);

        // A cancelled chooser adds nothing.
        m_chooser.Then("");
        Device().ChoosePopupItem(0, ID_ADD_CONTACT);
        EXPECT_EQ(list->GetItemCount(), 2);
        Device().PressX();
    });
    // A MemberRow is the record's id, its group and the contact reference. The two records differ
    // in their id alone, so adding does not look for a contact that is already there.
    EXPECT_EQ(Members(), (std::vector<MemberRow>{{1, 1, ada}, {2, 1, ada}}));
    // The cancelled chooser counts as asked too: two picks and one cancel.
    EXPECT_EQ(m_chooser.Asked(), 3);
}

TEST_F(ComposerTest, RowsAreNamedByTheContactAndSortedByName) {
    // Empty and very long names are names like any other.
    const Text longName = Text(300, QLatin1Char('L'));
    const ContactRef zoe = AddContact("zoe Quinn", "+15550001");
    const ContactRef empty = AddContact("", "+15550002");
    const ContactRef bob = AddContact("Bob Stone", "+15550003");
    const ContactRef longOne = AddContact(longName, "+15550004");
    // The order of adding fixes the ids: zoe 1, the empty name 2, Bob 3 and the long name 4. It
    // differs from the sorted order on purpose, so that a row number cannot pass for an id.
    for (const ContactRef& c : {zoe, empty, bob, longOne})
        AddMember(1, c);
    RunComposer([&](CDialog* composer) {
        EXPECT_EQ(Rows(composer), (QStringList{"", "Bob Stone", longName, "zoe Quinn"}));
        // The second column holds the send status, which is empty until something is sent.
        EXPECT_EQ(Rows(composer, true), (QStringList{"", "", "", ""}));
        // Each row carries its member's id.
        CListView* list = RecipientRows(composer);
        // The first row is the empty name, added second, and the last is zoe, added first.
        EXPECT_EQ(list->GetItemData(0), 2);
        EXPECT_EQ(list->GetItemData(3), 1);
        ExpectColumnsFollow(list);
        Device().PressX();
    });
}

TEST_F(ComposerTest, AContactDeletedOnTheDeviceLeavesEveryGroup) {
    const ContactRef ada = AddContact("Ada Byron", "+15550001");
    const ContactRef bob = AddContact("Bob Stone", "+15550002");
    const ContactRef cid = AddContact("Cid Moss", "+15550003");
    // The ids run from 1 to 7 in this order, so Bob has 2, 3 and 5, in groups 5, 1 and 99.
    AddMember(1, ada);
    AddMember(5, bob);
    AddMember(1, bob);
    AddMember(0, cid);  // a group that cannot exist
    AddMember(99, bob); // a group the groups file does not know
    AddMember(1, cid);
    AddMember(99, cid);
    RunComposer([&](CDialog* composer) {
        EXPECT_EQ(Rows(composer), (QStringList{"Ada Byron", "Bob Stone", "Cid Moss"}));
        Device().PressX();
    });
    // Deleting the contact does not touch the member file by itself; the members go when the
    // composer is next opened.
    DeleteContact(bob);
    RunComposer([&](CDialog* composer) {
        EXPECT_EQ(Rows(composer), (QStringList{"Ada Byron", "Cid Moss"}));
        Device().PressX();
    });
    // Bob's records 2, 3 and 5 are gone from all three groups, not just from the one on screen.
    // The others keep their ids, and those in groups 0 and 99 stay, because an odd group number is
    // no reason to remove a member.
    EXPECT_EQ(Members(),
              (std::vector<MemberRow>{{1, 1, ada}, {4, 0, cid}, {6, 1, cid}, {7, 99, cid}}));
}

TEST_F(ComposerTest, DeleteRecepientTakesTheSelectedRowAndSelectsItsNeighbour) {
    const ContactRef ada = AddContact("Ada Byron", "+15550001");
    const ContactRef bob = AddContact("Bob Stone", "+15550002");
    const ContactRef cid = AddContact("Cid Moss", "+15550003");
    // Cid is added first but shown last, so row 2 carries id 1. A delete that took the row's
    // position for the member's id would remove the wrong record. The fourth member, Ada in group
    // 7, must outlive every deletion here.
    AddMember(1, cid);
    AddMember(1, ada);
    AddMember(1, bob);
    AddMember(7, ada);
    RunComposer([&](CDialog* composer) {
        CListView* list = RecipientRows(composer);
        ASSERT_EQ(Rows(composer), (QStringList{"Ada Byron", "Bob Stone", "Cid Moss"}));

        // With no row selected nothing is deleted.
        const int selected = list->GetSelectedIndex();
        ASSERT_GE(selected, 0);
        // A click with Ctrl held takes the selection off the selected row. The composer opens with
        // a row selected, so this is how the test gets to a list without a selection.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->ItemRect(selected).center());
        ASSERT_EQ(list->GetSelectedIndex(), -1);
        Device().ChoosePopupItem(0, ID_DELETE_RECIPIENT);
        EXPECT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(Members().size(), 4u);

        // The last row: the new last row is selected.
        Device().TapRow(list, 2);
        Device().ChoosePopupItem(0, ID_DELETE_RECIPIENT);
        EXPECT_EQ(Rows(composer), (QStringList{"Ada Byron", "Bob Stone"}));
        EXPECT_EQ(list->GetSelectedIndex(), 1);
        EXPECT_EQ(list->GetItemState(1, LVIS_FOCUSED), LVIS_FOCUSED);
        EXPECT_EQ(Members(), (std::vector<MemberRow>{{2, 1, ada}, {3, 1, bob}, {4, 7, ada}}));

        // Another row: the one that takes its place is selected.
        Device().TapRow(list, 0);
        // Row 0 is Ada's record 2 in group 1. Bob moves up to row 0 and is selected, while Ada's
        // record in group 7 stays.
        Device().ChoosePopupItem(0, ID_DELETE_RECIPIENT);
        EXPECT_EQ(Rows(composer), QStringList{"Bob Stone"});
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        EXPECT_TRUE(SendEnabled());

        // The only row.
        Device().ChoosePopupItem(0, ID_DELETE_RECIPIENT);
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_FALSE(SendEnabled());
        ExpectColumnsFollow(list);
        // The command on an empty list must do nothing; the member left in group 7 proves it
        // below.
        Device().ChoosePopupItem(0, ID_DELETE_RECIPIENT);
        Device().PressX();
    });
    EXPECT_EQ(Members(), (std::vector<MemberRow>{{4, 7, ada}}));
}

TEST_F(ComposerTest, ClearRecepientsAsksAndOnYesRemovesOnlyTheRecipients) {
    const ContactRef ada = AddContact("Ada Byron", "+15550001");
    const ContactRef bob = AddContact("Bob Stone", "+15550002");
    AddMember(1, ada);
    AddMember(2, ada);
    AddMember(1, bob);
    // The answers are used in order: the first question gets No and the second Yes.
    CMessageBoxAnswers answers({IDNO, IDYES});
    RunComposer([&](CDialog* composer) {
        // After No the rows, the records and Send must all be as before. The greeting is still in
        // the field, so Send depends on the rows alone in this test.
        Device().ChoosePopupItem(0, ID_CLEAR_RECIPIENTS);
        EXPECT_EQ(Rows(composer), (QStringList{"Ada Byron", "Bob Stone"}));
        EXPECT_EQ(Members().size(), 3u);
        EXPECT_TRUE(SendEnabled());

        Device().ChoosePopupItem(0, ID_CLEAR_RECIPIENTS);
        EXPECT_EQ(RecipientRows(composer)->GetItemCount(), 0);
        EXPECT_FALSE(SendEnabled());
        ExpectColumnsFollow(RecipientRows(composer));
        Device().PressX();
    });
    // Yes removes records 1 and 3, the ones in group 1. Ada's record 2 in group 2 stays although
    // the same contact was cleared from the recipients.
    EXPECT_EQ(Members(), (std::vector<MemberRow>{{2, 2, ada}}));
    ASSERT_EQ(answers.Asked().size(), 2u);
    for (const MessageBoxRequest& asked : answers.Asked()) {
        EXPECT_EQ(asked.caption, "Velotext");
        EXPECT_EQ(asked.text, "Are you sure you want to clear?");
        EXPECT_EQ(asked.flags, 0x134u);
    }
}

// The two ways out differ in the code the screen returns, IDCANCEL for X and IDOK for Enter, but
// not in what is stored.
TEST_F(ComposerTest, XAndEnterBothKeepTheTypedText) {
    const int cancelled = RunComposer([&](CDialog* composer) {
        Device().ChoosePopupItem(0, ID_CLEAR_MESSAGE);
        Device().Type(MessageField(composer), "Hello");
        Device().PressX();
    });
    EXPECT_EQ(cancelled, IDCANCEL);
    EXPECT_EQ(StoredMessage(), "Hello");

    const int entered = RunComposer([&](CDialog* composer) {
        EXPECT_EQ(MessageField(composer)->WindowText(), "Hello");
        // Ctrl+End puts the caret behind the stored text, so the result does not depend on where
        // the caret stands when the screen opens.
        Device().PressKey(MessageField(composer), Qt::Key_End, Qt::ControlModifier);
        Device().Type(MessageField(composer), " world");
        // Enter is the screen's ok, not a line break.
        Device().PressEnter(MessageField(composer));
    });
    EXPECT_EQ(entered, IDOK);
    EXPECT_EQ(StoredMessage(), "Hello world");
}

TEST_F(ComposerTest, APickedDraftBecomesTheMessageAndACancelledPickChangesNothing) {
    {
        // The block ends the life of this database object before the composer opens and works on
        // the same store.
        CDraftsDb drafts;
        ASSERT_EQ(drafts.Open(), ERROR_SUCCESS);
        ASSERT_EQ(drafts.AddDraft("Meet at 8"), ERROR_SUCCESS);
        ASSERT_EQ(drafts.AddDraft("\r\n\r\n\r\n"), ERROR_SUCCESS);
    }
    StoreMessage("Before");
    AddMember(1, AddContact("Ada Byron", "+15550001"));
    RunComposer([&](CDialog* composer) {
        CEdit* field = MessageField(composer);
        CScreenScript drafts;
        // The handler must be in place before the command, which comes back only after the drafts
        // screen has closed. Here it leaves with X, and neither the field nor the store may
        // change.
        drafts.When(IDD_DRAFTS, [&](CDialog*) { Device().PressX(); });
        Device().ChoosePopupItem(0, ID_DRAFTS);
        EXPECT_TRUE(drafts.Done());
        EXPECT_EQ(field->WindowText(), "Before");
        EXPECT_EQ(StoredMessage(), "Before");

        // The draft is looked up by its text, so the test does not depend on the order of the
        // rows. The tap alone picks it and closes the screen.
        drafts.When(IDD_DRAFTS, [&](CDialog* screen) {
            CListView* list = screen->ListView(IDC_LIST);
            for (int row = 0; row < list->GetItemCount(); ++row)
                if (list->GetItemText(row, 0) == "Meet at 8")
                    Device().TapRow(list, row);
        });
        Device().ChoosePopupItem(0, ID_DRAFTS);
        EXPECT_EQ(field->WindowText(), "Meet at 8");
        EXPECT_EQ(StoredMessage(), "Meet at 8") << "stored at once";

        // A text of line breaks only is a text: Send may go.
        drafts.When(IDD_DRAFTS, [&](CDialog* screen) {
            // The line-break draft is found as the row that is not the other draft, so nothing is
            // assumed about how the list shows line breaks.
            CListView* list = screen->ListView(IDC_LIST);
            for (int row = 0; row < list->GetItemCount(); ++row)
                if (list->GetItemText(row, 0) != "Meet at 8")
                    Device().TapRow(list, row);
        });
        Device().ChoosePopupItem(0, ID_DRAFTS);
        EXPECT_EQ(field->WindowText(), "\r\n\r\n\r\n");
        EXPECT_TRUE(SendEnabled());
        Device().PressX();
    });
    EXPECT_EQ(StoredMessage(), "\r\n\r\n\r\n");
    {
        CDraftsDb drafts;
        ASSERT_EQ(drafts.Open(), ERROR_SUCCESS);
        // Two drafts were added but three records are counted, as the composer's message is kept
        // in the same store. Picking a draft copies its text and leaves the draft in place.
        EXPECT_EQ(drafts.RecordCount(), 3) << "the drafts themselves stay";
    }
}

TEST_F(ComposerTest, AddFromGroupCopiesTheGroupEachTimeAndACancelledPickChangesNothing) {
    // AddGroup hands back the new group's id here, and the members below are filed under it.
    std::int32_t family = 0;
    {
        CGroupsDb groups;
        ASSERT_EQ(groups.Open(), ERROR_SUCCESS);
        ASSERT_EQ(groups.AddGroup("Family", &family), ERROR_SUCCESS);
        ASSERT_EQ(groups.AddGroup("Work"), ERROR_SUCCESS);
    }
    const ContactRef zoe = AddContact("Zoe Quinn", "+15550001");
    const ContactRef ada = AddContact("Ada Byron", "+15550002");
    const ContactRef bob = AddContact("Bob Stone", "+15550003");
    AddMember(1, bob);
    for (const ContactRef& c : {zoe, ada, bob})
        AddMember(family, c);
    // Makes a handler that taps the group of the given name. The name is captured by value,
    // because the handler runs after this call has returned. It returns right after the tap, which
    // closes the screen; when no row matches it records a failure and presses X, so that the modal
    // screen does not stay open.
    const auto pick = [&](const Text& name) {
        return [&, name](CDialog* screen) {
            CListView* list = screen->ListView(IDC_LIST);
            for (int row = 0; row < list->GetItemCount(); ++row)
                if (list->GetItemText(row, 0) == name)
                    return Device().TapRow(list, row);
            ADD_FAILURE() << "no group " << name.toStdString();
            Device().PressX();
        };
    };
    RunComposer([&](CDialog* composer) {
        CScreenScript groups;
        groups.When(IDD_GROUPS, [&](CDialog*) { Device().PressX(); });
        Device().ChoosePopupItem(0, ID_ADD_FROM_GROUP);
        EXPECT_TRUE(groups.Done());
        EXPECT_EQ(Rows(composer), QStringList{"Bob Stone"});

        // Bob is a recipient already and is added once more with the group: one row and three
        // copies make four, and a second pick makes seven.
        groups.When(IDD_GROUPS, pick("Family"));
        Device().ChoosePopupItem(0, ID_ADD_FROM_GROUP);
        EXPECT_EQ(Rows(composer),
                  (QStringList{"Ada Byron", "Bob Stone", "Bob Stone", "Zoe Quinn"}));
        groups.When(IDD_GROUPS, pick("Family"));
        Device().ChoosePopupItem(0, ID_ADD_FROM_GROUP);
        EXPECT_EQ(RecipientRows(composer)->GetItemCount(), 7);
        // An empty group adds nothing.
        groups.When(IDD_GROUPS, pick("Work"));
        Device().ChoosePopupItem(0, ID_ADD_FROM_GROUP);
        EXPECT_EQ(RecipientRows(composer)->GetItemCount(), 7);
        ExpectColumnsFollow(RecipientRows(composer));
        Device().PressX();
    });
    const std::vector<MemberRow> members = Members();
    // One recipient, three family members and two copies of three make ten. The check has to stop
    // the test on failure, since the loop below reads entries 4 to 9.
    ASSERT_EQ(members.size(), 10u);
    // The copies follow the group's order, with new ids, in the Recipients group.
    const std::vector<ContactRef> copied = {zoe, ada, bob, zoe, ada, bob};
    // The first four records have ids 1 to 4, so copy i stands at index 4 + i with id 5 + i; the
    // last one has id 10.
    for (std::size_t i = 0; i < copied.size(); ++i)
        EXPECT_EQ(members[4 + i], (MemberRow{static_cast<std::int32_t>(5 + i), 1, copied[i]}));
}

// A contact that cannot be looked up is not the same as a deleted one. The purge that removes
// deleted contacts must not run on a failed read, or a damaged contacts file would empty the
// groups.
TEST_F(ComposerTest, WithTheContactServiceDownRecipientsAreListedAndKept) {
    const ContactRef ada = AddContact("Ada Byron", "+15550001");
    AddMember(1, ada);
    AddMember(1, {12345, 0x10001F}); // no such contact either, but nobody can tell now
    AddMember(3, ada);
    // The contacts are closed before their file is overwritten, so that no open connection works
    // on it meanwhile.
    m_contacts.Close();
    {
        QFile damaged(DeviceDir() + "/contacts.db");
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
    }
    const std::vector<MemberRow> before = Members();
    RunComposer([&](CDialog* composer) {
        const Text unreadable = "(contact could not be read)";
        // Two rows, not three: the third member is in group 3. Both show the placeholder, the real
        // contact as well as the one that does not exist.
        EXPECT_EQ(Rows(composer), (QStringList{unreadable, unreadable}));
        Device().PressX();
    });
    EXPECT_EQ(Members(), before);
}

} // namespace

namespace {

// Opening and leaving the composer writes nothing when the message was not changed, also
// when the edit gives its lone CR or LF back as CR LF.
TEST_F(ComposerTest, LeavingWithoutAChangeRewritesNothing) {
    for (const Text& stored : {Text(QStringLiteral("one\ntwo")), Text(QStringLiteral("one\rtwo")),
                               Text(QStringLiteral("one\r\ntwo")), Text()}) {
        SCOPED_TRACE(stored.toStdString());
        StoreMessage(stored);
        const QByteArray before = ReadWholeFile(AppDir() + QStringLiteral("/Drafts"));
        // StoreMessage has just written to the file itself, so the counters are set back after it
        // and count the composer's run alone.
        CFileFaults::ResetCounters();
        RunComposer([&](CDialog*) { Device().PressX(); });
        EXPECT_EQ(CFileFaults::Counters().journals, 0u) << "no change was made";
        EXPECT_EQ(ReadWholeFile(AppDir() + QStringLiteral("/Drafts")), before);
    }
    // A change is stored.
    RunComposer([&](CDialog* composer) {
        // The last text of the loop was empty, so the stored result is the typed "x" and nothing
        // else.
        Device().Type(MessageField(composer), "x");
        Device().PressX();
    });
    EXPECT_EQ(StoredMessage(), QStringLiteral("x"));
}

// The members of contacts gone from the device are deleted in one change when the composer
// opens; when that cannot be stored the user is told and the file stays as it was.
TEST_F(ComposerTest, DeadMembersGoInOneChangeAndAFailureSaysSo) {
    const ContactRef ada = AddContact("Ada Byron", "+15550001");
    const ContactRef bob = AddContact("Bob Stone", "+15550002");
    // Multiples of 3 go to group 4 and the rest to group 1; odd numbers are Ada and even ones Bob.
    // That gives 13 members in group 1, of which 1, 5, 7, 11, 13, 17 and 19 are Ada's: the seven
    // rows expected below. Each contact has ten members in all.
    for (int i = 0; i < 20; ++i)
        AddMember(i % 3 ? 1 : 4, i % 2 ? ada : bob);
    DeleteContact(bob);
    // With a message already stored, opening and leaving has no text to write. The one message box
    // and the one journal counted below can then come only from the members.
    StoreMessage(QStringLiteral("hi"));
    const QByteArray before = ReadWholeFile(AppDir() + QStringLiteral("/Members"));
    {
        CMessageBoxAnswers answers({IDOK});
        CFileFaultScope full({FileOp::JournalWrite, ERROR_DISK_FULL, 0, 0, -1});
        RunComposer([&](CDialog* composer) {
            // The rows of the deleted contact are left out even though their records could not be
            // removed from the file.
            EXPECT_EQ(Rows(composer).size(), 7);
            Device().PressX();
        });
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].text,
                  QStringLiteral("The members could not be deleted: the disk is full."));
    }
    EXPECT_EQ(ReadWholeFile(AppDir() + QStringLiteral("/Members")), before);
    CFileFaults::ResetCounters();
    // The fault ended with the block above, so this opening tries the purge again and succeeds.
    RunComposer([&](CDialog* composer) {
        EXPECT_EQ(Rows(composer).size(), 7);
        Device().PressX();
    });
    // Ten records are deleted with a single journal, so they go together or not at all.
    EXPECT_EQ(CFileFaults::Counters().journals, 1u);
    // Of the 20 members Ada's ten remain, seven in group 1 and three in group 4.
    EXPECT_EQ(Members().size(), 10u);
    for (const MemberRow& row : Members())
        EXPECT_EQ(row.contact, ada);
}

} // namespace

namespace {

// A message that cannot be stored is not lost silently: the first ok or X says so and the
// composer stays with the text; once there is room it is stored, and a second failure lets
// the user leave.
TEST_F(ComposerTest, AMessageThatCannotBeStoredKeepsTheScreen) {
    StoreMessage(QStringLiteral("old"));
    {
        CMessageBoxAnswers answers({IDOK});
        CFileFaultScope full({FileOp::JournalWrite, ERROR_DISK_FULL, 0, 0, -1});
        bool stayed = false;
        RunComposer([&](CDialog* composer) {
            // The new text has to follow "old", so the caret is moved to the end first.
            Device().PressKey(MessageField(composer), Qt::Key_End, Qt::ControlModifier);
            Device().Type(MessageField(composer), " new");
            Device().PressX();
            // Judged inside the lambda, while the dialog still exists. The field is read only if
            // the composer is still the active screen, and the result is checked after the run.
            stayed = Device().Active() == composer &&
                     MessageField(composer)->WindowText() == QStringLiteral("old new");
            // Ends the fault before its scope does, so the second X can store the text and close
            // the screen without another message box.
            CFileFaults::Clear();
            Device().PressX();
        });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].text,
                  QStringLiteral("The message could not be saved: the disk is full."));
    }
    EXPECT_EQ(StoredMessage(), QStringLiteral("old new"));
    {
        // Here the fault lasts through both presses. The first X reports it and stays; the second
        // leaves without asking again, which is why one answer is enough.
        CMessageBoxAnswers answers({IDOK});
        CFileFaultScope full({FileOp::JournalWrite, ERROR_DISK_FULL, 0, 0, -1});
        RunComposer([&](CDialog* composer) {
            Device().Type(MessageField(composer), "!");
            Device().PressX();
            Device().PressX();
        });
        EXPECT_EQ(answers.Asked().size(), 1u);
    }
    // The "!" is given up on leaving, and the text stored before is still whole after the failed
    // writes.
    EXPECT_EQ(StoredMessage(), QStringLiteral("old new"));
}

} // namespace
