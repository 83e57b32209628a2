#include "platform/os/file_faults.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "store/drafts_db.h"
#include "store/groups_db.h"
#include "tests/send/composer_fixture.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/record_bytes.h"
#include "tests/support/screen_script.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

namespace {

// A record file that cannot be changed, as the user meets it, and the reason the message
// box gives for it.
struct StoreFault {
    const char* name;
    FileFault fault;
    // The end of the message box text, after the action and a colon, as in "The recipient could
    // not be added: the disk is full."
    const char* reason;
};

// Three ways for a store to fail, at different file operations: the journal write, the open and
// the flush.
const StoreFault kWriteFaults[] = {
    {"disk full", {FileOp::JournalWrite, ERROR_DISK_FULL, 0, 0, -1}, "the disk is full."},
    {"read-only folder",
     {FileOp::Open, ERROR_ACCESS_DENIED, 0, 0, -1},
     "the application folder may not be written."},
    {"failed sync",
     {FileOp::Flush, ERROR_GEN_FAILURE, 0, 0, -1},
     "the file could not be read or written."},
};

class ComposerStoreFailureTest : public ComposerTest {
protected:
    void SetUp() override {
        ComposerTest::SetUp();
        m_ada = AddContact("Ada Byron", "+15550001");
        m_bob = AddContact("Bob Stone", "+15550002");
        AddMember(1, m_ada);
        AddMember(1, m_bob);
        // A member of another group: the composer lists group 1, so this row must not appear, and
        // the rows stay at two.
        AddMember(5, m_ada);
        StoreMessage(QStringLiteral("stored"));
    }

    Text MembersPath() const { return AppDir() + QStringLiteral("/Members"); }
    Text DraftsPath() const { return AppDir() + QStringLiteral("/Drafts"); }

    // Runs `command` in the composer under each fault, which it lets loose with Break() just
    // before the step that stores: the one message box says why, the list and both files stay
    // as they were, and so does the message the user typed, which is stored on leaving.
    void ExpectNothingChanged(const char* what, const std::function<void(CDialog*)>& command,
                              int questions = 0,
                              const std::vector<StoreFault>& faults = {std::begin(kWriteFaults),
                                                                       std::end(kWriteFaults)}) {
        for (const StoreFault& fault : faults) {
            SCOPED_TRACE(fault.name);
            const QByteArray before = ReadWholeFile(MembersPath());
            const QByteArray drafts = ReadWholeFile(DraftsPath());
            // Yes to each question, then OK to the error box: one question gives {IDYES, IDOK},
            // none gives {IDOK}.
            std::vector<int> replies(static_cast<std::size_t>(questions) + 1, IDYES);
            replies.back() = IDOK;
            CMessageBoxAnswers answers(replies);
            RunComposer([&](CDialog* composer) {
                // Leaves text in the field that is not stored yet: the field reads "stored typed"
                // while the file has "stored".
                TypeAtEnd(MessageField(composer), " typed");
                const QStringList rows = Rows(composer);
                {
                    // The scope ends before the checks and the exit, because leaving has to store
                    // the typed text.
                    CFileFaultScope scope;
                    m_fault = fault.fault;
                    command(composer);
                }
                EXPECT_EQ(Rows(composer), rows);
                EXPECT_EQ(Rows(composer).size(), GroupOneCount());
                EXPECT_EQ(ReadWholeFile(MembersPath()), before);
                EXPECT_EQ(ReadWholeFile(DraftsPath()), drafts);
                EXPECT_EQ(Device().Active(), composer);
                EXPECT_EQ(MessageField(composer)->WindowText(), "stored typed");
                Device().PressX();
            });
            ASSERT_EQ(answers.Asked().size(), replies.size());
            EXPECT_EQ(answers.Asked().back().text, QString(what) + ": " + fault.reason);
            EXPECT_EQ(ReadWholeFile(MembersPath()), before);
            EXPECT_EQ(StoredMessage(), "stored typed");
            // Puts the start text back for the next fault; without it the field would read "stored
            // typed typed".
            StoreMessage(QStringLiteral("stored"));
        }
    }

    void Break() { CFileFaults::Inject(m_fault); }

    // Opens the select screen with the command and taps its only row, named `name`, after the
    // screen has read its list: the fault meets what the composer does with the pick.
    void PickOnlyRow(int command, int screenId, const Text& name) {
        CScreenScript picker;
        picker.When(screenId, [&](CDialog* screen) {
            CListView* list = screen->ListView(IDC_LIST);
            ASSERT_EQ(list->GetItemCount(), 1);
            ASSERT_EQ(list->GetItemText(0, 0), name);
            Break();
            Device().TapRow(list, 0);
        });
        Device().ChoosePopupItem(0, command);
        // Shows that the select screen did open; otherwise the checks in the callback could be
        // skipped unnoticed.
        EXPECT_TRUE(picker.Done());
    }

    void TypeAtEnd(CEdit* field, const Text& text) {
        Device().PressKey(field, Qt::Key_End, Qt::ControlModifier);
        Device().Type(field, text);
    }

    qsizetype GroupOneCount() {
        qsizetype count = 0;
        for (const MemberRow& row : Members())
            count += row.groupId == 1 ? 1 : 0;
        return count;
    }

    ContactRef m_ada;
    ContactRef m_bob;
    FileFault m_fault;
};

TEST_F(ComposerStoreFailureTest, AnAddedContactThatCannotBeStoredIsNotListed) {
    AddContact("Cid Moss", "+15550003");
    // One pick per fault, as the composer is opened and the chooser asked once for each.
    // TearDown() fails the test if a name is left over.
    for (std::size_t i = 0; i < std::size(kWriteFaults); ++i)
        m_chooser.Then("Cid Moss");
    ExpectNothingChanged("The recipient could not be added", [&](CDialog*) {
        Break();
        Device().ChoosePopupItem(0, ID_ADD_CONTACT);
    });
}

TEST_F(ComposerStoreFailureTest, AGroupThatCannotBeCopiedAddsNoRow) {
    {
        CGroupsDb groups;
        ASSERT_EQ(groups.Open(), ERROR_SUCCESS);
        std::int32_t family = 0;
        ASSERT_EQ(groups.AddGroup("Family", &family), ERROR_SUCCESS);
        // Bob is a recipient already and Cid is not, so the group would add something if the copy
        // succeeded.
        AddMember(family, m_bob);
        AddMember(family, AddContact("Cid Moss", "+15550003"));
    }
    ExpectNothingChanged("The group's members could not be added", [&](CDialog*) {
        PickOnlyRow(ID_ADD_FROM_GROUP, IDD_GROUPS, QStringLiteral("Family"));
    });
}

TEST_F(ComposerStoreFailureTest, ClearThatCannotBeStoredKeepsEveryRow) {
    ExpectNothingChanged(
        "The recipients could not be cleared",
        [&](CDialog*) {
            // The fault acts on file operations, so the question before the clearing is still
            // asked and answered; hence the 1 below.
            Break();
            Device().ChoosePopupItem(0, ID_CLEAR_RECIPIENTS);
        },
        1);
}

TEST_F(ComposerStoreFailureTest, ADeleteThatCannotBeStoredKeepsTheRow) {
    ExpectNothingChanged("The recipient could not be deleted", [&](CDialog* composer) {
        // The row is tapped while the files still work; it is the one the command would delete.
        Device().TapRow(RecipientRows(composer), 0);
        Break();
        Device().ChoosePopupItem(0, ID_DELETE_RECIPIENT);
    });
}

TEST_F(ComposerStoreFailureTest, ClearMessageThatCannotBeStoredKeepsTheText) {
    ExpectNothingChanged("The message could not be saved", [&](CDialog*) {
        Break();
        Device().ChoosePopupItem(0, ID_CLEAR_MESSAGE);
    });
}

TEST_F(ComposerStoreFailureTest, ADraftThatCannotBeReadOrStoredLeavesTheMessage) {
    {
        CDraftsDb drafts;
        ASSERT_EQ(drafts.Open(), ERROR_SUCCESS);
        ASSERT_EQ(drafts.AddDraft("Meet at 8"), ERROR_SUCCESS);
    }
    // Shared by two runs that differ in when the pick fails: on reading the draft, or on storing
    // it as the message.
    const auto pick = [&](CDialog*) {
        PickOnlyRow(ID_DRAFTS, IDD_DRAFTS, QStringLiteral("Meet at 8"));
    };
    ExpectNothingChanged("The draft could not be read", pick, 0,
                         {{"unreadable",
                           {FileOp::Read, ERROR_GEN_FAILURE, 0, 0, -1},
                           "the file could not be read or written."}});
    // The draft is read; storing it as the message is what fails.
    std::vector<StoreFault> storing(std::begin(kWriteFaults), std::end(kWriteFaults));
    // Reading the draft opens the file too. With after = 1 the open fault passes over that one and
    // meets the store; the write and flush faults need no shift, as reading does neither.
    for (StoreFault& fault : storing)
        if (fault.fault.op == FileOp::Open)
            fault.fault.after = 1;
    ExpectNothingChanged("The message could not be saved", pick, 0, storing);
}

// The message that cannot be read at the start is shown as empty and is not overwritten by
// leaving without typing.
TEST_F(ComposerStoreFailureTest, AMessageThatCannotBeReadIsSaidAndKept) {
    const StoreFault faults[] = {
        {"unreadable",
         {FileOp::Read, ERROR_GEN_FAILURE, 0, 0, 1},
         "the file could not be read or written."},
        {"not a file",
         {FileOp::Open, ERROR_CANT_ACCESS_FILE, 0, 0, 1},
         "it is not a regular file."},
    };
    for (const StoreFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const QByteArray before = ReadWholeFile(DraftsPath());
        CMessageBoxAnswers answers({IDOK});
        {
            // Active before the composer opens, so that its first read of the message meets it.
            CFileFaultScope scope(fault.fault);
            RunComposer([&](CDialog* composer) {
                // From here on the files work again, so leaving could store; the comparison after
                // it shows that it did not.
                CFileFaults::Clear();
                EXPECT_EQ(MessageField(composer)->WindowText(), "");
                EXPECT_EQ(Rows(composer), (QStringList{"Ada Byron", "Bob Stone"}));
                EXPECT_FALSE(SendEnabled());
                Device().PressX();
            });
        }
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].text,
                  QStringLiteral("The message could not be read: ") + fault.reason);
        EXPECT_EQ(ReadWholeFile(DraftsPath()), before);
        EXPECT_EQ(StoredMessage(), "stored");
    }
}

} // namespace
