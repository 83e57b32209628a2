/*
 * Checks CGroupsDb against hand-written bytes, damaged files, injected faults and a second object
 * open on the same file. The recurring question is which id a new group gets. It must lie above
 * the last record, above what this object handed out before and above any group id found in the
 * members file, so that members are not passed on to a group they never belonged to. The last of
 * these makes adding a group depend on a second file, which is read but not changed. Records are
 * 132 bytes, an id and 64 UTF-16 units.
 */
#include "store/groups_db.h"

#include "store_fixture.h"

namespace {

using GroupsDbTest = StoreTest;

TEST_F(GroupsDbTest, FirstOpenWritesTheRecipientsGroup) {
    CGroupsDb db;
    ASSERT_EQ(db.Open(), 0u);
    EXPECT_EQ(db.LastId(), 1);
    EXPECT_EQ(Bytes("Groups"), LoadFixture("groups_first.hex"));
    std::int32_t id = 0;
    ASSERT_EQ(db.AddGroup(QStringLiteral("Family"), &id), 0u);
    EXPECT_EQ(id, 2);
    db.Close();

    // A second Open of the file writes nothing.
    CGroupsDb again;
    // The count of 2 shows that the first group is written only into a file without records, not
    // at each Open.
    ASSERT_EQ(again.Open(), 0u);
    EXPECT_EQ(again.LastId(), 2);
    EXPECT_EQ(again.RecordCount(), 2);
}

TEST_F(GroupsDbTest, ReadsHandWrittenRecordsAndWritesTheSameBytes) {
    const QByteArray fixture = LoadFixture("groups_three.hex");
    SetBytes("Groups", fixture);
    CGroupsDb db;
    ASSERT_EQ(db.Open(), 0u);
    EXPECT_EQ(db.LastId(), 7);
    Text name;
    std::uint32_t index = 0;
    ASSERT_EQ(db.FindGroup(2, &name, &index), 0u);
    EXPECT_EQ(name, QStringLiteral("Family"));
    EXPECT_EQ(index, 1u);
    ASSERT_EQ(db.FindGroup(7, &name), 0u);
    // An empty name is a valid record and is found by its id like the others.
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(db.FindGroup(3), ERROR_NOT_FOUND);
    std::int32_t id = 0;
    ASSERT_EQ(db.AddGroup(QStringLiteral("Work"), &id), 0u);
    EXPECT_EQ(id, 8);
    ASSERT_EQ(db.ReadGroupAt(3, &id, &name), 0u);
    EXPECT_EQ(name, QStringLiteral("Work"));

    // What the store writes matches the hand-written layout byte for byte.
    SetBytes("Groups", {});
    CGroupsDb fresh;
    ASSERT_EQ(fresh.Open(), 0u);
    ASSERT_EQ(fresh.AddGroup(QStringLiteral("Family")), 0u);
    // Ids 3 to 6 are used up and their records removed again, so that the next add gets 7 and the
    // file holds ids 1, 2 and 7, as the fixture does.
    for (int i = 3; i <= 6; ++i)
        ASSERT_EQ(fresh.AddGroup(QString::number(i)), 0u);
    // Index 2 each time: deleting a record moves the later ones down, so the next one to go is
    // always at the same place.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(fresh.DeleteRecord(2), 0u);
    ASSERT_EQ(fresh.AddGroup(Text(), &id), 0u);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(Bytes("Groups"), fixture);
}

TEST_F(GroupsDbTest, NameLimits) {
    CGroupsDb db;
    ASSERT_EQ(db.Open(), 0u);
    ASSERT_EQ(db.AddGroup(Text(63, QChar(0x4E2D))), 0u);
    const QByteArray bytes = Bytes("Groups");
    ASSERT_EQ(bytes.size(), 2 * 132);
    // Units are stored low byte first, so 0x4E2D becomes 2D 4E. The last of 63 units stands at
    // byte 4 + 2 * 62 = 128 and the terminator at 130.
    EXPECT_EQ(bytes.mid(132 + 128, 2), QByteArray("\x2D\x4E", 2));
    EXPECT_EQ(bytes.mid(132 + 130, 2), QByteArray(2, '\0'));
    // The 64th unit would take the terminator's place, so the name is refused and neither the file
    // nor the last id changes.
    EXPECT_EQ(db.AddGroup(Text(64, QChar(u'n'))), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(Bytes("Groups"), bytes);
    EXPECT_EQ(db.LastId(), 2);
}

TEST_F(GroupsDbTest, DamagedFileIsReadAsItStands) {
    const QByteArray fixture = LoadFixture("groups_damaged.hex");
    SetBytes("Groups", fixture);
    CGroupsDb db;
    ASSERT_EQ(db.Open(), 0u);
    EXPECT_EQ(db.RecordCount(), 2);
    // LastId is the id of the last whole record, even when it is negative. It is not the highest
    // id in the file, which would be 0 here.
    EXPECT_EQ(db.LastId(), -2);
    std::int32_t id = 1;
    Text name;
    ASSERT_EQ(db.ReadGroupAt(0, &id, &name), 0u);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(name, Text(64, QChar(u'A'))) << "the field ends the name";
    ASSERT_EQ(db.ReadGroupAt(1, &id, &name), 0u);
    EXPECT_EQ(id, -2);
    // An unpaired surrogate comes back as it stands, neither replaced nor dropped.
    ASSERT_EQ(name.size(), 2);
    EXPECT_EQ(name[0].unicode(), 0xD800);
    EXPECT_EQ(db.ReadGroupAt(2, &id, &name), ERROR_INVALID_INDEX);
    EXPECT_EQ(db.FindGroup(9), ERROR_NOT_FOUND);
    EXPECT_EQ(Bytes("Groups"), fixture);

    // An add overwrites the unfinished tail with a whole record.
    ASSERT_EQ(db.AddGroup(QStringLiteral("ok"), &id), 0u);
    // Counting on from -2 would give -1, but a new id is at least 1.
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Bytes("Groups").size(), 3 * 132);
}

TEST_F(GroupsDbTest, TwoOpenObjectsHandOutDifferentIds) {
    CGroupsDb screen;
    CGroupsDb picker;
    ASSERT_EQ(screen.Open(), 0u);
    ASSERT_EQ(picker.Open(), 0u);
    // Each object has to notice what the other one added: the ids 2, 3 and 4 come out in turn,
    // although each object was opened when the last id was 1.
    std::int32_t a = 0, b = 0, c = 0;
    ASSERT_EQ(picker.AddGroup(QStringLiteral("from picker"), &a), 0u);
    ASSERT_EQ(screen.AddGroup(QStringLiteral("from screen"), &b), 0u);
    ASSERT_EQ(picker.AddGroup(QStringLiteral("again"), &c), 0u);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4);

    // Deleting the last group does not lower the ids an open object hands out.
    std::uint32_t index = 0;
    ASSERT_EQ(screen.FindGroup(4, nullptr, &index), 0u);
    ASSERT_EQ(screen.DeleteRecord(index), 0u);
    ASSERT_EQ(picker.AddGroup(QStringLiteral("after delete"), &c), 0u);
    // The picker handed out 4 itself and remembers it, so it goes on with 5 although the last
    // record in the file is now 3.
    EXPECT_EQ(c, 5);
    ASSERT_EQ(picker.FindGroup(5, nullptr, &index), 0u);
    ASSERT_EQ(picker.DeleteRecord(index), 0u);
    CGroupsDb reopened;
    ASSERT_EQ(reopened.Open(), 0u);
    ASSERT_EQ(reopened.AddGroup(QStringLiteral("reused"), &c), 0u);
    // A new object knows only the records: after 5 is deleted as well, the last one is 3, and 4 is
    // given out a second time.
    EXPECT_EQ(c, 4);
}

TEST_F(GroupsDbTest, OpenFailsWhenTheRecipientsGroupCannotBeWritten) {
    {
        CFileFaultScope fault({FileOp::Write, ERROR_GEN_FAILURE, 2});
        CGroupsDb db;
        EXPECT_EQ(db.Open(), ERROR_GEN_FAILURE);
        // An object whose Open failed reports -1, not 0 records.
        EXPECT_EQ(db.RecordCount(), -1);
    }
    CGroupsDb db;
    ASSERT_EQ(db.Open(), 0u);
    Text name;
    ASSERT_EQ(db.FindGroup(1, &name), 0u);
    EXPECT_EQ(name, QStringLiteral("Recipients"));
    // The failed write left no whole record, so this Open writes the first group again from the
    // start of the file instead of behind the remains.
    EXPECT_EQ(db.RecordCount(), 1) << "the torn record was overwritten";
}

} // namespace

namespace {

// Members left behind by a group deleted before (a crash between the two steps of an older
// version, another program) never pass to a new group: its id is above every group id that
// a member names.
TEST_F(GroupsDbTest, ANewGroupNeverTakesAnIdThatMembersCarry) {
    {
        CGroupsDb db;
        ASSERT_EQ(db.Open(), 0u);
        ASSERT_EQ(db.AddGroup(QStringLiteral("Family")), 0u);
    }
    // Two member records of 16 bytes, each with its id at byte 0 and its group at byte 4. Member 1
    // names group 9, which does not exist, and member 2 names group 2.
    QByteArray members(32, '\0');
    PutInt32(members, 0, 1);
    PutInt32(members, 4, 9);
    PutInt32(members, 16, 2);
    PutInt32(members, 20, 2);
    SetBytes("Members", members);
    CGroupsDb db;
    ASSERT_EQ(db.Open(), 0u);
    std::int32_t id = 0;
    ASSERT_EQ(db.AddGroup(QStringLiteral("Friends"), &id), 0u);
    // The groups alone would give 3. The highest group named by a member is 9, so the new one is
    // 10.
    EXPECT_EQ(id, 10);
    EXPECT_EQ(Bytes("Members"), members) << "the members file is only read";
    // A members file that cannot be read gives no id that may be in use.
    {
        CFileFaultScope fault({FileOp::Read, ERROR_GEN_FAILURE});
        EXPECT_NE(db.AddGroup(QStringLiteral("Others")), 0u);
    }
    // Groups 1, 2 and 10: the refused add left no record behind.
    EXPECT_EQ(db.RecordCount(), 3);
}

} // namespace
