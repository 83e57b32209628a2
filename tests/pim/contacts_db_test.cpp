#include "device_fixture.h"

#include "platform/pim/search_key.h"
#include "platform/pim/vcard_reader.h"
#include "platform/pim/vcard_writer.h"
#include "tests/support/other_user.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <algorithm>
#include <set>

namespace {

using ContactsDbTest = DeviceTest;

// An empty uid makes a card without UID, which an import recognises by its name and numbers
// instead.
CContactCard Card(const char* uid, const Text& name, std::vector<CCardPhone> phones) {
    CContactCard card;
    card.uid = QString::fromUtf8(uid);
    card.name = name;
    card.phones = std::move(phones);
    return card;
}

// Types are vCard words such as cell or home. A label of the number's own is not set here; the
// test that needs one assigns it afterwards.
CCardPhone Phone(const char* number, QStringList types = {}) {
    return {QString::fromUtf8(number), std::move(types), {}};
}

// Keeps the order of the rows, so comparing the result checks sorting as well as content.
std::vector<Text> Names(const std::vector<CContactSummary>& rows) {
    std::vector<Text> names;
    for (const CContactSummary& r : rows)
        names.push_back(r.name);
    return names;
}

TEST_F(ContactsDbTest, NewDatabaseIsPrivateWalAndVersioned) {
    CContactsDb db;
    ASSERT_EQ(db.Open(), S_OK) << db.LastError().toStdString();
    // Closed before the file is examined, so that the checks see what stays on disk.
    db.Close();
    const QFileInfo info(DbPath());
    ASSERT_TRUE(info.exists());
    // Qt reports the current user's rights next to the owner's, so mode 0600 shows up as these
    // four flags. A right for group or others breaks the equality.
    EXPECT_EQ(info.permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    CSqlConnection raw;
    ASSERT_EQ(raw.Open(DbPath(), {.readOnly = true}), S_OK);
    CSqlStatement s;
    // WAL mode is stored in the database file, so a new connection that never asked for it still
    // reads it back.
    ASSERT_EQ(s.Prepare(raw, "PRAGMA journal_mode"), S_OK);
    ASSERT_EQ(s.Step(), S_OK);
    EXPECT_EQ(s.ColumnText(0), QStringLiteral("wal"));
    CSqlStatement v;
    ASSERT_EQ(v.Prepare(raw, "PRAGMA user_version"), S_OK);
    ASSERT_EQ(v.Step(), S_OK);
    EXPECT_EQ(v.ColumnInt(0), CContactsDb::kSchemaVersion);
}

// Each bad file has to give its own error code and a message with the path and the reason, and
// must come out byte for byte as it went in. The cases fail at opening; damage deeper inside is
// handled at the end.
TEST_F(ContactsDbTest, BadFilesFailAndStayUntouched) {
    // A real database with its pages overwritten.
    {
        CContactsDb contacts;
        ASSERT_EQ(contacts.Open(), S_OK);
        std::vector<CContactCard> filler;
        // Enough contacts to spread the tables over several pages; the size check below relies on
        // it.
        for (int i = 0; i < 300; ++i)
            filler.push_back(Card("", QStringLiteral("Filler %1").arg(i),
                                  {Phone(QByteArray::number(i).constData())}));
        ASSERT_EQ(contacts.Import(filler, nullptr, nullptr), S_OK);
    }
    {
        CSqlConnection db;
        ASSERT_EQ(db.Open(DbPath(), {}), S_OK);
        // Moves the committed pages from the log into the main file and empties the log. The test
        // copies the main file alone, which would otherwise lack whatever was still in the log.
        ASSERT_EQ(db.Exec("PRAGMA wal_checkpoint(TRUNCATE)"), S_OK);
    }
    QByteArray smashed = ReadAll(DbPath());
    // Taking pages as 4096 bytes, the file must be larger than 16384, so that there is something
    // to damage behind the first page. The overwriting starts at byte 4196 and leaves the header
    // as it was.
    ASSERT_GT(smashed.size(), 4 * 4096);
    // Every page but the first, which holds the header and the schema.
    for (qsizetype i = 4096 + 100; i < smashed.size(); ++i)
        smashed[i] = static_cast<char>(0xA5);
    QByteArray newer = ReadAll(DbPath());
    // SQLite keeps header numbers with the high byte first, so 0, 0, 0, 42 reads as version 42.
    // That has to stay above kSchemaVersion for the file to count as newer.
    newer[60] = 0;
    newer[61] = 0;
    newer[62] = 0;
    newer[63] = 42; // user_version lives at offset 60 of the header

    struct Case {
        const char* what;
        QByteArray contents;
        HRESULT expected;
        const char* reason;
    };
    // The SQLite header string is 15 characters and a zero byte. The explicit length of 16 makes
    // that zero part of the contents, so this file has a right beginning and nothing after it.
    const std::vector<Case> cases = {
        {"garbage", QByteArray(10000, '\x17'), HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT),
         "not a database"},
        {"cut off header", QByteArray("SQLite format 3\0", 16),
         HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT), "not a database"},
        {"newer schema", newer, HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED), "newer"},
        // What a failed copy or a full disk leaves: no contacts, and no address book either.
        {"empty file", QByteArray(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A log left from the previous database must not be applied to the contents of this case.
        QFile::remove(DbPath() + QStringLiteral("-wal"));
        QFile::remove(DbPath() + QStringLiteral("-shm"));
        WriteFile(DbPath(), c.contents);
        CContactsDb db;
        // OpenExisting and not Open, because it must not create a database. For the empty file
        // this matters most: SQLite itself would take zero bytes for a new, empty database.
        EXPECT_EQ(db.OpenExisting(), c.expected) << db.LastError().toStdString();
        EXPECT_FALSE(db.IsOpen());
        EXPECT_TRUE(db.LastError().contains(DbPath())) << db.LastError().toStdString();
        EXPECT_TRUE(db.LastError().contains(QLatin1String(c.reason)))
            << db.LastError().toStdString();
        EXPECT_EQ(ReadAll(DbPath()), c.contents);
    }

    // Damage inside a sound file is not searched for at every opening: it is reported where
    // it is met, and the file is still left as it was.
    QFile::remove(DbPath() + QStringLiteral("-wal"));
    QFile::remove(DbPath() + QStringLiteral("-shm"));
    // The companions are gone by now, so pages can come only from the damaged file and not from a
    // log.
    WriteFile(DbPath(), smashed);
    {
        CContactsDb db;
        // Both outcomes are accepted: opening may already fail on the damage, or it succeeds and
        // one of the reads below has to report it.
        if (SUCCEEDED(db.OpenExisting())) {
            // Somewhere in reading every contact and number the damaged page is met.
            std::vector<CContactSummary> rows;
            HRESULT hr = db.ListContacts(&rows);
            // Stops at the first failure and keeps its code in hr. The numbers are read for their
            // errors alone, hence no place to put them.
            for (std::size_t i = 0; SUCCEEDED(hr) && i < rows.size(); ++i)
                hr = db.ReadNumbers(rows[i].oid, nullptr);
            if (SUCCEEDED(hr))
                hr = db.FindPickable(QStringLiteral("9"), nullptr);
            EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT));
            EXPECT_FALSE(db.LastError().isEmpty());
        }
    }
    // Compared after db has gone out of scope, so a write made while closing would be noticed too.
    EXPECT_EQ(ReadAll(DbPath()), smashed);
}

// Goes through the reasons for which a database cannot be opened. The message has to name the
// right one, since a caller may show it to the user, and the error code has to tell a missing file
// from one that is there but unusable.
TEST_F(ContactsDbTest, CannotOpenSaysWhy) {
    Add(QStringLiteral("A"), {QStringLiteral("1")});
    {
        CContactsDb missing;
        EXPECT_EQ(missing.OpenExisting(TempFile("nothing.db")),
                  HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
        EXPECT_TRUE(missing.LastError().contains(QLatin1String("no contacts database")));
        // A failed attempt must not leave a new file behind, or the next one would find an empty
        // database instead of none.
        EXPECT_FALSE(QFile::exists(TempFile("nothing.db")));
    }
    {
        // A link is not followed; it is no missing file, and the import offer would not help.
        ASSERT_TRUE(QFile::link(DbPath(), TempFile("link.db")));
        CContactsDb linked;
        const HRESULT hr = linked.OpenExisting(TempFile("link.db"));
        EXPECT_TRUE(FAILED(hr));
        EXPECT_NE(hr, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
        EXPECT_TRUE(linked.LastError().contains(QLatin1String("symbolic link")))
            << linked.LastError().toStdString();
        // Open may create a database, so it takes another path than OpenExisting and has to refuse
        // the link as well.
        CContactsDb importer;
        EXPECT_TRUE(FAILED(importer.Open(TempFile("link.db"))));
        EXPECT_TRUE(importer.LastError().contains(QLatin1String("symbolic link")))
            << importer.LastError().toStdString();
    }
    {
        ASSERT_TRUE(QDir().mkpath(TempFile("folder.db")));
        CContactsDb folder;
        EXPECT_TRUE(FAILED(folder.OpenExisting(TempFile("folder.db"))));
        EXPECT_TRUE(folder.LastError().contains(QLatin1String("not a file")))
            << folder.LastError().toStdString();
    }
    if (::geteuid() != 0) {
        // Root reads anything, so permissions can only be shown failing for a user.
        ASSERT_TRUE(QFile::setPermissions(DbPath(), QFile::WriteOwner));
        CContactsDb db;
        EXPECT_TRUE(FAILED(db.OpenExisting()));
        EXPECT_TRUE(db.LastError().contains(QLatin1String("permission denied")))
            << db.LastError().toStdString();
        // Gives the read right back. Without it the next block would fail for lack of permission
        // and not because of the lock.
        QFile::setPermissions(DbPath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    {
        // Another program holds a write lock for longer than a screen may wait.
        CSqlConnection other;
        ASSERT_EQ(other.Open(DbPath(), {}), S_OK);
        // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read. The exclusive
        // locking mode, set first, keeps them out as well, so that even opening meets the lock.
        ASSERT_EQ(other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE"), S_OK);
        CContactsDb db;
        const HRESULT hr = db.OpenExisting();
        EXPECT_TRUE(FAILED(hr));
        EXPECT_TRUE(db.LastError().contains(QLatin1String("locked")))
            << db.LastError().toStdString();
    }
}

TEST_F(ContactsDbTest, AFileItsUserMayNotReadSaysPermissionDeniedAndStaysAsItWas) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "shown for this user by CannotOpenSaysWhy";
    // Root reads anything: the file's owner without the right to read it tries instead.
    REQUIRE_SECOND_LOCAL_USER(other);
    Add(QStringLiteral("A"), {QStringLiteral("1")});
    // Taken while the file is still readable in the ordinary way, as the measure for the
    // comparison at the end.
    const QByteArray before = ReadAll(DbPath());
    // Lets the other user pass through the temporary directory without listing it. Otherwise
    // opening would be stopped on the way there and say nothing about the file's own mode.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0711), 0);
    for (const QString& name : QDir(m_device).entryList(QDir::Files | QDir::NoDotAndDotDot))
        ASSERT_EQ(
            ::chown(QFile::encodeName(m_device + u'/' + name).constData(), other->uid, other->gid),
            0);
    ASSERT_EQ(::chown(QFile::encodeName(m_device).constData(), other->uid, other->gid), 0);
    // With mode 0 not even the owner may read. The child will be that owner, so ownership is right
    // and the mode is the one obstacle.
    ASSERT_EQ(::chmod(QFile::encodeName(DbPath()).constData(), 0), 0);

    // The attempt is made in a child process because giving up root cannot be undone. A failed
    // expectation in the child would not reach the parent's test result, so the child sends its
    // outcome through this pipe as text.
    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(said[0]);
        // The order matters: groups and group id go first, because after setuid the process no
        // longer has the right to change them. Group rights kept from root could also change the
        // result.
        if (::setgroups(0, nullptr) != 0 || ::setgid(other->gid) != 0 || ::setuid(other->uid) != 0)
            ::_exit(2);
        CContactsDb db;
        const HRESULT hr = db.OpenExisting();
        const QByteArray text = (FAILED(hr) ? "failed: " : "opened: ") + db.LastError().toUtf8();
        // The child leaves with _exit, so the exit handlers and buffers it inherited from the test
        // program are not run or flushed a second time.
        const bool written = ::write(said[1], text.constData(),
                                     static_cast<std::size_t>(text.size())) == text.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(said[1]);
    QByteArray text;
    char buffer[512];
    // Reading ends when no write end of the pipe is open. That is why the parent closed its own
    // copy just before; with it open, this loop would wait for ever.
    for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(said[0]);
    int status = 0;
    // Exit code 2 means that the rights could not be given up, 3 that the message was not written
    // whole. In both cases the text proves nothing, so the status is checked before it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(text.startsWith("failed: ") && text.contains("permission denied") &&
                text.contains(QFile::encodeName(DbPath())))
        << text.constData();
    ASSERT_EQ(::chmod(QFile::encodeName(DbPath()).constData(), 0600), 0);
    EXPECT_EQ(ReadAll(DbPath()), before);
}

TEST_F(ContactsDbTest, ANewDatabaseNeverHandsOutTheIdsOfTheOneBefore) {
    // Members keep the ids of a database that is lost; its successor must not give them to
    // other people.
    std::set<CEOID> before;
    for (int i = 0; i < 20; ++i)
        before.insert(Add(QStringLiteral("Old %1").arg(i), {QStringLiteral("1%1").arg(i)}));
    // The set is not extended in these rounds: each new database is compared with the first one,
    // not with the other new ones.
    for (int round = 0; round < 5; ++round) {
        QFile::remove(DbPath());
        QFile::remove(DbPath() + QStringLiteral("-wal"));
        QFile::remove(DbPath() + QStringLiteral("-shm"));
        for (int i = 0; i < 20; ++i) {
            const CEOID oid = Add(QStringLiteral("New %1").arg(i), {QStringLiteral("2%1").arg(i)});
            // 1u << 24 is 16777216. A database that counted from 1 would give the 20 new contacts
            // the same ids the old ones had.
            EXPECT_GE(oid, 1u << 24) << "ids start far from 1";
            EXPECT_FALSE(before.count(oid)) << "id " << oid << " came back";
        }
    }
}

// A reference to a deleted contact must fail and not lead to somebody else.
TEST_F(ContactsDbTest, ObjectIdsAreNeverReused) {
    const CEOID a = Add(QStringLiteral("A"), {QStringLiteral("1")});
    const CEOID b = Add(QStringLiteral("B"), {QStringLiteral("2")});
    EXPECT_GE(a, 1u);
    EXPECT_GT(b, a);
    {
        CContactsDb db;
        ASSERT_EQ(db.Open(), S_OK);
        // Deletes the contact with the highest id. This is the telling case, because SQLite by
        // default gives a new row the highest existing id plus one, which would bring b back.
        ASSERT_EQ(db.DeleteContact(b), S_OK);
        EXPECT_EQ(db.DeleteContact(b), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
        EXPECT_EQ(db.ContactExists(b), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
    }
    const CEOID c = Add(QStringLiteral("C"), {QStringLiteral("3")});
    EXPECT_GT(c, b);
}

TEST_F(ContactsDbTest, PropertyIdsStayWhileTheNumberStays) {
    CContactsDb db;
    ASSERT_EQ(db.Open(), S_OK);
    std::vector<CEOID> oids;
    ASSERT_EQ(db.Import({Card("x-1", QStringLiteral("Jo"),
                              {Phone("+1 555 0100", {"cell"}), Phone("+1 555 0101", {"home"}),
                               Phone("+1 555 0102")})},
                        nullptr, &oids),
              S_OK);
    std::vector<CPhoneNumber> before;
    ASSERT_EQ(db.ReadNumbers(oids[0], &before), S_OK);
    ASSERT_EQ(before.size(), 3u);
    std::set<CEPROPID> ids;
    for (const CPhoneNumber& p : before) {
        // The low 16 bits are the same for each number, so what tells the numbers of a contact
        // apart is the upper half.
        EXPECT_EQ(p.propid & 0xFFFF, 0x001Fu);
        EXPECT_NE(p.propid, PIMPR_NAME);
        EXPECT_NE(p.propid, PIMPR_ALL_PHONE);
        ids.insert(p.propid);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(before[0].label, QStringLiteral("Mobile"));
    EXPECT_EQ(before[1].label, QStringLiteral("Home"));

    // Second number gone, first written differently, a new one added.
    CImportResult result;
    std::vector<CEOID> again;
    // The UID x-1 makes this an update of the same contact. Formatting does not count when numbers
    // are compared: +1 555 0100 and +1 (555) 0100 both come down to +15550100, so the first number
    // keeps its id although its text and type change.
    ASSERT_EQ(db.Import({Card("x-1", QStringLiteral("Jo"),
                              {Phone("+1 (555) 0100", {"work"}), Phone("+1 555 0102"),
                               Phone("+1 555 0199")})},
                        &result, &again),
              S_OK);
    EXPECT_EQ(again, oids);
    EXPECT_EQ(result.updated, 1);
    std::vector<CPhoneNumber> after;
    ASSERT_EQ(db.ReadNumbers(oids[0], &after), S_OK);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].propid, before[0].propid);
    EXPECT_EQ(after[0].number, QStringLiteral("+1 (555) 0100"));
    EXPECT_EQ(after[0].label, QStringLiteral("Work"));
    // The third number has moved up to second place and brings its id along, so an id belongs to
    // the number and not to its position.
    EXPECT_EQ(after[1].propid, before[2].propid);
    // The slot of the removed number is not handed out again.
    EXPECT_NE(after[2].propid, before[1].propid);
    // The number ending in 0199 shares neither label nor position with the removed one ending in
    // 0101, so it counts as added and gets an id this contact has not used before.
    EXPECT_FALSE(ids.count(after[2].propid));
}

// Some property ids have a fixed meaning. A phone number stored under PIMPR_NAME could not be told
// from the name, so giving out ids has to step over such values.
TEST_F(ContactsDbTest, ReservedPropertyNumbersAreSkipped) {
    QStringList numbers;
    for (int i = 0; i < 200; ++i)
        numbers.append(QStringLiteral("555 %1").arg(i));
    const CEOID oid = Add(QStringLiteral("Many"), numbers);
    const std::vector<CPhoneNumber> stored = Numbers(oid);
    ASSERT_EQ(stored.size(), 200u);
    std::set<CEPROPID> ids;
    for (const CPhoneNumber& p : stored) {
        EXPECT_NE(p.propid, PIMPR_NAME);
        ids.insert(p.propid);
    }
    // Stepping over a reserved value must not give two numbers the same id either.
    EXPECT_EQ(ids.size(), 200u);
}

TEST_F(ContactsDbTest, ImportIsAllOrNothingAndRepeatable) {
    CContactsDb db;
    ASSERT_EQ(db.Open(), S_OK);
    // Covers both ways of recognising a card again: by UID for the second, by content for the
    // others, one of which has no number at all.
    const std::vector<CContactCard> cards = {
        Card("", QStringLiteral("No Uid"), {Phone("1"), Phone("2")}),
        Card("u-2", QStringLiteral("With Uid"), {Phone("3")}),
        Card("", QStringLiteral("No Phone"), {}),
    };
    std::vector<CEOID> first, second;
    CImportResult r1, r2;
    ASSERT_EQ(db.Import(cards, &r1, &first), S_OK);
    EXPECT_EQ(r1.added, 3);
    ASSERT_EQ(db.Import(cards, &r2, &second), S_OK);
    EXPECT_EQ(first, second);
    EXPECT_EQ(r2.unchanged, 3);
    std::vector<CContactSummary> all;
    ASSERT_EQ(db.ListContacts(&all), S_OK);
    EXPECT_EQ(all.size(), 3u);
    CEOID taken = 0;
    // Unlike Import, which updates a contact with a known UID, AddContact refuses it and leaves
    // the id at 0.
    EXPECT_EQ(db.AddContact(Card("u-2", QStringLiteral("Other"), {Phone("9")}), &taken),
              HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(taken, 0u);

    // A card that cannot be stored (more numbers than property ids) undoes the whole import.
    CContactCard huge = Card("", QStringLiteral("Huge"), {});
    for (int i = 0; i < 65534; ++i)
        huge.phones.push_back(Phone(QByteArray::number(100000 + i).constData()));
    // The failing card stands last, so a new contact and a changed name come before it. After the
    // failure neither may be there.
    const std::vector<CContactCard> failing = {Card("", QStringLiteral("New One"), {Phone("7")}),
                                               Card("u-2", QStringLiteral("Renamed"), {Phone("3")}),
                                               huge};
    EXPECT_EQ(db.Import(failing, nullptr, nullptr), HRESULT_FROM_WIN32(ERROR_INVALID_INDEX));
    EXPECT_FALSE(db.LastError().isEmpty());
    std::vector<CContactSummary> unchanged;
    ASSERT_EQ(db.ListContacts(&unchanged), S_OK);
    // Neither New One nor Renamed may appear in the list.
    EXPECT_EQ(Names(unchanged), Names(all));
}

// The contacts are added out of order, with mixed case, accents and one without a number, so that
// sorting and filtering both have work to do.
TEST_F(ContactsDbTest, PickableListIsSortedAndFiltered) {
    Add(QStringLiteral("Zoë Zimmer"), {QStringLiteral("+49 30 1234")});
    Add(QStringLiteral("émile Durand"), {QStringLiteral("+33 1 4000 0000")});
    Add(QStringLiteral("Bob"), {QStringLiteral("555-0100"), QStringLiteral("555-0199")});
    Add(QStringLiteral("ANNA"), {QStringLiteral("07700 900123")});
    Add(QStringLiteral("alice"), {QStringLiteral("07700 900456")});
    Add(QStringLiteral("No Number"), {});
    Add(QStringLiteral("Łukasz Żółw"), {QStringLiteral("+48 22 000")});

    CContactsDb db;
    ASSERT_EQ(db.Open(), S_OK);
    struct Case {
        const char* filter;
        std::vector<const char*> names;
    };
    // A filter of spaces counts as empty. Words may match in any order and inside a name, so "zim
    // zo" finds Zoë Zimmer and "a" finds Durand. Digits match without their punctuation: "+49
    // (30)" becomes 4930, which is found in 49301234. "number" finds nothing, since No Number has
    // no phone to pick. The last cases show that SQL wildcards and quotes are taken as plain text.
    const std::vector<Case> cases = {
        {"", {"alice", "ANNA", "Bob", "émile Durand", "Łukasz Żółw", "Zoë Zimmer"}},
        {"  ", {"alice", "ANNA", "Bob", "émile Durand", "Łukasz Żółw", "Zoë Zimmer"}},
        {"a", {"alice", "ANNA", "émile Durand", "Łukasz Żółw"}},
        {"EMILE", {"émile Durand"}},
        {"zoe", {"Zoë Zimmer"}},
        {"lukasz zolw", {"Łukasz Żółw"}},
        {"zim zo", {"Zoë Zimmer"}},
        {"0199", {"Bob"}},
        {"07700", {"alice", "ANNA"}},
        {"+49 (30)", {"Zoë Zimmer"}},
        {"number", {}},
        {"xyz", {}},
        {"%", {}},
        {"_", {}},
        {"' OR 1=1 --", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        std::vector<CContactSummary> rows;
        ASSERT_EQ(db.FindPickable(QString::fromUtf8(c.filter), &rows), S_OK);
        std::vector<Text> expected;
        for (const char* n : c.names)
            expected.push_back(QString::fromUtf8(n));
        EXPECT_EQ(Names(rows), expected);
    }
    // Both of Bob's numbers belong to one row, which carries the count.
    std::vector<CContactSummary> bob;
    ASSERT_EQ(db.FindPickable(QStringLiteral("bob"), &bob), S_OK);
    ASSERT_EQ(bob.size(), 1u);
    EXPECT_EQ(bob[0].phoneCount, 2);
}

TEST_F(ContactsDbTest, PropsOfMissingValuesAreFlagged) {
    const CEOID oid = Add(QString(), {QStringLiteral("42")});
    CContactsDb db;
    ASSERT_EQ(db.Open(), S_OK);
    const CEPROPID propid = Numbers(oid).at(0).propid;
    // In turn: a name the contact does not have, its real number, a phone id it never used, an id
    // of no known kind, and the id for phones in general, which names no single number.
    const CEPROPID ids[] = {PIMPR_NAME, propid, PhonePropId(900), 0x12345678, PIMPR_ALL_PHONE};
    std::vector<CEPROPVAL> values;
    // Missing values do not make the call fail. The answer has one entry for each id asked for, in
    // the same order, and the flag tells which of them hold a value.
    ASSERT_EQ(db.GetProps(oid, ids, 5, &values), S_OK);
    ASSERT_EQ(values.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(values[i].propid, ids[i]);
    EXPECT_EQ(values[0].wFlags, CEDB_PROPNOTFOUND);
    EXPECT_TRUE(values[0].lpwstr.isNull());
    EXPECT_EQ(values[1].wFlags, 0);
    EXPECT_EQ(values[1].lpwstr, QStringLiteral("42"));
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(values[i].wFlags, CEDB_PROPNOTFOUND);
    // A missing contact, unlike a missing value, fails the whole call. The id after oid is free,
    // as one contact was added.
    EXPECT_EQ(db.GetProps(oid + 1, ids, 2, &values), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
}

// Letters such as æ, ø and ß have no base letter with an accent to split off in Unicode, so they
// need folding of their own, while full-width letters become ordinary ones. For phone numbers,
// digits of other scripts count as digits, the match key keeps a leading plus, and text without
// digits falls back to the folded text.
TEST(SearchKey, FoldsCaseAccentsAndSpace) {
    EXPECT_EQ(SearchKey(QStringLiteral("  Ærøskøbing  STRAßE ")),
              QStringLiteral("aeroskobing strasse"));
    EXPECT_EQ(SearchKey(QStringLiteral("Ｆｕｌｌ")), QStringLiteral("full"));
    EXPECT_EQ(PhoneDigits(QStringLiteral("+1 (555) ٤٢")), QStringLiteral("155542"));
    EXPECT_EQ(PhoneMatchKey(QStringLiteral(" +44 20-7946 ")), QStringLiteral("+44207946"));
    EXPECT_EQ(PhoneMatchKey(QStringLiteral("SOS")), QStringLiteral("sos"));
}

} // namespace

namespace {

// Importing a card again must decide which old number each new one continues, because other
// records refer to numbers by property id.
TEST_F(ContactsDbTest, ANumberChangedInPlaceKeepsItsPropertyIdAndOnlyARemovedOneLosesIt) {
    struct Case {
        const char* what;
        std::vector<CCardPhone> before;
        std::vector<CCardPhone> after;
        // For each number after: the index of the number before whose id it keeps, or -1
        // for a new id.
        std::vector<int> keeps;
    };
    const CCardPhone cell = Phone("111", {"cell"});
    const CCardPhone home = Phone("222", {"home"});
    const CCardPhone work = Phone("333", {"work"});
    CCardPhone boat = Phone("444");
    boat.label = QStringLiteral("Boat");
    CCardPhone boatChanged = Phone("449");
    boatChanged.label = QStringLiteral("Boat");
    // An equal number keeps its id first, then one with the same label, then one at the same
    // position. In "changed at the same label", 222 keeps the id of index 1, and 119 takes over
    // index 0 as the other cell number. In "changed at the same position", 555 has a new label and
    // takes index 0 by its place. In "all changed", 7 and 8 follow their labels, and nothing is
    // left for 333.
    const std::vector<Case> cases = {
        {"same numbers in another order", {cell, home}, {home, cell}, {1, 0}},
        {"written differently", {cell}, {Phone("1-1-1", {"cell"})}, {0}},
        {"changed at the same label", {cell, home}, {home, Phone("119", {"cell"})}, {1, 0}},
        {"own label kept, number changed and moved", {cell, boat}, {boatChanged, cell}, {1, 0}},
        {"changed at the same position", {cell, home}, {Phone("555", {"work"}), home}, {0, 1}},
        {"removed", {cell, home, work}, {cell, work}, {0, 2}},
        {"added", {cell}, {cell, home}, {0, -1}},
        {"all changed",
         {cell, home},
         {Phone("7", {"cell"}), Phone("8", {"home"}), work},
         {0, 1, -1}},
    };
    CContactsDb db;
    ASSERT_EQ(db.Open(), S_OK);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database; a UID for each keeps them from updating one another's
        // contact.
        const QByteArray uid = "edit-" + QByteArray::number(++n);
        std::vector<CEOID> oids;
        ASSERT_EQ(db.Import({Card(uid.constData(), QStringLiteral("X"), c.before)}, nullptr, &oids),
                  S_OK);
        // The indexes in keeps count in this list, so it relies on a first import being read back
        // in the order of the card.
        std::vector<CPhoneNumber> before;
        ASSERT_EQ(db.ReadNumbers(oids[0], &before), S_OK);
        ASSERT_EQ(
            db.Import({Card(uid.constData(), QStringLiteral("X"), c.after)}, nullptr, nullptr),
            S_OK);
        std::vector<CPhoneNumber> after;
        ASSERT_EQ(db.ReadNumbers(oids[0], &after), S_OK);
        ASSERT_EQ(after.size(), c.after.size());
        std::set<CEPROPID> old;
        for (const CPhoneNumber& p : before)
            old.insert(p.propid);
        for (std::size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            // Looks the number up by its text, so the test does not depend on the order in which
            // an updated contact is read back. Within a case no number may occur twice.
            const auto found = std::find_if(after.begin(), after.end(), [&](const CPhoneNumber& p) {
                return p.number == c.after[i].number;
            });
            ASSERT_NE(found, after.end());
            if (c.keeps[i] >= 0)
                EXPECT_EQ(found->propid, before[static_cast<std::size_t>(c.keeps[i])].propid);
            else
                EXPECT_FALSE(old.count(found->propid)) << "a new number got an old id";
        }
    }
}

TEST_F(ContactsDbTest, AFirstVersionDatabaseIsBroughtUpToDateWithUidsAndKeepsItsIds) {
    QDir().mkpath(m_device);
    {
        CSqlConnection raw;
        ASSERT_EQ(raw.Open(DbPath(), {.create = true}), S_OK);
        // Ann has one number, in slot 2, with 3 as the next slot, as after removing a first
        // number. She and No Phone have no UID; Bob has one that must be kept. The ids are
        // inserted by hand, and AUTOINCREMENT goes on after the highest of them.
        ASSERT_EQ(raw.Exec(R"sql(
CREATE TABLE contacts(
    oid INTEGER PRIMARY KEY AUTOINCREMENT CHECK(oid BETWEEN 1 AND 4294967295),
    uid TEXT UNIQUE, name TEXT NOT NULL, sort_key TEXT NOT NULL,
    next_slot INTEGER NOT NULL DEFAULT 1);
CREATE INDEX contacts_by_sort_key ON contacts(sort_key, name);
CREATE TABLE phones(
    oid INTEGER NOT NULL REFERENCES contacts(oid) ON DELETE CASCADE,
    slot INTEGER NOT NULL CHECK(slot BETWEEN 1 AND 65535),
    number TEXT NOT NULL, digits TEXT NOT NULL, match_key TEXT NOT NULL,
    types TEXT NOT NULL, label TEXT NOT NULL,
    PRIMARY KEY(oid, slot)) WITHOUT ROWID;
INSERT INTO contacts VALUES(1, NULL, 'Ann', 'ann', 3), (2, 'kept-uid', 'Bob', 'bob', 2),
                           (3, NULL, 'No Phone', 'no phone', 1);
INSERT INTO phones VALUES(1, 2, '+1 555 01', '155501', '+155501', 'cell', 'Mobile'),
                         (2, 1, '777', '777', '777', '', 'Phone');
PRAGMA user_version = 1;
)sql"),
                  S_OK);
    }
    CContactsDb db;
    ASSERT_EQ(db.OpenExisting(), S_OK) << db.LastError().toStdString();
    CContact ann, bob;
    ASSERT_EQ(db.ReadContact(1, &ann), S_OK);
    ASSERT_EQ(db.ReadContact(2, &bob), S_OK);
    EXPECT_FALSE(ann.uid.isEmpty());
    EXPECT_EQ(bob.uid, QStringLiteral("kept-uid"));
    ASSERT_EQ(ann.phones.size(), 1u);
    // The number stays in slot 2. Moving it to the free slot 1 would break references to it.
    EXPECT_EQ(ann.phones[0].propid, PhonePropId(2));
    std::vector<CContactSummary> rows;
    // The digits 155501 contain 5550, so the filter matches across the space in the number.
    ASSERT_EQ(db.FindPickable(QStringLiteral("5550"), &rows), S_OK);
    ASSERT_EQ(Names(rows), std::vector<Text>{QStringLiteral("Ann")});
    ASSERT_EQ(db.FindPickable(Text(), &rows), S_OK);
    EXPECT_EQ(Names(rows), (std::vector<Text>{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    // A card without UID equal to a contact of the old file is still that contact.
    CImportResult result;
    ASSERT_EQ(db.Import({Card("", QStringLiteral("Ann"), {Phone("+1 555 01", {"cell"})})}, &result),
              S_OK);
    EXPECT_EQ(result.unchanged, 1);
    // The old file's ids go on where they were.
    CEOID next = 0;
    ASSERT_EQ(db.AddContact(Card("", QStringLiteral("New"), {Phone("9")}), &next), S_OK);
    // The file held ids 1 to 3, so the next is 4. A database made new starts far higher, an
    // upgraded one just goes on counting.
    EXPECT_EQ(next, 4u);
    db.Close();
    CSqlConnection raw;
    ASSERT_EQ(raw.Open(DbPath(), {.readOnly = true}), S_OK);
    CSqlStatement v;
    ASSERT_EQ(v.Prepare(raw, "PRAGMA user_version"), S_OK);
    ASSERT_EQ(v.Step(), S_OK);
    EXPECT_EQ(v.ColumnInt(0), CContactsDb::kSchemaVersion);
}

TEST_F(ContactsDbTest, ManyCardsWithoutUidSharingANameAreEachTheirOwnOrTheSame) {
    CContactsDb db;
    ASSERT_EQ(db.Open(), S_OK);
    std::vector<CContactCard> cards;
    for (int i = 0; i < 500; ++i)
        cards.push_back(Card("", QStringLiteral("Mum"), {Phone(QByteArray::number(1000 + i))}));
    // Has the name and number of the first card, so within the same import it must be recognised
    // as that contact and not become number 501.
    cards.push_back(Card("", QStringLiteral("Mum"), {Phone("1000")})); // the first one again
    cards.push_back(Card("", QString(), {}));                          // nothing at all
    CImportResult result;
    std::vector<CEOID> oids;
    ASSERT_EQ(db.Import(cards, &result, &oids), S_OK);
    // The 502 cards split into 500 added, one unchanged and one skipped for having neither name
    // nor number.
    EXPECT_EQ(result.added, 500);
    EXPECT_EQ(result.unchanged, 1);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(oids[500], oids[0]);
    // The second time the 500 contacts and the repeated card are unchanged, which makes 501; the
    // blank card is skipped again.
    ASSERT_EQ(db.Import(cards, &result, nullptr), S_OK);
    EXPECT_EQ(result.unchanged, 501);
    // A blank card is passed over within an import, but is an error when it is the one contact to
    // add.
    EXPECT_EQ(db.AddContact(Card("", QString(), {}), nullptr), E_INVALIDARG);
    std::vector<CContactSummary> all;
    ASSERT_EQ(db.ListContacts(&all), S_OK);
    EXPECT_EQ(all.size(), 500u);
    std::set<Text> uids;
    for (const CContactSummary& row : all) {
        CContact c;
        ASSERT_EQ(db.ReadContact(row.oid, &c), S_OK);
        uids.insert(c.uid);
    }
    EXPECT_EQ(uids.size(), 500u) << "every contact has a UID of its own";
    EXPECT_FALSE(uids.count(Text()));
}

} // namespace

namespace {

TEST_F(ContactsDbTest, TheNamePartsComeFromTheCardsAndGoToTheFieldsOfAMessage) {
    QDir().mkpath(m_device);
    {
        // A database of the second version, as an older program left it.
        CContactsDb db;
        ASSERT_EQ(db.Open(), S_OK);
        CEOID oid = 0;
        ASSERT_EQ(
            db.AddContact(Card("old-uid", QStringLiteral("Old Friend"), {Phone("+1 5")}), &oid),
            S_OK);
        db.Close();
        CSqlConnection raw;
        ASSERT_EQ(raw.Open(DbPath(), {}), S_OK);
        ASSERT_EQ(raw.Exec("ALTER TABLE contacts DROP COLUMN given_name;"
                           "ALTER TABLE contacts DROP COLUMN family_name;"
                           "PRAGMA user_version = 2;"),
                  S_OK);
    }
    CContactsDb db;
    ASSERT_EQ(db.OpenExisting(), S_OK) << db.LastError().toStdString();
    std::vector<CContactSummary> rows;
    ASSERT_EQ(db.ListContacts(&rows), S_OK);
    ASSERT_EQ(rows.size(), 1u);
    CContact old;
    ASSERT_EQ(db.ReadContact(rows[0].oid, &old), S_OK);
    // Nothing is guessed from the whole name.
    EXPECT_EQ(old.givenName, Text());
    EXPECT_EQ(old.familyName, Text());

    // The card's N fills them; an update by UID changes them on the same contact.
    std::vector<CContactCard> cards;
    CVCardError error;
    ASSERT_TRUE(CVCardReader::Parse("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:old-uid\r\nFN:Old Friend\r\n"
                                    "N:Friend;Old;;;\r\nTEL:+1 5\r\nEND:VCARD\r\n"
                                    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Berg;Anna;Maria;Dr.;\r\n"
                                    "TEL;CELL:+4917011\r\nEND:VCARD\r\n",
                                    &cards, &error));
    CImportResult result;
    std::vector<CEOID> oids;
    ASSERT_EQ(db.Import(cards, &result, &oids), S_OK);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(oids[0], rows[0].oid);
    CContact anna;
    ASSERT_EQ(db.ReadContact(oids[1], &anna), S_OK);
    EXPECT_EQ(anna.name, "Dr. Anna Maria Berg");
    EXPECT_EQ(anna.givenName, "Anna");
    EXPECT_EQ(anna.familyName, "Berg");

    // What the contact access reads for the fields, and a part that is not there.
    const CEPROPID ids[] = {PIMPR_FIRST_NAME, PIMPR_LAST_NAME, PIMPR_NAME};
    std::vector<CEPROPVAL> values;
    ASSERT_EQ(db.GetProps(oids[0], ids, 3, &values), S_OK);
    EXPECT_EQ(values[0].lpwstr, "Old");
    EXPECT_EQ(values[1].lpwstr, "Friend");
    EXPECT_EQ(values[2].lpwstr, "Old Friend");
    CEOID plain = 0;
    ASSERT_EQ(db.AddContact(Card("", QStringLiteral("Solo"), {Phone("9")}), &plain), S_OK);
    ASSERT_EQ(db.GetProps(plain, ids, 3, &values), S_OK);
    EXPECT_TRUE(values[0].wFlags & CEDB_PROPNOTFOUND);
    EXPECT_TRUE(values[0].lpwstr.isNull());
    // Neither id is ever taken for a phone number.
    EXPECT_EQ(PhoneSlot(PIMPR_FIRST_NAME), 0u);
    EXPECT_EQ(PhoneSlot(PIMPR_LAST_NAME), 0u);

    // A card without UID that is a stored contact fills in its parts, once.
    CEOID ann = 0;
    ASSERT_EQ(db.AddContact(Card("", QStringLiteral("Ann Lee"), {Phone("+1 7")}), &ann), S_OK);
    CContactCard split = Card("", QStringLiteral("Ann Lee"), {Phone("+1 7")});
    split.givenName = QStringLiteral("Ann");
    split.familyName = QStringLiteral("Lee");
    for (const int updated : {1, 0}) {
        ASSERT_EQ(db.Import({split}, &result, &oids), S_OK);
        EXPECT_EQ(oids[0], ann);
        EXPECT_EQ(result.updated, updated);
        EXPECT_EQ(result.unchanged, 1 - updated);
    }
    // One that does not tell them leaves them.
    ASSERT_EQ(db.Import({Card("", QStringLiteral("Ann Lee"), {Phone("+1 7")})}, &result), S_OK);
    EXPECT_EQ(result.unchanged, 1);
    CContact annLee;
    ASSERT_EQ(db.ReadContact(ann, &annLee), S_OK);
    EXPECT_EQ(annLee.givenName, "Ann");
    EXPECT_EQ(annLee.familyName, "Lee");

    // An export carries them in N, and reads back the same.
    const QByteArray card = CVCardWriter::Write({anna});
    EXPECT_TRUE(card.contains("\r\nN:Berg;Anna;;;\r\n")) << card.constData();
    std::vector<CContactCard> again;
    ASSERT_TRUE(CVCardReader::Parse(card, &again, &error));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].givenName, "Anna");
    EXPECT_EQ(again[0].familyName, "Berg");
    // A card that puts the whole name into the family part splits nothing.
    ASSERT_TRUE(CVCardReader::Parse("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ode Choir\r\n"
                                    "N:Ode Choir;;;;\r\nTEL:1\r\nEND:VCARD\r\n",
                                    &again, &error));
    EXPECT_EQ(again[0].familyName, Text());
}

// What a lookup gives for every slot of oid, against the phones ReadNumbers lists.
void ExpectLookupsGiveTheStoredNumbers(CContactsDb& db, CEOID oid) {
    SCOPED_TRACE(oid);
    std::vector<CPhoneNumber> numbers;
    ASSERT_EQ(db.ReadNumbers(oid, &numbers), S_OK);
    CContact contact;
    ASSERT_EQ(db.ReadContact(oid, &contact), S_OK);
    for (std::uint32_t slot = 1; slot <= 8; ++slot) {
        SCOPED_TRACE(slot);
        const auto stored =
            std::find_if(numbers.begin(), numbers.end(),
                         [&](const CPhoneNumber& p) { return p.propid == PhonePropId(slot); });
        // Alone, after the name, and as the second of two numbers asked at once.
        const CEPROPID one[] = {PIMPR_NAME, PhonePropId(slot)};
        const CEPROPID two[] = {PhonePropId(slot == 1 ? 2 : 1), PhonePropId(slot)};
        for (const CEPROPID* ids : {one, two}) {
            std::vector<CEPROPVAL> values;
            ASSERT_EQ(db.GetProps(oid, ids, 2, &values), S_OK);
            ASSERT_EQ(values.size(), 2u);
            EXPECT_EQ(values[1].propid, PhonePropId(slot));
            if (stored == numbers.end()) {
                EXPECT_TRUE(values[1].wFlags & CEDB_PROPNOTFOUND);
                EXPECT_TRUE(values[1].lpwstr.isNull());
            } else {
                EXPECT_EQ(values[1].wFlags, 0);
                EXPECT_EQ(values[1].lpwstr, stored->number);
            }
        }
    }
}

// A lookup reads the numbers that the contact's row keeps; they are what the phones table
// holds through every change of an import, in a file brought up from the third version,
// and where the row's copy is missing or damaged.
TEST_F(ContactsDbTest, ALookupGivesTheNumbersThePhonesTableHolds) {
    QDir().mkpath(m_device);
    std::vector<CEOID> oids;
    {
        CContactsDb db;
        ASSERT_EQ(db.Open(), S_OK);
        const std::vector<CContactCard> first = {
            Card("ann", QStringLiteral("Ann"),
                 {Phone("+44 7700 900001", {"cell"}),
                  Phone("\u260e \u0660\u0661\u0662 3", {"home"}), Phone("+1 555 0100", {"work"})}),
            Card("bob", QStringLiteral("Bob"), {}),
            Card("cy", QStringLiteral("Cy"), {Phone("0123", {"cell"})})};
        ASSERT_EQ(db.Import(first, nullptr, &oids), S_OK);
        for (const CEOID oid : oids)
            ExpectLookupsGiveTheStoredNumbers(db, oid);
        // A number gone, one changed in place, one new; every number of a contact gone.
        const std::vector<CContactCard> second = {
            Card("ann", QStringLiteral("Ann"),
                 {Phone("+44 7700 900001", {"cell"}), Phone("+1 555 0199", {"work"}),
                  Phone("\u00fc 77", {"fax"})}),
            Card("bob", QStringLiteral("Bob"), {Phone("5", {"cell"})}),
            Card("cy", QStringLiteral("Cy"), {})};
        ASSERT_EQ(db.Import(second, nullptr, nullptr), S_OK);
        for (const CEOID oid : oids)
            ExpectLookupsGiveTheStoredNumbers(db, oid);
        std::vector<CEPROPVAL> values;
        const CEPROPID home[] = {PIMPR_NAME, PhonePropId(2)};
        ASSERT_EQ(db.GetProps(oids[0], home, 2, &values), S_OK);
        EXPECT_TRUE(values[1].wFlags & CEDB_PROPNOTFOUND);
    }
    {
        // A database of the third version, as an older program left it.
        CSqlConnection raw;
        ASSERT_EQ(raw.Open(DbPath(), {}), S_OK);
        ASSERT_EQ(raw.Exec("ALTER TABLE contacts DROP COLUMN phone_numbers;"
                           "PRAGMA user_version = 3;"),
                  S_OK);
        // A number that another writer left as no UTF-8: as the phones table gives it.
        ASSERT_EQ(raw.Exec(("UPDATE phones SET number = CAST(x'42E298' AS TEXT) WHERE oid = " +
                            QByteArray::number(oids[1]))
                               .constData()),
                  S_OK);
    }
    CContactsDb db;
    ASSERT_EQ(db.OpenExisting(), S_OK) << db.LastError().toStdString();
    for (const CEOID oid : oids)
        ExpectLookupsGiveTheStoredNumbers(db, oid);
    // A copy that is missing, cut short or runs past its end: the phones table tells.
    CSqlConnection raw;
    ASSERT_EQ(raw.Open(DbPath(), {}), S_OK);
    for (const char* copy : {"NULL", "X'0100FF'", "X'010005000000313233'"}) {
        SCOPED_TRACE(copy);
        for (const CEOID oid : oids)
            ASSERT_EQ(raw.Exec((QByteArray("UPDATE contacts SET phone_numbers = ") + copy +
                                " WHERE oid = " + QByteArray::number(oid))
                                   .constData()),
                      S_OK);
        for (const CEOID oid : oids)
            ExpectLookupsGiveTheStoredNumbers(db, oid);
    }
}

} // namespace
