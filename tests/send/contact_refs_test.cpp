// Members refer to device contacts by reference only. These tests change the device's
// contacts under them as users do (the file lost, made again from another export, edited and
// imported again) and check that every screen keeps or purges exactly the right members and
// that nothing is ever sent to someone else or without a number.
#include "contacts/contact_access.h"
#include "groups/members_dlg.h"
#include "platform/pim/chooser/contact_chooser_dlg.h"
#include "platform/pim/chooser/screen_contact_chooser.h"
#include "platform/pim/contacts_tool.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "resources/ids.h"
#include "send/send_status_dlg.h"
#include "tests/chooser/chooser_import.h"
#include "tests/send/composer_fixture.h"
#include "tests/support/message_box_answers.h"
#include "tests/support/screen_script.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int32_t kRecipients = 1;
constexpr std::int32_t kFriends = 3;

class ContactRefsTest : public ComposerTest {
protected:
    Text DbPath() const { return DeviceDir() + QStringLiteral("/contacts.db"); }

    // The contacts database goes away as when the device folder is new or mistyped, or the
    // file was moved (to `keep`, when given): a new run then starts without it.
    void LoseContactsDb(const Text& keep = Text()) {
        m_contacts.Close();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (!keep.isEmpty())
                QFile::rename(DbPath() + QLatin1String(suffix), keep + QLatin1String(suffix));
            QFile::remove(DbPath() + QLatin1String(suffix));
        }
        ResetContactAppForTesting();
    }

    // A vCard file in the application folder; its path.
    Text CardsFile(const char* name, const QByteArray& cards) {
        const Text file = AppDir() + u'/' + QLatin1String(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(cards);
        return file;
    }
    // velotext-contacts as the user runs it while the application keeps running.
    void ToolDuringTheRun(const QStringList& args) {
        Text out, err;
        QTextStream o(&out), e(&err);
        CContactsTool tool;
        const int code = tool.Run(args, o, e);
        o.flush();
        e.flush();
        ASSERT_EQ(code, 0) << err.toStdString();
    }
    // The same, and a new run of the application follows.
    void Tool(const QStringList& args) {
        ToolDuringTheRun(args);
        ResetContactAppForTesting();
    }
    void Import(const QByteArray& cards) {
        Tool({QStringLiteral("import"), CardsFile("import.vcf", cards)});
    }
    ContactRef Ref(const Text& uid, int phone) {
        CContactsDb db;
        EXPECT_EQ(db.OpenExisting(), S_OK);
        std::vector<CContactSummary> all;
        EXPECT_EQ(db.ListContacts(&all), S_OK);
        for (const CContactSummary& row : all) {
            CContact contact;
            EXPECT_EQ(db.ReadContact(row.oid, &contact), S_OK);
            if (contact.uid == uid && phone < static_cast<int>(contact.phones.size()))
                return {contact.oid, contact.phones[static_cast<std::size_t>(phone)].propid};
        }
        ADD_FAILURE() << "no number " << phone << " of " << uid.toStdString();
        return {};
    }

    // The members screen of a group as its rows show, then closed with ok.
    QStringList MembersScreenRows(std::int32_t groupId) {
        QStringList rows;
        CScreenScript script;
        script.When(IDD_MEMBERS, [&](CDialog* screen) {
            CListView* list = screen->ListView(IDC_LIST);
            for (int row = 0; list && row < list->GetItemCount(); ++row)
                rows << list->GetItemText(row, 0);
            Device().PressOk();
        });
        CMembersDlg members(groupId, QStringLiteral("Friends"));
        members.DoModal(nullptr);
        Device().Settle();
        return rows;
    }

    QStringList ComposerRows() {
        QStringList rows;
        RunComposer([&](CDialog* composer) {
            rows = Rows(composer);
            Device().PressX();
        });
        return rows;
    }

    // Presses Send and answers No to the delivery question; the statuses of the rows. Without
    // the result screen the user must be told that nothing was sent.
    QStringList Send(bool expectResult) {
        CMessageBoxAnswers answers(expectResult ? std::vector<int>{IDNO}
                                                : std::vector<int>{IDNO, IDOK});
        QStringList statuses;
        CScreenScript result;
        bool shown = false;
        if (expectResult)
            result.When(IDD_SEND_INFO, [&](CDialog*) {
                shown = true;
                Device().PressOk();
            });
        RunComposer([&](CDialog* composer) {
            Device().PressSoftKey(1);
            statuses = Rows(composer, true);
            // A refused Send keeps the composer open.
            if (!expectResult)
                Device().PressX();
        });
        EXPECT_EQ(shown, expectResult);
        EXPECT_EQ(answers.Asked().size(), expectResult ? 1u : 2u);
        if (!expectResult && answers.Asked().size() == 2u) {
            EXPECT_TRUE(answers.Asked()[1].text.startsWith("Nothing was sent"))
                << answers.Asked()[1].text.toStdString();
        }
        return statuses;
    }

    std::vector<Text> OutboxNumbers() {
        std::vector<Text> numbers;
        for (const MessageRecord& message : Outbox())
            for (const RecipientRecord& to : RecipientsOf(message))
                numbers.push_back(to.address);
        return numbers;
    }
};

TEST_F(ContactRefsTest, WithoutAContactsDatabaseEveryMemberStaysAndNothingIsSent) {
    const ContactRef ada = AddContact("Ada Byron", "+15550001");
    const ContactRef bob = AddContact("Bob Stone", "+15550002");
    AddMember(kRecipients, ada);
    AddMember(kRecipients, bob);
    AddMember(kFriends, bob);
    StoreMessage("Hello");
    const std::vector<MemberRow> before = Members();
    const Text moved = AppDir() + QStringLiteral("/contacts-moved.db");
    LoseContactsDb(moved);

    const Text unreadable = CSendStatusDlg::UnreadableContactName();
    EXPECT_EQ(ComposerRows(), (QStringList{unreadable, unreadable}));
    EXPECT_EQ(MembersScreenRows(kFriends), (QStringList{CMembersDlg::UnreadableContactName()}));
    EXPECT_EQ(Send(false), (QStringList{"Failed", "Failed"}));
    EXPECT_TRUE(Outbox().empty());
    EXPECT_EQ(Members(), before) << "members were purged for a missing file";
    EXPECT_FALSE(QFile::exists(DbPath())) << "a screen made an empty address book";

    // The file is moved back: the next run finds every member as it was.
    ASSERT_TRUE(QFile::rename(moved, DbPath()));
    ResetContactAppForTesting();
    EXPECT_EQ(ComposerRows(), (QStringList{"Ada Byron", "Bob Stone"}));
    EXPECT_EQ(MembersScreenRows(kFriends), QStringList{"Bob Stone"});
    EXPECT_EQ(Members(), before);
}

TEST_F(ContactRefsTest, AnEmptyContactsFileKeepsEveryMember) {
    AddMember(kRecipients, AddContact("Ada Byron", "+15550001"));
    AddMember(kFriends, AddContact("Bob Stone", "+15550002"));
    StoreMessage("Hello");
    const std::vector<MemberRow> before = Members();
    LoseContactsDb();
    QFile empty(DbPath());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    EXPECT_EQ(ComposerRows(), QStringList{CSendStatusDlg::UnreadableContactName()});
    EXPECT_EQ(MembersScreenRows(kFriends), QStringList{CMembersDlg::UnreadableContactName()});
    EXPECT_EQ(Send(false), QStringList{"Failed"});
    EXPECT_EQ(Members(), before) << "an empty file was taken for an empty address book";
    EXPECT_EQ(QFileInfo(DbPath()).size(), 0);
}

TEST_F(ContactRefsTest, ADatabaseMadeAgainFromOtherPeopleNeverResolvesAnOldReference) {
    AddMember(kRecipients, AddContact("Ada Byron", "+15550001"));
    AddMember(kRecipients, AddContact("Bob Stone", "+15550002"));
    AddMember(kFriends, AddContact("Cid Moss", "+15550003"));
    StoreMessage("Hello");
    LoseContactsDb();

    // Strangers, more of them than there were contacts, each with as many numbers.
    QByteArray strangers;
    for (int i = 0; i < 40; ++i)
        strangers += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Stranger " + QByteArray::number(i) +
                     "\r\nTEL:+4470000" + QByteArray::number(i) + "\r\nTEL:+4480000" +
                     QByteArray::number(i) + "\r\nEND:VCARD\r\n";
    Import(strangers);

    EXPECT_EQ(MembersScreenRows(kFriends), QStringList());
    EXPECT_EQ(ComposerRows(), QStringList());
    EXPECT_TRUE(Members().empty()) << "references of the lost database were kept";
    EXPECT_TRUE(Outbox().empty());
}

TEST_F(ContactRefsTest, AnEditedImportKeepsMembersOfChangedNumbersAndPurgesRemovedOnes) {
    LoseContactsDb();
    Import("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ann\r\nFN:Ann Lee\r\n"
           "TEL;TYPE=cell:+1 555 0100\r\nTEL;TYPE=home:+1 555 0101\r\n"
           "item1.TEL:+1 555 0102\r\nitem1.X-ABLabel:Boat\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ben\r\nFN:Ben Ode\r\n"
           "TEL;TYPE=cell:+1 555 0200\r\nEND:VCARD\r\n");
    const ContactRef annCell = Ref("ann", 0);
    const ContactRef annHome = Ref("ann", 1);
    const ContactRef annBoat = Ref("ann", 2);
    const ContactRef ben = Ref("ben", 0);
    AddMember(kRecipients, annCell);
    AddMember(kRecipients, annHome);
    AddMember(kRecipients, annBoat);
    AddMember(kRecipients, ben);
    AddMember(kFriends, annHome);
    StoreMessage("Hello");

    // The mobile number changed at its place, the home number is gone, the boat's number
    // moved to the front with its label, Ben's number changed and lost its type.
    Import("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ann\r\nFN:Ann Lee-Park\r\n"
           "item1.TEL:+1 555 0177\r\nitem1.X-ABLabel:Boat\r\n"
           "TEL;TYPE=cell:+1 555 0199\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ben\r\nFN:Ben Ode\r\n"
           "TEL:+1 555 0222\r\nEND:VCARD\r\n");

    EXPECT_EQ(MembersScreenRows(kFriends), QStringList());
    EXPECT_EQ(Members(),
              (std::vector<MemberRow>{
                  {1, kRecipients, annCell}, {3, kRecipients, annBoat}, {4, kRecipients, ben}}));
    EXPECT_EQ(Send(true), (QStringList{"Done", "Done", "Done"}));
    std::vector<Text> numbers = OutboxNumbers();
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<Text>{"+1 555 0177", "+1 555 0199", "+1 555 0222"}));
}

TEST_F(ContactRefsTest, ACardCopiedInAnExportWithItsUidNeverTakesOverTheContact) {
    LoseContactsDb();
    const QByteArray ann = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ann\r\nFN:Ann Lee\r\n"
                           "TEL;TYPE=cell:+1 555 0100\r\nEND:VCARD\r\n";
    Import(ann);
    AddMember(kRecipients, Ref("ann", 0));
    StoreMessage("Hello");
    // The user made a new contact by copying Ann's card and changing name and number only.
    Import(ann + "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ann\r\nFN:Bo Stranger\r\n"
                 "TEL;TYPE=cell:+1 555 0999\r\nEND:VCARD\r\n");
    EXPECT_EQ(ComposerRows(), QStringList{"Ann Lee"});
    EXPECT_EQ(Send(true), QStringList{"Done"});
    EXPECT_EQ(OutboxNumbers(), std::vector<Text>{"+1 555 0100"});
}

TEST_F(ContactRefsTest, SendNeverShowsDoneForARowWhoseNumberIsGone) {
    LoseContactsDb();
    Import("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:kim\r\nFN:Kim Roe\r\n"
           "TEL;TYPE=cell:+1 555 0300\r\nTEL;TYPE=work:+1 555 0301\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:lou\r\nFN:Lou Tam\r\n"
           "TEL;TYPE=cell:+1 555 0400\r\nEND:VCARD\r\n");
    AddMember(kRecipients, Ref("kim", 1));
    AddMember(kRecipients, Ref("lou", 0));
    StoreMessage("Hello");

    CMessageBoxAnswers answers({IDNO});
    QStringList statuses;
    CScreenScript result;
    result.When(IDD_SEND_INFO, [&](CDialog*) { Device().PressOk(); });
    RunComposer([&](CDialog* composer) {
        EXPECT_EQ(Rows(composer), (QStringList{"Kim Roe", "Lou Tam"}));
        // Kim's work number is removed while the composer is open.
        Import("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:kim\r\nFN:Kim Roe\r\n"
               "TEL;TYPE=cell:+1 555 0300\r\nTEL;TYPE=work:\r\nEND:VCARD\r\n");
        Device().PressSoftKey(1);
        statuses = Rows(composer, true);
    });
    EXPECT_EQ(statuses, (QStringList{"Failed", "Done"}));
    EXPECT_EQ(OutboxNumbers(), std::vector<Text>{"+1 555 0400"});
    // The next opening purges the dead reference like a deleted contact's.
    EXPECT_EQ(ComposerRows(), QStringList{"Lou Tam"});
    EXPECT_EQ(Members().size(), 1u);
}

} // namespace

TEST_F(ContactRefsTest, ContactsImportedInTheRunThatFoundNoDatabaseResolveAtOnce) {
    const ContactRef ada = AddContact("Ada Byron", "+15550001");
    AddMember(kRecipients, ada);
    StoreMessage("Hello");
    LoseContactsDb();
    const Text unreadable = CSendStatusDlg::UnreadableContactName();
    EXPECT_EQ(ComposerRows(), QStringList{unreadable});

    // The chooser's import makes the database in this same run.
    ToolDuringTheRun({QStringLiteral("import"),
                      CardsFile("first.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:cid\r\nFN:Cid "
                                             "Moss\r\nTEL:+15550003\r\nEND:VCARD\r\n")});

    AddMember(kRecipients, Ref(QStringLiteral("cid"), 0));
    // Ada's reference belongs to the lost file and is purged; Cid is there without a restart.
    EXPECT_EQ(ComposerRows(), QStringList{"Cid Moss"});
    EXPECT_EQ(Send(true), QStringList{"Done"});
    EXPECT_EQ(OutboxNumbers(), std::vector<Text>{"+15550003"});
}

TEST_F(ContactRefsTest, ANewUserImportsThroughTheChooserPicksAndSends) {
    LoseContactsDb();
    StoreMessage("Welcome");
    const Text file = CardsFile(
        "phone.vcf", "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Roy;Uma;;;\r\nFN:Uma Roy\r\n"
                     "TEL;CELL:+91 5550 0001\r\nTEL;HOME:+91 5550 0002\r\nEND:VCARD\r\n"
                     "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ved Rao\r\nTEL;CELL:+91 5550 0003\r\n"
                     "END:VCARD\r\n");
    CScreenContactChooser screenChooser;
    CContactChooserScope scope(&screenChooser);

    CMessageBoxAnswers answers({IDNO});
    QStringList rows, statuses;
    CScreenScript result;
    result.When(IDD_SEND_INFO, [&](CDialog*) { Device().PressOk(); });
    RunComposer([&](CDialog* composer) {
        CScreenScript chooser;
        chooser.When(0, [&](CDialog* screen) {
            EXPECT_TRUE(screen->Static(CContactChooserDlg::kEmptyId)->isVisible());
            ImportThroughChooser(Device(), file);
            CListView* list = screen->ListView(CContactChooserDlg::kListId);
            ASSERT_EQ(list->GetItemCount(), 2);
            ASSERT_EQ(list->GetItemText(0, 0), "Uma Roy");
            // Two numbers: the second one is picked.
            Device().TapRow(list, 0);
            ASSERT_EQ(list->GetItemCount(), 2);
            list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            Device().PressOk();
        });
        Device().ChoosePopupItem(0, ID_ADD_CONTACT);
        EXPECT_TRUE(chooser.Done());
        rows = Rows(composer);
        Device().PressSoftKey(1);
        statuses = Rows(composer, true);
    });
    EXPECT_EQ(rows, QStringList{"Uma Roy"});
    EXPECT_EQ(statuses, QStringList{"Done"});
    EXPECT_EQ(OutboxNumbers(), std::vector<Text>{"+91 5550 0002"});
    // The same run lists the new member by its contact's name.
    EXPECT_EQ(ComposerRows(), QStringList{"Uma Roy"});
    EXPECT_EQ(Members().size(), 1u);
}

TEST_F(ContactRefsTest, AContactPickedFromADatabaseReplacedDuringTheRunIsSentToAndKept) {
    AddMember(kRecipients, AddContact("Ada Byron", "+15550001"));
    StoreMessage("Hello");
    EXPECT_EQ(ComposerRows(), QStringList{"Ada Byron"});
    // While the program runs the user moves the database away and imports a new one.
    m_contacts.Close();
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::rename(DbPath() + QLatin1String(suffix),
                      AppDir() + QStringLiteral("/old.db") + QLatin1String(suffix));
    ToolDuringTheRun({QStringLiteral("import"),
                      CardsFile("new.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:cid\r\nFN:Cid "
                                           "Moss\r\nTEL:+15550003\r\nEND:VCARD\r\n")});

    CMessageBoxAnswers answers({IDNO});
    QStringList rows, statuses;
    CScreenScript result;
    result.When(IDD_SEND_INFO, [&](CDialog*) { Device().PressOk(); });
    RunComposer([&](CDialog* composer) {
        m_chooser.Then("Cid");
        Device().ChoosePopupItem(0, ID_ADD_CONTACT);
        rows = Rows(composer);
        Device().PressSoftKey(1);
        statuses = Rows(composer, true);
    });
    const qsizetype cid = rows.indexOf(QStringLiteral("Cid Moss"));
    ASSERT_GE(cid, 0);
    ASSERT_EQ(statuses.size(), rows.size());
    EXPECT_EQ(statuses.at(cid), "Done") << "looked up in the file that was moved away";
    const std::vector<Text> numbers = OutboxNumbers();
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), "+15550003"), numbers.end());
    EXPECT_TRUE(ComposerRows().contains(QStringLiteral("Cid Moss"))) << "the new member was purged";
}
