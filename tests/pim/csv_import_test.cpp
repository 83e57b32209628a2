#include "contacts_tool_fixture.h"
#include "tests/support/qt_print.h"

#include "platform/os/app_folder.h"
#include "platform/pim/csv_reader.h"
#include "store/groups_db.h"
#include "store/members_db.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>

#include <map>
#include <vector>

namespace {

Text Corpus(const char* name) {
    return QStringLiteral(VELOTEXT_CSV_CORPUS "/") + QLatin1String(name);
}

// Every contact by name, with its numbers as "label: number".
using Book = std::map<Text, QStringList>;

class CsvImportTest : public ContactsToolTest {
protected:
    Book Contacts() {
        Book book;
        for (const CContactSummary& row : List()) {
            QStringList numbers;
            for (const CPhoneNumber& p : Numbers(row.oid))
                numbers << p.label + QStringLiteral(": ") + p.number;
            book[row.name] = numbers;
        }
        return book;
    }
    // Every contact's first and last name as "first|last".
    std::map<Text, Text> Parts() {
        std::map<Text, Text> parts;
        CContactsDb db;
        EXPECT_EQ(db.Open(), S_OK);
        for (const CContactSummary& row : List()) {
            CContact c;
            EXPECT_EQ(db.ReadContact(row.oid, &c), S_OK);
            parts[c.name] = c.givenName + u'|' + c.familyName;
        }
        return parts;
    }
    static QByteArray Recode(const QByteArray& utf8, QStringConverter::Encoding to,
                             const QByteArray& bom) {
        QStringEncoder encode(to);
        return bom + QByteArray(encode(Text::fromUtf8(utf8)));
    }
    static QByteArray ToWindows1252(const QByteArray& utf8) {
        QByteArray out;
        for (const QChar c : Text::fromUtf8(utf8)) {
            EXPECT_LT(c.unicode(), 0x100) << "not in the sample's alphabet";
            out += static_cast<char>(c.unicode());
        }
        return out;
    }
};

// Real-shaped exports: what each one's header makes of its rows, and which rows it skips.
TEST_F(CsvImportTest, EachExportAndLanguageImportsItsContactsAndCountsTheRowsWithoutANumber) {
    struct Case {
        const char* file;
        const char* summary;
        Book book;
        std::map<Text, Text> parts;
    };
    const std::vector<Case> cases = {
        {"google_contacts.csv",
         "3 new, 0 updated, 0 unchanged; skipped 1 row without a number: %1:5",
         {{"Anna Berg", {"Mobile: +49 170 1111111", "Mobile: +49 170 2222222", "Home: 030 123456"}},
          {"Jürgen Öhler", {"Mobile: 0171 3333333"}},
          {"Acme Ltd", {"Work: +44 20 7946 0000"}}},
         {{"Anna Berg", "Anna|Berg"}, {"Jürgen Öhler", "Jürgen|Öhler"}, {"Acme Ltd", "|"}}},
        {"google_contacts_2024.csv",
         "2 new, 0 updated, 0 unchanged; skipped 1 row without a number: %1:4",
         {{"Sofia Lind", {"Mobile: +46 70 123 45 67", "Work: +46 8 123 45"}},
          {"Tariq Omar Haddad", {"Mobile: +971 50 000 0000", "Mobile: +971 4 000 0000"}}},
         {{"Sofia Lind", "Sofia|Lind"}, {"Tariq Omar Haddad", "Tariq|Haddad"}}},
        {"outlook.csv",
         "2 new, 0 updated, 0 unchanged; skipped 1 row without a number: %1:4",
         {{"Carla Diaz", {"Work: +34 91 555 0100", "Mobile: +34 600 000 001"}},
          {"Erik J. Falk", {"Home: 08 123 45"}}},
         {{"Carla Diaz", "Carla|Diaz"}, {"Erik J. Falk", "Erik|Falk"}}},
        {"contacts_fr.csv",
         "1 new, 0 updated, 0 unchanged; skipped 1 row without a number: %1:3",
         {{"Élodie Lefèvre", {"Mobile: 06 12 34 56 78", "Work: 01 23 45 67 89"}}},
         {{"Élodie Lefèvre", "Élodie|Lefèvre"}}},
        {"contactos_es.tsv",
         "2 new, 0 updated, 0 unchanged",
         {{"Álvaro Peña Núñez", {"Mobile: +34 612 345 678"}},
          {"María José Ibáñez", {"Work: +34 91 123 45 67"}}},
         {{"Álvaro Peña Núñez", "Álvaro|Peña Núñez"}, {"María José Ibáñez", "María José|Ibáñez"}}},
        {"quoting.csv",
         "4 new, 0 updated, 0 unchanged",
         {{"Smith, \"Bob\"", {"Phone: +1 555 0101"}},
          {"Padded Name", {"Phone: +1 555 0102"}},
          {"Line\r\nBreak", {"Phone: +1 555 0103"}},
          {"Last", {"Phone: +1 555 0104"}}},
         // A whole name is never split into parts.
         {{"Smith, \"Bob\"", "|"}, {"Padded Name", "|"}, {"Line\r\nBreak", "|"}, {"Last", "|"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile::remove(DbPath());
        const Text file = Corpus(c.file);
        ASSERT_EQ(Run({QStringLiteral("import"), file}), 0) << err.toStdString();
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.summary).arg(file))) << out.toStdString();
        EXPECT_EQ(Contacts(), c.book);
        EXPECT_EQ(Parts(), c.parts);
        // The same file again adds no one and keeps every id.
        const std::vector<CContactSummary> before = List();
        ASSERT_EQ(Run({QStringLiteral("import"), file}), 0) << err.toStdString();
        EXPECT_TRUE(
            out.contains(QStringLiteral("0 new, 0 updated, %1 unchanged").arg(c.book.size())))
            << out.toStdString();
        const std::vector<CContactSummary> after = List();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].oid, before[i].oid);
    }
}

// One German member sheet as spreadsheets save it: the bytes differ, the contacts do not.
TEST_F(CsvImportTest, EncodingsAndDelimitersAreFoundFromTheBytes) {
    const QByteArray semicolons = ReadAll(Corpus("verein.csv"));
    ASSERT_FALSE(semicolons.isEmpty());
    QByteArray tabs = semicolons;
    tabs.replace(';', '\t');
    QByteArray commas = semicolons;
    commas.replace(';', ',');
    struct Case {
        const char* what;
        QByteArray bytes;
        CCsvEncoding encoding;
    };
    const std::vector<Case> cases = {
        {"UTF-8, semicolons", semicolons, CCsvEncoding::Utf8},
        {"UTF-8 with BOM, commas", "\xEF\xBB\xBF" + commas, CCsvEncoding::Utf8Bom},
        {"UTF-16LE with BOM, tabs (Unicode text)",
         Recode(tabs, QStringConverter::Utf16LE, "\xFF\xFE"), CCsvEncoding::Utf16Le},
        {"UTF-16BE with BOM, semicolons", Recode(semicolons, QStringConverter::Utf16BE, "\xFE\xFF"),
         CCsvEncoding::Utf16Be},
        {"Windows-1252, semicolons", ToWindows1252(semicolons), CCsvEncoding::Windows1252},
        {"Windows-1252, sep= line, commas", "sep=,\r\n" + ToWindows1252(commas),
         CCsvEncoding::Windows1252},
        {"UTF-8, sep=| line", "sep=|\n" + QByteArray(semicolons).replace(';', '|'),
         CCsvEncoding::Utf8},
    };
    const Book expected = {{"Grete Müller", {"Mobile: 0170 4444444"}},
                           {"Hans Weiß", {"Home: 089 555"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCsvEncoding found = CCsvEncoding::Utf8;
        CCsvReader::ToUtf8(c.bytes, &found);
        EXPECT_EQ(found, c.encoding);
        QFile::remove(DbPath());
        const Text file = TempFile("verein.csv");
        WriteFile(file, c.bytes);
        ASSERT_EQ(Run({QStringLiteral("import"), file}), 0) << err.toStdString();
        EXPECT_EQ(Contacts(), expected);
        // Beside "Vorname", "Name" is the last name.
        EXPECT_EQ(Parts().at(QStringLiteral("Hans Weiß")), QStringLiteral("Hans|Weiß"));
        // Ines has no number; the "sep=" line still counts as a line.
        const int inesLine = c.bytes.startsWith("sep=") ? 5 : 4;
        EXPECT_TRUE(out.contains(QStringLiteral("2 new, 0 updated, 0 unchanged; skipped 1 row "
                                                "without a number: %1:%2")
                                     .arg(file)
                                     .arg(inesLine)))
            << out.toStdString();
    }
}

TEST_F(CsvImportTest, WithoutAKnownHeaderOrWithBrokenQuotingNothingIsImported) {
    ASSERT_EQ(Run({QStringLiteral("import"), Corpus("no_header.csv")}), 2);
    EXPECT_TRUE(err.contains(Corpus("no_header.csv") + QStringLiteral(":1: no header row")) &&
                err.contains(QLatin1String("nothing was imported")))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(DbPath())) << "a refused import made a database";

    // A "%" in a file's name stays as it is in what is said.
    const Text percent = TempFile("list %2 100%.csv");
    WriteFile(percent, ReadAll(Corpus("no_header.csv")));
    ASSERT_EQ(Run({QStringLiteral("import"), percent}), 2);
    EXPECT_TRUE(err.contains(percent + QStringLiteral(":1: no header row"))) << err.toStdString();

    const Text empty = TempFile("empty.csv");
    WriteFile(empty, "\r\n\r\n");
    EXPECT_EQ(Run({QStringLiteral("import"), empty}), 2);
    EXPECT_TRUE(err.contains(QLatin1String("empty"))) << err.toStdString();

    // A quote never closed would swallow every row after it: the file is refused instead.
    EXPECT_EQ(Run({QStringLiteral("import"), Corpus("unclosed.csv")}), 1);
    EXPECT_TRUE(err.contains(Corpus("unclosed.csv") + QStringLiteral(":3: a quoted value")))
        << err.toStdString();
    const Text openHeader = TempFile("open.csv");
    WriteFile(openHeader, "\"Name,Phone\nAnna,+49 170 1\n");
    EXPECT_EQ(Run({QStringLiteral("import"), openHeader}), 1);
    EXPECT_TRUE(err.contains(openHeader + QStringLiteral(":1: a quoted value")))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(DbPath()));
}

TEST_F(CsvImportTest, AHundredThousandRowsImportAndImportAgainUnchanged) {
    QByteArray sheet = "First Name;Last Name;Mobile\r\n";
    constexpr int kRows = 100000;
    for (int i = 1; i <= kRows; ++i) {
        // Every thousandth row has no number.
        const QByteArray number = i % 1000 == 0 ? QByteArray() : "+49 170 " + QByteArray::number(i);
        sheet += "Name" + QByteArray::number(i) + ";Surname;" + number + "\r\n";
    }
    const Text file = TempFile("big.csv");
    WriteFile(file, sheet);
    ASSERT_EQ(Run({QStringLiteral("import"), file}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Imported 99900 contacts: 99900 new, 0 updated, "
                                            "0 unchanged; skipped 100 rows without a number: "
                                            "%1:1001, %1:2001")
                                 .arg(file)))
        << out.toStdString();
    EXPECT_TRUE(out.endsWith(QStringLiteral("%1:10001, ...\n").arg(file))) << out.toStdString();
    ASSERT_EQ(Run({QStringLiteral("import"), file}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("0 new, 0 updated, 99900 unchanged")))
        << out.toStdString();
}

TEST_F(CsvImportTest, TheCsvExportReadsBackToTheSameContactsAndAnEditedOneUpdatesThem) {
    const Text cards = TempFile("cards.vcf");
    WriteFile(cards, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Vera \"V\" Lund\\, Jr.\r\n"
                     "item1.TEL;TYPE=cell,pref:+46 70 1\r\nitem1.X-ABLabel:Papa\r\n"
                     "TEL;TYPE=voice:08 2\r\nEND:VCARD\r\n");
    ASSERT_EQ(Run({QStringLiteral("import"), cards, Corpus("google_contacts.csv")}), 0)
        << err.toStdString();
    const Book book = Contacts();
    const std::vector<CContactSummary> ids = List();
    const Text exported = TempFile("export.csv");
    ASSERT_EQ(Run({QStringLiteral("export"), QStringLiteral("--csv"), exported}), 0)
        << err.toStdString();
    const QByteArray first = ReadAll(exported);
    EXPECT_TRUE(first.startsWith("\xEF\xBB\xBF\"Name\",\"First Name\",\"Last Name\",\"Phone 1 - "
                                 "Label\",\"Phone 1 - Value\""))
        << first.left(80).toStdString();
    EXPECT_EQ(QFileInfo(exported).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

    // Onto the same contacts: nothing changes, every id stays.
    ASSERT_EQ(Run({QStringLiteral("import"), exported}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("0 new, 0 updated, 4 unchanged"))) << out.toStdString();
    EXPECT_EQ(List().size(), ids.size());

    // Into an empty device: the same contacts, and the same file once more.
    const QByteArray database = ReadAll(DbPath());
    QFile::remove(DbPath());
    ASSERT_EQ(Run({QStringLiteral("import"), exported}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("4 new"))) << out.toStdString();
    EXPECT_EQ(Contacts(), book);
    EXPECT_EQ(Parts().at(QStringLiteral("Anna Berg")), QStringLiteral("Anna|Berg"));
    ASSERT_EQ(Run({QStringLiteral("export"), QStringLiteral("--csv"), exported}), 0);
    EXPECT_EQ(ReadAll(exported), first);

    // A number changed in the sheet updates that contact in place.
    QByteArray edited = first;
    edited.replace("+46 70 1", "+46 70 9");
    WriteFile(exported, edited);
    const std::vector<CContactSummary> before = List();
    ASSERT_EQ(Run({QStringLiteral("import"), exported}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("0 new, 1 updated, 3 unchanged"))) << out.toStdString();
    const std::vector<CContactSummary> after = List();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].oid, before[i].oid);
    EXPECT_TRUE(Contacts().at(QStringLiteral("Vera \"V\" Lund, Jr.")).contains("Papa: +46 70 9"));

    ASSERT_EQ(Run({QStringLiteral("export"), QStringLiteral("--csv"), QStringLiteral("-")}), 0);
}

TEST_F(CsvImportTest, ASheetWithTheNamePartsGivesThemToTheSameContactsAndKeepsTheirIds) {
    const Text whole = TempFile("whole.csv");
    WriteFile(whole, "Name,Mobile\nAnna Berg,+49 170 1\nBo Ek,+46 70 2\n");
    ASSERT_EQ(Run({QStringLiteral("import"), whole}), 0) << err.toStdString();
    const std::vector<CContactSummary> before = List();
    EXPECT_EQ(Parts().at(QStringLiteral("Anna Berg")), QStringLiteral("|"));
    const Text parts = TempFile("parts.csv");
    WriteFile(parts, "Given Name;Family Name;Phone\nAnna;Berg;+49 170 1\nBo;Ek;+46 70 2\n");
    ASSERT_EQ(Run({QStringLiteral("import"), parts}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("0 new, 2 updated, 0 unchanged"))) << out.toStdString();
    const std::vector<CContactSummary> after = List();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].oid, before[i].oid);
    EXPECT_EQ(Parts().at(QStringLiteral("Anna Berg")), QStringLiteral("Anna|Berg"));
    // A sheet with the whole name only leaves the parts as they are.
    ASSERT_EQ(Run({QStringLiteral("import"), whole}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("0 new, 0 updated, 2 unchanged"))) << out.toStdString();
    EXPECT_EQ(Parts().at(QStringLiteral("Bo Ek")), QStringLiteral("Bo|Ek"));
}

class CsvGroupTest : public CsvImportTest {
protected:
    void SetUp() override {
        CsvImportTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(TempFile("app")));
        m_app = std::make_unique<CAppFolderOverride>(TempFile("app"));
    }
    void TearDown() override {
        m_app.reset();
        CsvImportTest::TearDown();
    }
    // The groups by name, each with its members as "name: number".
    std::map<Text, QStringList> Groups() {
        std::map<Text, QStringList> groups;
        CGroupsDb g;
        EXPECT_EQ(g.Open(), ERROR_SUCCESS);
        std::vector<CTextRecordsDb::CTextRecord> records;
        EXPECT_EQ(g.ReadReachableRecords(&records), ERROR_SUCCESS);
        CMembersDb m;
        EXPECT_EQ(m.Open(), ERROR_SUCCESS);
        std::vector<CMembersDb::Member> members;
        EXPECT_EQ(m.ReadMembers(&members), ERROR_SUCCESS);
        for (const CTextRecordsDb::CTextRecord& r : records) {
            QStringList names;
            for (const CMembersDb::Member& member : members) {
                if (member.groupId != r.id)
                    continue;
                Text name, number;
                EXPECT_EQ(ResolveContactRef(member.contact, &name, &number), S_OK);
                names << name + QStringLiteral(": ") + number;
            }
            groups[r.text] = names;
        }
        return groups;
    }
    std::unique_ptr<CAppFolderOverride> m_app;
};

TEST_F(CsvGroupTest, ASheetBecomesAGroupOnceAndAnotherSheetAddsOnlyWhoIsNew) {
    std::int32_t other = 0;
    {
        CGroupsDb g;
        ASSERT_EQ(g.Open(), ERROR_SUCCESS);
        ASSERT_EQ(g.AddGroup(QStringLiteral("Tenors"), &other), ERROR_SUCCESS);
    }
    const Text google = Corpus("google_contacts.csv");
    ASSERT_EQ(
        Run({QStringLiteral("import"), QStringLiteral("--group"), QStringLiteral("Choir"), google}),
        0)
        << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("Group \"Choir\" (new): 3 added, 0 members already")))
        << out.toStdString();
    const QStringList choir = {"Anna Berg: +49 170 1111111", "Jürgen Öhler: 0171 3333333",
                               "Acme Ltd: +44 20 7946 0000"};
    std::map<Text, QStringList> expected = {{"Tenors", {}}, {"Choir", choir}};
    EXPECT_EQ(Groups(), expected);

    ASSERT_EQ(Run({QStringLiteral("import"), QStringLiteral("--group=Choir"), google}), 0);
    EXPECT_TRUE(out.contains(QLatin1String("Group \"Choir\": 0 added, 3 members already")))
        << out.toStdString();
    EXPECT_EQ(Groups(), expected);

    // Into a group that is there: only the new contacts join it.
    const Text more = TempFile("more.csv");
    WriteFile(more, "Name,Mobile\nAnna Berg,+49 170 1111111 ::: +49 170 2222222 ::: 030 123456\n"
                    "Nils Ek,+46 70 5\n");
    ASSERT_EQ(
        Run({QStringLiteral("import"), QStringLiteral("--group"), QStringLiteral("Tenors"), more}),
        0)
        << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("Group \"Tenors\": 2 added, 0 members already")))
        << out.toStdString();
    const std::map<Text, QStringList> groups = Groups();
    ASSERT_EQ(groups.at(QStringLiteral("Tenors")).size(), 2) << "Anna is new to the Tenors";
    EXPECT_EQ(groups.at(QStringLiteral("Choir")), choir);
}

TEST_F(CsvGroupTest, ABadGroupNameOrARefusedFileChangesNothing) {
    const Text google = Corpus("google_contacts.csv");
    for (const Text& name : {Text(), QStringLiteral("  "), Text(64, u'x')}) {
        EXPECT_EQ(Run({QStringLiteral("import"), QStringLiteral("--group"), name, google}), 2);
        EXPECT_TRUE(err.contains(QLatin1String("group name"))) << err.toStdString();
    }
    EXPECT_EQ(Run({QStringLiteral("import"), google, QStringLiteral("--group")}), 2);
    EXPECT_EQ(Run({QStringLiteral("import"), QStringLiteral("--group"), QStringLiteral("Choir"),
                   Corpus("no_header.csv")}),
              2);
    EXPECT_FALSE(QFile::exists(DbPath()));
    {
        CGroupsDb g;
        ASSERT_EQ(g.Open(), ERROR_SUCCESS);
        EXPECT_EQ(g.RecordCount(), 1) << "only the Recipients group";
    }
    const Text odd = QStringLiteral("Tenors %2 50%");
    ASSERT_EQ(Run({QStringLiteral("import"), QStringLiteral("--group"), odd, google}), 0);
    EXPECT_TRUE(
        out.contains(QStringLiteral("Group \"%1\" (new): 3 added, 0 members already").arg(odd)))
        << out.toStdString();
    // The longest name a group may have is taken.
    ASSERT_EQ(Run({QStringLiteral("import"), QStringLiteral("--group"), Text(63, u'x'), google}), 0)
        << err.toStdString();
    EXPECT_EQ(Groups().at(Text(63, u'x')).size(), 3);
}

#ifdef VELOTEXT_CONTACTS_EXE
// The program itself, as the user runs it: its import writes the groups of the application
// folder.
TEST_F(CsvGroupTest, TheProgramImportsASheetIntoAGroupAndExportsCsv) {
    auto run = [&](const QStringList& args, QByteArray* output) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELOTEXT_DEVICE_DIR"), TempFile("device"));
        env.insert(QStringLiteral("VELOTEXT_APP_DIR"), TempFile("app"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VELOTEXT_CONTACTS_EXE), args);
        EXPECT_TRUE(process.waitForFinished(60000));
        *output = process.readAllStandardOutput() + process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    QByteArray output;
    EXPECT_EQ(run({QStringLiteral("import"), Corpus("no_header.csv")}, &output), 2);
    EXPECT_TRUE(output.contains("no header row")) << output.toStdString();
    ASSERT_EQ(run({QStringLiteral("import"), QStringLiteral("--group"), QStringLiteral("Choir"),
                   Corpus("google_contacts.csv")},
                  &output),
              0)
        << output.toStdString();
    EXPECT_TRUE(output.contains("Group \"Choir\" (new): 3 added")) << output.toStdString();
    EXPECT_EQ(Groups().at(QStringLiteral("Choir")).size(), 3);
    ASSERT_EQ(
        run({QStringLiteral("export"), QStringLiteral("--csv"), QStringLiteral("-")}, &output), 0);
    EXPECT_TRUE(output.startsWith("\xEF\xBB\xBF\"Name\",\"First Name\"")) << output.toStdString();
    EXPECT_TRUE(output.contains("\"Anna Berg\",\"Anna\",\"Berg\"")) << output.toStdString();
}
#endif

} // namespace
