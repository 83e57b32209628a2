#include "drafts/drafts_dlg.h"

#include "platform/os/file_faults.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "tests/drafts/drafts_files.h"
#include "tests/support/device_test.h"
#include "tests/support/list_rows.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/screen_script.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QToolButton>

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The text the screen itself writes into record 1 when there is no file yet. Other tests reuse it
// to fill that first record, which the list leaves out.
const Text kCurrent = QStringLiteral("Good day to you!");

// The default of -1 differs from the 0 that the screen reports for an empty list, so an id that
// was not copied shows up.
struct Outcome {
    int code = 0;
    std::int32_t chosenId = -1;
};

class DraftsScreenTest : public CDeviceTest {
protected:
    QString DraftsPath() const { return AppDir() + QStringLiteral("/Drafts"); }
    // A failed ASSERT leaves this helper only; the calling test goes on.
    void WriteDrafts(const std::vector<DraftFileRecord>& records) {
        ASSERT_TRUE(WriteWholeFile(DraftsPath(), DraftFileBytes(records)));
    }
    std::vector<DraftFileRecord> FileRecords() const {
        return ParseDraftFile(ReadWholeFile(DraftsPath()));
    }

    // Opens the drafts screen and lets `act` work on it; then X ends it, unless `act` ends it
    // itself (a screen that has been ended stays up until the action returns).
    Outcome Run(bool selectMode, const std::function<void(CDialog*, CListView*)>& act,
                bool actEnds = false) {
        return RunWithEditor(selectMode, act, {}, actEnds);
    }

    // For tests that queue editor steps behind the drafts screen: the screen's step first.
    Outcome RunWithEditor(bool selectMode, const std::function<void(CDialog*, CListView*)>& act,
                          const std::vector<std::function<void(CDialog*)>>& editorSteps,
                          bool actEnds = false) {
        // Script and steps must be in place before DoModal, because everything the test does to
        // the screen happens inside that call.
        CScreenScript script;
        CDraftsDlg drafts;
        drafts.m_selectMode = selectMode;
        // Expectations inside `act` prove nothing if the step is not run, so its start is recorded
        // and checked after the screen has closed.
        bool ran = false;
        script.When(IDD_DRAFTS, [&](CDialog* active) {
            ran = true;
            CListView* list = active->ListView(IDC_LIST);
            ASSERT_NE(list, nullptr);
            act(active, list);
            if (!actEnds)
                Device().PressX();
        });
        // The steps are used up in order, one for each time the editor opens. An editor that comes
        // back after a failed save takes the next step, so such a test queues two steps for one
        // tap.
        for (const auto& step : editorSteps)
            script.When(IDD_DRAFT_INFO, step);
        Outcome outcome;
        outcome.code = drafts.DoModal(nullptr);
        outcome.chosenId = drafts.m_chosenId;
        EXPECT_TRUE(ran) << "the drafts screen never came up";
        return outcome;
    }

    static std::vector<Text> Rows(const CListView* list, int column = 0) {
        return ListRows(list, column);
    }
    static std::vector<std::int32_t> RowIds(const CListView* list) { return ListRowIds(list); }
    static int SelectedRows(const CListView* list) { return SelectedRowCount(list); }

    // Makes the device as wide as it takes for the list's client area to be `width` pixels.
    void FitListWidth(CListView* list, int width) {
        CDeviceWindow& device = CDeviceWindow::Instance();
        // Widens or narrows the device by what the list is off: a list of 240 pixels that should
        // have 100 makes the device 140 narrower. Another pass follows if the list did not change
        // by the same amount, and after three the assertion reports it.
        for (int attempt = 0; attempt < 3 && list->ClientWidth() != width; ++attempt) {
            device.resize(device.width() + width - list->ClientWidth(), device.height());
            Device().Settle();
        }
        ASSERT_EQ(list->ClientWidth(), width);
    }

    // An editor step: replace the text with `text` (line breaks as '\n') and press a key.
    enum class End { Done, Ok, Cancel, X };
    // Returns a step and does nothing yet. `text` and `end` are captured by value because the step
    // runs after this call has returned; `seen` is a plain pointer, so its target must live until
    // the run is over. It receives the text as the editor showed it, before the replacement. An
    // empty text cannot go with End::Done, as Done is disabled then; End::Ok accepts it.
    std::function<void(CDialog*)> Edit(const Text& text, End end, Text* seen = nullptr) {
        return [this, text, end, seen](CDialog* editor) {
            CEdit* edit = editor->Edit(IDC_DRAFT_TEXT);
            ASSERT_NE(edit, nullptr);
            if (seen)
                *seen = edit->WindowText();
            // With everything selected, typing replaces the old text. Typing nothing would leave
            // it in place, so an empty text needs the Delete key.
            Device().PressKey(edit, Qt::Key_A, Qt::ControlModifier);
            if (text.isEmpty())
                Device().PressKey(edit, Qt::Key_Delete);
            else
                Device().Type(edit, text);
            switch (end) {
            case End::Done:
                Device().PressSoftKey(0);
                break;
            case End::Ok:
                Device().PressOk();
                break;
            case End::Cancel:
                Device().PressSoftKey(1);
                break;
            case End::X:
                // The editor's navigation bar button carries IDOK, so cancelling that way has to
                // be sent as a command.
                editor->SendCommand(IDCANCEL);
                break;
            }
        };
    }
};

TEST_F(DraftsScreenTest, FirstRunCreatesTheCurrentMessageAndListsNothing) {
    for (bool selectMode : {false, true}) {
        SCOPED_TRACE(selectMode ? "select mode" : "browse mode");
        // The first pass leaves a file behind, so it is removed again to give the second mode a
        // first run too.
        QFile::remove(DraftsPath());
        const Outcome outcome = Run(selectMode, [&](CDialog* screen, CListView* list) {
            EXPECT_EQ(screen->WindowText(), QStringLiteral("Drafts"));
            EXPECT_EQ(list->GetItemCount(), 0);
            EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->ButtonCommand(), IDCANCEL);
            CMenuBar* bar = Device().ActiveMenuBar();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->ButtonAt(0)->text(), QStringLiteral("New"));
            EXPECT_EQ(bar->ButtonAt(1)->text(), QStringLiteral("Delete"));
        });
        EXPECT_EQ(outcome.code, IDCANCEL);
        // With no row there is no selected draft to report, and the id is 0.
        EXPECT_EQ(outcome.chosenId, 0);
        const QByteArray bytes = ReadWholeFile(DraftsPath());
        EXPECT_EQ(bytes, DraftBytes(1, kCurrent));
        // The new file must not be readable by the group or by others.
        EXPECT_EQ(QFile::permissions(DraftsPath()) & (QFile::ReadGroup | QFile::ReadOther), 0);

        // The current message alone is still nothing to list.
        Run(selectMode, [&](CDialog*, CListView* list) { EXPECT_EQ(list->GetItemCount(), 0); });
        EXPECT_EQ(ReadWholeFile(DraftsPath()), bytes);
    }
}

// Only the pair "\r\n" becomes a space; a lone "\r" or "\n" stays as it is. In "pair\r\r\n" the
// first "\r" is therefore kept and the rest turns into one space. The order ignores case: "lone"
// comes before "Meet", although a capital M has the smaller code.
TEST_F(DraftsScreenTest, RowsShowFlattenedTextsInTextOrder) {
    WriteDrafts({{1, QStringLiteral("Current\r\nmessage")},
                 {2, QStringLiteral("zebra crossing")},
                 {3, QStringLiteral("Meet at\r\nthe station")},
                 {5, QStringLiteral("apple")},
                 {8, QStringLiteral("lone\rcr and\nlf, pair\r\r\n")}});
    const QByteArray before = ReadWholeFile(DraftsPath());
    const std::vector<Text> shown = {
        QStringLiteral("apple"), QStringLiteral("lone\rcr and\nlf, pair\r "),
        QStringLiteral("Meet at the station"), QStringLiteral("zebra crossing")};
    // The ids belonging to the sorted rows. Id 1 is absent because the current message is not a
    // draft to pick.
    const std::vector<std::int32_t> ids = {5, 8, 3, 2};

    Run(false, [&](CDialog*, CListView* list) {
        EXPECT_EQ(Rows(list), shown);
        EXPECT_EQ(RowIds(list), ids);
        EXPECT_EQ(list->ColumnCount(), 2);
        // The second column exists in browse mode only and shows the same marker in each row.
        EXPECT_EQ(Rows(list, 1), std::vector<Text>(4, QStringLiteral(">")));
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        EXPECT_EQ(SelectedRows(list), 1);
        EXPECT_TRUE(list->GetItemState(0, LVIS_FOCUSED));
        EXPECT_EQ(list->GetItemImage(0), 0);
        Device().SaveScreenshot(QStringLiteral("drafts_browse"));
    });
    Run(true, [&](CDialog*, CListView* list) {
        EXPECT_EQ(Rows(list), shown);
        EXPECT_EQ(list->ColumnCount(), 1);
        EXPECT_EQ(list->GetSelectedIndex(), 0);
        EXPECT_EQ(SelectedRows(list), 1);
        Device().SaveScreenshot(QStringLiteral("drafts_select"));
    });
    EXPECT_EQ(ReadWholeFile(DraftsPath()), before) << "showing the list writes nothing";
}

// trunc(w x 0.85f) and trunc(w x (1.0f - 0.85f)) in single precision; one column in select mode.
TEST_F(DraftsScreenTest, ColumnsFollowTheListWidth) {
    WriteDrafts({{1, kCurrent}, {2, QStringLiteral("one")}, {3, QStringLiteral("two")}});
    struct Case {
        int width;
        int text;
        int marker;
    };
    // Single precision matters here: 1.0f - 0.85f lies slightly below 0.15, so 240 pixels give
    // 35.99… and 35 after truncation, not 36. The two columns thus add up to one pixel less than
    // the list in each of these cases, such as 204 + 35 = 239.
    const Case cases[] = {{240, 204, 35}, {226, 192, 33}, {100, 85, 14}, {20, 17, 2}};
    for (bool selectMode : {false, true}) {
        SCOPED_TRACE(selectMode ? "select mode" : "browse mode");
        Run(selectMode, [&](CDialog*, CListView* list) {
            // Already fitted to the full-screen list before anything else happens.
            const int start = list->ClientWidth();
            // The starting width depends on the device, so the expected value is computed with the
            // same float product and truncation instead of being written out.
            EXPECT_EQ(list->GetColumnWidth(0),
                      selectMode ? start : static_cast<int>(static_cast<float>(start) * 0.85f));
            for (const Case& c : cases) {
                SCOPED_TRACE(c.width);
                FitListWidth(list, c.width);
                EXPECT_EQ(list->GetColumnWidth(0), selectMode ? c.width : c.text);
                if (!selectMode) {
                    EXPECT_EQ(list->GetColumnWidth(1), c.marker);
                }
            }
            Device().Rotate();
            const int rotated = list->ClientWidth();
            EXPECT_EQ(list->GetColumnWidth(0),
                      selectMode ? rotated : static_cast<int>(static_cast<float>(rotated) * 0.85f));
        });
        // Resizing and rotating changed the shared device window, so it is reset and shown again
        // before the next mode starts.
        CDeviceWindow::Reset();
        CDeviceWindow::Instance().show();
    }
}

TEST_F(DraftsScreenTest, TwoLineDraftOpensWithItsLineBreak) {
    WriteDrafts({{1, kCurrent}, {4, QStringLiteral("First line\r\nsecond line")}});
    const QByteArray before = ReadWholeFile(DraftsPath());
    int lines = 0;
    Text seen;
    // Tapping the row opens the editor, whose queued step reads the text and then cancels. The
    // list row shows a space at the break, but the editor has to get the stored text with its
    // "\r\n".
    RunWithEditor(false, [&](CDialog*, CListView* list) { Device().TapRow(list, 0); },
                  {[&](CDialog* editor) {
                      lines = qobject_cast<QPlainTextEdit*>(editor->Edit(IDC_DRAFT_TEXT)->Input())
                                  ->document()
                                  ->blockCount();
                      seen = editor->Edit(IDC_DRAFT_TEXT)->WindowText();
                      Device().PressSoftKey(1);
                  }});
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(seen, QStringLiteral("First line\r\nsecond line"));
    EXPECT_EQ(ReadWholeFile(DraftsPath()), before) << "Cancel saves nothing";
}

TEST_F(DraftsScreenTest, EditingSavesTheTextAndTheRowKeepsItsPlace) {
    const std::vector<DraftFileRecord> file = {{1, kCurrent},
                                               {2, QStringLiteral("bravo")},
                                               {3, QStringLiteral("charlie")},
                                               {4, QStringLiteral("delta")}};
    struct Case {
        const char* name;
        End end;
        bool saved;
    };
    // Done and OK both save; Cancel and X both leave the file as it was, although the edit already
    // held the new text.
    for (const Case& c : {Case{"Done", End::Done, true}, Case{"ok", End::Ok, true},
                          Case{"Cancel", End::Cancel, false}, Case{"X", End::X, false}}) {
        SCOPED_TRACE(c.name);
        WriteDrafts(file);
        std::vector<Text> rows;
        RunWithEditor(false,
                      [&](CDialog*, CListView* list) {
                          // The editor is modal, so the tap returns after the editor step has
                          // ended it and the rows read next already show the result.
                          Device().TapRow(list, 0);
                          rows = Rows(list);
                      },
                      {Edit(QStringLiteral("zulu\nyankee"), c.end)});
        std::vector<DraftFileRecord> expected = file;
        // Row 0 is "bravo", which is record 1 of the file because the current message comes first.
        // The typed "\n" is stored as "\r\n".
        if (c.saved)
            expected[1].text = QStringLiteral("zulu\r\nyankee");
        EXPECT_EQ(FileRecords(), expected);
        // The edited row stays first until the list is built again.
        EXPECT_EQ(rows, (std::vector<Text>{c.saved ? QStringLiteral("zulu yankee")
                                                   : QStringLiteral("bravo"),
                                           QStringLiteral("charlie"), QStringLiteral("delta")}));
        if (!c.saved)
            continue;
        // Opening the screen again sorts afresh: "zulu yankee" moves from the first place to the
        // last and keeps its id 2.
        Run(false, [&](CDialog*, CListView* list) {
            EXPECT_EQ(Rows(list),
                      (std::vector<Text>{QStringLiteral("charlie"), QStringLiteral("delta"),
                                         QStringLiteral("zulu yankee")}));
            EXPECT_EQ(RowIds(list), (std::vector<std::int32_t>{3, 4, 2}));
        });
    }
}

TEST_F(DraftsScreenTest, ActionKeyOpensTheSelectedDraftAndATapBelowTheRowsNothing) {
    WriteDrafts({{1, kCurrent}, {2, QStringLiteral("alpha")}, {3, QStringLiteral("beta")}});
    Text seen;
    bool belowOpenedNothing = false;
    RunWithEditor(false,
                  [&](CDialog* screen, CListView* list) {
                      Device().TapBelowRows(list);
                      Device().Settle();
                      // Compares the active dialog after the tap has settled: had the tap opened
                      // an editor, the drafts screen would no longer be the active one.
                      belowOpenedNothing = Device().Active() == screen;
                      // The first row is selected on opening, so one Down leads to row 1. Seeing
                      // "beta" in the editor then shows that the action key follows the selection
                      // and does not simply open the first row.
                      Device().PressKey(list, Qt::Key_Down);
                      ASSERT_EQ(list->GetSelectedIndex(), 1);
                      Device().PressEnter(list);
                  },
                  {Edit(QStringLiteral("gamma"), End::Done, &seen)});
    EXPECT_TRUE(belowOpenedNothing);
    EXPECT_EQ(seen, QStringLiteral("beta"));
    EXPECT_EQ(FileRecords(),
              (std::vector<DraftFileRecord>{
                  {1, kCurrent}, {2, QStringLiteral("alpha")}, {3, QStringLiteral("gamma")}}));
}

TEST_F(DraftsScreenTest, DeleteSelectsTheRowThatTakesThePlace) {
    const std::vector<DraftFileRecord> three = {{1, kCurrent},
                                                {2, QStringLiteral("a one")},
                                                {3, QStringLiteral("b two")},
                                                {4, QStringLiteral("c three")}};
    struct Case {
        const char* name;
        std::vector<DraftFileRecord> file;
        int row;      // the row deleted
        int selected; // the row selected afterwards, -1 for none
        std::vector<Text> rows;
    };
    // After a delete the same index stays selected if a row has moved up into it, otherwise the
    // new last row. Deleting row 2 of three leaves two rows and selects 1; deleting row 1 selects
    // 1 again, now "c three"; deleting the only row leaves -1.
    const Case cases[] = {
        {"last of three", three, 2, 1, {QStringLiteral("a one"), QStringLiteral("b two")}},
        {"middle", three, 1, 1, {QStringLiteral("a one"), QStringLiteral("c three")}},
        {"only row", {{1, kCurrent}, {2, QStringLiteral("solo")}}, 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool selectMode : {false, true}) {
            SCOPED_TRACE(selectMode ? "select mode" : "browse mode");
            WriteDrafts(c.file);
            std::int32_t deletedId = 0;
            Run(selectMode, [&](CDialog*, CListView* list) {
                // Moves with the keyboard from the row selected on opening, so the delete goes
                // through the real selection.
                while (list->GetSelectedIndex() < c.row)
                    Device().PressKey(list, Qt::Key_Down);
                // Read before the delete, since afterwards this index belongs to another row or to
                // none.
                deletedId = static_cast<std::int32_t>(list->GetItemData(c.row));
                Device().PressSoftKey(1);
                EXPECT_EQ(Rows(list), c.rows);
                EXPECT_EQ(list->GetSelectedIndex(), c.selected);
                EXPECT_EQ(SelectedRows(list), c.selected < 0 ? 0 : 1);
                if (c.selected >= 0) {
                    EXPECT_TRUE(list->GetItemState(c.selected, LVIS_FOCUSED));
                }
                // Nothing left to delete is nothing to do.
                if (c.selected < 0)
                    Device().PressSoftKey(1);
            });
            // Records other than the deleted one must keep their order and content, the current
            // message included.
            std::vector<DraftFileRecord> expected;
            for (const DraftFileRecord& record : c.file)
                if (record.id != deletedId)
                    expected.push_back(record);
            EXPECT_EQ(FileRecords(), expected);
            // The file has to shrink by a whole record: four records become three times
            // kDraftRecordBytes, with no gap or leftover at the end.
            EXPECT_EQ(ReadWholeFile(DraftsPath()).size(),
                      static_cast<qsizetype>(expected.size()) * kDraftRecordBytes);
        }
    }
}

// The new draft is inserted at its sorted place and appended to the file with the id after the
// last one, here 4. Browse mode selects it. Select mode keeps "m middle" selected even though that
// row moves from index 0 to 1, so adding a draft does not change which one is about to be picked.
TEST_F(DraftsScreenTest, NewDraftGetsARowAndTheSelectionOnlyInBrowseMode) {
    for (bool selectMode : {false, true}) {
        SCOPED_TRACE(selectMode ? "select mode" : "browse mode");
        WriteDrafts(
            {{1, kCurrent}, {2, QStringLiteral("m middle")}, {3, QStringLiteral("z last")}});
        std::vector<Text> rows;
        std::vector<Text> markers;
        Text selected;
        RunWithEditor(selectMode,
                      [&](CDialog*, CListView* list) {
                          ASSERT_EQ(list->GetSelectedIndex(), 0);
                          Device().PressSoftKey(0);
                          rows = Rows(list);
                          // Select mode has a single column, so there are no markers to read.
                          if (!selectMode)
                              markers = Rows(list, 1);
                          selected = list->GetItemText(list->GetSelectedIndex(), 0);
                          // Exactly one row may be selected, so moving the selection to the new
                          // row must also clear the old one.
                          EXPECT_EQ(SelectedRows(list), 1);
                      },
                      {[&](CDialog* editor) {
                          EXPECT_TRUE(editor->Edit(IDC_DRAFT_TEXT)->WindowText().isEmpty());
                          // Builds the usual editor step and runs it at once, after the check that
                          // a new draft starts empty.
                          Edit(QStringLiteral("a first\nline"), End::Done)(editor);
                      }});
        EXPECT_EQ(rows, (std::vector<Text>{QStringLiteral("a first line"),
                                           QStringLiteral("m middle"), QStringLiteral("z last")}));
        if (!selectMode) {
            EXPECT_EQ(markers, std::vector<Text>(3, QStringLiteral(">")));
        }
        EXPECT_EQ(selected,
                  selectMode ? QStringLiteral("m middle") : QStringLiteral("a first line"));
        EXPECT_EQ(FileRecords().back(), (DraftFileRecord{4, QStringLiteral("a first\r\nline")}));
    }
}

// OK stores an empty text both for a new draft and for an existing one. The new empty draft sorts
// first, which pushes "wipe me" from row 1 to row 2, the row tapped next. Once wiped, that row
// keeps its place, so the empty texts stand at both ends.
TEST_F(DraftsScreenTest, EmptyTextSavedThroughOk) {
    WriteDrafts({{1, kCurrent}, {2, QStringLiteral("keep")}, {3, QStringLiteral("wipe me")}});
    std::vector<Text> rows;
    RunWithEditor(false,
                  [&](CDialog*, CListView* list) {
                      Device().PressSoftKey(0);
                      Device().TapRow(list, 2);
                      rows = Rows(list);
                  },
                  {[&](CDialog*) { Device().PressOk(); }, Edit(Text(), End::Ok)});
    EXPECT_EQ(rows, (std::vector<Text>{Text(), QStringLiteral("keep"), Text()}));
    EXPECT_EQ(FileRecords(),
              (std::vector<DraftFileRecord>{
                  {1, kCurrent}, {2, QStringLiteral("keep")}, {3, Text()}, {4, Text()}}));
}

// Sorted by text the rows are "first" (7), "second" (6) and "third" (9), so a tap on row 1 gives 6
// and two Downs lead to 9.
TEST_F(DraftsScreenTest, SelectModeHandsBackTheTappedDraft) {
    WriteDrafts({{1, kCurrent},
                 {6, QStringLiteral("second")},
                 {7, QStringLiteral("first")},
                 {9, QStringLiteral("third")}});
    const QByteArray before = ReadWholeFile(DraftsPath());
    struct Case {
        const char* name;
        std::function<void(CListView*)> act;
        int code;
        std::int32_t chosen;
    };
    // After X the id is still that of the selected row, here 7 for row 0. A caller therefore has
    // to look at the code before using the id.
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
             ASSERT_TRUE(list->isVisible()) << "the screen ended";
             Device().PressX();
         },
         IDCANCEL, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passes true for actEnds: a tap on a row ends the screen by itself, and the helper must
        // not press X after it.
        const Outcome outcome = Run(
            true, [&](CDialog*, CListView* list) { c.act(list); }, true);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.chosenId, c.chosen);
        EXPECT_EQ(ReadWholeFile(DraftsPath()), before);
    }
}

// The screen says why it lists nothing, and a draft that cannot be stored is not dropped
// silently: the editor comes back with it.
TEST_F(DraftsScreenTest, StoreThatCannotOpenLeavesTheListEmptyAndSaysSo) {
    // A directory in the place of the file makes both reading and writing fail.
    ASSERT_TRUE(QDir().mkpath(DraftsPath()));
    // One answer for each box expected: the first comes when the screen opens, the second when the
    // new draft cannot be saved. Delete on the empty list brings up no third one.
    CMessageBoxAnswers answers({IDOK, IDOK});
    Text offeredAgain;
    const Outcome outcome = RunWithEditor(false,
                                          [&](CDialog*, CListView* list) {
                                              // New uses both editor steps: the first types "kept"
                                              // and presses Done, the save fails, and the editor
                                              // that comes back is cancelled by the second.
                                              Device().PressSoftKey(0);
                                              EXPECT_EQ(list->GetItemCount(), 0);
                                              Device().PressSoftKey(1);
                                              EXPECT_EQ(list->GetItemCount(), 0);
                                          },
                                          {Edit(QStringLiteral("kept"), End::Done),
                                           Edit(QStringLiteral("x"), End::Cancel, &offeredAgain)});
    EXPECT_EQ(outcome.code, IDCANCEL);
    EXPECT_EQ(outcome.chosenId, 0);
    EXPECT_TRUE(QFileInfo(DraftsPath()).isDir());
    EXPECT_EQ(offeredAgain, QStringLiteral("kept"));
    ASSERT_EQ(answers.Asked().size(), 2u);
    EXPECT_EQ(
        answers.Asked()[0].text,
        QStringLiteral("The drafts could not be read: the file could not be read or written."));
    EXPECT_EQ(
        answers.Asked()[1].text,
        QStringLiteral("The draft could not be saved: the file could not be read or written."));
}

// Files damaged by another program: the readable records are listed, nothing is written.
TEST_F(DraftsScreenTest, DamagedFileListsWhatCanBeRead) {
    // Fills the whole text field of a record, leaving no room for a terminating 0 unit.
    const Text full(kDraftTextUnits, QChar(u'x'));
    QByteArray garbageAfterZero = DraftBytes(7, QStringLiteral("abc"));
    // A record starts with 4 bytes of id, followed by units of 2 bytes. "abc" and its 0 unit take
    // four of them, so the filler starts at byte 12 and must not show up in the row.
    for (int at = 4 + 2 * 4; at < kDraftRecordBytes; ++at)
        garbageAfterZero[at] = static_cast<char>(0x5A);
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<Text> rows;
        std::vector<std::int32_t> ids;
    };
    // Of records with the same id the first one counts, so "second four" is left out. Ids 0 and
    // below are skipped, and so is id 1 beyond the first place. The first record is taken as the
    // current message whatever its id, and that id is then used up: with 5 in first place the
    // later record 5 is not listed either. Rows are sorted by text, so the order of ids in the
    // file does not matter.
    const Case cases[] = {
        {"partial tail",
         DraftFileBytes({{1, kCurrent}, {4, QStringLiteral("four")}, {6, QStringLiteral("six")}}) +
             QByteArray(700, static_cast<char>(0xAB)),
         {QStringLiteral("four"), QStringLiteral("six")},
         {4, 6}},
        {"text without a terminating 0 unit",
         DraftFileBytes({{1, kCurrent}, {3, full}, {5, QStringLiteral("short")}}),
         {QStringLiteral("short"), full},
         {5, 3}},
        {"bytes behind the terminating 0 unit",
         DraftBytes(1, kCurrent) + garbageAfterZero,
         {QStringLiteral("abc")},
         {7}},
        {"ids out of order",
         DraftFileBytes({{1, kCurrent},
                         {9, QStringLiteral("nine")},
                         {3, QStringLiteral("three")},
                         {5, QStringLiteral("five")}}),
         {QStringLiteral("five"), QStringLiteral("nine"), QStringLiteral("three")},
         {5, 9, 3}},
        {"repeated, reserved and invalid ids",
         DraftFileBytes({{1, kCurrent},
                         {4, QStringLiteral("first four")},
                         {4, QStringLiteral("second four")},
                         {1, QStringLiteral("another one")},
                         {0, QStringLiteral("zero")},
                         {-2, QStringLiteral("negative")},
                         {8, QStringLiteral("eight")}}),
         {QStringLiteral("eight"), QStringLiteral("first four")},
         {8, 4}},
        {"first record with another id",
         DraftFileBytes({{5, QStringLiteral("in the current place")},
                         {5, QStringLiteral("same id")},
                         {6, QStringLiteral("six")}}),
         {QStringLiteral("six")},
         {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool selectMode : {false, true}) {
            // Written anew for each mode, so that both start from the same damaged bytes.
            ASSERT_TRUE(WriteWholeFile(DraftsPath(), c.bytes));
            Run(selectMode, [&](CDialog*, CListView* list) {
                EXPECT_EQ(Rows(list), c.rows);
                EXPECT_EQ(RowIds(list), c.ids);
            });
            // Compares the raw bytes, because a rewrite that dropped the tail or the skipped
            // records would not show in the rows.
            EXPECT_EQ(ReadWholeFile(DraftsPath()), c.bytes);
        }
    }
}

// Saving one draft must replace its record in place and leave the skipped duplicate and the
// partial tail as they are.
TEST_F(DraftsScreenTest, ChangesInADamagedFileTouchOnlyTheirRecord) {
    const QByteArray tail(300, static_cast<char>(0xEE));
    WriteWholeFile(DraftsPath(), DraftFileBytes({{1, kCurrent},
                                                 {9, QStringLiteral("nine")},
                                                 {4, QStringLiteral("four")},
                                                 {4, QStringLiteral("four again")},
                                                 {3, Text(kDraftTextUnits, QChar(u'x'))}}) +
                                     tail);
    const QByteArray before = ReadWholeFile(DraftsPath());
    Text counter;
    Text again;
    // A single answer, because only the save of the overlong text may bring up a box.
    CMessageBoxAnswers answers({IDOK});
    RunWithEditor(false,
                  [&](CDialog*, CListView* list) {
                      ASSERT_EQ(Rows(list, 0).size(), 3u);
                      // Rows: "four" (4), "nine" (9), the full text (3).
                      Device().TapRow(list, 2);
                      // The failed save and the Cancel after it must leave the row with its old
                      // text.
                      EXPECT_EQ(list->GetItemText(2, 0), Text(kDraftTextUnits, QChar(u'x')));
                      Device().TapRow(list, 0);
                      EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("FOUR"));
                  },
                  {[&](CDialog* editor) {
                       // Too long to be stored again unchanged: Done saves nothing, says
                       // so and offers the text again.
                       counter = editor->Static(IDC_CHAR_COUNT)->WindowText();
                       Device().PressSoftKey(0);
                   },
                   [&](CDialog* editor) {
                       again = editor->Edit(IDC_DRAFT_TEXT)->WindowText();
                       Device().PressSoftKey(1);
                   },
                   Edit(QStringLiteral("FOUR"), End::Done)});
    // The stored text fills all 1024 units, one more than the editor accepts from typing. It is
    // still loaded and counted in full, and it is the save that refuses it.
    EXPECT_EQ(counter, QStringLiteral("1024 characters"));
    EXPECT_EQ(again, Text(kDraftTextUnits, QChar(u'x')));
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked()[0].text,
              QStringLiteral("The draft could not be saved: it is too long."));
    QByteArray expected = before;
    // "four" is the third record, so its bytes start at twice the record size. The second record
    // with id 4 follows it and stays as it was.
    expected.replace(2 * kDraftRecordBytes, kDraftRecordBytes,
                     DraftBytes(4, QStringLiteral("FOUR")));
    EXPECT_EQ(ReadWholeFile(DraftsPath()), expected);
}

// The store hands out the id after the last record's, which an out-of-order file may already
// hold earlier on. Whatever row the new draft gets, a change through a row lands on that row's
// record.
TEST_F(DraftsScreenTest, NewDraftInAFileWithIdsOutOfOrder) {
    // The last record has id 3, so the next id would be 4, which "four" already holds.
    WriteDrafts({{1, kCurrent}, {4, QStringLiteral("four")}, {3, QStringLiteral("three")}});
    std::vector<Text> rows;
    RunWithEditor(
        false,
        [&](CDialog*, CListView* list) {
            Device().PressSoftKey(0);
            rows = Rows(list);
            // The row is looked up by its text because the new draft may or may not have taken a
            // row above it. Once saved the row reads "FOUR" and no longer matches, so it is opened
            // once.
            for (int row = 0; row < list->GetItemCount(); ++row)
                if (list->GetItemText(row, 0) == QStringLiteral("four"))
                    Device().TapRow(list, row);
        },
        {Edit(QStringLiteral("fresh"), End::Done), Edit(QStringLiteral("FOUR"), End::Done)});
    const std::vector<DraftFileRecord> records = FileRecords();
    ASSERT_EQ(records.size(), 4u);
    // The edit must reach the older record 4 at index 1, and the new draft at the end must keep
    // its own text.
    EXPECT_EQ(records[0], (DraftFileRecord{1, kCurrent}));
    EXPECT_EQ(records[1], (DraftFileRecord{4, QStringLiteral("FOUR")}));
    EXPECT_EQ(records[2], (DraftFileRecord{3, QStringLiteral("three")}));
    EXPECT_EQ(records[3].text, QStringLiteral("fresh"));
    const bool listed = std::find(rows.begin(), rows.end(), QStringLiteral("fresh")) != rows.end();
    // Either outcome is accepted as long as they agree: if the new record repeats id 4 it gets no
    // row, and with an unused id it must have one.
    EXPECT_EQ(listed, records[3].id != 4) << "a new id " << records[3].id;
}

} // namespace

namespace {

// A draft typed on a full disk is not lost: the user is told, the editor comes back with the
// text, and it is stored once there is room; a delete that cannot be stored keeps the row.
TEST_F(DraftsScreenTest, ADraftThatCannotBeStoredIsOfferedAgain) {
    WriteDrafts({{1, kCurrent}, {2, QStringLiteral("old")}});
    CMessageBoxAnswers answers({IDOK, IDOK});
    Text offeredAgain;
    // Set up after the drafts file has been written, and in force for the delete and for the first
    // save alike until the editor step clears it.
    CFileFaultScope full({FileOp::JournalWrite, ERROR_DISK_FULL, 0, 0, -1});
    RunWithEditor(false,
                  [&](CDialog*, CListView* list) {
                      // The delete fails first. The row has to stay, because its record is still
                      // in the file.
                      Device().PressSoftKey(1);
                      EXPECT_EQ(Rows(list), (std::vector<Text>{QStringLiteral("old")}));
                      Device().PressSoftKey(0);
                      EXPECT_EQ(Rows(list),
                                (std::vector<Text>{QStringLiteral("kept"), QStringLiteral("old")}));
                  },
                  {Edit(QStringLiteral("kept"), End::Done), [&](CDialog* editor) {
                       offeredAgain = editor->Edit(IDC_DRAFT_TEXT)->WindowText();
                       // Makes room before Done is pressed for the second time. The text has not
                       // been typed again, so what is stored is the text the editor brought back.
                       CFileFaults::Clear();
                       Device().PressSoftKey(0);
                   }});
    EXPECT_EQ(offeredAgain, QStringLiteral("kept"));
    // Two boxes in all, one for each failure: Delete asks no question beforehand, and the second
    // save succeeds without a word.
    ASSERT_EQ(answers.Asked().size(), 2u);
    EXPECT_EQ(answers.Asked()[0].text,
              QStringLiteral("The draft could not be deleted: the disk is full."));
    EXPECT_EQ(answers.Asked()[1].text,
              QStringLiteral("The draft could not be saved: the disk is full."));
    // The failed attempts leave no trace: "old" is still there, and the new draft is stored once,
    // with the next id 3.
    EXPECT_EQ(FileRecords(),
              (std::vector<DraftFileRecord>{
                  {1, kCurrent}, {2, QStringLiteral("old")}, {3, QStringLiteral("kept")}}));
}

// Record files that are links to a file of the user's are never written through: the screen
// lists nothing and says why.
TEST_F(DraftsScreenTest, ALinkedDraftsFileIsRefused) {
    const QString notes = AppDir() + QStringLiteral("/notes.txt");
    ASSERT_TRUE(WriteWholeFile(notes, "my notes"));
    // Creates a link at the path of the drafts file that points to the notes.
    ASSERT_TRUE(QFile::link(notes, DraftsPath()));
    CMessageBoxAnswers answers({IDOK});
    Run(false, [&](CDialog*, CListView* list) { EXPECT_EQ(list->GetItemCount(), 0); });
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked()[0].text,
              QStringLiteral("The drafts could not be read: it is not a regular file."));
    // The target keeps its content: neither the current message of a first run nor anything else
    // was written through the link.
    EXPECT_EQ(ReadWholeFile(notes), "my notes");
}

} // namespace
