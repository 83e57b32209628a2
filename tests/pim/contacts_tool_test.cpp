#include "device_fixture.h"

#include "contacts_tool_fixture.h"
#include "platform/pim/vcard_reader.h"

#include <QFileInfo>

#include <QTextStream>
#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

namespace {

// The first card has a UID and a name outside ASCII. The second is in the older 2.1 form, without
// UID or FN, so its name comes from N and it can be recognised again by content alone.
const QByteArray kCards =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:one\r\nFN:Ärger 😀\r\nTEL;TYPE=cell:+1 555 1\r\n"
    "TEL;TYPE=home:+1 555 2\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Nouid;Nina\r\nTEL;CELL:777\r\nEND:VCARD\r\n";

TEST_F(ContactsToolTest, ImportTwiceKeepsIdsAndDeleteBreaksReferences) {
    const Text file = TempFile("cards.vcf");
    WriteFile(file, kCards);
    ASSERT_EQ(Run({QStringLiteral("import"), file}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("2 new")));
    const std::vector<CContactSummary> first = List();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(Run({QStringLiteral("import"), file}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("2 unchanged")));
    const std::vector<CContactSummary> second = List();
    ASSERT_EQ(second.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(second[i].oid, first[i].oid);

    // The list is sorted by name with accents ignored, so Ärger comes before Nina Nouid.
    const CEOID oid = first[0].oid;
    const CEPROPID propid = Numbers(oid).at(1).propid;
    Text name, number;
    ASSERT_EQ(ResolveContactRef(oid, propid, &name, &number), S_OK);
    EXPECT_EQ(name, QStringLiteral("Ärger 😀"));
    EXPECT_EQ(number, QStringLiteral("+1 555 2"));

    ASSERT_EQ(Run({QStringLiteral("list")}), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("%1\tÄrger 😀\t2 numbers").arg(oid)));
    ASSERT_EQ(Run({QStringLiteral("show"), QString::number(oid)}), 0);
    // The tool prints property ids as eight hex digits with capitals, while arg writes small
    // letters. The replacement turns the ending 1f into 1F, giving a form like 0x0002001F.
    EXPECT_TRUE(out.contains(QStringLiteral("0x%1\tHome\t+1 555 2")
                                 .arg(propid, 8, 16, QLatin1Char('0'))
                                 .replace(QLatin1String("1f"), QLatin1String("1F"))))
        << out.toStdString();

    ASSERT_EQ(Run({QStringLiteral("delete"), QString::number(oid)}), 0);
    // A reference kept from before the deletion now fails.
    EXPECT_EQ(ResolveContactRef(oid, propid, &name, &number), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
    EXPECT_EQ(Run({QStringLiteral("delete"), QString::number(oid)}), 1);
    EXPECT_TRUE(err.contains(QLatin1String("no contact")));
    EXPECT_EQ(Run({QStringLiteral("show"), QString::number(oid)}), 1);
}

TEST_F(ContactsToolTest, ABadValueIsLeftOutAndNamedWhileAFileOfNoKnownKindImportsNothing) {
    const Text good = TempFile("good.vcf");
    const Text bad = TempFile("bad.vcf");
    const Text foreign = TempFile("notes.txt");
    WriteFile(good, kCards);
    WriteFile(bad, "BEGIN:VCARD\nFN:X\nTEL;ENCODING=QUOTED-PRINTABLE:=G1\nTEL:42\nEND:VCARD\n");
    WriteFile(foreign, "shopping list\nmilk\n");

    // A file that is neither a vCard nor a sheet with a header known stops everything, also
    // the good file before it.
    EXPECT_EQ(Run({QStringLiteral("import"), good, foreign}), 2);
    EXPECT_TRUE(err.contains(foreign + QStringLiteral(":1: ")) && err.contains("no header row"))
        << err.toStdString();
    const Text notACard = TempFile("notes.vcf");
    WriteFile(notACard, "shopping list\nmilk\n");
    EXPECT_EQ(Run({QStringLiteral("import"), good, notACard}), 1);
    EXPECT_TRUE(err.contains(notACard + QStringLiteral(":1: ")) && err.contains("not a vCard"))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QLatin1String("nothing was imported")));
    EXPECT_FALSE(QFile::exists(DbPath())) << "a refused import made a database";
    const Text empty = TempFile("empty.vcf");
    WriteFile(empty, "");
    EXPECT_EQ(Run({QStringLiteral("import"), empty}), 1);
    EXPECT_TRUE(err.contains(QLatin1String("no vCard")));

    // One unreadable value costs that value only, and the summary says so.
    ASSERT_EQ(Run({QStringLiteral("import"), good, bad}), 0) << err.toStdString();
    EXPECT_TRUE(
        err.contains(bad + QStringLiteral(":3: bad quoted-printable sequence \"=G1\" in TEL")))
        << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("3 new")) &&
                out.contains(QLatin1String("left out: 1 unreadable values, 0 cards")))
        << out.toStdString();
    const std::vector<CContactSummary> rows = List();
    ASSERT_EQ(rows.size(), 3u);
    const auto x = std::find_if(rows.begin(), rows.end(),
                                [](const CContactSummary& r) { return r.name == "X"; });
    ASSERT_NE(x, rows.end());
    EXPECT_EQ(x->phoneCount, 1);
}

TEST_F(ContactsToolTest, ReadingCommandsNeedADatabaseAndIdsAreDecimal) {
    EXPECT_EQ(Run({QStringLiteral("list")}), 1);
    EXPECT_TRUE(err.contains(QLatin1String("no contacts database"))) << err.toStdString();
    EXPECT_EQ(Run({QStringLiteral("export"), TempFile("out.vcf")}), 1);
    EXPECT_TRUE(err.contains(QLatin1String("no contacts database"))) << err.toStdString();
    // The exit code is 1 and not 2: the command is used correctly, there is just no database to
    // work on.
    EXPECT_EQ(Run({QStringLiteral("delete"), QStringLiteral("1")}), 1);
    EXPECT_FALSE(QFile::exists(DbPath())) << "only importing and adding make the database";

    ASSERT_EQ(Run({QStringLiteral("add"), QStringLiteral("Ten"), QStringLiteral("10")}), 0);
    const CEOID oid = List().at(0).oid;
    // Leading zeros, as a user may type them, do not make an octal number.
    const Text padded = QStringLiteral("00") + QString::number(oid);
    ASSERT_EQ(Run({QStringLiteral("show"), padded}), 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("Contact %1\n").arg(oid))) << out.toStdString();
    // Ids are decimal, so 0x10 is wrong use and not contact 16.
    EXPECT_EQ(Run({QStringLiteral("show"), QStringLiteral("0x10")}), 2);
    ASSERT_EQ(Run({QStringLiteral("delete"), padded}), 0) << err.toStdString();
    EXPECT_TRUE(List().empty());
}

TEST_F(ContactsToolTest, AddExportAndImportElsewhere) {
    ASSERT_EQ(Run({QStringLiteral("add"), QStringLiteral("Łucja"), QStringLiteral("+48 1"),
                   QStringLiteral("+48 2")}),
              0)
        << err.toStdString();
    EXPECT_TRUE(out.startsWith(QLatin1String("Added contact ")));
    const Text file = TempFile("out.vcf");
    ASSERT_EQ(Run({QStringLiteral("export"), file}), 0) << err.toStdString();
    // The export holds personal data, so neither the group nor others may read the file.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    std::vector<CContactCard> cards;
    // Reads the file with the vCard reader directly, so the check does not depend on the database
    // it came from.
    ASSERT_TRUE(CVCardReader::ReadFile(file, &cards, nullptr));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].name, QStringLiteral("Łucja"));
    ASSERT_EQ(cards[0].phones.size(), 2u);
    EXPECT_EQ(cards[0].phones[1].number, QStringLiteral("+48 2"));
}

TEST_F(ContactsToolTest, WrongUseAndDamagedDatabase) {
    struct Case {
        QStringList args;
        int code;
    };
    const std::vector<Case> cases = {
        {{}, 2},
        {{QStringLiteral("frobnicate")}, 2},
        {{QStringLiteral("import")}, 2},
        {{QStringLiteral("show"), QStringLiteral("abc")}, 2},
        {{QStringLiteral("show"), QStringLiteral("0")}, 2},
        {{QStringLiteral("delete")}, 2},
        {{QStringLiteral("add"), QStringLiteral("Name only")}, 2},
        {{QStringLiteral("export")}, 2},
        {{QStringLiteral("list"), QStringLiteral("extra")}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(Run(c.args), c.code);
        EXPECT_TRUE(err.contains(QLatin1String("Usage:")));
    }
    EXPECT_EQ(Run({QStringLiteral("--help")}), 0);
    EXPECT_TRUE(out.contains(QLatin1String("import [--group NAME] FILE")));

    Add(QStringLiteral("A"), {QStringLiteral("1")});
    QFile::remove(DbPath() + QStringLiteral("-wal"));
    QFile::remove(DbPath() + QStringLiteral("-shm"));
    const QByteArray damaged(8192, '\x42');
    WriteFile(DbPath(), damaged);
    EXPECT_EQ(Run({QStringLiteral("list")}), 1);
    EXPECT_TRUE(err.contains(QLatin1String("damaged"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QLatin1String("left as it is")));
    EXPECT_EQ(ReadAll(DbPath()), damaged);
}

} // namespace

namespace {

// Finds the sample beside this source file through __FILE__, so the source tree has to be present
// when the test runs.
Text AndroidExport() {
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
           QStringLiteral("/android_export.vcf");
}

class ContactsToolFilesTest : public ContactsToolTest {};

TEST_F(ContactsToolFilesTest, APhoneExportWithOneBadByteImportsEveryCardAndNamesTheValue) {
    ASSERT_TRUE(QFile::exists(AndroidExport()));
    ASSERT_EQ(Run({QStringLiteral("import"), AndroidExport()}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("Imported 8 contacts: 8 new")) &&
                out.contains(QLatin1String("left out: 1 unreadable values, 0 cards")))
        << out.toStdString();
    EXPECT_TRUE(
        err.contains(AndroidExport() + QStringLiteral(":32: text that is not valid UTF-8 in ORG")))
        << err.toStdString();
    // One line for the one bad value, and no complaint about the rest of the file.
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();

    struct Card {
        const char* name;
        std::vector<const char*> numbers;
    };
    // In the order of the sorted list: the contact whose name is its number comes before the
    // letters, and Émilie sorts as if written with a plain E.
    const std::vector<Card> expected = {
        {"+1 555 0199", {"+1 555 0199"}},
        {"Björn Andersson", {"+46 70 123 45 67", "08-123 456"}},
        {"Émilie Dubois", {"06 12 34 56 78"}},
        {"Hiroshi Tanaka", {"+81 3 5555 0100", "+81 90 5555 0101"}},
        {"João Silva", {"+55 11 95555 0123"}},
        {"Małgorzata Kowalska", {"+48 601 555 010", "+48 22 555 0110"}},
        {"Ngozi Okafor", {"+234 803 555 0101", "+234 1 555 0102"}},
        {"Pizza Roma", {"030 5550 1234"}},
    };
    const std::vector<CContactSummary> rows = List();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].name, QString::fromUtf8(expected[i].name));
        std::vector<Text> numbers;
        for (const CPhoneNumber& p : Numbers(rows[i].oid))
            numbers.push_back(p.number);
        std::vector<Text> wanted;
        for (const char* n : expected[i].numbers)
            wanted.push_back(QString::fromUtf8(n));
        EXPECT_EQ(numbers, wanted);
    }
}

TEST_F(ContactsToolFilesTest, AnExportImportsOntoItselfAndAnEditedOneUpdatesTheSameContacts) {
    ASSERT_EQ(Run({QStringLiteral("import"), AndroidExport()}), 0) << err.toStdString();
    {
        // A number with a label of its own, as address books keep them.
        const Text labelled = TempFile("labelled.vcf");
        // The prefix item1 ties the label to its number. The label arrives wrapped in marks that
        // must be gone in the export, where it is plain Harbour. The second number has a type
        // outside the usual ones, which has to survive the round trip.
        WriteFile(labelled, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Yacht Club\r\nitem1.TEL:+1 555 7\r\n"
                            "item1.X-ABLabel:_$!<Harbour>!$_\r\nTEL;TYPE=x-sat,voice:+88 1\r\n"
                            "END:VCARD\r\n");
        ASSERT_EQ(Run({QStringLiteral("import"), labelled}), 0) << err.toStdString();
    }
    const std::vector<CContactSummary> before = List();
    // Kept by contact id and not by position, because the edited name below could change the order
    // of the list.
    std::map<CEOID, std::vector<CPhoneNumber>> numbers;
    for (const CContactSummary& row : before)
        numbers[row.oid] = Numbers(row.oid);

    const Text exported = TempFile("export.vcf");
    ASSERT_EQ(Run({QStringLiteral("export"), exported}), 0) << err.toStdString();
    const QByteArray first = ReadAll(exported);
    // Eight contacts of the sample and the yacht club make nine. Those that came without a UID
    // need one here, or an edited copy could not find its way back to them.
    EXPECT_EQ(first.count("\r\nUID:"), 9) << "every contact goes out with its UID";
    EXPECT_TRUE(first.contains("X-ABLabel:Harbour"));
    ASSERT_EQ(Run({QStringLiteral("import"), exported}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("9 unchanged"))) << out.toStdString();
    ASSERT_EQ(Run({QStringLiteral("export"), exported}), 0) << err.toStdString();
    // Equal bytes show more than the count of unchanged contacts: order, labels, types and UIDs
    // came through as well.
    EXPECT_EQ(ReadAll(exported), first) << "importing its own export changed something";

    // Edited elsewhere: a name and a number changed in place.
    QByteArray edited = first;
    // Changes the name of one contact and a number of another. Their UIDs stay, so the import can
    // match both although their content no longer does.
    edited.replace("Pizza Roma", "Pizzeria Roma").replace("+46 70 123 45 67", "+46 70 999 00 00");
    WriteFile(exported, edited);
    ASSERT_EQ(Run({QStringLiteral("import"), exported}), 0) << err.toStdString();
    // The two edited contacts and the seven others make up the nine, with none added.
    EXPECT_TRUE(out.contains(QLatin1String("0 new, 2 updated, 7 unchanged"))) << out.toStdString();
    const std::vector<CContactSummary> after = List();
    ASSERT_EQ(after.size(), before.size());
    for (const CContactSummary& row : after) {
        SCOPED_TRACE(row.name.toStdString());
        ASSERT_TRUE(numbers.count(row.oid)) << "a new contact instead of the same one";
        const std::vector<CPhoneNumber> now = Numbers(row.oid);
        // The same count and the same ids, also for the changed number, so that a reference to it
        // now leads to the new number.
        ASSERT_EQ(now.size(), numbers[row.oid].size());
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i].propid, numbers[row.oid][i].propid);
    }
}

} // namespace
