/*
 * Drives the draft editor dialog with key presses and pastes and checks its character counter, its
 * Done key, its limit of 1023 units and its layout. A test hands a start text and an action to the
 * fixture, which queues the action for the moment the dialog comes up and then opens it modally.
 * The action must end the dialog, since the modal call comes back only then. The exit code and the
 * text left in the dialog are compared afterwards, outside the action.
 */
#include "drafts/draft_info_dlg.h"

#include "platform/ui/device_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "resources/resource_catalogue.h"
#include "tests/drafts/drafts_files.h"
#include "tests/support/device_test.h"
#include "tests/support/screen_script.h"
#include "tests/support/test_resources.h"

#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>

namespace {

// What is left once the editor has ended. The code tells which key ended it; the text is filled in
// after Cancel too, so the code alone decides whether it counts.
struct Edited {
    int code = 0;
    Text text;
};

class DraftEditorTest : public CDeviceTest {
protected:
    // Runs the editor over `text`; `act` works on it and ends it.
    Edited Run(const Text& text, const std::function<void(CDialog*, CEdit*)>& act) {
        CDraftInfoDlg editor;
        // m_text is both input and output: it is set before the dialog opens and read back after
        // it has closed.
        editor.m_text = text;
        CScreenScript script;
        // Queued before DoModal, which blocks until the step has ended the dialog. Capturing by
        // reference works because the step runs while this call is still on the stack.
        script.When(IDD_DRAFT_INFO, [&](CDialog* active) {
            CEdit* edit = active->Edit(IDC_DRAFT_TEXT);
            ASSERT_NE(edit, nullptr);
            act(active, edit);
        });
        Edited edited;
        edited.code = editor.DoModal(nullptr);
        edited.text = editor.m_text;
        return edited;
    }

    static Text Counter(CDialog* editor) { return editor->Static(IDC_CHAR_COUNT)->WindowText(); }
    // An absent menu bar or button reads as "not enabled" instead of being dereferenced.
    bool DoneEnabled() {
        CMenuBar* bar = Device().ActiveMenuBar();
        return bar && bar->Button(ID_MENU_OK) && bar->Button(ID_MENU_OK)->isEnabled();
    }
};

// Done is off whenever the edit is empty, also after the only character has been deleted. The OK
// button of the navigation bar still accepts an empty text, and it ends the dialog with IDOK where
// Done gives ID_MENU_OK.
TEST_F(DraftEditorTest, CounterAndDoneFollowTheText) {
    const Edited edited = Run(Text(), [&](CDialog* editor, CEdit* edit) {
        EXPECT_EQ(editor->WindowText(), QStringLiteral("Draft"));
        EXPECT_EQ(CDeviceWindow::Instance().NavigationBar()->ButtonCommand(), IDOK);
        EXPECT_EQ(Device().ActiveMenuBar()->ButtonAt(0)->text(), QStringLiteral("Done"));
        EXPECT_EQ(Device().ActiveMenuBar()->ButtonAt(1)->text(), QStringLiteral("Cancel"));
        EXPECT_TRUE(edit->Input()->hasFocus());
        EXPECT_EQ(Counter(editor), QStringLiteral("0 characters"));
        EXPECT_FALSE(DoneEnabled());
        Device().Type(edit, QStringLiteral("H"));
        EXPECT_EQ(Counter(editor), QStringLiteral("1 characters"));
        EXPECT_TRUE(DoneEnabled());
        Device().SaveScreenshot(QStringLiteral("draft_editor"));
        Device().PressKey(edit, Qt::Key_Backspace);
        EXPECT_EQ(Counter(editor), QStringLiteral("0 characters"));
        EXPECT_FALSE(DoneEnabled());
        Device().PressSoftKey(0); // disabled: nothing happens
        EXPECT_TRUE(editor->Window()->isVisible());
        Device().PressOk();
    });
    EXPECT_EQ(edited.code, IDOK);
    EXPECT_EQ(edited.text, Text());
}

// The edit holds a line break as one block boundary, but the counter and the returned text take it
// as "\r\n". So 9 + 2 + 7 units give 18, and Enter plus "Bo" add 2 + 2 to make 22.
TEST_F(DraftEditorTest, LineBreaksCountTwoAndComeBackAsCrLf) {
    const Edited edited =
        Run(QStringLiteral("Dear all,\r\nsee you"), [&](CDialog* editor, CEdit* edit) {
            EXPECT_EQ(qobject_cast<QPlainTextEdit*>(edit->Input())->document()->blockCount(), 2);
            EXPECT_EQ(Counter(editor), QStringLiteral("18 characters"));
            EXPECT_TRUE(DoneEnabled());
            Device().PressKey(edit, Qt::Key_End, Qt::ControlModifier);
            Device().PressEnter(edit);
            Device().Type(edit, QStringLiteral("Bo"));
            EXPECT_EQ(Counter(editor), QStringLiteral("22 characters"));
            Device().PressSoftKey(0);
        });
    EXPECT_EQ(edited.code, ID_MENU_OK);
    EXPECT_EQ(edited.text, QStringLiteral("Dear all,\r\nsee you\r\nBo"));
}

TEST_F(DraftEditorTest, CancelEndsWith59281AndStillHandsBackTheText) {
    const Edited edited = Run(QStringLiteral("old"), [&](CDialog*, CEdit* edit) {
        Device().PressKey(edit, Qt::Key_End, Qt::ControlModifier);
        Device().Type(edit, QStringLiteral(" and new"));
        Device().PressSoftKey(1);
    });
    EXPECT_EQ(edited.code, ID_MENU_CANCEL);
    EXPECT_EQ(edited.text, QStringLiteral("old and new"));
}

// 1023 units is what a record holds: the next unit is refused however it comes.
TEST_F(DraftEditorTest, TextStopsAt1023Units) {
    struct Case {
        const char* name;
        Text start;
        std::function<void(CEdit*)> more;
        int expected;
    };
    // One unit below the limit, so that exactly one more fits: of "bcd" only the "b" gets in.
    const Text almost(1022, QChar(u'a'));
    // A line break needs two units and is refused whole at 1022, not cut in half, hence the 1022
    // expected there. Pasting 1500 units into an empty edit keeps the first 1023.
    const Case cases[] = {
        {"typed", almost, [&](CEdit* e) { Device().Type(e, QStringLiteral("bcd")); }, 1023},
        {"pasted", almost, [&](CEdit* e) { Device().Paste(e, QStringLiteral("bcd")); }, 1023},
        {"line break with one unit left", almost, [&](CEdit* e) { Device().PressEnter(e); }, 1022},
        {"paste into an empty edit", Text(),
         [&](CEdit* e) { Device().Paste(e, Text(1500, QChar(u'p'))); }, 1023},
        {"typed after a full paste", Text(),
         [&](CEdit* e) {
             Device().Paste(e, Text(1023, QChar(u'p')));
             Device().Type(e, QStringLiteral("q"));
             Device().Paste(e, QStringLiteral("r"));
         },
         1023},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text counter;
        const Edited edited = Run(c.start, [&](CDialog* editor, CEdit* edit) {
            Device().PressKey(edit, Qt::Key_End, Qt::ControlModifier);
            c.more(edit);
            counter = Counter(editor);
            Device().PressSoftKey(0);
        });
        EXPECT_EQ(edited.code, ID_MENU_OK);
        EXPECT_EQ(edited.text.size(), c.expected);
        EXPECT_EQ(counter, QStringLiteral("%1 characters").arg(c.expected));
        // Limited to the two cases that start from 1022 units and fill up; there the last unit
        // must be the first one offered.
        if (c.expected == 1023 && !c.start.isEmpty()) {
            EXPECT_EQ(edited.text, almost + QStringLiteral("b"));
        }
    }
}

TEST_F(DraftEditorTest, CounterWordingComesFromTheTemplate) {
    CTestResources resources;
    // A copy, so the wording is changed in the test's own resources and not in the application's
    // template.
    DialogTemplate changed = *AppResources().Dialog(IDD_DRAFT_INFO);
    for (ControlTemplate& control : changed.controls)
        if (control.id == IDC_CHAR_COUNT)
            control.text = QStringLiteral("Length: %d of 1023");
    resources.AddDialog(changed);
    Text counter;
    Run(QStringLiteral("abc"), [&](CDialog* editor, CEdit*) {
        counter = Counter(editor);
        Device().PressSoftKey(1);
    });
    EXPECT_EQ(counter, QStringLiteral("Length: 3 of 1023"));
}

TEST_F(DraftEditorTest, EditAndCounterFollowTheWidthOnly) {
    Run(QStringLiteral("abc"), [&](CDialog* editor, CEdit* edit) {
        QWidget* label = editor->GetDlgItem(IDC_CHAR_COUNT);
        const QRect edit0 = edit->geometry();
        const QRect label0 = label->geometry();
        const int width0 = editor->ClientRect().width();
        Device().Rotate();
        const int dx = editor->ClientRect().width() - width0;
        // Without a change of width the geometry checks below would pass without proving anything.
        EXPECT_NE(dx, 0);
        EXPECT_EQ(edit->geometry(),
                  QRect(edit0.topLeft(), QSize(edit0.width() + dx, edit0.height())));
        EXPECT_EQ(label->geometry(),
                  QRect(label0.topLeft(), QSize(label0.width() + dx, label0.height())));
        Device().Rotate();
        Device().PressSoftKey(1);
    });
}

} // namespace
