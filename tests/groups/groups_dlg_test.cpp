#include "groups/groups_dlg.h"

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

#include <QDir>
#include <QFileInfo>
#include <QToolButton>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The group that a first run creates with id 1. The tests put it in the first record and expect
// the list to leave it out, in browse and in select mode alike.
const Text kRecipients = QStringLiteral("Recipients");

// What one modal run left behind. The -1 is a value that no test here expects as a chosen id; a
// screen left without a choice is expected to give 0 or the id of its selected row.
struct Outcome {
    int code = 0;
    std::int32_t chosenId = -1;
};

using Step = std::pair<int, std::function<void(CDialog*)>>;

// Wraps one modal run of the groups screen, and supplies ready-made steps for the two screens it
// leads to, the name entry and the members screen.
class GroupsScreenTest : public GroupsDeviceTest {
protected:
    // Opens the groups screen and lets `act` work on it, then X ends it unless `act` ends it
    // itself. Steps for the screens it opens follow in order.
    Outcome Run(bool selectMode, std::int32_t excludedId,
                const std::function<void(CDialog*, CListView*)>& act,
                const std::vector<Step>& steps = {}, bool actEnds = false) {
        // All steps must be registered before DoModal, because that call does not return until the
        // screen has ended. The callbacks can hold references to the locals of Run for the same
        // reason.
        CScreenScript script;
        CGroupsDlg groups;
        groups.m_selectMode = selectMode;
        groups.m_excludedId = excludedId;
        // Without this flag a screen that never opened would let a test pass, since the
        // expectations inside `act` would simply not run.
        bool ran = false;
        script.When(IDD_GROUPS, [&](CDialog* active) {
            ran = true;
            CListView* list = active->ListView(IDC_LIST);
            ASSERT_NE(list, nullptr);
            // A failed ASSERT inside `act` returns from `act` alone, so the X below is still
            // pressed and the modal loop can end.
            act(active, list);
            // Skipped when `act` has ended the screen itself, because a further X would then have
            // no groups screen to go to.
            if (!actEnds)
                Device().PressX();
        });
        for (const Step& step : steps)
            script.When(step.first, step.second);
        Outcome outcome;
        outcome.code = groups.DoModal(nullptr);
        // Read after the loop has ended, whatever the code is: a cancelled run can carry an id
        // too, as SelectModeHandsBackTheChosenGroup shows with its X case.
        outcome.chosenId = groups.m_chosenId;
        EXPECT_TRUE(ran) << "the groups screen never came up";
        return outcome;
    }
    // Browse mode with 0 as the excluded id, which belongs to none of the listed groups. X ends
    // the screen, so the code expected from such a run is IDCANCEL.
    Outcome Browse(const std::function<void(CDialog*, CListView*)>& act,
                   const std::vector<Step>& steps = {}) {
        return Run(false, 0, act, steps);
    }

    // The name entry: type `name` and end it with `end` (a command sent by its key).
    enum class End { Next, Cancel, X, Enter };
    // `name` and `end` are captured by value because the step runs long after this call has
    // returned, when the caller's arguments may be gone.
    Step NameEntry(const Text& name, End end) {
        return {IDD_NEW_NAME, [this, name, end](CDialog* entry) {
                    CEdit* edit = entry->Edit(IDC_NAME);
                    ASSERT_NE(edit, nullptr);
                    Device().Type(edit, name);
                    switch (end) {
                    case End::Next:
                        // Soft key 0 is the left button of the menu bar, "Next" here and "New" on
                        // the groups screen; soft key 1 is "Cancel" here and "Delete" there.
                        Device().PressSoftKey(0);
                        break;
                    case End::Cancel:
                        Device().PressSoftKey(1);
                        break;
                    case End::X:
                        Device().PressX();
                        break;
                    case End::Enter:
                        // Goes through the edit field and not through the menu bar, so it can end
                        // the entry even while Next is disabled.
                        Device().PressEnter(edit);
                        break;
                    }
                }};
    }
    // The members screen: note its title, then close it with ok.
    Step MembersScreen(Text* title) {
        // `title` is written when the members screen comes up, so the pointed-to text must outlive
        // the modal run, and the caller may read it only after that.
        return {IDD_MEMBERS, [this, title](CDialog* members) {
                    *title = members->WindowText();
                    // This makes the step fit for a group that has just been created; a test that
                    // opens a group with members needs a step of its own.
                    EXPECT_EQ(members->ListView(IDC_LIST)->GetItemCount(), 0);
                    Device().PressOk();
                }};
    }
};

TEST_F(GroupsScreenTest, FirstRunCreatesTheRecipientsGroupAndListsNothing) {
    for (bool selectMode : {false, true}) {
        SCOPED_TRACE(selectMode ? "select mode" : "browse mode");
        // The first pass creates the file, so it has to go again before the second mode can be a
        // first run too.
        QFile::remove(GroupsPath());
        const Outcome outcome = Run(selectMode, 0, [&](CDialog* screen, CListView* list) {
            EXPECT_EQ(screen->WindowText(), QStringLiteral("Groups"));
            EXPECT_EQ(list->GetItemCount(), 0);
            // The command behind the X button of the navigation bar, which is why leaving by X is
            // checked as IDCANCEL below.
            EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->ButtonCommand(), IDCANCEL);
            CMenuBar* bar = Device().ActiveMenuBar();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->ButtonAt(0)->text(), QStringLiteral("New"));
            EXPECT_EQ(bar->ButtonAt(1)->text(), QStringLiteral("Delete"));
            // Nothing to delete: no question.
            CMessageBoxAnswers answers({});
            Device().PressSoftKey(1);
            EXPECT_TRUE(answers.Asked().empty());
        });
        EXPECT_EQ(outcome.code, IDCANCEL);
        // With no row to select there is no id to report, so the result is 0 and not the id of the
        // hidden Recipients group.
        EXPECT_EQ(outcome.chosenId, 0);
        // Compared as raw bytes: exactly one record with id 1, and nothing behind it. Opening the
        // screen creates no members file.
        EXPECT_EQ(ReadWholeFile(GroupsPath()), GroupBytes(1, kRecipients));
        EXPECT_FALSE(QFileInfo::exists(MembersPath()));
    }
}

TEST_F(GroupsScreenTest, RowsInNameOrderWithoutTheRecipientsGroup) {
    // Names in mixed case and ids out of name order. Sorting by code unit would put "Family" and
    // "Work" before "choir", so the expected order holds only if case is ignored.
    WriteGroups({{1, kRecipients},
                 {2, QStringLiteral("zebra club")},
                 {3, QStringLiteral("Family")},
                 {5, QStringLiteral("choir")},
                 {9, QStringLiteral("Work")}});
    const QByteArray before = ReadWholeFile(GroupsPath());
    const std::vector<Text> names = {QStringLiteral("choir"), QStringLiteral("Family"),
                                     QStringLiteral("Work"), QStringLiteral("zebra club")};
    // Runs parallel to `names`: "choir" has id 5, "Family" 3, "Work" 9 and "zebra club" 2.
    const std::vector<std::int32_t> ids = {5, 3, 9, 2};

    Browse([&](CDialog*, CListView* list) {
        EXPECT_EQ(Rows(list), names);
        EXPECT_EQ(RowIds(list), ids);
        EXPECT_EQ(list->ColumnCount(), 2);
        // Browse mode has a second column with a ">" in all four rows; the select mode run below
        // expects that column to be absent.
        EXPECT_EQ(Rows(list, 1), std::vector<Text>(4, QStringLiteral(">")));
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        EXPECT_EQ(SelectedRows(list), 1);
        EXPECT_TRUE(list->GetItemState(0, LVIS_FOCUSED));
        EXPECT_EQ(list->GetItemImage(0), 0);
        Device().SaveScreenshot(QStringLiteral("groups_browse"));
    });
    // From the composer: every group but the Recipients group, one column.
    Run(true, 0, [&](CDialog*, CListView* list) {
        EXPECT_EQ(Rows(list), names);
        EXPECT_EQ(list->ColumnCount(), 1);
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        EXPECT_EQ(SelectedRows(list), 1);
        Device().SaveScreenshot(QStringLiteral("groups_select"));
    });
    // From a members screen: its own group is not offered either.
    Run(true, 3, [&](CDialog*, CListView* list) {
        EXPECT_EQ(RowIds(list), (std::vector<std::int32_t>{5, 9, 2}));
    });
    // Excluding id 1 takes nothing more away, since the Recipients group is left out already.
    Run(true, 1, [&](CDialog*, CListView* list) { EXPECT_EQ(RowIds(list), ids); });
    EXPECT_EQ(ReadWholeFile(GroupsPath()), before) << "showing the list writes nothing";
}

// trunc(w x 0.85f) and trunc(w x (1.0f - 0.85f)) in single precision; one column in select mode.
TEST_F(GroupsScreenTest, ColumnsFollowTheListWidth) {
    WriteGroups({{1, kRecipients}, {2, QStringLiteral("one")}, {3, QStringLiteral("two")}});
    // `text` is the expected width of the name column and `marker` that of the ">" column; select
    // mode uses `width` alone.
    struct Case {
        int width;
        int text;
        int marker;
    };
    // For 240, the first product is 204, while 1.0f - 0.85f is slightly below 0.15, so the second
    // lands just under 36 and is cut to 35. The two columns therefore add up to 239, one pixel
    // less than the list. Rounding, or giving the second column the remainder, would yield 36 and
    // fail; 100 gives 85 and 14 in the same way.
    const Case cases[] = {{240, 204, 35}, {226, 192, 33}, {100, 85, 14}, {20, 17, 2}};
    for (bool selectMode : {false, true}) {
        SCOPED_TRACE(selectMode ? "select mode" : "browse mode");
        Run(selectMode, 0, [&](CDialog*, CListView* list) {
            // Already fitted to the full-screen list before anything else happens.
            const int start = list->ClientWidth();
            // The same single precision formula as in the table, applied to whatever width the
            // list has on opening. In select mode the one column takes it all.
            EXPECT_EQ(list->GetColumnWidth(0),
                      selectMode ? start : static_cast<int>(static_cast<float>(start) * 0.85f));
            for (const Case& c : cases) {
                SCOPED_TRACE(c.width);
                FitListWidth(list, c.width);
                EXPECT_EQ(list->GetColumnWidth(0), selectMode ? c.width : c.text);
                // Select mode has no column 1 to measure.
                if (!selectMode) {
                    EXPECT_EQ(list->GetColumnWidth(1), c.marker);
                }
            }
        });
        // The first pass has forced several widths on its list, so the second mode starts with the
        // device window reset and shown again.
        CDeviceWindow::Reset();
        CDeviceWindow::Instance().show();
    }
}

TEST_F(GroupsScreenTest, NameEntryEnablesNextOnlyWithTextAndHoldsAtMost63Units) {
    WriteGroups({{1, kRecipients}});
    // Each flag starts as the opposite of what is expected below, so a step that never runs makes
    // the test fail.
    bool enabledAtStart = true, enabledTyped = false, enabledEmptied = true;
    Text typed, pasted, title;
    int limit = 0;
    Browse([&](CDialog*, CListView*) { Device().PressSoftKey(0); },
           {{IDD_NEW_NAME,
             [&](CDialog* entry) {
                 EXPECT_EQ(entry->WindowText(), QStringLiteral("Name"));
                 CMenuBar* bar = Device().ActiveMenuBar();
                 ASSERT_NE(bar, nullptr);
                 EXPECT_EQ(bar->ButtonAt(0)->text(), QStringLiteral("Next"));
                 EXPECT_EQ(bar->ButtonAt(1)->text(), QStringLiteral("Cancel"));
                 EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->ButtonCommand(), IDCANCEL);
                 CEdit* edit = entry->Edit(IDC_NAME);
                 ASSERT_NE(edit, nullptr);
                 EXPECT_TRUE(edit->Input()->hasFocus());
                 // The limit of 63 units leaves one unit of the 64-unit name field for the
                 // terminating 0.
                 limit = edit->LimitText();
                 enabledAtStart = bar->ButtonAt(0)->isEnabled();
                 Device().Type(edit, QStringLiteral("x"));
                 enabledTyped = bar->ButtonAt(0)->isEnabled();
                 // Emptying the field again must disable Next, which shows that the button follows
                 // the text and is not merely switched on by the first key.
                 Device().PressKey(edit, Qt::Key_Backspace);
                 enabledEmptied = bar->ButtonAt(0)->isEnabled();
                 // The field is empty at this point, so 63 of these 70 units fit and the last
                 // seven are refused.
                 Device().Type(edit, Text(70, QChar(u'a')));
                 typed = edit->WindowText();
                 // Select all and delete, so that the paste below meets an empty field and has the
                 // whole limit to itself.
                 Device().PressKey(edit, Qt::Key_A, Qt::ControlModifier);
                 Device().PressKey(edit, Qt::Key_Delete);
                 // A surrogate pair counts two units.
                 Device().Paste(edit, Text(30, QChar(u'b')) +
                                          QString::fromUtf8("\xF0\x9F\x98\x80") +
                                          Text(40, QChar(u'c')));
                 // The pasted text has 30 + 2 + 40 = 72 units. Cut at 63 it keeps the 30 b's, both
                 // halves of the pair and 31 c's.
                 pasted = edit->WindowText();
                 Device().SaveScreenshot(QStringLiteral("new_name"));
                 // Next stores the group and leads on to its members screen, hence the second
                 // step.
                 Device().PressSoftKey(0);
             }},
            {IDD_MEMBERS, [&](CDialog* members) {
                 title = members->WindowText();
                 Device().PressOk();
             }}});
    EXPECT_EQ(limit, 63);
    EXPECT_FALSE(enabledAtStart);
    EXPECT_TRUE(enabledTyped);
    EXPECT_FALSE(enabledEmptied);
    EXPECT_EQ(typed, Text(63, QChar(u'a')));
    EXPECT_EQ(pasted.size(), 63);
    EXPECT_TRUE(pasted.startsWith(Text(30, QChar(u'b')) + QString::fromUtf8("\xF0\x9F\x98\x80")));
    EXPECT_EQ(title, QStringLiteral("Members of group: ") + pasted);
    // The record holds the text as it was cut by the field, under id 2, the next one after the
    // Recipients group.
    EXPECT_EQ(GroupRecords(), (std::vector<GroupFileRecord>{{1, kRecipients}, {2, pasted}}));
}

// Next and an ok reaching the frame (Enter, the screen's default) create the group and go on to
// its members screen; Cancel and X create nothing.
TEST_F(GroupsScreenTest, NameEntryEndings) {
    // `created` decides both whether a members screen is expected and whether the file gains a
    // record.
    struct Case {
        const char* name;
        Text typed;
        End end;
        bool created;
    };
    // Enter on an empty field creates a group with an empty name, although Next is disabled
    // without text. That ending is accepted behaviour here, so a change that refuses empty names
    // breaks this case.
    const Case cases[] = {
        {"Next", QStringLiteral("Family"), End::Next, true},
        {"Enter with a name", QStringLiteral("Family"), End::Enter, true},
        {"Enter with an empty field", Text(), End::Enter, true},
        {"Cancel", QStringLiteral("Family"), End::Cancel, false},
        {"X", QStringLiteral("Family"), End::X, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, because a group created by the case before would still be in
        // the file.
        WriteGroups({{1, kRecipients}, {4, QStringLiteral("zoo")}});
        std::vector<Text> rows;
        std::vector<Text> markers;
        int selected = -1;
        Text title;
        std::vector<Step> steps = {NameEntry(c.typed, c.end)};
        // Queued just for the endings that create a group; after Cancel or X no members screen is
        // expected, so no step is given for one.
        if (c.created)
            steps.push_back(MembersScreen(&title));
        Browse(
            [&](CDialog* screen, CListView* list) {
                Device().PressSoftKey(0);
                Device().Settle();
                // Whichever way the entry ended, control has to be back at the same groups screen
                // and not at a screen left open above it.
                EXPECT_EQ(Device().Active(), screen);
                rows = Rows(list);
                markers = Rows(list, 1);
                selected = list->GetSelectedIndex();
            },
            steps);
        std::vector<GroupFileRecord> expected = {{1, kRecipients}, {4, QStringLiteral("zoo")}};
        if (c.created) {
            // The new id is 5, one above the highest id in the file, and not the free 2. The
            // record is appended at the end, whatever its place in the list.
            expected.push_back({5, c.typed});
            EXPECT_EQ(title, QStringLiteral("Members of group: ") + c.typed);
            // Both "Family" and the empty name sort before "zoo", so the new row is row 0 in all
            // the creating cases.
            EXPECT_EQ(rows, (std::vector<Text>{c.typed, QStringLiteral("zoo")}));
            EXPECT_EQ(markers, std::vector<Text>(2, QStringLiteral(">")));
            EXPECT_EQ(selected, 0) << "the new row is selected";
        } else {
            EXPECT_EQ(rows, std::vector<Text>{QStringLiteral("zoo")});
        }
        EXPECT_EQ(GroupRecords(), expected);
    }
}

TEST_F(GroupsScreenTest, TapOpensTheGroupsMembersScreenAndTheListStays) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("+44 1"));
    WriteGroups({{1, kRecipients}, {2, QStringLiteral("Family")}, {3, QStringLiteral("Work")}});
    // The second argument is the group: one member for Family (2) and two for Work (3), so the
    // count read later tells which group was opened.
    WriteMembers({Member(1, 2, ada), Member(2, 3, ada), Member(3, 3, ada)});
    Text title;
    int members = 0;
    std::vector<Text> after;
    Browse(
        [&](CDialog* screen, CListView* list) {
            // The list has two rows, so this tap hits empty space. If it opened a screen, it would
            // use up the first members step meant for "Work".
            Device().TapBelowRows(list);
            Device().Settle();
            EXPECT_EQ(Device().Active(), screen) << "a tap on no row opens nothing";
            // Row 1 is "Work". The tap also moves the selection there, which is why one Up further
            // down lands on "Family".
            Device().TapRow(list, 1);
            after = Rows(list);
            // The action key opens the selected row.
            Device().PressKey(list, Qt::Key_Up);
            Device().PressEnter(list);
        },
        {{IDD_MEMBERS,
          [&](CDialog* screen) {
              title = screen->WindowText();
              members = screen->ListView(IDC_LIST)->GetItemCount();
              Device().PressOk();
          }},
         {IDD_MEMBERS, [&](CDialog* screen) {
              EXPECT_EQ(screen->WindowText(), QStringLiteral("Members of group: Family"));
              Device().PressSoftKey(0); // nothing chosen: the chooser is not there
              // Ends this members screen through the cancel item of its menu, where the step
              // before used ok.
              Device().ChoosePopupItem(1, ID_MENU_CANCEL);
          }}});
    EXPECT_EQ(title, QStringLiteral("Members of group: Work"));
    EXPECT_EQ(members, 2);
    EXPECT_EQ(after, (std::vector<Text>{QStringLiteral("Family"), QStringLiteral("Work")}));
}

TEST_F(GroupsScreenTest, DeleteAsksAndYesRemovesTheGroupAndExactlyItsMembers) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("1"));
    const ContactRef bob = AddContact(QStringLiteral("Bob"), QStringLiteral("2"));
    const std::vector<GroupFileRecord> groups = {{1, kRecipients},
                                                 {2, QStringLiteral("alpha")},
                                                 {3, QStringLiteral("beta")},
                                                 {4, QStringLiteral("gamma")}};
    // The members of beta (group 3) are records 2, 4 and 5, mixed with those of other groups. Ada
    // is also in groups 1 and 4, so removing by contact instead of by group would take too many.
    const std::vector<MemberFileRecord> members = {Member(1, 1, ada), Member(2, 3, ada),
                                                   Member(3, 2, bob), Member(4, 3, bob),
                                                   Member(5, 3, ada), Member(6, 4, ada)};
    WriteGroups(groups);
    WriteMembers(members);
    const QByteArray groupsBefore = ReadWholeFile(GroupsPath());
    const QByteArray membersBefore = ReadWholeFile(MembersPath());

    {
        // First pass: No is answered, and both files must stay the same byte for byte. The scope
        // ends these answers before the second pass sets up its own.
        CMessageBoxAnswers answers({IDNO});
        Browse([&](CDialog* screen, CListView* list) {
            // One Down from the initial row 0 selects "beta".
            Device().PressKey(list, Qt::Key_Down);
            Device().PressSoftKey(1);
            EXPECT_EQ(Rows(list).size(), 3u);
            EXPECT_EQ(list->GetSelectedIndex(), 1);
            ASSERT_EQ(answers.Asked().size(), 1u);
            // The question must belong to the groups screen itself, not to some other window.
            EXPECT_EQ(answers.Asked()[0].owner, screen);
        });
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].caption, QStringLiteral("Velotext"));
        EXPECT_EQ(
            answers.Asked()[0].text,
            QStringLiteral("Are you sure you want to delete this group and all its members?"));
        EXPECT_EQ(answers.Asked()[0].flags, 0x134u);
        EXPECT_EQ(ReadWholeFile(GroupsPath()), groupsBefore);
        EXPECT_EQ(ReadWholeFile(MembersPath()), membersBefore);
    }
    CMessageBoxAnswers answers({IDYES});
    Browse([&](CDialog*, CListView* list) {
        Device().PressKey(list, Qt::Key_Down);
        Device().PressSoftKey(1);
        EXPECT_EQ(Rows(list),
                  (std::vector<Text>{QStringLiteral("alpha"), QStringLiteral("gamma")}));
    });
    EXPECT_EQ(GroupRecords(),
              (std::vector<GroupFileRecord>{
                  {1, kRecipients}, {2, QStringLiteral("alpha")}, {4, QStringLiteral("gamma")}}));
    // Records 1, 3 and 6 remain with their ids and order unchanged; the gaps are not renumbered.
    EXPECT_EQ(MemberRecords(), (std::vector<MemberFileRecord>{members[0], members[2], members[5]}));
}

TEST_F(GroupsScreenTest, DeleteSelectsTheRowThatTakesThePlace) {
    const std::vector<GroupFileRecord> three = {{1, kRecipients},
                                                {2, QStringLiteral("a one")},
                                                {3, QStringLiteral("b two")},
                                                {4, QStringLiteral("c three")}};
    struct Case {
        const char* name;
        std::vector<GroupFileRecord> file;
        int row;      // the row deleted
        int selected; // the row selected afterwards, -1 for none
        std::vector<Text> rows;
    };
    // Deleting row 2 of three leaves no row 2, so the selection falls back to row 1. Deleting row
    // 1 keeps index 1, which now holds "c three". Deleting the single row leaves no selection,
    // index -1.
    const Case cases[] = {
        {"last of three", three, 2, 1, {QStringLiteral("a one"), QStringLiteral("b two")}},
        {"middle", three, 1, 1, {QStringLiteral("a one"), QStringLiteral("c three")}},
        {"only row", {{1, kRecipients}, {2, QStringLiteral("solo")}}, 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool selectMode : {false, true}) {
            SCOPED_TRACE(selectMode ? "select mode" : "browse mode");
            // Both modes delete from the file, so it is restored for each of them.
            WriteGroups(c.file);
            CMessageBoxAnswers answers({IDYES});
            std::int32_t deletedId = 0;
            const Outcome outcome = Run(selectMode, 0, [&](CDialog*, CListView* list) {
                // Moves by key presses, as a user would, until the wanted row is selected; the
                // selection starts at row 0, so the first two cases need two presses and one.
                while (list->GetSelectedIndex() < c.row)
                    Device().PressKey(list, Qt::Key_Down);
                // Has to be read before the delete, since afterwards the same index belongs to
                // another group or to none.
                deletedId = static_cast<std::int32_t>(list->GetItemData(c.row));
                Device().PressSoftKey(1);
                EXPECT_EQ(Rows(list), c.rows);
                EXPECT_EQ(list->GetSelectedIndex(), c.selected);
                EXPECT_EQ(SelectedRows(list), c.selected < 0 ? 0 : 1);
                if (c.selected >= 0) {
                    EXPECT_TRUE(list->GetItemState(c.selected, LVIS_FOCUSED));
                }
            });
            // A delete does not end the screen in select mode either; it is the X of Run that
            // does.
            EXPECT_EQ(outcome.code, IDCANCEL);
            std::vector<GroupFileRecord> expected;
            for (const GroupFileRecord& record : c.file)
                if (record.id != deletedId)
                    expected.push_back(record);
            EXPECT_EQ(GroupRecords(), expected);
            EXPECT_EQ(answers.Asked().size(), 1u);
        }
    }
}

TEST_F(GroupsScreenTest, SelectModeHandsBackTheChosenGroup) {
    // Sorted by name the rows are "first" (7), "second" (6) and "third" (9), so the row index, the
    // place in the file and the id all differ and cannot be confused.
    WriteGroups({{1, kRecipients},
                 {6, QStringLiteral("second")},
                 {7, QStringLiteral("first")},
                 {9, QStringLiteral("third")}});
    const QByteArray before = ReadWholeFile(GroupsPath());
    struct Case {
        const char* name;
        std::function<void(CListView*)> act;
        int code;
        std::int32_t chosen;
    };
    // A tap on row 1 gives id 6, and two Downs with Enter give id 9. X gives IDCANCEL yet still
    // reports 7, the id of the selected row 0, so a caller has to check the code before it uses
    // the chosen id.
    const Case cases[] = {
        {"tap", [&](CListView* list) { Device().TapRow(list, 1); }, IDOK, 6},
        {"action key",
         [&](CListView* list) {
             Device().PressKey(list, Qt::Key_Down);
             Device().PressKey(list, Qt::Key_Down);
             Device().PressEnter(list);
         },
         IDOK, 9},
        {"tap below the rows, then X",
         [&](CListView* list) {
             Device().TapBelowRows(list);
             Device().Settle();
             // Checked before X is pressed: an ending caused by the tap itself would otherwise
             // look much like the ending by X.
             ASSERT_TRUE(list->isVisible()) << "the screen ended";
             Device().PressX();
         },
         IDCANCEL, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is true because all three cases end the screen by themselves, the
        // third with its own X.
        const Outcome outcome = Run(
            true, 0, [&](CDialog*, CListView* list) { c.act(list); }, {}, true);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.chosenId, c.chosen);
        EXPECT_EQ(ReadWholeFile(GroupsPath()), before);
    }
}

TEST_F(GroupsScreenTest, NewInSelectModeKeepsTheScreenAndTheSelection) {
    WriteGroups({{1, kRecipients}, {2, QStringLiteral("b middle")}, {3, QStringLiteral("c last")}});
    std::vector<Text> rows;
    Text selected;
    Text title;
    bool stillUp = false;
    // Id 2 is excluded, so "c last" is the one row at the start and holds the selection.
    const Outcome outcome = Run(
        true, 2,
        [&](CDialog* screen, CListView* list) {
            Device().PressSoftKey(0);
            Device().Settle();
            stillUp = Device().Active() == screen;
            rows = Rows(list);
            // "a new" sorts in above "c last", so the selected index moves from 0 to 1 while the
            // selected group stays the same. In browse mode the new row is selected instead, as
            // NameEntryEndings checks.
            selected = list->GetItemText(list->GetSelectedIndex(), 0);
            EXPECT_EQ(SelectedRows(list), 1);
            EXPECT_EQ(list->ColumnCount(), 1);
            // Looked up by name because the new row's index depends on the sorting. The tap
            // chooses the group and ends the screen, so X must not follow.
            Device().TapRow(list, RowNamed(list, QStringLiteral("a new")));
        },
        {NameEntry(QStringLiteral("a new"), End::Next), MembersScreen(&title)}, true);
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(title, QStringLiteral("Members of group: a new"));
    // "b middle" stays excluded after the list has been refilled.
    EXPECT_EQ(rows, (std::vector<Text>{QStringLiteral("a new"), QStringLiteral("c last")}));
    EXPECT_EQ(selected, QStringLiteral("c last"));
    EXPECT_EQ(outcome.code, IDOK);
    EXPECT_EQ(outcome.chosenId, 4);
}

// The screen says why it lists nothing; a group that cannot be stored is not dropped
// silently: the name entry comes back with the name typed.
TEST_F(GroupsScreenTest, StoreThatCannotOpenLeavesTheListEmptyAndSaysSo) {
    // A directory in the place of the groups file makes opening it fail, for reading and for
    // writing.
    ASSERT_TRUE(QDir().mkpath(GroupsPath()));
    // Two messages are expected, one for the list that cannot be read and one for the group that
    // cannot be saved.
    CMessageBoxAnswers answers({IDOK, IDOK});
    Text offeredAgain;
    const Outcome outcome = Browse(
        [&](CDialog* screen, CListView* list) {
            // New opens the name entry, saving "kept" fails with a message, and the entry opens a
            // second time. That is why two name entry steps are queued, the second of which
            // cancels.
            Device().PressSoftKey(0);
            Device().Settle();
            EXPECT_EQ(Device().Active(), screen) << "no members screen for a group not made";
            EXPECT_EQ(list->GetItemCount(), 0);
        },
        {NameEntry(QStringLiteral("kept"), End::Next), {IDD_NEW_NAME, [&](CDialog* entry) {
                                                            offeredAgain =
                                                                entry->Edit(IDC_NAME)->WindowText();
                                                            Device().PressSoftKey(1);
                                                        }}});
    EXPECT_EQ(outcome.code, IDCANCEL);
    EXPECT_EQ(outcome.chosenId, 0);
    // The screen must not remove or replace what stands in the place of its file.
    EXPECT_TRUE(QFileInfo(GroupsPath()).isDir());
    EXPECT_EQ(offeredAgain, QStringLiteral("kept"));
    ASSERT_EQ(answers.Asked().size(), 2u);
    EXPECT_EQ(
        answers.Asked()[0].text,
        QStringLiteral("The groups could not be read: the file could not be read or written."));
    EXPECT_EQ(
        answers.Asked()[1].text,
        QStringLiteral("The group could not be saved: the file could not be read or written."));
}

// Files damaged by another program: what can be read is listed, nothing is written.
TEST_F(GroupsScreenTest, DamagedGroupsFileListsWhatCanBeRead) {
    const Text full(kGroupNameUnits, QChar(u'n'));
    // A record starts with 4 bytes of id, then come 2 bytes per unit: "abc" and its terminating 0
    // take 8, so the filler begins at byte 12. Starting earlier would overwrite the terminator and
    // change the name.
    QByteArray garbageAfterZero = GroupBytes(7, QStringLiteral("abc"));
    for (int at = 4 + 2 * 4; at < kGroupRecordBytes; ++at)
        garbageAfterZero[at] = static_cast<char>(0x5A);
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<Text> rows;
        std::vector<std::int32_t> ids;
    };
    // Of records with the same id the first one is listed, and records with id 1, 0 or below are
    // left out. The first record is taken for the Recipients group whatever its id: in the last
    // case its id 5 is hidden, and the later record with id 5 is hidden with it.
    const Case cases[] = {
        {"partial tail",
         GroupFileBytes({{1, kRecipients}, {4, QStringLiteral("four")}}) +
             QByteArray(70, static_cast<char>(0xAB)),
         {QStringLiteral("four")},
         {4}},
        {"name without a terminating 0 unit",
         GroupFileBytes({{1, kRecipients}, {3, full}, {5, QStringLiteral("short")}}),
         {full, QStringLiteral("short")},
         {3, 5}},
        {"bytes behind the terminating 0 unit",
         GroupBytes(1, kRecipients) + garbageAfterZero,
         {QStringLiteral("abc")},
         {7}},
        {"repeated, reserved and invalid ids",
         GroupFileBytes({{1, kRecipients},
                         {4, QStringLiteral("first four")},
                         {4, QStringLiteral("second four")},
                         {1, QStringLiteral("another one")},
                         {0, QStringLiteral("zero")},
                         {-2, QStringLiteral("negative")},
                         {8, QStringLiteral("eight")}}),
         {QStringLiteral("eight"), QStringLiteral("first four")},
         {8, 4}},
        {"first record with another id",
         GroupFileBytes({{5, QStringLiteral("in the Recipients place")},
                         {5, QStringLiteral("same id")},
                         {6, QStringLiteral("six")}}),
         {QStringLiteral("six")},
         {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool selectMode : {false, true}) {
            // Restored for each mode, so that a write made in one mode cannot hide behind the
            // other.
            ASSERT_TRUE(WriteWholeFile(GroupsPath(), c.bytes));
            Run(selectMode, 0, [&](CDialog*, CListView* list) {
                EXPECT_EQ(Rows(list), c.rows);
                EXPECT_EQ(RowIds(list), c.ids);
            });
            EXPECT_EQ(ReadWholeFile(GroupsPath()), c.bytes);
        }
    }
}

// A full 64-unit name opens a members screen titled with all of it; deleting a group of a file
// with repeated ids removes the listed record only and keeps the Recipients members.
TEST_F(GroupsScreenTest, ChangesInADamagedFileTouchOnlyTheirRecord) {
    const ContactRef ada = AddContact(QStringLiteral("Ada"), QStringLiteral("1"));
    const Text full(kGroupNameUnits, QChar(u'n'));
    const QByteArray tail(50, static_cast<char>(0xEE));
    // The file holds two records with id 4, a second one with id 1, a name that fills all 64
    // units, and a partial record at the end.
    ASSERT_TRUE(WriteWholeFile(GroupsPath(), GroupFileBytes({{1, kRecipients},
                                                             {4, QStringLiteral("four")},
                                                             {1, QStringLiteral("fake one")},
                                                             {4, QStringLiteral("four again")},
                                                             {6, full}}) +
                                                 tail));
    WriteMembers({Member(1, 1, ada), Member(2, 4, ada), Member(3, 6, ada)});
    const QByteArray before = ReadWholeFile(GroupsPath());
    Text title;
    CMessageBoxAnswers answers({IDYES});
    Browse(
        [&](CDialog*, CListView* list) {
            // "four" sorts before the row of n's, which gives ids 4 and 6; the records "fake one"
            // and "four again" are not listed.
            ASSERT_EQ(RowIds(list), (std::vector<std::int32_t>{4, 6}));
            Device().TapRow(list, 1);
            // The tap has left row 1 selected, so Up selects "four", the row to be deleted.
            Device().PressKey(list, Qt::Key_Up);
            Device().PressSoftKey(1);
            // "four again" has the deleted id and is still in the file, yet it must not take the
            // freed place in the list.
            EXPECT_EQ(RowIds(list), std::vector<std::int32_t>{6});
        },
        {{IDD_MEMBERS, [&](CDialog* members) {
              title = members->WindowText();
              Device().PressOk();
          }}});
    EXPECT_EQ(title, QStringLiteral("Members of group: ") + full);
    // A delete shortens the file by one whole record, which drops the partial tail.
    QByteArray expected = before.left(before.size() - tail.size());
    // Cuts one record's length at an offset of one record, which is the second record, "four". The
    // other records close up behind it with their bytes unchanged.
    expected.remove(kGroupRecordBytes, kGroupRecordBytes);
    EXPECT_EQ(ReadWholeFile(GroupsPath()), expected);
    // The members of group 4 go with it, even though another record with that id remains.
    EXPECT_EQ(MemberRecords(),
              (std::vector<MemberFileRecord>{Member(1, 1, ada), Member(3, 6, ada)}));
}

} // namespace

namespace {

// A group goes with its members, the members first: whichever step cannot be stored, the
// user is told, the group's row stays, and no member is left of a group that is gone.
TEST_F(GroupsScreenTest, ADeleteThatCannotBeStoredSaysSoAndLeavesNoOrphan) {
    const std::vector<GroupFileRecord> groups = {{1, kRecipients}, {2, QStringLiteral("alpha")}};
    // The second value is the group: records 1 and 3 belong to "alpha", record 2 to the Recipients
    // group.
    const std::vector<MemberFileRecord> members = {{1, 2, 7, 70}, {2, 1, 8, 80}, {3, 2, 9, 90}};
    struct Case {
        const char* name;
        FileFault fault;
        std::vector<MemberFileRecord> membersAfter;
    };
    // The two faults differ just in their fourth value. With 0 the members' change is refused
    // already and all three records stay; with 1 it is stored and the group's change is refused,
    // which leaves the Recipients member alone.
    const Case cases[] = {
        {"members", {FileOp::JournalWrite, ERROR_DISK_FULL, 0, 0, -1}, members},
        // The members' change goes through; the group's does not.
        {"group", {FileOp::JournalWrite, ERROR_DISK_FULL, 0, 1, -1}, {members[1]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteGroups(groups);
        WriteMembers(members);
        // Yes for the question, then ok for the message that reports the failure.
        CMessageBoxAnswers answers({IDYES, IDOK});
        Browse([&](CDialog*, CListView* list) {
            // Set inside the callback, so the screen has opened and filled its list before writes
            // begin to fail, and the fault ends with the callback.
            CFileFaultScope full(c.fault);
            Device().PressSoftKey(1);
            EXPECT_EQ(Rows(list), (std::vector<Text>{QStringLiteral("alpha")}));
        });
        ASSERT_EQ(answers.Asked().size(), 2u);
        EXPECT_EQ(answers.Asked()[1].text,
                  QStringLiteral("The group could not be deleted: the disk is full."));
        // The group survives in both cases. In the second it is left without members, which the
        // user can mend by deleting it again; the reverse order could leave members of a group
        // that no longer exists.
        EXPECT_EQ(GroupRecords(), groups);
        EXPECT_EQ(MemberRecords(), c.membersAfter);
    }
}

// A new group on a full disk is not dropped: the name entry comes back with the name, and a
// second try once there is room makes the group.
TEST_F(GroupsScreenTest, ANewGroupThatCannotBeStoredIsOfferedAgain) {
    WriteGroups({{1, kRecipients}});
    CMessageBoxAnswers answers({IDOK});
    // In force before the screen opens. It concerns journal writes, and the single message
    // expected below shows that reading the list is not disturbed by it.
    CFileFaultScope full({FileOp::JournalWrite, ERROR_DISK_FULL, 0, 0, -1});
    Text offeredAgain, title;
    Browse(
        [&](CDialog*, CListView* list) {
            Device().PressSoftKey(0);
            // The failed try, the message, the second entry and the members screen have all run by
            // the time the soft key call returns.
            EXPECT_EQ(Rows(list), (std::vector<Text>{QStringLiteral("kept")}));
        },
        {NameEntry(QStringLiteral("kept"), End::Next),
         {IDD_NEW_NAME,
          [&](CDialog* entry) {
              offeredAgain = entry->Edit(IDC_NAME)->WindowText();
              // Lifts the fault while the second entry is open, so the Next that follows can store
              // the group without the name being typed again.
              CFileFaults::Clear();
              Device().PressSoftKey(0);
          }},
         MembersScreen(&title)});
    EXPECT_EQ(offeredAgain, QStringLiteral("kept"));
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked()[0].text,
              QStringLiteral("The group could not be saved: the disk is full."));
    // One record under id 2: the failed try has left neither a record nor a used-up id.
    EXPECT_EQ(GroupRecords(),
              (std::vector<GroupFileRecord>{{1, kRecipients}, {2, QStringLiteral("kept")}}));
}

} // namespace
