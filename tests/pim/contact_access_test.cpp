#include "device_fixture.h"

#include "platform/pim/choose_contact.h"

#include <QDir>

#include <functional>
#include <memory>
#include <vector>

namespace {

// ERROR_NOT_FOUND is 1168, or 0x490, so this is 0x80070490. It is the one failure that declares a
// reference dead, so it must not be returned on mere doubt.
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

using ContactAccessTest = DeviceTest;

TEST_F(ContactAccessTest, ResolvesNameAndNumberEachOptional) {
    const CEOID oid = Add(QStringLiteral("Ada Lovelace"),
                          {QStringLiteral("+44 20 7946 0001"), QStringLiteral("+44 7700 900002")});
    // Numbers come back in the order in which they were added, so index 1 is the +44 7700 number.
    const std::vector<CPhoneNumber> numbers = Numbers(oid);
    ASSERT_EQ(numbers.size(), 2u);

    // Filled beforehand to show that success replaces old text.
    Text name = QStringLiteral("old"), number = QStringLiteral("old");
    EXPECT_EQ(ResolveContactRef(oid, numbers[1].propid, &name, &number), S_OK);
    EXPECT_EQ(name, QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(number, QStringLiteral("+44 7700 900002"));

    Text onlyName;
    EXPECT_EQ(ResolveContactRef(ContactRef{oid, numbers[0].propid}, &onlyName, nullptr), S_OK);
    EXPECT_EQ(onlyName, QStringLiteral("Ada Lovelace"));
    Text onlyNumber;
    EXPECT_EQ(ResolveContactRef(oid, numbers[0].propid, nullptr, &onlyNumber), S_OK);
    EXPECT_EQ(onlyNumber, QStringLiteral("+44 20 7946 0001"));

    // Neither output asked: the contact is still opened, and its absence still noticed.
    EXPECT_EQ(ResolveContactRef(oid, numbers[0].propid, nullptr, nullptr), S_OK);
    EXPECT_EQ(ResolveContactRef(oid + 100, numbers[0].propid, nullptr, nullptr), kNotFound);
}

TEST_F(ContactAccessTest, DeletedContactFailsAndLeavesOutputs) {
    const CEOID oid = Add(QStringLiteral("Gone Soon"), {QStringLiteral("555 0100")});
    // Read while the contact exists, because its numbers cannot be listed after the deletion.
    const CEPROPID propid = Numbers(oid).at(0).propid;
    // This lookup gets the service going and lets it see the contact, so an answer remembered from
    // here would show up as a wrong success below.
    ASSERT_EQ(ResolveContactRef(oid, propid, nullptr, nullptr), S_OK);
    {
        // Deleted by another program while the service runs.
        CContactsDb db;
        ASSERT_EQ(db.Open(), S_OK);
        ASSERT_EQ(db.DeleteContact(oid), S_OK);
    }
    Text name = QStringLiteral("kept"), number = QStringLiteral("kept");
    EXPECT_EQ(ResolveContactRef(oid, propid, &name, &number), kNotFound);
    EXPECT_EQ(name, QStringLiteral("kept"));
    EXPECT_EQ(number, QStringLiteral("kept"));
    // 0 is not the id of a contact and is answered like one that was deleted.
    EXPECT_EQ(ResolveContactRef(0, propid, &name, &number), kNotFound);
}

TEST_F(ContactAccessTest, ChangesShowAtOnce) {
    CContactsDb db;
    ASSERT_EQ(db.Open(), S_OK);
    CContactCard card;
    // The uid ties both imports to one contact: the second updates it instead of adding another,
    // so oids[0] stays good.
    card.uid = QStringLiteral("u1");
    card.name = QStringLiteral("Before");
    card.phones = {{QStringLiteral("111"), {}, {}}};
    std::vector<CEOID> oids;
    ASSERT_EQ(db.Import({card}, nullptr, &oids), S_OK);
    const CEPROPID propid = Numbers(oids[0]).at(0).propid;
    Text name, number;
    ASSERT_EQ(ResolveContactRef(oids[0], propid, &name, &number), S_OK);
    EXPECT_EQ(name, QStringLiteral("Before"));

    // Changed while the service runs: the next lookup shows it.
    card.name = QStringLiteral("After");
    // Both the text and the label of the number change, yet the property id taken before must
    // still find it. References stored elsewhere depend on that.
    card.phones = {{QStringLiteral("1 1 1"), {QStringLiteral("work")}, {}}};
    ASSERT_EQ(db.Import({card}, nullptr, nullptr), S_OK);
    ASSERT_EQ(ResolveContactRef(oids[0], propid, &name, &number), S_OK);
    EXPECT_EQ(name, QStringLiteral("After"));
    EXPECT_EQ(number, QStringLiteral("1 1 1"));
}

TEST_F(ContactAccessTest, ContactWithoutNameResolvesEmpty) {
    const CEOID oid = Add(QString(), {QStringLiteral("999")});
    const CEPROPID propid = Numbers(oid).at(0).propid;
    Text name = QStringLiteral("x"), number;
    EXPECT_EQ(ResolveContactRef(oid, propid, &name, &number), S_OK);
    EXPECT_TRUE(name.isEmpty());
    // Empty but not null: the contact was found and has a blank name. The old "x" must be gone as
    // well.
    EXPECT_FALSE(name.isNull());
    EXPECT_EQ(number, QStringLiteral("999"));
}

TEST_F(ContactAccessTest, AReferenceWhoseNumberIsGoneFailsAsGone) {
    // The contact still exists, but a lookup that hands back no number must not pass for a
    // recipient: it fails as a deleted contact's does, so that its member is purged.
    CContactsDb db;
    ASSERT_EQ(db.Open(), S_OK);
    CContactCard card;
    card.uid = QStringLiteral("pat");
    card.name = QStringLiteral("Pat");
    card.phones = {{QStringLiteral("111"), {QStringLiteral("cell")}, {}},
                   {QStringLiteral("222"), {QStringLiteral("home")}, {}}};
    std::vector<CEOID> oids;
    ASSERT_EQ(db.Import({card}, nullptr, &oids), S_OK);
    const std::vector<CPhoneNumber> numbers = Numbers(oids[0]);
    ASSERT_EQ(numbers.size(), 2u);
    Text name = QStringLiteral("kept"), number = QStringLiteral("kept");
    ASSERT_EQ(ResolveContactRef(oids[0], numbers[1].propid, &name, &number), S_OK);

    card.phones.pop_back(); // the home number is removed from the card
    ASSERT_EQ(db.Import({card}, nullptr, nullptr), S_OK);
    // Set again because the successful lookup above has overwritten both texts.
    name = number = QStringLiteral("kept");
    // The id of the removed home number must not slide over to the number that is left, or a
    // message would go to the wrong phone.
    EXPECT_EQ(ResolveContactRef(oids[0], numbers[1].propid, &name, &number), kNotFound);
    EXPECT_EQ(ResolveContactRef(oids[0], numbers[1].propid, nullptr, nullptr), kNotFound);
    // Number 77 was never given out and 0 names no number at all. Both count as gone although the
    // contact exists and only its name is asked for.
    EXPECT_EQ(ResolveContactRef(oids[0], PhonePropId(77), &name, nullptr), kNotFound);
    EXPECT_EQ(ResolveContactRef(oids[0], 0, &name, nullptr), kNotFound);
    EXPECT_EQ(name, QStringLiteral("kept"));
    EXPECT_EQ(number, QStringLiteral("kept"));
    // Removing the second number leaves the id of the first one as it was.
    EXPECT_EQ(ResolveContactRef(oids[0], numbers[0].propid, &name, &number), S_OK);
    EXPECT_EQ(number, QStringLiteral("111"));
}

TEST_F(ContactAccessTest, AFileMovedAwayDuringTheRunNeverDeclaresAContactGone) {
    const CEOID ada = Add(QStringLiteral("Ada"), {QStringLiteral("1")});
    const CEPROPID adaNumber = Numbers(ada).at(0).propid;
    // Makes the service open the file before it is moved. A rename does not close open files, so
    // the old database could still be read afterwards.
    ASSERT_EQ(ResolveContactRef(ada, adaNumber, nullptr, nullptr), S_OK);
    // SQLite's -wal file can hold commits that are not yet in the main file, so the three files
    // move together to keep the moved database whole.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::rename(DbPath() + QLatin1String(suffix),
                      TempFile("moved.db") + QLatin1String(suffix));
    // Nothing at the path: whatever the moved file lacks is no proof of a deleted contact.
    EXPECT_EQ(ResolveContactRef(ada + 1, adaNumber, nullptr, nullptr), E_POINTER);
    // The contact is in the moved file but number 9 is not. Even so the answer is that the service
    // is down, because the file is no longer at its path.
    EXPECT_EQ(ResolveContactRef(ada, PhonePropId(9), nullptr, nullptr), E_POINTER);
    // Another database at the path is the device's from now on.
    const CEOID bea = Add(QStringLiteral("Bea"), {QStringLiteral("2")});
    Text name;
    EXPECT_EQ(ResolveContactRef(bea, Numbers(bea).at(0).propid, &name, nullptr), S_OK);
    EXPECT_EQ(name, QStringLiteral("Bea"));
    // With a database in place again, absence counts as proof. This holds only if Bea did not get
    // the very pair of ids that Ada had in the moved file.
    EXPECT_EQ(ResolveContactRef(ada, adaNumber, nullptr, nullptr), kNotFound);
}

// Every reference read at once, however many, as a lookup of each reads it: by one lookup
// each for a few, by one walk over the book for many.
TEST_F(ContactAccessTest, ManyAtOnceGiveWhatEachLookupGives) {
    const CEOID ada = Add(QStringLiteral("Ada"), {QStringLiteral("1"), QStringLiteral("2")});
    const CEOID gone = Add(QStringLiteral("Gone"), {QStringLiteral("3")});
    std::vector<ContactRef> refs;
    // A hundred contacts: a few references are looked up, many walked over.
    for (int i = 0; i < 100; ++i) {
        const CEOID oid = Add(QStringLiteral("Filler %1").arg(i), {QString::number(100 + i)});
        refs.push_back({oid, Numbers(oid).at(0).propid});
    }
    const std::vector<CPhoneNumber> adas = Numbers(ada);
    const CEPROPID goneNumber = Numbers(gone).at(0).propid;
    {
        CContactsDb db;
        ASSERT_EQ(db.Open(), S_OK);
        ASSERT_EQ(db.DeleteContact(gone), S_OK);
    }
    const std::vector<ContactRef> odd = {
        {ada, adas.at(1).propid}, {ada, adas.at(0).propid}, {ada, PhonePropId(77)},
        {gone, goneNumber},       {ada + 1000, adas.at(0).propid}, {ada, 0},
        {ada, PIMPR_NAME},        {0, adas.at(0).propid},   {ada, adas.at(1).propid}};
    std::vector<ContactRef> all = refs;
    all.insert(all.begin() + 5, odd.begin(), odd.end());
    const std::vector<ContactRef> many = all;
    for (const std::vector<ContactRef>* asked : {&odd, &many}) {
        std::vector<CNameAndNumber> values;
        ASSERT_EQ(ResolveContactRefs(*asked, &values), S_OK);
        ASSERT_EQ(values.size(), asked->size());
        for (std::size_t i = 0; i < asked->size(); ++i) {
            Text name;
            Text number;
            const HRESULT one = ResolveContactRef((*asked)[i], &name, &number);
            EXPECT_EQ(values[i].result, one) << i;
            if (SUCCEEDED(one)) {
                EXPECT_EQ(values[i].name, name) << i;
                EXPECT_EQ(values[i].number, number) << i;
            }
        }
    }
    std::vector<CNameAndNumber> values;
    ASSERT_EQ(ResolveContactRefs(odd, &values), S_OK);
    EXPECT_EQ(values[0].number, QStringLiteral("2"));
    EXPECT_EQ(values[3].result, kNotFound);
    EXPECT_EQ(values[2].result, kNotFound);
    ASSERT_EQ(ResolveContactRefs({}, &values), S_OK);
    EXPECT_TRUE(values.empty());
}

TEST_F(ContactAccessTest, ManyAtOnceFromAFileMovedAwayNeverDeclareAContactGone) {
    std::vector<ContactRef> refs;
    for (int i = 0; i < 20; ++i) {
        const CEOID oid = Add(QStringLiteral("Member %1").arg(i), {QString::number(i)});
        refs.push_back({oid, Numbers(oid).at(0).propid});
    }
    std::vector<CNameAndNumber> values;
    ASSERT_EQ(ResolveContactRefs(refs, &values), S_OK);
    refs.push_back({refs.back().contactId + 1, refs.back().propertyId});
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::rename(DbPath() + QLatin1String(suffix),
                      TempFile("moved.db") + QLatin1String(suffix));
    ASSERT_EQ(ResolveContactRefs(refs, &values), S_OK);
    ASSERT_EQ(values.size(), refs.size());
    EXPECT_EQ(values[0].result, S_OK);
    EXPECT_EQ(values[0].name, QStringLiteral("Member 0"));
    EXPECT_EQ(values.back().result, E_POINTER);
    // Another database at the path is the device's from now on.
    const CEOID bea = Add(QStringLiteral("Bea"), {QStringLiteral("2")});
    refs.push_back({bea, Numbers(bea).at(0).propid});
    ASSERT_EQ(ResolveContactRefs(refs, &values), S_OK);
    EXPECT_EQ(values.back().result, S_OK);
    EXPECT_EQ(values.back().name, QStringLiteral("Bea"));
}

TEST_F(ContactAccessTest, NoContactsDatabaseIsAServiceThatIsDownAndNoneIsMade) {
    // A mistyped or new device folder: nothing there, so nothing may look deleted.
    ASSERT_FALSE(QFile::exists(DbPath()));
    Text name = QStringLiteral("kept");
    EXPECT_EQ(ResolveContactRef(16777216, PhonePropId(1), &name, nullptr), E_POINTER);
    EXPECT_EQ(name, QStringLiteral("kept"));
    // SQLite by default creates a file that is missing when opened. An empty address book made
    // that way would let the next lookup report every stored contact as deleted.
    EXPECT_FALSE(QFile::exists(DbPath())) << "a lookup made an empty address book";
    // Made during the run by an import, it is used from then on.
    const CEOID late = Add(QStringLiteral("Late"), {QStringLiteral("1")});
    // A missing database is thus not a failed start: the service picks it up later in the same
    // run. A damaged one, as in the next test, is given up for the run.
    EXPECT_EQ(ResolveContactRef(late, Numbers(late).at(0).propid, &name, nullptr), S_OK);
    EXPECT_EQ(name, QStringLiteral("Late"));
}

TEST_F(ContactAccessTest, ServiceThatCannotStartFailsEveryLookupWithoutRetry) {
    const CEOID oid = Add(QStringLiteral("Kim"), {QStringLiteral("123")});
    const CEPROPID propid = Numbers(oid).at(0).propid;
    // Ends the service that the setup may have started, so that the next lookup has to start it on
    // the damaged file.
    ResetContactAppForTesting();
    // Copies the main file alone. That is enough to bring the contact back only if the -wal file
    // has been merged into it, which SQLite does when the last connection closes.
    const QByteArray good = ReadAll(DbPath());
    // Removed so that no log of the earlier database lies beside the damaged file or, later,
    // beside the restored one.
    QFile::remove(DbPath() + QStringLiteral("-wal"));
    QFile::remove(DbPath() + QStringLiteral("-shm"));
    // A SQLite file begins with a fixed header text, which a run of 'x' lacks, so it is not
    // recognised as a database.
    const QByteArray damaged(4096, 'x');
    WriteFile(DbPath(), damaged);

    Text name = QStringLiteral("kept");
    EXPECT_EQ(ResolveContactRef(oid, propid, &name, nullptr), E_POINTER);
    std::shared_ptr<IPOutlookApp2> app;
    EXPECT_EQ(GetContactApp(&app), E_POINTER);
    EXPECT_FALSE(app);
    // Repairing the file during the run changes nothing: the start is tried once.
    WriteFile(DbPath(), good);
    EXPECT_EQ(ResolveContactRef(oid, propid, &name, nullptr), E_POINTER);
    EXPECT_EQ(name, QStringLiteral("kept"));

    // The chooser does not depend on the service.
    ScriptedChooser chooser;
    CContactChooserScope scope(&chooser);
    chooser.oid = oid;
    chooser.propid = propid;
    Text picked;
    EXPECT_EQ(PickContactNumber(nullptr, &picked, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(picked, QStringLiteral("Kim"));

    // The next run starts on the repaired file.
    ResetContactAppForTesting();
    EXPECT_EQ(ResolveContactRef(oid, propid, &name, nullptr), S_OK);
    EXPECT_EQ(name, QStringLiteral("Kim"));
}

TEST_F(ContactAccessTest, ServiceDownForEveryBadDatabase) {
    struct Case {
        const char* what;
        // Is handed the test because it needs Add, DbPath and m_device. A failed ASSERT inside it
        // leaves only this function, and the loop goes on.
        std::function<void(DeviceTest*)> make;
    };
    const std::vector<Case> cases = {
        {"newer schema",
         [](DeviceTest* t) {
             // Add makes a proper database first, so the raised version number is the only thing
             // wrong with it.
             t->Add(QStringLiteral("A"), {QStringLiteral("1")});
             CSqlConnection db;
             ASSERT_EQ(db.Open(t->DbPath(), {}), S_OK);
             ASSERT_EQ(db.Exec("PRAGMA user_version = 99"), S_OK);
         }},
        {"foreign database",
         [](DeviceTest* t) {
             QDir().mkpath(t->m_device);
             // SQLite takes a file of zero bytes as an empty database. The table added below makes
             // it well formed but not a contacts database.
             WriteFile(t->DbPath(), QByteArray());
             CSqlConnection db;
             ASSERT_EQ(db.Open(t->DbPath(), {}), S_OK);
             ASSERT_EQ(db.Exec("CREATE TABLE other(x)"), S_OK);
         }},
        {"device folder cannot be made",
         [](DeviceTest* t) { WriteFile(t->m_device, "a file where the folder should be"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // m_device can be a folder or a plain file, depending on the case before; each of these
        // two calls removes one kind.
        QDir(m_device).removeRecursively();
        QFile::remove(m_device);
        c.make(this);
        // Comes after make, because Add may have started the service on a database that was still
        // good.
        ResetContactAppForTesting();
        const QByteArray before = ReadAll(DbPath());
        EXPECT_EQ(ResolveContactRef(1, PhonePropId(1), nullptr, nullptr), E_POINTER);
        // A refused database must stay byte for byte as it was: it may belong to a newer release
        // or to another program.
        EXPECT_EQ(ReadAll(DbPath()), before);
    }
}

TEST_F(ContactAccessTest, OneObjectForTheRunAndNoReferenceKept) {
    const CEOID oid = Add(QStringLiteral("Lee"), {QStringLiteral("5")});
    std::shared_ptr<IPOutlookApp2> first, second;
    ASSERT_EQ(GetContactApp(&first), S_OK);
    ASSERT_EQ(GetContactApp(&second), S_OK);
    EXPECT_EQ(first.get(), second.get());
    // Dropped so that the count below covers only `first` and whatever the service keeps for
    // itself.
    second.reset();
    const long held = first.use_count();
    ASSERT_EQ(ResolveContactRef(oid, Numbers(oid).at(0).propid, nullptr, nullptr), S_OK);
    // The failing lookup matters as much as the successful one: its early way out has to release
    // the service too.
    ASSERT_EQ(ResolveContactRef(oid + 1, 0, nullptr, nullptr), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
    // Items hold the service; none may outlive its lookup.
    EXPECT_EQ(first.use_count(), held);
}

TEST_F(ContactAccessTest, PickHandsBackTheChoiceAndTheRequestIsAnyPhone) {
    const CEOID oid = Add(QStringLiteral("Ana Souza"),
                          {QStringLiteral("+55 11 5555 0000"), QStringLiteral("+55 11 9999 1111")});
    // The second number is chosen, so a result that simply took the contact's first number would
    // be noticed.
    const CEPROPID propid = Numbers(oid).at(1).propid;
    ScriptedChooser chooser;
    CContactChooserScope scope(&chooser);
    chooser.oid = oid;
    chooser.propid = propid;
    // The chooser's name need not be the stored one.
    chooser.shownName = QStringLiteral("Souza, Ana");

    Text name, number;
    CEOID pickedOid = 0;
    CEPROPID pickedProp = 0;
    ASSERT_EQ(PickContactNumber(nullptr, &name, &number, &pickedOid, &pickedProp), S_OK);
    EXPECT_EQ(name, QStringLiteral("Souza, Ana"));
    EXPECT_EQ(number, QStringLiteral("+55 11 9999 1111"));
    EXPECT_EQ(pickedOid, oid);
    EXPECT_EQ(pickedProp, propid);
    EXPECT_EQ(chooser.lastRequest.flags, 0x18u);
    EXPECT_EQ(chooser.lastRequest.requiredProperties, std::vector<CEPROPID>{0x1804001F});
    // Null rather than empty: no title and no filter were asked for.
    EXPECT_TRUE(chooser.lastRequest.title.isNull());
    EXPECT_TRUE(chooser.lastRequest.incrementalFilter.isNull());

    Text resolved;
    ASSERT_EQ(ResolveContactRef(pickedOid, pickedProp, &resolved, &number), S_OK);
    // Resolving gives the stored name and not the one the chooser showed. The two ids are what
    // carries the choice from one call to the other.
    EXPECT_EQ(resolved, QStringLiteral("Ana Souza"));
    EXPECT_EQ(number, QStringLiteral("+55 11 9999 1111"));

    // Every output is optional.
    EXPECT_EQ(PickContactNumber(nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
    // The call without outputs has still asked the user.
    EXPECT_EQ(chooser.calls, 2);
}

TEST_F(ContactAccessTest, CancelledOrMissingChooserLeavesEveryOutput) {
    ScriptedChooser chooser;
    chooser.cancel = true;
    Text name = QStringLiteral("n"), number = QStringLiteral("m");
    CEOID oid = 7;
    CEPROPID propid = 9;
    {
        // Ends with this block, so the second call below finds no chooser in place.
        CContactChooserScope scope(&chooser);
        EXPECT_EQ(PickContactNumber(nullptr, &name, &number, &oid, &propid),
                  HRESULT_FROM_WIN32(ERROR_CANCELLED));
    }
    // Only that it fails is fixed here, not with which code.
    EXPECT_TRUE(FAILED(PickContactNumber(nullptr, &name, &number, &oid, &propid)));
    // Checked after both calls, so neither the cancelled nor the missing chooser may have written
    // anything.
    EXPECT_EQ(name, QStringLiteral("n"));
    EXPECT_EQ(number, QStringLiteral("m"));
    EXPECT_EQ(oid, 7u);
    EXPECT_EQ(propid, 9u);
}

// A chooser that hands out strings even when it fails must not leak them, and one that
// returns only what the flags ask.
class EmptyChooser : public IContactChooser {
public:
    // Reports success and sets both ids but gives no name and no number, so the caller has to cope
    // with strings that were never filled.
    HRESULT Choose(const CContactChooserRequest&, CContactChoice* choice) override {
        choice->oid = 3;
        choice->propid = PhonePropId(2);
        return S_OK;
    }
};

TEST_F(ContactAccessTest, ChooseContactRecordChecksAndNullStrings) {
    EmptyChooser chooser;
    CContactChooserScope scope(&chooser);
    CHOOSECONTACT bad{};
    // The record carries its own size, which has to match the structure: 52 is refused here, while
    // sizeof(cc) is accepted below.
    bad.cbSize = 52;
    EXPECT_EQ(ChooseContact(&bad), E_INVALIDARG);
    EXPECT_EQ(ChooseContact(nullptr), E_INVALIDARG);

    CHOOSECONTACT cc{};
    cc.cbSize = sizeof(cc);
    cc.dwFlags = CCF_RETURNPROPERTYVALUE;
    ASSERT_EQ(ChooseContact(&cc), S_OK);
    // The name was not requested by the flags, so its pointer stays null. The number was, and so
    // it comes back as an allocated empty string even though the chooser supplied none.
    EXPECT_EQ(cc.bstrContactName, nullptr);
    ASSERT_NE(cc.bstrPropertyValueSelected, nullptr);
    EXPECT_EQ(cc.bstrPropertyValueSelected[0], u'\0');
    // The returned string belongs to the caller, who has to free it.
    SysFreeString(cc.bstrPropertyValueSelected);

    Text name = QStringLiteral("x"), number = QStringLiteral("y");
    CEOID oid = 0;
    ASSERT_EQ(PickContactNumber(nullptr, &name, &number, &oid, nullptr), S_OK);
    // After a success missing strings overwrite the old text with empty ones, unlike a cancelled
    // choice, which keeps it.
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(number.isEmpty());
    EXPECT_EQ(oid, 3u);
}

} // namespace
