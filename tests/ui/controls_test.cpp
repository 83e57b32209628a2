#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_box_dlg.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/shell_api.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "tests/support/device_test.h"
#include "tests/support/qt_print.h"
#include "tests/support/screen_script.h"
#include "tests/support/test_resources.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kScreen = 9100;
constexpr int kSingle = 10;
constexpr int kMulti = 11;
constexpr int kMultiReturn = 12;
constexpr int kList = 13;
constexpr int kNoPrefix = 14;

// A screen that records what reaches it, on a template with each kind of control.
class CProbeScreen : public CDialog {
public:
    CProbeScreen() : CDialog(kScreen) {}
    // Pairs of id and code in order of arrival; the default command shows up as {IDOK, 0}.
    std::vector<std::pair<int, int>> m_commands;
    // Pairs of code and item, with -1 as the item when a tap hits no row. The control's id is left
    // out.
    std::vector<std::pair<int, int>> m_notifies;

protected:
    bool OnInitDialog() override {
        // The expected texts below rest on these limits: five units on one line, six in both
        // multi-line fields.
        Edit(kSingle)->SetLimitText(5);
        Edit(kMulti)->SetLimitText(6);
        Edit(kMultiReturn)->SetLimitText(6);
        CListView* list = ListView(kList);
        list->InsertColumn(0, LVCFMT_LEFT, 100);
        // Position 99 lies past the end, and the order given is not sorted. LVS_SORTASCENDING in
        // the template decides the row instead, so Alpha, beta and gamma end up as rows 0, 1 and
        // 2.
        for (const char* text : {"beta", "Alpha", "gamma"})
            list->InsertItem(99, QString::fromLatin1(text), -1, 0);
        SHInitDialog(this, SHIDIF_CANCELBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
        return false;
    }
    bool OnCommand(int id, int code) override {
        // Recorded before the id is looked at, so the command that ends the screen is in the list
        // too.
        m_commands.emplace_back(id, code);
        if (id == IDOK || id == IDCANCEL) {
            EndDialog(id);
            return true;
        }
        return false;
    }
    bool OnNotify(int control, int code, int item) override {
        m_notifies.emplace_back(code, item);
        (void)control;
        return true;
    }
};

class ControlsTest : public CDeviceTest {
protected:
    void SetUp() override {
        CDeviceTest::SetUp();
        m_resources = std::make_unique<CTestResources>();
        // The order of the controls matters: the "&Name:" static comes directly before the
        // one-line field, which takes its accessible name from it. The two multi-line fields
        // differ in ES_WANTRETURN, which decides whether Enter is a line break or the default
        // command.
        m_resources->AddDialog(
            kScreen, QStringLiteral("Probe"), 116, 150,
            {
                CTestResources::Control(-1, WC_STATIC, 2, 2, 60, 8, 0, QStringLiteral("&Name:")),
                CTestResources::Control(kSingle, WC_EDIT, 2, 12, 100, 12, WS_TABSTOP),
                CTestResources::Control(kMulti, WC_EDIT, 2, 26, 100, 20, WS_TABSTOP | ES_MULTILINE),
                CTestResources::Control(kMultiReturn, WC_EDIT, 2, 48, 100, 20,
                                        WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN),
                CTestResources::Control(kList, WC_LISTVIEW, 2, 70, 100, 60,
                                        LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING |
                                            WS_TABSTOP),
                CTestResources::Control(kNoPrefix, WC_STATIC, 2, 132, 100, 8, SS_NOPREFIX,
                                        QStringLiteral("Fish & Chips")),
            });
    }
    void TearDown() override {
        // Gives CDialog its former resource module back before the base fixture is taken down, the
        // reverse of SetUp.
        m_resources.reset();
        CDeviceTest::TearDown();
    }
    // Runs the probe screen; `act` works it and must end it.
    void Run(const std::function<void(CProbeScreen&)>& act) {
        // The screen lives in this call, so nothing `act` keeps of it or its controls may be used
        // afterwards.
        CProbeScreen screen;
        RunScreen(screen, [&] { act(screen); });
    }
    std::unique_ptr<CTestResources> m_resources;
};

TEST_F(ControlsTest, EditLimitsTypingAndPastingInUtf16Units) {
    Run([&](CProbeScreen& screen) {
        CEdit* single = screen.Edit(kSingle);
        Device().Type(single, QStringLiteral("abcdefg"));
        EXPECT_EQ(single->WindowText(), "abcde");
        single->SetWindowText({});
        Device().Paste(single, QStringLiteral("0123456789"));
        EXPECT_EQ(single->WindowText(), "01234");
        single->SetWindowText({});
        // The emoji is a surrogate pair: 4 + 2 units would make six against a limit of five, so it
        // is refused whole and the fifth unit stays free.
        Device().Type(single, QStringLiteral("abcd\U0001F600"));
        EXPECT_EQ(single->WindowText(), "abcd");
        single->SetWindowText({});
        Device().Paste(single, QStringLiteral("abcd\U0001F600"));
        EXPECT_EQ(single->WindowText(), "abcd");
        // Setting the text is not typing: it is shown whole, and grows no further.
        single->SetWindowText(QStringLiteral("longer than five"));
        EXPECT_EQ(single->WindowText(), "longer than five");
        Device().Type(single, QStringLiteral("!"));
        EXPECT_EQ(single->WindowText(), "longer than five");
        // Backspace only brings the text from 16 units to 15, still over the limit of five, so
        // neither of the next two characters gets in.
        Device().PressKey(single, Qt::Key_Backspace);
        Device().Type(single, QStringLiteral("!?"));
        EXPECT_EQ(single->WindowText(), "longer than fiv");

        CEdit* multi = screen.Edit(kMultiReturn);
        // The newline is read back as CR LF, so 2 + 2 + 2 units fill the limit of six and the "e"
        // typed next finds no room.
        Device().Type(multi, QStringLiteral("ab\ncd"));
        EXPECT_EQ(multi->WindowText(), "ab\r\ncd");
        EXPECT_EQ(multi->GetWindowTextLength(), 6);
        Device().Type(multi, QStringLiteral("e"));
        EXPECT_EQ(multi->WindowText(), "ab\r\ncd");
        multi->SetWindowText({});
        // An emoji is two units; half of one is never left behind.
        Device().Paste(multi, QStringLiteral("abcde\U0001F600"));
        EXPECT_EQ(multi->WindowText(), "abcde");
        multi->SetWindowText({});
        // Here the pair sits in the middle, and 2 + 2 + 2 units are exactly six: nothing is cut.
        Device().Paste(multi, QStringLiteral("ab\U0001F600cd"));
        EXPECT_EQ(multi->WindowText(), QStringLiteral("ab\U0001F600cd"));
        multi->SetWindowText({});
        // Four letters and the first emoji fill the six units; the second emoji is refused.
        Device().Type(multi, QStringLiteral("abcd\U0001F600\U0001F600"));
        EXPECT_EQ(multi->WindowText(), QStringLiteral("abcd\U0001F600"));
    });
}

TEST_F(ControlsTest, EditLimitHoldsOnEveryInputPath) {
    using Path = std::function<void(CEdit*, const Text&)>;
    // Each entry is one way for text to reach a field. All of them are given the same text in the
    // same state and must leave the same result, so a new way in is covered by adding an entry
    // here. The names show up in the trace of a failure.
    const std::vector<std::pair<const char*, Path>> paths = {
        {"typing", [&](CEdit* edit, const Text& text) { Device().Type(edit, text); }},
        {"pasting", [&](CEdit* edit, const Text& text) { Device().Paste(edit, text); }},
        {"dropping", [&](CEdit* edit, const Text& text) { Device().Drop(edit, text); }},
        {"a dead key",
         [&](CEdit* edit, const Text& text) { Device().Compose(edit, "\u00B4", text); }},
        {"an input method's commit",
         [&](CEdit* edit, const Text& text) { Device().Compose(edit, {}, text); }},
        {"accessibility",
         [&](CEdit* edit, const Text& text) {
             // Inserts at the end of the text through the accessibility interface, without a key
             // event. A failing ASSERT here leaves only this lambda, and the caller goes on to its
             // own expectations.
             QAccessibleInterface* input = QAccessible::queryAccessibleInterface(edit->Input());
             ASSERT_NE(input, nullptr);
             ASSERT_NE(input->editableTextInterface(), nullptr);
             input->editableTextInterface()->insertText(input->textInterface()->characterCount(),
                                                        text);
         }},
        {"code working the input itself",
         [&](CEdit* edit, const Text& text) {
             // The widget behind a field is a QPlainTextEdit or a QLineEdit depending on its
             // style. Both calls insert at the cursor, which the loop below has moved to the end.
             if (auto* multi = qobject_cast<QPlainTextEdit*>(edit->Input()))
                 multi->insertPlainText(text);
             else
                 qobject_cast<QLineEdit*>(edit->Input())->insert(text);
         }},
    };
    struct Field {
        int id;
        Text full; // "abcd" and what fits of "XY", an emoji and "Z"
    };
    Run([&](CProbeScreen& screen) {
        // After "abcd" the one-line field has one unit left and keeps X; the multi-line one has
        // two and keeps XY. Both are then full, so the emoji and the Z are cut.
        for (const Field& field : {Field{kSingle, "abcdX"}, Field{kMultiReturn, "abcdXY"}}) {
            CEdit* edit = screen.Edit(field.id);
            for (const auto& [name, put] : paths) {
                SCOPED_TRACE(name);
                // Wipes out what the previous path left, so that each one starts with the same
                // free room.
                edit->SetWindowText("abcd");
                edit->Input()->setFocus();
                // Typing, pasting and the like insert at the caret, so it has to stand behind
                // "abcd" for the expected text to come out.
                Device().PressKey(edit, Qt::Key_End, Qt::ControlModifier);
                // Counted after the text is set, so that a change command raised by SetWindowText
                // cannot pass for one raised by the path under test.
                const std::size_t changes = screen.m_commands.size();
                put(edit, QStringLiteral("XY\U0001F600Z"));
                EXPECT_EQ(edit->WindowText(), field.full);
                EXPECT_EQ(edit->GetWindowTextLength(), edit->LimitText());
                EXPECT_GT(screen.m_commands.size(), changes) << "no change notified";
                EXPECT_EQ(screen.m_commands.back(), (std::pair{field.id, EN_CHANGE}));
                put(edit, QStringLiteral("\U0001F600"));
                EXPECT_EQ(edit->WindowText(), field.full) << "a full field takes nothing";
            }
        }
        // An input method may replace what it typed before: that makes room.
        CEdit* single = screen.Edit(kSingle);
        single->SetWindowText("abcde");
        Device().PressKey(single, Qt::Key_End);
        // The last two arguments replace the one character before the caret. The field is full
        // with "abcde", but the "e" goes out and makes room for one unit.
        Device().Compose(single, {}, "\u00E9", -1, 1);
        EXPECT_EQ(single->WindowText(), "abcd\u00E9");
        // The accented letter goes out and frees one unit for two letters: "x" stays and "y" is
        // cut.
        Device().Compose(single, {}, "xy", -1, 1);
        EXPECT_EQ(single->WindowText(), "abcdx");
        // What goes in before the caret's text is cut, never the text after it.
        single->SetWindowText("abcd");
        QAccessibleInterface* input = QAccessible::queryAccessibleInterface(single->Input());
        // Four of five units are taken, so X goes in at the front and Y is dropped, although the
        // caret is not where the text goes.
        input->editableTextInterface()->insertText(0, "XY");
        EXPECT_EQ(single->WindowText(), "Xabcd");
        // Text that replaces a selection has the selection's room.
        Device().PressKey(single, Qt::Key_Home);
        // Selects the X of "Xabcd". Replacing it leaves four units and room for one more, so "1"
        // goes in and "2" does not.
        Device().PressKey(single, Qt::Key_Right, Qt::ShiftModifier);
        Device().Compose(single, {}, "12");
        EXPECT_EQ(single->WindowText(), "1abcd");
    });
}

TEST_F(ControlsTest, EnterWithoutWantReturnIsTheDefaultCommand) {
    Run([&](CProbeScreen& screen) {
        Device().Type(screen.Edit(kMulti), QStringLiteral("hi"));
        // This field lacks ES_WANTRETURN, so Enter adds no line break but reaches the screen as
        // IDOK, which ends it. The text can still be read afterwards because the screen object
        // lives until Run returns.
        Device().PressEnter(screen.Edit(kMulti));
        EXPECT_TRUE(screen.IsEnded());
        EXPECT_EQ(screen.Edit(kMulti)->WindowText(), "hi");
        const auto& commands = screen.m_commands;
        // Looked for anywhere in the list, since it does not matter how many changes the typing
        // reports; only the last entry has a fixed place.
        EXPECT_NE(std::find(commands.begin(), commands.end(), std::pair{kMulti, EN_CHANGE}),
                  commands.end());
        EXPECT_EQ(commands.back(), (std::pair{IDOK, 0}));
    });
}

TEST_F(ControlsTest, ListSortsInsertsNotifiesTapsAndKeepsSelectionBelowTheRows) {
    Run([&](CProbeScreen& screen) {
        CListView* list = screen.ListView(kList);
        EXPECT_EQ(list->GetItemText(0, 0), "Alpha");
        EXPECT_EQ(list->GetItemText(2, 0), "gamma");
        Device().TapRow(list, 1);
        EXPECT_EQ(list->GetSelectedIndex(), 1);
        // This tap is reported with item -1 but leaves row 1 selected, which is why the Enter that
        // follows is reported for item 1.
        Device().TapBelowRows(list);
        EXPECT_EQ(list->GetSelectedIndex(), 1);
        Device().PressEnter(list);
        EXPECT_EQ(screen.m_notifies, (std::vector<std::pair<int, int>>{
                                         {NM_CLICK, 1}, {NM_CLICK, -1}, {NM_RETURN, 1}}));
        EXPECT_FALSE(screen.IsEnded()) << "Enter in a list is the list's, not the screen's";
    });
}

TEST_F(ControlsTest, StaticsShowMnemonicsUnlessNoPrefixAndNameTheControlAfterThem) {
    Run([&](CProbeScreen& screen) {
        // With SS_NOPREFIX the ampersand is an ordinary character and stays. In "&Name:" it marks
        // the mnemonic instead, so it is missing from the name the edit field takes over.
        CStatic* plain = screen.Static(kNoPrefix);
        EXPECT_EQ(plain->text(), "Fish & Chips");
        EXPECT_EQ(plain->PlainText(), "Fish & Chips");
        EXPECT_EQ(screen.Edit(kSingle)->Input()->accessibleName(), "Name:");
        QAccessibleInterface* edit =
            QAccessible::queryAccessibleInterface(screen.Edit(kSingle)->Input());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->role(), QAccessible::EditableText);
        EXPECT_EQ(edit->text(QAccessible::Name), "Name:");
        // OnInitDialog asked for the cancel button, and it has to announce itself by name to
        // assistive tools.
        QToolButton* x = CDeviceWindow::Instance().NavigationBar()->Button();
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(x);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), "Cancel");
    });
}

TEST_F(ControlsTest, MessageBoxOffersTheButtonsOfItsFlagsWithTheirDefault) {
    struct Case {
        std::uint32_t flags;
        std::vector<int> buttons;
        int onEnter;
    };
    // MB_DEFBUTTON2 and MB_DEFBUTTON3 count the buttons in the order listed: of Yes, No and Cancel
    // the third is Cancel. Without such a flag the first button is the default, as the last case
    // shows.
    for (const Case& c : {Case{MB_OK | MB_ICONEXCLAMATION, {IDOK}, IDOK},
                          Case{MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
                          Case{MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
                          Case{MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES}}) {
        CScreenScript script;
        // Registered before the call to MessageBoxW, which returns only when the box has been
        // answered; whatever concerns the open box has to be checked in here.
        script.When(0, [&](CDialog* box) {
            EXPECT_EQ(static_cast<CMessageBoxDlg*>(box)->Buttons(), c.buttons);
            EXPECT_EQ(box->WindowText(), "Caption");
            // Enter goes to the widget that has the focus and not to a button the test picks, so
            // the returned id tells which one is the default.
            Device().PressEnter(box->Window()->focusWidget());
        });
        EXPECT_EQ(
            MessageBoxW(nullptr, QStringLiteral("Question?"), QStringLiteral("Caption"), c.flags),
            c.onEnter)
            << std::hex << c.flags;
    }
    CScreenScript script;
    script.When(0, [&](CDialog* box) {
        Device().SaveScreenshot(QStringLiteral("message-box"));
        // No is the default here, so IDYES can only come from this click.
        QTest::mouseClick(qobject_cast<QPushButton*>(box->GetDlgItem(IDYES)), Qt::LeftButton);
    });
    EXPECT_EQ(MessageBoxW(nullptr, QStringLiteral("Delete it?"), QStringLiteral("Velotext"),
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2),
              IDYES);
}

} // namespace

// A no-break space looks like a space but is another character: the text read back is
// the text put in, character for character, in both kinds of field.
TEST_F(ControlsTest, EditGivesBackTheCharactersItWasGiven) {
    // Three units, below the limits of both fields, so no difference can come from cutting.
    const Text text = QStringLiteral("a\u00A0b");
    Run([&](CProbeScreen& screen) {
        for (const int id : {kSingle, kMulti}) {
            CEdit* edit = screen.Edit(id);
            edit->SetWindowText(text);
            EXPECT_EQ(edit->WindowText(), text) << "set, field " << id;
            // Emptied before each kind of input, or the new text would be added to the old one and
            // run into the limit.
            edit->SetWindowText("");
            edit->Input()->setFocus();
            Device().Type(edit, text);
            EXPECT_EQ(edit->WindowText(), text) << "typed, field " << id;
            edit->SetWindowText("");
            Device().Paste(edit, text);
            EXPECT_EQ(edit->WindowText(), text) << "pasted, field " << id;
        }
        // Line breaks are still given as CR LF.
        CEdit* multi = screen.Edit(kMultiReturn);
        multi->SetWindowText("a\r\nb");
        EXPECT_EQ(multi->WindowText(), "a\r\nb");
        // One unit for each letter and two for the CR LF.
        EXPECT_EQ(multi->GetWindowTextLength(), 4);
    });
}
