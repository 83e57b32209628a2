#include "platform/pim/chooser/contact_chooser_dlg.h"
#include "platform/pim/chooser/contact_import_dlg.h"
#include "platform/pim/chooser/screen_contact_chooser.h"
#include "platform/ui/device_window.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/static_control.h"
#include "platform/ui/ui_constants.h"
#include "tests/chooser/chooser_import.h"
#include "tests/support/device_test.h"
#include "tests/support/record_bytes.h"
#include "tests/support/screen_script.h"

#include <QFile>

#include <functional>
#include <vector>

namespace {

class ChooserTest : public CDeviceTest {
protected:
    void SetUp() override {
        // The base fixture comes up before the database is opened and goes down after it is
        // closed. A failed ASSERT here keeps the test body from running.
        CDeviceTest::SetUp();
        ASSERT_EQ(m_db.Open(), S_OK);
    }
    void TearDown() override {
        m_db.Close();
        CDeviceTest::TearDown();
    }

    // Stores a contact with the given numbers in order, each marked as a cell number; an empty
    // list makes a contact the chooser has to leave out. The returned id lets a test check which
    // contact was chosen.
    CEOID Add(const char* name, std::initializer_list<const char*> numbers) {
        CContactCard card;
        card.name = QString::fromUtf8(name);
        for (const char* number : numbers)
            card.phones.push_back({QString::fromLatin1(number), {QStringLiteral("cell")}, {}});
        CEOID oid = 0;
        EXPECT_EQ(m_db.AddContact(card, &oid), S_OK);
        return oid;
    }

    // Runs the chooser; `act` works the screen as the user would.
    HRESULT Choose(const std::function<void(CDialog*)>& act, CContactChoice* choice) {
        // Only contacts with some phone number are asked for. `choice` may be null for tests that
        // end in a cancel.
        CScreenContactChooser chooser;
        CScreenScript script;
        script.When(0, act);
        CContactChooserRequest request;
        request.requiredProperties = {PIMPR_ALL_PHONE};
        return chooser.Choose(request, choice);
    }

    // Reads the first column of the rows the list holds now, so a long list gives only the pages
    // loaded so far.
    static QStringList Rows(CDialog* screen) {
        QStringList rows;
        CListView* list = screen->ListView(CContactChooserDlg::kListId);
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0);
        return rows;
    }

    CContactsDb m_db;
};

// The lower-case name tells the orders apart: compared by character code it would come after the
// capital Z, but it is expected in the middle. The contact without a number must not be listed.
TEST_F(ChooserTest, ListsContactsWithNumbersInNameOrderAndPicksAOneNumberContact) {
    Add("Zoe Quinn", {"+15550001"});
    const CEOID ada = Add("Ada Byron", {"+15550002"});
    Add("No Number", {});
    Add("bob Stone", {"+15550003"});
    CContactChoice choice;
    const HRESULT hr = Choose(
        [&](CDialog* screen) {
            EXPECT_EQ(Rows(screen), (QStringList{"Ada Byron", "bob Stone", "Zoe Quinn"}));
            Device().SaveScreenshot(QStringLiteral("chooser"));
            // One tap is enough here: with a single number there is nothing more to ask, and the
            // screen closes with that number as the choice.
            Device().TapRow(screen->ListView(CContactChooserDlg::kListId), 0);
        },
        &choice);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(choice.oid, ada);
    EXPECT_EQ(choice.name, "Ada Byron");
    EXPECT_EQ(choice.value, "+15550002");
    // Slots count from 1, so the first number of a contact is slot 1.
    EXPECT_EQ(PhoneSlot(choice.propid), 1u);
}

TEST_F(ChooserTest, SearchIgnoresCaseAndAccentsAndMatchesNumbers) {
    Add("José Álvarez", {"+34600111222"});
    Add("Joseph King", {"+4420700"});
    Add("Mary Jones", {"+4420711"});
    Choose(
        [&](CDialog* screen) {
            CEdit* search = screen->Edit(CContactChooserDlg::kSearchId);
            // Typed in capitals and without the accent, this must find the accented name as well
            // as a longer name that begins with the same letters.
            Device().Type(search, QStringLiteral("JOSE"));
            EXPECT_EQ(Rows(screen), (QStringList{"José Álvarez", "Joseph King"}));
            // Matches the second word of the name, so the search is not tied to the start of the
            // whole name.
            search->SetWindowText(QStringLiteral("alvarez"));
            EXPECT_EQ(Rows(screen), QStringList{"José Álvarez"});
            // These digits stand in the middle of two of the numbers, +4420700 and +4420711, and
            // in neither of the names.
            search->SetWindowText(QStringLiteral("207"));
            EXPECT_EQ(Rows(screen), (QStringList{"Joseph King", "Mary Jones"}));
            search->SetWindowText(QStringLiteral("nobody"));
            EXPECT_TRUE(Rows(screen).isEmpty());
            Device().PressSoftKey(0);
        },
        nullptr);
}

TEST_F(ChooserTest, AContactWithSeveralNumbersShowsThemAndCancelGoesBack) {
    const CEOID oid = Add("Ann Lee", {"111", "222", "333"});
    CContactChoice choice;
    const HRESULT hr = Choose(
        [&](CDialog* screen) {
            CListView* list = screen->ListView(CContactChooserDlg::kListId);
            // With several numbers the tap does not choose yet: the same list control now shows
            // the contact's numbers in place of the contacts.
            Device().TapRow(list, 0);
            EXPECT_EQ(list->GetItemCount(), 3);
            // Only the end of the row is compared, which leaves room for a label in front of the
            // number.
            EXPECT_TRUE(list->GetItemText(1, 0).endsWith("222"));
            Device().PressSoftKey(0); // Cancel: back to the contacts
            EXPECT_EQ(Rows(screen), QStringList{"Ann Lee"});
            Device().TapRow(list, 0);
            // This time the row is selected and confirmed with ok instead of being tapped. Row 1
            // is the second number, so the choice must be "222" in slot 2.
            list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            Device().PressOk();
        },
        &choice);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(choice.oid, oid);
    EXPECT_EQ(choice.value, "222");
    EXPECT_EQ(PhoneSlot(choice.propid), 2u);
}

TEST_F(ChooserTest, CancelGivesTheCancelledCodeAndNoChoice) {
    Add("Ann Lee", {"111"});
    CContactChoice choice;
    // A value set beforehand shows whether a cancelled chooser writes to the caller's choice.
    choice.name = QStringLiteral("untouched");
    const HRESULT hr = Choose([&](CDialog*) { Device().PressSoftKey(0); }, &choice);
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_CANCELLED));
    EXPECT_EQ(choice.name, "untouched");
}

TEST_F(ChooserTest, WithNoContactsItOffersAnImportThatFillsTheList) {
    const QString card = AppDir() + QStringLiteral("/friends.vcf");
    ASSERT_TRUE(WriteWholeFile(
        card, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kim Park\r\nTEL;TYPE=CELL:+821000\r\n"
              "END:VCARD\r\n"));
    CContactChoice choice;
    const HRESULT hr = Choose([&](CDialog* screen) {
        EXPECT_TRUE(screen->Static(CContactChooserDlg::kEmptyId)->isVisible());
        EXPECT_FALSE(screen->ListView(CContactChooserDlg::kListId)->isVisible());
        CScreenScript import;
            import.When(0, [&](CDialog* importer) {
                CEdit* path = importer->Edit(CContactImportDlg::kPathId);
            path->SetWindowText(AppDir() + QStringLiteral("/missing.vcf"));
            Device().PressOk();
            EXPECT_TRUE(importer->IsWindow()) << "a missing file keeps the screen open";
            EXPECT_FALSE(importer->Static(CContactImportDlg::kStatusId)->WindowText().isEmpty());
            path->SetWindowText(card);
            Device().PressOk();
    });
    Device().PressSoftKey(1);
    EXPECT_EQ(Rows(screen), QStringList{"Kim Park"});
    Device().TapRow(screen->ListView(CContactChooserDlg::kListId), 0);
},
        &choice);
EXPECT_EQ(hr, S_OK);
EXPECT_EQ(choice.value, "+821000");
}

// Uses more contacts than one page holds, so that the list's row count shows how much has been
// loaded.
TEST_F(ChooserTest, ManyContactsComeAPageAtATimeAndEveryOneCanBeReached) {
    std::vector<CContactCard> cards;
    for (int i = 0; i < 450; ++i) {
        CContactCard card;
        // Padding to three digits makes the name order the same as the number order, so "Person
        // 449" is the last row. Its phone number ends in 1000 + 449, which gives +15551449.
        card.name = QStringLiteral("Person %1").arg(i, 3, 10, QLatin1Char('0'));
        card.phones.push_back({QStringLiteral("+1555%1").arg(1000 + i), {}, {}});
        cards.push_back(card);
    }
    // All 450 cards go in with one import call instead of one Add each.
    ASSERT_EQ(m_db.Import(cards, nullptr), S_OK);
    CContactChoice choice;
    const HRESULT hr = Choose(
        [&](CDialog* screen) {
            CListView* list = screen->ListView(CContactChooserDlg::kListId);
            // Before any scrolling the list holds exactly one page, although 450 contacts match.
            EXPECT_EQ(list->GetItemCount(), CContactChooserDlg::kPageRows);
            // Scrolling to the end brings the next page, until there is no more.
            for (int i = 0; i < 5; ++i)
                Device().PressKey(list, Qt::Key_End);
            ASSERT_EQ(list->GetItemCount(), 450);
            EXPECT_EQ(list->GetItemText(449, 0), "Person 449");
            // A search starts again from its first page.
            screen->Edit(CContactChooserDlg::kSearchId)->SetWindowText(QStringLiteral("person 44"));
            // Ten names begin this way, 440 to 449. A count below 20 shows that the rows loaded by
            // scrolling are gone.
            EXPECT_LT(list->GetItemCount(), 20);
            screen->Edit(CContactChooserDlg::kSearchId)
                ->SetWindowText(QStringLiteral("person 449"));
            ASSERT_EQ(list->GetItemCount(), 1);
            // Row 0 now stands for the last contact, so the choice must follow the filtered list
            // and not the position in the full one.
            Device().TapRow(list, 0);
        },
        &choice);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(choice.name, "Person 449");
    EXPECT_EQ(choice.value, "+15551449");
}

TEST_F(ChooserTest, AnImportThatLeftSomethingOutSaysWhatBeforeItCloses) {
    const QString file = AppDir() + QStringLiteral("/cards.vcf");
    ASSERT_TRUE(WriteWholeFile(
        file, "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ria Sen\r\nORG;CHARSET=X-NONE:Acme\r\n"
              "TEL;CELL:+9100\r\nEND:VCARD\r\n"));
    Choose([&](CDialog* screen) {
        CScreenScript import;
            import.When(0, [&](CDialog* importer) {
                importer->Edit(CContactImportDlg::kPathId)->SetWindowText(file);
            Device().PressOk();
            ASSERT_TRUE(importer->IsWindow()) << "closed before saying what was left out";
            const Text status = importer->Static(CContactImportDlg::kStatusId)->WindowText();
            EXPECT_TRUE(status.contains(QLatin1String("1 new")) &&
                        status.contains(QLatin1String("1 unreadable values")) &&
                        status.contains(file + QStringLiteral(":4: unknown character set")))
                << status.toStdString();
            Device().PressOk();
    });
    Device().PressSoftKey(1);
    EXPECT_EQ(Rows(screen), QStringList{"Ria Sen"});
    Device().PressSoftKey(0);
},
        nullptr);
}

TEST_F(ChooserTest, ASpreadsheetImportsThroughTheChooserAndSaysWhatItSkippedOrRefused) {
    const QString sheet = AppDir() + QStringLiteral("/choir.csv");
    // Semicolons and Windows-1252, as a spreadsheet saves it.
    ASSERT_TRUE(WriteWholeFile(sheet, "Vorname;Nachname;Handy\r\nJ\xFCrgen;Weiss;0171 1\r\n"
                                      "Kai;Ost;\r\nLea;Nord;0171 2\r\n"));
    const QString noHeader = AppDir() + QStringLiteral("/list.csv");
    ASSERT_TRUE(WriteWholeFile(noHeader, "Anna,0171 3\r\n"));
    CContactChoice choice;
    const HRESULT hr = Choose([&](CDialog* screen) {
        CScreenScript import;
            import.When(0, [&](CDialog* importer) {
                CEdit* path = importer->Edit(CContactImportDlg::kPathId);
            CStatic* status = importer->Static(CContactImportDlg::kStatusId);
            path->SetWindowText(noHeader);
            Device().PressOk();
            ASSERT_TRUE(importer->IsWindow()) << "a sheet without a header closed the screen";
            EXPECT_TRUE(status->WindowText().contains(QLatin1String("no header row")) &&
                        status->WindowText().contains(QLatin1String("Nothing was imported")))
                << status->WindowText().toStdString();
            path->SetWindowText(sheet);
            Device().PressOk();
            ASSERT_TRUE(importer->IsWindow()) << "closed before saying what was skipped";
            EXPECT_TRUE(status->WindowText().contains(
                QStringLiteral("2 new, 0 updated, 0 unchanged; skipped 1 row without a number: "
                               "%1:3")
                    .arg(sheet)))
                << status->WindowText().toStdString();
            Device().PressOk();
    });
    Device().PressSoftKey(1);
    EXPECT_EQ(Rows(screen), (QStringList{"Jürgen Weiss", "Lea Nord"}));
    Device().TapRow(screen->ListView(CContactChooserDlg::kListId), 0);
},
        &choice);
EXPECT_EQ(hr, S_OK);
EXPECT_EQ(choice.value, "0171 1");
}

// A device whose contacts database does not exist yet.
class ChooserWithoutContactsTest : public CDeviceTest {};

// Runs the same chooser twice: cancelled the first time, to show that looking creates no file, and
// with an import the second time, after which the file must exist.
TEST_F(ChooserWithoutContactsTest, OpensOffersTheImportAndOnlyTheImportMakesTheDatabase) {
    const QString db = DeviceDir() + QStringLiteral("/contacts.db");
    const QString card = AppDir() + QStringLiteral("/one.vcf");
    ASSERT_TRUE(WriteWholeFile(
        card, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Uma Roy\r\nTEL:+9155\r\nEND:VCARD\r\n"));
    CScreenContactChooser chooser;
    CContactChooserRequest request;
    request.requiredProperties = {PIMPR_ALL_PHONE};
    {
        // The inner block ends this script before the second one is set up, so its cancel is not
        // meant for the second run.
        CScreenScript script;
        script.When(0, [&](CDialog* screen) {
            EXPECT_TRUE(screen->Static(CContactChooserDlg::kEmptyId)->isVisible());
            Device().PressSoftKey(0);
        });
        EXPECT_EQ(chooser.Choose(request, nullptr), HRESULT_FROM_WIN32(ERROR_CANCELLED));
    }
    // Has to be checked between the two runs, as the import in the second one creates the file.
    EXPECT_FALSE(QFile::exists(db)) << "opening the chooser made an empty address book";
    CContactChoice choice;
    CScreenScript script;
    script.When(0, [&](CDialog* screen) {
        // Returns after the import screen has closed, so the list can be read right away.
        ImportThroughChooser(Device(), card);
        CListView* list = screen->ListView(CContactChooserDlg::kListId);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetItemText(0, 0), "Uma Roy");
        Device().TapRow(screen->ListView(CContactChooserDlg::kListId), 0);
    });
    EXPECT_EQ(chooser.Choose(request, &choice), S_OK);
    EXPECT_EQ(choice.value, "+9155");
    EXPECT_TRUE(QFile::exists(db));
}

// A file that is not a database must lead to a message on the chooser's screen, not to a silent
// failure or a fresh database in its place.
TEST_F(ChooserWithoutContactsTest, AContactsFileThatCannotBeReadIsNamedAndLeftAlone) {
    const QString db = DeviceDir() + QStringLiteral("/contacts.db");
    const QByteArray garbage(8192, '\x17');
    ASSERT_TRUE(WriteWholeFile(db, garbage));
    CScreenContactChooser chooser;
    CContactChooserRequest request;
    request.requiredProperties = {PIMPR_ALL_PHONE};
    // The expectations inside the script count only if the screen opens; this flag makes the test
    // fail when it never does.
    bool shown = false;
    CScreenScript script;
    script.When(0, [&](CDialog* screen) {
        shown = true;
        CStatic* why = screen->Static(CContactChooserDlg::kEmptyId);
        EXPECT_TRUE(why->isVisible());
        // The message has to carry both the path of the file and the reason, so that the user can
        // tell which file is meant.
        EXPECT_TRUE(why->WindowText().contains(db) &&
                    why->WindowText().contains(QLatin1String("not a database")))
            << why->WindowText().toStdString();
        EXPECT_FALSE(screen->ListView(CContactChooserDlg::kListId)->isVisible());
        Device().PressSoftKey(0);
    });
    EXPECT_EQ(chooser.Choose(request, nullptr), HRESULT_FROM_WIN32(ERROR_CANCELLED));
    EXPECT_TRUE(shown) << "the chooser failed without a word";
    QFile after(db);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Comparing the whole content shows that the file was neither replaced, cut nor extended.
    EXPECT_EQ(after.readAll(), garbage);
}

} // namespace
