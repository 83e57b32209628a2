#include "groups/member_info_dlg.h"
#include "groups/members_dlg.h"

#include "platform/os/file_faults.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/navigation_bar.h"
#include "resources/ids.h"
#include "tests/groups/groups_fixture.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/screen_script.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Name of group 1 in the copy test, where it must be missing from the groups offered.
const Text kRecipients = QStringLiteral("Recipients");

using Step = std::pair<int, std::function<void(CDialog*)>>;

// Puts m_chooser in the place of the chooser for the length of a test and offers Run to show the
// screen under test. Tests queue answers with Pick and CancelChooser.
class MembersScreenTest : public GroupsDeviceTest {
protected:
    void SetUp() override {
        GroupsDeviceTest::SetUp();
        m_scope = std::make_unique<CContactChooserScope>(&m_chooser);
    }
    void TearDown() override {
        // Catches a screen that opened the chooser too seldom; an opening too many is reported by
        // Choose itself.
        EXPECT_TRUE(m_chooser.answers.empty()) << "the chooser was asked fewer times";
        // The chooser scope ends before the base class takes the device down, in the reverse order
        // of SetUp.
        m_scope.reset();
        GroupsDeviceTest::TearDown();
    }

    // Opens the members screen of a group and lets `act` work on it; then ok closes it
    // unless `act` ends it itself. Steps for the screens it opens follow in order.
    int Run(std::int32_t groupId, const Text& name,
            const std::function<void(CDialog*, CListView*)>& act,
            const std::vector<Step>& steps = {}, bool actEnds = false) {
        CScreenScript script;
        CMembersDlg members(groupId, name);
        bool ran = false;
        // Captures by reference are valid here because the script calls this while DoModal below
        // is running, when the locals of Run still exist.
        script.When(IDD_MEMBERS, [&](CDialog* active) {
            ran = true;
            CListView* list = active->ListView(IDC_LIST);
            ASSERT_NE(list, nullptr);
            act(active, list);
            // An ASSERT that fails inside act returns from act alone, so ok is still pressed and
            // DoModal can return. When act closes the screen itself, a further ok would reach
            // whatever is active by then.
            if (!actEnds)
                Device().PressOk();
        });
        // Added in the order in which the screens are expected. Two steps may carry the same id
        // and then answer two openings, as in the copy test.
        for (const Step& step : steps)
            script.When(step.first, step.second);
        const int code = members.DoModal(nullptr);
        // Without this check a screen that never opened would pass a test whose checks all sit
        // inside act.
        EXPECT_TRUE(ran) << "the members screen never came up";
        return code;
    }

    void Pick(const ContactRef& contact, const Text& shownName = Text()) {
        m_chooser.answers.push_back({contact, shownName});
    }
    // Takes a place in the queue just as a pick does, so it answers the opening that matches its
    // position.
    void CancelChooser() { m_chooser.answers.push_back({std::nullopt, Text()}); }

    // Breaks the contacts database so that the contact service cannot start.
    void BreakContactService() {
        // Reset first, so that the next use has to start the service again and meets the broken
        // file.
        ResetContactAppForTesting();
        const QString db = DeviceDir() + QStringLiteral("/contacts.db");
        // SQLite's write-ahead log and shared-memory file belong to the old database; they are
        // removed so that none of its contents can be read through them.
        QFile::remove(db + QStringLiteral("-wal"));
        QFile::remove(db + QStringLiteral("-shm"));
        // The file has to exist but be unusable: it lacks the header SQLite looks for and is
        // refused, while a missing file could just be created anew.
        ASSERT_TRUE(WriteWholeFile(db, QByteArray(4096, 'x')));
    }

    // Declared before m_scope, which is given its address. Members are destroyed in reverse order,
    // so the scope goes first even if TearDown did not reset it.
    CPickingChooser m_chooser;
    std::unique_ptr<CContactChooserScope> m_scope;
};

TEST_F(MembersScreenTest, TitleMenuAndEndings) {
    struct Case {
        Text name;
        Text title;
    };
    // A null name leaves the bare prefix with its trailing space. The name with %s and %d must
    // appear as typed, which shows that it is not used as a format string.
    const Case cases[] = {
        {QStringLiteral("Family"), QStringLiteral("Members of group: Family")},
        {Text(), QStringLiteral("Members of group: ")},
        {QStringLiteral("100%s %d"), QStringLiteral("Members of group: 100%s %d")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        Text title;
        std::vector<Text> items;
        const int code = Run(7, c.name, [&](CDialog* screen, CListView* list) {
            title = screen->WindowText();
            EXPECT_EQ(list->GetItemCount(), 0);
            EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->ButtonCommand(), IDOK);
            CMenuBar* bar = Device().ActiveMenuBar();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->ButtonAt(0)->text(), QStringLiteral("Contacts"));
            EXPECT_EQ(bar->ButtonAt(1)->text(), QStringLiteral("Menu"));
            ASSERT_NE(bar->Popup(1), nullptr);
            // A separator is noted as a dash, so that its position is compared along with the
            // labels.
            for (QAction* action : bar->Popup(1)->actions())
                items.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        });
        EXPECT_EQ(code, IDOK);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(items, (std::vector<Text>{QStringLiteral("Add from Group"), QStringLiteral("-"),
                                            QStringLiteral("Delete"), QStringLiteral("Clear"),
                                            QStringLiteral("-"), QStringLiteral("Cancel")}));
    }

    // Cancel just closes: what was added stays.
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("1"));
    Pick(ada);
    const int code = Run(
        7, QStringLiteral("Family"),
        [&](CDialog*, CListView*) {
            // The pick is stored as soon as the chooser returns, so the Cancel that follows has
            // nothing to undo. The Cancel item also closes the screen, which is why Run is told
            // not to press ok.
            Device().PressSoftKey(0);
            Device().ChoosePopupItem(1, ID_MENU_CANCEL);
        },
        {}, true);
    EXPECT_EQ(code, IDCANCEL);
    // The first member stored where there was none gets id 1.
    EXPECT_EQ(MemberRecords(), std::vector<MemberFileRecord>{Member(1, 7, ada)});
}

TEST_F(MembersScreenTest, ContactsAddsRowsInNameOrderAndTheSameContactTwice) {
    const ContactRef zoe = AddContact(QStringLiteral("Zoe"), QStringLiteral("+1 555 0100"));
    const ContactRef ada = AddContact(QStringLiteral("Ada Lovelace"), QStringLiteral("+44 20"));
    // Four answers for the four key presses below: Zoe, Ada under a different name, a cancel, and
    // Ada under her stored name. The different name shows whether a row takes its text from the
    // chooser or from the database.
    Pick(zoe);
    Pick(ada, QStringLiteral("Lovelace, Ada"));
    CancelChooser();
    Pick(ada);
    std::vector<std::vector<Text>> seen;
    Text selected;
    std::vector<Text> markers;
    QWidget* window = nullptr;
    Run(5, QStringLiteral("Friends"), [&](CDialog* screen, CListView* list) {
        window = screen->Window();
        for (int i = 0; i < 4; ++i) {
            Device().PressSoftKey(0);
            seen.push_back(Rows(list));
        }
        // Looked up through the selection and not by a fixed row, because sorting decides where
        // the new row lands.
        selected = list->GetItemText(list->GetSelectedIndex(), 0);
        markers = Rows(list, 1);
        EXPECT_EQ(SelectedRows(list), 1);
        EXPECT_EQ(list->GetItemImage(0), 0);
        Device().SaveScreenshot(QStringLiteral("members"));
    });
    // A row added shows the chooser's name.
    EXPECT_EQ(seen[0], std::vector<Text>{QStringLiteral("Zoe")});
    EXPECT_EQ(seen[1], (std::vector<Text>{QStringLiteral("Lovelace, Ada"), QStringLiteral("Zoe")}));
    EXPECT_EQ(seen[2], seen[1]) << "a cancelled chooser adds nothing";
    // Rows are ordered by the text they show, so the same contact stands in two places: "Ada
    // Lovelace" comes before "Lovelace, Ada".
    EXPECT_EQ(seen[3], (std::vector<Text>{QStringLiteral("Ada Lovelace"),
                                          QStringLiteral("Lovelace, Ada"), QStringLiteral("Zoe")}));
    EXPECT_EQ(selected, QStringLiteral("Ada Lovelace")) << "the new row is selected";
    EXPECT_EQ(markers, std::vector<Text>(3, QStringLiteral(">")));
    // The members screen's own window is the owner in all four openings, the cancelled one
    // included.
    EXPECT_EQ(m_chooser.owners, std::vector<QWidget*>(4, window));
    // The file keeps the order of adding, not the order of the rows, and the cancelled opening
    // uses up no id. The name given by the chooser is not stored, so the two records of Ada differ
    // only in their id.
    EXPECT_EQ(MemberRecords(), (std::vector<MemberFileRecord>{Member(1, 5, zoe), Member(2, 5, ada),
                                                              Member(3, 5, ada)}));

    // Filled again, every row shows the contact's own name.
    Run(5, QStringLiteral("Friends"), [&](CDialog*, CListView* list) {
        EXPECT_EQ(Rows(list),
                  (std::vector<Text>{QStringLiteral("Ada Lovelace"), QStringLiteral("Ada Lovelace"),
                                     QStringLiteral("Zoe")}));
        // The two Ada rows have the same text, so only the last row's id is checked: Zoe was added
        // first and has id 1.
        EXPECT_EQ(RowIds(list).back(), 1);
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        EXPECT_EQ(SelectedRows(list), 1);
    });
}

TEST_F(MembersScreenTest, ColumnsFollowTheListWidth) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("1"));
    WriteMembers({Member(1, 2, ada)});
    Run(2, QStringLiteral("g"), [&](CDialog*, CListView* list) {
        const int start = list->ClientWidth();
        // The text column takes 85 percent of the client width, cut to a whole pixel by the cast.
        EXPECT_EQ(list->GetColumnWidth(0), static_cast<int>(static_cast<float>(start) * 0.85f));
        // At 240 the text column is 240 * 0.85 = 204 and the marker column 240 - 204 - 1 = 35; at
        // 100 they are 85 and 14. One pixel stays free in both cases.
        for (auto [width, text, marker] : {std::tuple{240, 204, 35}, std::tuple{100, 85, 14}}) {
            // The width changes while the screen is shown, so the columns have to follow without
            // the list being opened again.
            FitListWidth(list, width);
            EXPECT_EQ(list->GetColumnWidth(0), text);
            EXPECT_EQ(list->GetColumnWidth(1), marker);
        }
    });
}

TEST_F(MembersScreenTest, DeleteAtOnceAndSelectTheRowThatTakesThePlace) {
    const ContactRef a = AddContact(QStringLiteral("a one"), QStringLiteral("1"));
    const ContactRef b = AddContact(QStringLiteral("b two"), QStringLiteral("2"));
    const ContactRef c3 = AddContact(QStringLiteral("c three"), QStringLiteral("3"));
    // The file order differs from the row order on purpose. Group 2 is listed as "a one" (id 3),
    // "b two" (id 4), "c three" (id 1), so a delete that mixed up row index and record index would
    // remove the wrong record.
    const std::vector<MemberFileRecord> three = {Member(1, 2, c3), Member(2, 9, a), Member(3, 2, a),
                                                 Member(4, 2, b)};
    // Here row is the row to delete and selected the row expected to be selected afterwards, with
    // -1 for none.
    struct Case {
        const char* name;
        std::vector<MemberFileRecord> file;
        int row;
        int selected;
        std::vector<Text> rows;
    };
    // Without the last row, 2, nothing is left in its place and the selection moves up to 1.
    // Without the middle row "c three" moves up to 1 and is selected there. Without the only row
    // no selection is left.
    const Case cases[] = {
        {"last of three", three, 2, 1, {QStringLiteral("a one"), QStringLiteral("b two")}},
        {"middle", three, 1, 1, {QStringLiteral("a one"), QStringLiteral("c three")}},
        {"only row", {Member(1, 9, a), Member(2, 2, b)}, 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMembers(c.file);
        // No answers are queued, because a delete must not ask; the list of questions is checked
        // once the screen has closed.
        CMessageBoxAnswers answers({});
        std::int32_t deletedId = 0;
        Run(2, QStringLiteral("g"), [&](CDialog*, CListView* list) {
            // A filled list comes up with its first row selected, so the case with row 0 presses
            // no key.
            while (list->GetSelectedIndex() < c.row)
                Device().PressKey(list, Qt::Key_Down);
            // Read before the delete, while the row still exists. The item data holds the member
            // id, which names the record that must vanish from the file.
            deletedId = static_cast<std::int32_t>(list->GetItemData(c.row));
            Device().ChoosePopupItem(1, ID_DELETE);
            EXPECT_EQ(Rows(list), c.rows);
            EXPECT_EQ(list->GetSelectedIndex(), c.selected);
            EXPECT_EQ(SelectedRows(list), c.selected < 0 ? 0 : 1);
            // A second delete on the list that is now empty must do nothing: the file check below
            // would notice if the record of group 9 went as well.
            if (c.selected < 0)
                Device().ChoosePopupItem(1, ID_DELETE);
        });
        EXPECT_TRUE(answers.Asked().empty()) << "no question before a delete";
        // The expected file is the original less that one record, in the same order. The record of
        // group 9 stays although in the first two cases it refers to the same contact as row 0.
        std::vector<MemberFileRecord> expected;
        for (const MemberFileRecord& record : c.file)
            if (record.id != deletedId)
                expected.push_back(record);
        EXPECT_EQ(MemberRecords(), expected);
    }
}

TEST_F(MembersScreenTest, ClearAsksAndRemovesOnlyThisGroup) {
    const ContactRef a = AddContact(QStringLiteral("Ann"), QStringLiteral("1"));
    const ContactRef b = AddContact(QStringLiteral("Ben"), QStringLiteral("2"));
    // The two records of group 3, ids 2 and 4, lie between those of other groups, and both
    // contacts also belong to other groups. A clear that went by contact or by position would take
    // too much.
    const std::vector<MemberFileRecord> file = {Member(1, 1, a), Member(2, 3, a), Member(3, 2, b),
                                                Member(4, 3, b), Member(5, 2, a)};
    WriteMembers(file);
    const QByteArray before = ReadWholeFile(MembersPath());
    {
        CMessageBoxAnswers answers({IDNO});
        Run(3, QStringLiteral("g"), [&](CDialog* screen, CListView* list) {
            Device().ChoosePopupItem(1, ID_CLEAR);
            EXPECT_EQ(list->GetItemCount(), 2);
            // Asserted inside the callback, while the screen exists, so that the owner of the
            // question can be compared with it.
            ASSERT_EQ(answers.Asked().size(), 1u);
            EXPECT_EQ(answers.Asked()[0].owner, screen);
        });
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].caption, QStringLiteral("Velotext"));
        EXPECT_EQ(answers.Asked()[0].text, QStringLiteral("Are you sure you want to clear?"));
        EXPECT_EQ(answers.Asked()[0].flags, 0x134u);
        // After a No the file is compared byte for byte, which would also show a change that
        // parsing the records hides, such as a partial tail.
        EXPECT_EQ(ReadWholeFile(MembersPath()), before);
    }
    CMessageBoxAnswers answers({IDYES});
    Run(3, QStringLiteral("g"), [&](CDialog*, CListView* list) {
        Device().ChoosePopupItem(1, ID_CLEAR);
        EXPECT_EQ(list->GetItemCount(), 0);
    });
    // These are ids 1, 3 and 5, the records of groups 1 and 2, still in their old order.
    EXPECT_EQ(MemberRecords(), (std::vector<MemberFileRecord>{file[0], file[2], file[4]}));
}

TEST_F(MembersScreenTest, AddFromGroupCopiesThePickedGroup) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("1"));
    const ContactRef bob = AddContact(QStringLiteral("Bob"), QStringLiteral("2"));
    const ContactRef cy = AddContact(QStringLiteral("Cy"), QStringLiteral("3"));
    const ContactRef dee = AddContact(QStringLiteral("Dee"), QStringLiteral("4"));
    const ContactRef eve = AddContact(QStringLiteral("Eve"), QStringLiteral("5"));
    WriteGroups({{1, kRecipients},
                 {2, QStringLiteral("Family")},
                 {3, QStringLiteral("Friends")},
                 {4, QStringLiteral("Work")}});
    // Group 3 holds Ada, Bob and Cy, and Ada is already in group 2. The copy therefore has to
    // decide about a contact that is present: it is added again and gets a second row.
    const std::vector<MemberFileRecord> file = {Member(1, 1, eve), Member(2, 2, ada),
                                                Member(3, 3, ada), Member(4, 4, dee),
                                                Member(5, 3, bob), Member(6, 3, cy)};
    WriteMembers(file);
    std::vector<Text> offered;
    int columns = 0;
    std::vector<Text> afterCopy, afterX;
    Run(2, QStringLiteral("Family"),
        [&](CDialog*, CListView* list) {
            // This opening of the groups screen is answered by the first IDD_GROUPS step, which
            // taps Friends. The rows are read after that screen has closed.
            Device().ChoosePopupItem(1, ID_ADD_FROM_GROUP);
            afterCopy = Rows(list);
            EXPECT_EQ(list->GetSelectedIndex(), 0);
            EXPECT_EQ(Rows(list, 1), std::vector<Text>(4, QStringLiteral(">")));
            // The second opening is left with X and must add nothing, so afterX is expected to
            // equal afterCopy.
            Device().ChoosePopupItem(1, ID_ADD_FROM_GROUP);
            afterX = Rows(list);
        },
        {{IDD_GROUPS,
          [&](CDialog* groups) {
              CListView* list = groups->ListView(IDC_LIST);
              offered = Rows(list);
              columns = list->ColumnCount();
              // Found by name, because the row's index depends on which groups are offered.
              Device().TapRow(list, RowNamed(list, QStringLiteral("Friends")));
          }},
         {IDD_GROUPS, [&](CDialog*) { Device().PressX(); }}});
    // Two of the four groups are left out: Recipients, and Family, which is the group being
    // filled.
    EXPECT_EQ(offered, (std::vector<Text>{QStringLiteral("Friends"), QStringLiteral("Work")}));
    EXPECT_EQ(columns, 1);
    const std::vector<Text> rows = {QStringLiteral("Ada"), QStringLiteral("Ada"),
                                    QStringLiteral("Bob"), QStringLiteral("Cy")};
    EXPECT_EQ(afterCopy, rows);
    EXPECT_EQ(afterX, rows);
    // Copies go to the end of the file in the order of the source group's records. The highest id
    // is 6, so they get 7, 8 and 9, and the records of group 3 stay where they were.
    std::vector<MemberFileRecord> expected = file;
    expected.push_back(Member(7, 2, ada));
    expected.push_back(Member(8, 2, bob));
    expected.push_back(Member(9, 2, cy));
    EXPECT_EQ(MemberRecords(), expected);
}

// Contacts gone from the device take their members with them, whatever the group; a record
// without a contact (id 0) is one of them.
TEST_F(MembersScreenTest, MembersOfDeletedContactsAreRemovedFromEveryGroup) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("1"));
    const ContactRef bob = AddContact(QStringLiteral("Bob"), QStringLiteral("2"));
    const ContactRef gone = AddContact(QStringLiteral("Gone"), QStringLiteral("3"));
    // The deleted contact has records in groups 1, 2, 3 and 9. Record 6 has contact id 0 but the
    // property id of Bob's number, so a valid property id alone must not keep a record.
    WriteMembers({Member(1, 1, gone),
                  Member(2, 2, ada),
                  Member(3, 3, gone),
                  Member(4, 2, gone),
                  Member(5, 2, bob),
                  {6, 2, 0, bob.propertyId},
                  Member(7, 3, ada),
                  Member(8, 9, gone)});
    // Deleted before the screen opens, so it is the filling of the list that finds the contact
    // gone.
    DeleteContact(gone);
    Run(2, QStringLiteral("Family"), [&](CDialog*, CListView* list) {
        EXPECT_EQ(Rows(list), (std::vector<Text>{QStringLiteral("Ada"), QStringLiteral("Bob")}));
        EXPECT_EQ(RowIds(list), (std::vector<std::int32_t>{2, 5}));
    });
    // Only group 2 was opened, yet records 1, 3 and 8 of other groups are gone along with 4 and 6.
    // Record 7 of group 3 stays, as its contact still exists.
    EXPECT_EQ(MemberRecords(), (std::vector<MemberFileRecord>{Member(2, 2, ada), Member(5, 2, bob),
                                                              Member(7, 3, ada)}));
}

TEST_F(MembersScreenTest, ServiceDownDeletesNothingAndListsPlaceholders) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("1"));
    const ContactRef gone = AddContact(QStringLiteral("Gone"), QStringLiteral("3"));
    DeleteContact(gone);
    // Record 1 refers to a contact that exists and record 3 to one that is gone. While the service
    // is down the two cannot be told apart, so neither may be deleted.
    WriteMembers({Member(1, 2, ada), Member(2, 3, gone), Member(3, 2, gone)});
    const QByteArray before = ReadWholeFile(MembersPath());
    // Comes after the contacts are added and deleted, since those steps need a working database.
    BreakContactService();
    Run(2, QStringLiteral("Family"), [&](CDialog*, CListView* list) {
        // Both rows of group 2 show the same placeholder, so the ids on the next line tell which
        // records they are; record 2 belongs to group 3 and is not listed.
        EXPECT_EQ(Rows(list), std::vector<Text>(2, CMembersDlg::UnreadableContactName()));
        EXPECT_EQ(RowIds(list), (std::vector<std::int32_t>{1, 3}));
    });
    EXPECT_EQ(ReadWholeFile(MembersPath()), before);
}

TEST_F(MembersScreenTest, EditingChangesTheRowAndOnlyTheContactOfTheRecord) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("+44 1"));
    const ContactRef cy = AddContact(QStringLiteral("Cy"), QStringLiteral("+44 3"));
    const ContactRef zed = AddContact(QStringLiteral("Zed"), QStringLiteral("+1 26"));
    const std::vector<MemberFileRecord> file = {Member(4, 3, ada), Member(6, 2, ada),
                                                Member(9, 2, cy)};
    struct Case {
        const char* name;
        std::function<void()> end;
        bool saved;
    };
    // Three ways to leave the editor after a pick, of which only ok may store it. The last sends
    // IDCANCEL straight to the active screen instead of using the soft key.
    const Case cases[] = {
        {"ok", [&] { Device().PressOk(); }, true},
        {"Cancel", [&] { Device().PressSoftKey(1); }, false},
        {"cancel reaching the frame", [&] { Device().Active()->SendCommand(IDCANCEL); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written afresh for each case, because the ok case changes the file.
        WriteMembers(file);
        const QByteArray before = ReadWholeFile(MembersPath());
        Pick(zed);
        Text caption, shownName, shownNumber, pickedName, pickedNumber;
        bool readOnly = false;
        std::vector<Text> rows;
        Run(2, QStringLiteral("Family"),
            [&](CDialog*, CListView* list) {
                // The tap opens the editor, and the IDD_MEMBER_INFO step below closes it again
                // before the rows are read.
                Device().TapRow(list, 0);
                rows = Rows(list);
            },
            {{IDD_MEMBER_INFO, [&](CDialog* editor) {
                  caption = editor->WindowText();
                  CEdit* name = editor->Edit(IDC_MEMBER_NAME);
                  CEdit* number = editor->Edit(IDC_MEMBER_NUMBER);
                  ASSERT_NE(name, nullptr);
                  ASSERT_NE(number, nullptr);
                  shownName = name->WindowText();
                  shownNumber = number->WindowText();
                  readOnly = name->IsReadOnly() && number->IsReadOnly();
                  EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->ButtonCommand(), IDOK);
                  CMenuBar* bar = Device().ActiveMenuBar();
                  EXPECT_EQ(bar->ButtonAt(0)->text(), QStringLiteral("Contacts"));
                  EXPECT_EQ(bar->ButtonAt(1)->text(), QStringLiteral("Cancel"));
                  if (!c.saved)
                      Device().SaveScreenshot(QStringLiteral("member_info"));
                  // The pick is made in all three cases, so the two cancelling ones have a change
                  // to throw away.
                  Device().PressSoftKey(0);
                  pickedName = name->WindowText();
                  pickedNumber = number->WindowText();
                  c.end();
              }}});
        EXPECT_EQ(caption, QStringLiteral("New Member"));
        EXPECT_EQ(shownName, QStringLiteral("Ada"));
        EXPECT_EQ(shownNumber, QStringLiteral("+44 1"));
        EXPECT_TRUE(readOnly);
        // Checked in all three cases: the editor shows the picked contact at once, before it is
        // known whether the pick will be kept.
        EXPECT_EQ(pickedName, QStringLiteral("Zed"));
        EXPECT_EQ(pickedNumber, QStringLiteral("+1 26"));
        // The row keeps its place until the list is filled again.
        EXPECT_EQ(rows, (std::vector<Text>{c.saved ? QStringLiteral("Zed") : QStringLiteral("Ada"),
                                           QStringLiteral("Cy")}));
        QByteArray expected = before;
        // Record 6 is the second in the file and starts at 16, so its contact and property ids are
        // the 8 bytes from 16 + 8 = 24. Only these may change; its member and group ids and the
        // other records stay byte for byte.
        if (c.saved)
            expected.replace(kMemberRecordBytes + 8, 8, MemberBytes(Member(6, 2, zed)).mid(8));
        EXPECT_EQ(ReadWholeFile(MembersPath()), expected);
    }
}

TEST_F(MembersScreenTest, EditorEndCodesAndWhatItHoldsAfterwards) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("+44 1"));
    const ContactRef bob = AddContact(QStringLiteral("Bob"), QStringLiteral("+44 2"));
    struct Case {
        const char* name;
        bool pick;
        std::function<void()> end;
        int code;
    };
    // Leaving by the soft key ends with ID_MENU_CANCEL, a cancel sent to the frame with IDCANCEL.
    // There are two codes for not saving, so a caller has to test for IDOK.
    const Case cases[] = {
        {"ok unchanged", false, [&] { Device().PressOk(); }, IDOK},
        {"ok after a pick", true, [&] { Device().PressOk(); }, IDOK},
        {"Cancel after a pick", true, [&] { Device().PressSoftKey(1); }, ID_MENU_CANCEL},
        {"cancel reaching the frame", false, [&] { Device().Active()->SendCommand(IDCANCEL); },
         IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pick)
            Pick(bob);
        CScreenScript script;
        script.When(IDD_MEMBER_INFO, [&](CDialog*) {
            // The soft key opens the chooser, so it is pressed only in the cases that queued an
            // answer; otherwise Choose would report an unexpected opening.
            if (c.pick)
                Device().PressSoftKey(0);
            c.end();
        });
        CMemberInfoDlg editor;
        // The editor runs here without the members screen. The contact is set before DoModal; the
        // name and number are not, and the editor looks them up itself.
        editor.m_contact = ada;
        EXPECT_EQ(editor.DoModal(nullptr), c.code);
        const bool picked = c.pick;
        // The editor holds the picked contact even after a Cancel, so its fields do not tell
        // whether the pick was accepted; only the end code does.
        EXPECT_EQ(editor.m_contact, picked ? bob : ada);
        EXPECT_EQ(editor.m_name, picked ? QStringLiteral("Bob") : QStringLiteral("Ada"));
        EXPECT_EQ(editor.m_number, picked ? QStringLiteral("+44 2") : QStringLiteral("+44 1"));
    }
}

// While a field is empty ok is refused with a message and the editor stays; Cancel then
// leaves the member as it was.
TEST_F(MembersScreenTest, EditorRefusesOkWhileAFieldIsEmpty) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("+44 1"));
    // Has a number but no name, so the second refusal shows that one empty field is enough.
    const ContactRef nameless = AddContact(Text(), QStringLiteral("+44 9"));
    WriteMembers({Member(1, 2, ada)});
    const QByteArray before = ReadWholeFile(MembersPath());
    // One answer for each refused ok: the first with both fields empty, the second with the
    // nameless contact picked.
    CMessageBoxAnswers answers({IDOK, IDOK});
    Pick(nameless);
    bool emptyAtStart = false;
    bool stayedEmpty = false;
    bool stayedPicked = false;
    Run(2, QStringLiteral("Family"),
        [&](CDialog*, CListView* list) {
            // Deleted on the device while the list is shown.
            DeleteContact(ada);
            // The row is still there because the list was filled before the delete. The editor
            // finds no contact behind it and comes up with empty fields.
            Device().TapRow(list, 0);
            // The row keeps its text after the Cancel, although the contact behind it is gone.
            EXPECT_EQ(Rows(list), std::vector<Text>{QStringLiteral("Ada")});
        },
        {{IDD_MEMBER_INFO, [&](CDialog* editor) {
              emptyAtStart = editor->Edit(IDC_MEMBER_NAME)->WindowText().isEmpty() &&
                             editor->Edit(IDC_MEMBER_NUMBER)->WindowText().isEmpty();
              Device().PressOk();
              // If ok had started to close the editor, Settle would let that finish, so the check
              // of the active screen cannot pass too early.
              Device().Settle();
              stayedEmpty = Device().Active() == editor;
              Device().PressSoftKey(0);
              Device().PressOk();
              Device().Settle();
              stayedPicked = Device().Active() == editor;
              // Neither ok closed the editor, so it has to be cancelled for its modal loop to end.
              Device().PressSoftKey(1);
          }}});
    EXPECT_TRUE(emptyAtStart);
    EXPECT_TRUE(stayedEmpty);
    EXPECT_TRUE(stayedPicked) << "a contact without a name is refused too";
    ASSERT_EQ(answers.Asked().size(), 2u);
    EXPECT_EQ(answers.Asked()[0].caption, QStringLiteral("Velotext"));
    EXPECT_EQ(answers.Asked()[0].text, QStringLiteral("Please select a contact"));
    EXPECT_EQ(answers.Asked()[0].flags, 0x30u);
    EXPECT_EQ(ReadWholeFile(MembersPath()), before);
}

// A file damaged by another program: records of groups that no longer exist stay, a record
// whose member id repeats an earlier one gets no row, a partial tail is ignored, and showing
// the list writes nothing.
TEST_F(MembersScreenTest, DamagedMembersFile) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("1"));
    const ContactRef bob = AddContact(QStringLiteral("Bob"), QStringLiteral("2"));
    const ContactRef cy = AddContact(QStringLiteral("Cy"), QStringLiteral("3"));
    const ContactRef eve = AddContact(QStringLiteral("Eve"), QStringLiteral("4"));
    // Seven bytes are less than one 16-byte record. The cast is needed because 0xCD does not fit a
    // signed char.
    const QByteArray tail(7, static_cast<char>(0xCD));
    // Id 2 occurs twice within group 2, id 5 first in group 3 and then in group 2. Ids count
    // across the whole file: Eve gets no row although the earlier record with id 5 belongs to
    // another group.
    ASSERT_TRUE(WriteWholeFile(
        MembersPath(), MemberFileBytes({Member(1, 77, ada), Member(2, 2, ada), Member(2, 2, bob),
                                        Member(5, 3, cy), Member(5, 2, eve), Member(3, 2, cy)}) +
                           tail));
    const QByteArray before = ReadWholeFile(MembersPath());
    Run(2, QStringLiteral("g"), [&](CDialog*, CListView* list) {
        EXPECT_EQ(Rows(list), (std::vector<Text>{QStringLiteral("Ada"), QStringLiteral("Cy")}));
        EXPECT_EQ(RowIds(list), (std::vector<std::int32_t>{2, 3}));
    });
    // The byte comparison includes the tail, so cutting it off while the list is shown would be
    // noticed.
    EXPECT_EQ(ReadWholeFile(MembersPath()), before);

    // A delete through a row removes the record the row was listed for.
    Run(2, QStringLiteral("g"),
        [&](CDialog*, CListView*) { Device().ChoosePopupItem(1, ID_DELETE); });
    // Row 0, Ada with id 2, is selected when the screen opens. Two records have that id, and only
    // Ada's goes while Bob's stays. Parsing drops any partial tail, so this check says nothing
    // about it.
    EXPECT_EQ(MemberRecords(), (std::vector<MemberFileRecord>{Member(1, 77, ada), Member(2, 2, bob),
                                                              Member(5, 3, cy), Member(5, 2, eve),
                                                              Member(3, 2, cy)}));
}

TEST_F(MembersScreenTest, StoreThatCannotOpenLeavesTheListEmptyAndSaysSo) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("1"));
    // A directory in the place of the Members file makes opening it as a file fail.
    ASSERT_TRUE(QDir().mkpath(MembersPath()));
    // One answer for the message when the list is filled and one for the message when the picked
    // contact cannot be saved.
    CMessageBoxAnswers answers({IDOK, IDOK});
    Pick(ada);
    Run(2, QStringLiteral("g"), [&](CDialog*, CListView* list) {
        // The chooser still opens and its answer is used up, but as the member cannot be stored no
        // row may appear for it.
        Device().PressSoftKey(0);
        EXPECT_EQ(list->GetItemCount(), 0);
    });
    ASSERT_EQ(answers.Asked().size(), 2u);
    EXPECT_EQ(
        answers.Asked()[0].text,
        QStringLiteral("The members could not be read: the file could not be read or written."));
    EXPECT_EQ(
        answers.Asked()[1].text,
        QStringLiteral("The members could not be saved: the file could not be read or written."));
}

} // namespace

namespace {

// A full disk: the clear fails, says so, and the members stay listed and stored.
TEST_F(MembersScreenTest, AClearThatCannotBeStoredSaysSoAndKeepsTheRows) {
    const ContactRef a = AddContact(QStringLiteral("Ann"), QStringLiteral("1"));
    WriteMembers({Member(1, 3, a), Member(2, 3, a), Member(3, 2, a)});
    const QByteArray before = ReadWholeFile(MembersPath());
    // The first answer agrees to the clear, the second closes the message about its failure.
    CMessageBoxAnswers answers({IDYES, IDOK});
    Run(3, QStringLiteral("g"), [&](CDialog*, CListView* list) {
        // Set only after the list has been filled, so that reading is not affected. It ends with
        // the callback, before the file is read again below.
        CFileFaultScope full({FileOp::JournalWrite, ERROR_DISK_FULL, 0, 0, -1});
        Device().ChoosePopupItem(1, ID_CLEAR);
        // Both rows of group 3 must still be listed, so the list may not be emptied before the
        // store has succeeded.
        EXPECT_EQ(list->GetItemCount(), 2);
    });
    ASSERT_EQ(answers.Asked().size(), 2u);
    // Entry 0 is the question whether to clear; the failure message comes after it.
    EXPECT_EQ(answers.Asked()[1].text,
              QStringLiteral("The members could not be deleted: the disk is full."));
    EXPECT_EQ(ReadWholeFile(MembersPath()), before);
}

// Members whose contact is gone are deleted in one change when the list is filled; when
// that cannot be stored the user is told, and nothing else changes.
TEST_F(MembersScreenTest, APurgeThatCannotBeStoredSaysSo) {
    const ContactRef a = AddContact(QStringLiteral("Ann"), QStringLiteral("1"));
    const ContactRef gone = AddContact(QStringLiteral("Gone"), QStringLiteral("2"));
    // One record of the gone contact is in the group that is opened and one in group 2, so the
    // purge has to reach beyond the list on screen.
    WriteMembers({Member(1, 3, a), Member(2, 3, gone), Member(3, 2, gone)});
    DeleteContact(gone);
    const QByteArray before = ReadWholeFile(MembersPath());
    {
        CMessageBoxAnswers answers({IDOK});
        // Set before the screen opens, unlike in the clear test, because the purge happens while
        // the list is being filled.
        CFileFaultScope full({FileOp::Write, ERROR_DISK_FULL, 0, 0, -1});
        // The member whose contact is gone gets no row even though its record could not be
        // deleted.
        Run(3, QStringLiteral("g"),
            [&](CDialog*, CListView* list) { EXPECT_EQ(list->GetItemCount(), 1); });
        ASSERT_EQ(answers.Asked().size(), 1u);
        // The error code is the same as in the clear test but strikes a different file operation,
        // and the message is the general one and not the one about a full disk.
        EXPECT_EQ(answers.Asked()[0].text,
                  QStringLiteral("The members could not be deleted: the file could not be read "
                                 "or written."));
    }
    EXPECT_EQ(ReadWholeFile(MembersPath()), before);
    // The block above has ended the fault, so opening the screen again repeats the purge and this
    // time stores it. No message box answers are queued, as none is expected.
    Run(3, QStringLiteral("g"),
        [&](CDialog*, CListView* list) { EXPECT_EQ(list->GetItemCount(), 1); });
    // Both records of the gone contact are removed, the one of group 2 included, although only
    // group 3 was opened.
    EXPECT_EQ(MemberRecords(), (std::vector<MemberFileRecord>{Member(1, 3, a)}));
}

} // namespace
