#include "store/members_db.h"

#include "store_fixture.h"

#include <QFileInfo>

#include <ostream>
#include <vector>

namespace {

struct Row {
    std::int32_t memberId;
    std::int32_t groupId;
    ContactRef contact;
    friend bool operator==(const Row&, const Row&) = default;
};

// googletest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Row. The contact prints as contactId/propertyId.
void PrintTo(const Row& r, std::ostream* os) {
    *os << "{" << r.memberId << ", " << r.groupId << ", " << r.contact.contactId << "/"
        << r.contact.propertyId << "}";
}

class MembersDbTest : public StoreTest {
protected:
    // Walks the indexes from 0 until ReadMemberAt returns an error. A failed read ends the walk
    // just as the end of the table does, so a fault still pending here would show up as missing
    // rows.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        Row row{};
        for (std::uint32_t i = 0;
             m_db.ReadMemberAt(i, &row.memberId, &row.groupId, &row.contact) == 0; ++i)
            rows.push_back(row);
        return rows;
    }

    // The property id is derived from the contact, so contact 3 is stored as {3, 103}. A failed
    // assertion here leaves only this helper, and the calling test goes on.
    void Add(std::int32_t group, std::uint32_t contact) {
        ASSERT_EQ(m_db.AddMember(group, {contact, contact + 100}), 0u);
    }

    // Starts out closed: each test calls Open itself, after planting the file it needs.
    CMembersDb m_db;
};

TEST_F(MembersDbTest, MissingFileOpensEmptyAndNeverWrites) {
    ASSERT_EQ(m_db.Open(), 0u);
    EXPECT_EQ(Bytes("Members").size(), 0);
    EXPECT_EQ(m_db.LastId(), 0);
    std::int32_t id = 0;
    // With a last id of 0 the first member gets id 1. Both contact values have their top bit set,
    // which shows that they are stored as plain 32-bit patterns.
    ASSERT_EQ(m_db.AddMember(1, {0xDEADBEEF, 0x80000001}, &id), 0u);
    EXPECT_EQ(id, 1);
    // Four little-endian 32-bit fields in the order member id, group id, contact id, property id.
    // The length 16 is passed because the literal contains zero bytes, at which a plain C string
    // would end.
    EXPECT_EQ(Bytes("Members"), QByteArray("\x01\0\0\0\x01\0\0\0\xEF\xBE\xAD\xDE\x01\0\0\x80", 16));
}

TEST_F(MembersDbTest, ReadsHandWrittenRecords) {
    const QByteArray fixture = LoadFixture("members_three.hex");
    SetBytes("Members", fixture);
    ASSERT_EQ(m_db.Open(), 0u);
    // The last id is the id in the last record, not the record count, which is 3 here.
    EXPECT_EQ(m_db.LastId(), 7);
    EXPECT_EQ(Rows(),
              (std::vector<Row>{
                  {3, 1, {10, 0x80000001}}, {5, 2, {0xFFFFFFFF, 2}}, {7, 1, {11, 0x80000003}}}));
    std::int32_t group = 0;
    ContactRef contact;
    std::uint32_t index = 0;
    ASSERT_EQ(m_db.FindMember(5, &group, &contact, &index), 0u);
    EXPECT_EQ(group, 2);
    EXPECT_EQ(contact, (ContactRef{0xFFFFFFFF, 2}));
    EXPECT_EQ(index, 1u);
    std::int32_t id = 0;
    // Valid indexes are 0 to 2, so index 3 is the first one past the end.
    EXPECT_EQ(m_db.ReadMemberAt(3, &id), ERROR_INVALID_INDEX);
    EXPECT_EQ(Bytes("Members"), fixture);

    ASSERT_EQ(m_db.AddMember(2, {1, 2}, &id), 0u);
    // One more than the last id 7. The gaps at 4 and 6 are not filled.
    EXPECT_EQ(id, 8);
    // The outputs of FindMember are optional: null skips the group and the contact.
    ASSERT_EQ(m_db.FindMember(8, nullptr, nullptr, &index), 0u);
    EXPECT_EQ(index, 3u);
}

TEST_F(MembersDbTest, UpdateChangesTheContactBytesOnly) {
    SetBytes("Members", LoadFixture("members_three.hex"));
    ASSERT_EQ(m_db.Open(), 0u);
    const QByteArray before = Bytes("Members");
    ASSERT_EQ(m_db.UpdateMemberAt(1, {0x01020304, 0x05060708}), 0u);
    const QByteArray after = Bytes("Members");
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        // Record 1 starts at byte 16 and its contact follows two 4-byte ids, so bytes 24 to 31 may
        // change and the rest must not.
        if (i >= 16 + 8 && i < 32)
            continue;
        EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
    EXPECT_EQ(after.mid(24, 8), QByteArray("\x04\x03\x02\x01\x08\x07\x06\x05", 8));
    EXPECT_EQ(m_db.UpdateMemberAt(3, {1, 1}), ERROR_INVALID_INDEX);
}

TEST_F(MembersDbTest, FindMissingReadsTheFileOnce) {
    ASSERT_EQ(m_db.Open(), 0u);
    for (std::uint32_t c = 1; c <= 6; ++c)
        Add(1, c);
    // Reset after the additions, so that the counts below belong to the search alone. Six records
    // take 96 bytes, and one read has to fetch them together.
    CFileFaults::ResetCounters();
    EXPECT_EQ(m_db.FindMember(99), ERROR_NOT_FOUND);
    // Small records are read many at a time, and the size is taken once per scan.
    EXPECT_EQ(CFileFaults::Counters().reads, 1u);
    EXPECT_EQ(CFileFaults::Counters().sizes, 1u);
    EXPECT_EQ(CFileFaults::Counters().writes, 0u);
}

TEST_F(MembersDbTest, IdOfTheDeletedHighestIsReusedAfterReopening) {
    ASSERT_EQ(m_db.Open(), 0u);
    for (std::uint32_t c = 1; c <= 5; ++c)
        Add(2, c);
    std::uint32_t index = 0;
    ASSERT_EQ(m_db.FindMember(5, nullptr, nullptr, &index), 0u);
    // Removes id 5, which leaves the record with id 4 as the last one.
    ASSERT_EQ(m_db.DeleteRecord(index), 0u);
    m_db.Close();
    // Open takes the last id from the file again. It finds 4, so the next member gets 5 a second
    // time; an id is therefore not unique over the life of the file.
    ASSERT_EQ(m_db.Open(), 0u);
    std::int32_t id = 0;
    ASSERT_EQ(m_db.AddMember(2, {9, 9}, &id), 0u);
    EXPECT_EQ(id, 5);
}

TEST_F(MembersDbTest, DeleteGroupMembersKeepsTheOthersInOrder) {
    ASSERT_EQ(m_db.Open(), 0u);
    const std::int32_t A = 3, B = 4;
    // The five additions get the ids 1 to 5, so group A holds 1, 3 and 4, and group B holds 2 and
    // 5. The survivors must keep both their ids and their order.
    Add(A, 1);
    Add(B, 2);
    Add(A, 3);
    Add(A, 4);
    Add(B, 5);
    CFileFaults::ResetCounters();
    EXPECT_EQ(m_db.DeleteGroupMembers(A), 0u);
    EXPECT_EQ(CFileFaults::Counters().flushes, 1u) << "one sync for the whole operation";
    EXPECT_EQ(Rows(), (std::vector<Row>{{2, B, {2, 102}}, {5, B, {5, 105}}}));

    CFileFaults::ResetCounters();
    const QByteArray bytes = Bytes("Members");
    // Group A is empty by now and group 0 never had a member. Deleting from either succeeds
    // without touching the file or syncing it.
    EXPECT_EQ(m_db.DeleteGroupMembers(A), 0u);
    EXPECT_EQ(m_db.DeleteGroupMembers(0), 0u);
    EXPECT_EQ(Bytes("Members"), bytes);
    EXPECT_EQ(CFileFaults::Counters().flushes, 0u);
}

TEST_F(MembersDbTest, AFailedDeleteGroupMembersSaysSoAndDeletesNone) {
    ASSERT_EQ(m_db.Open(), 0u);
    Add(3, 1);
    Add(4, 2);
    Add(3, 3);
    const std::vector<Row> before = Rows();
    // One fault for each stage a deletion depends on: memory, reading, the journal and the write
    // itself. The rounds can share one table because a failed deletion has to leave it as it was.
    for (const FileFault& fault : {FileFault{FileOp::Allocate}, FileFault{FileOp::Read},
                                   FileFault{FileOp::Write, ERROR_DISK_FULL},
                                   FileFault{FileOp::JournalWrite, ERROR_DISK_FULL}}) {
        CFileFaultScope scope(fault);
        EXPECT_NE(m_db.DeleteGroupMembers(3), 0u) << static_cast<int>(fault.op);
        // Rows reads through the same faulting layer while the scope is still alive, so the
        // deletion must already have used up the read fault.
        EXPECT_EQ(Rows(), before);
    }
}

TEST_F(MembersDbTest, CopyVisitsOnlyTheRecordsPresentAtItsStart) {
    ASSERT_EQ(m_db.Open(), 0u);
    Add(2, 1);
    Add(5, 2);
    Add(2, 3);
    Add(2, 1);
    CFileFaults::ResetCounters();
    // Copying a group into itself would never end if the copies were visited too.
    ASSERT_EQ(m_db.CopyGroupMembers(2, 2), 0u);
    EXPECT_EQ(CFileFaults::Counters().flushes, 1u) << "one sync for the whole copy";
    // Group 2 now has six members, the three originals and their copies, so group 1 receives six
    // records with the ids 8 to 13. Contact 1 occurs repeatedly, and duplicates are copied as they
    // are.
    ASSERT_EQ(m_db.CopyGroupMembers(1, 2), 0u);
    const std::vector<Row> rows = Rows();
    // Skips the four records added by hand.
    const std::vector<Row> copies(rows.begin() + 4, rows.end());
    EXPECT_EQ(copies, (std::vector<Row>{{5, 2, {1, 101}},
                                        {6, 2, {3, 103}},
                                        {7, 2, {1, 101}},
                                        {8, 1, {1, 101}},
                                        {9, 1, {3, 103}},
                                        {10, 1, {1, 101}},
                                        {11, 1, {1, 101}},
                                        {12, 1, {3, 103}},
                                        {13, 1, {1, 101}}}));

    CFileFaults::ResetCounters();
    const QByteArray bytes = Bytes("Members");
    // Neither source group has members, so copying succeeds with no write and no sync.
    EXPECT_EQ(m_db.CopyGroupMembers(1, 9), 0u);
    EXPECT_EQ(m_db.CopyGroupMembers(1, 0), 0u);
    EXPECT_EQ(Bytes("Members"), bytes);
    EXPECT_EQ(CFileFaults::Counters().flushes, 0u);
}

TEST_F(MembersDbTest, AFailedCopyAddsNone) {
    ASSERT_EQ(m_db.Open(), 0u);
    Add(2, 1);
    Add(2, 2);
    Add(2, 3);
    {
        CFileFaultScope fault({FileOp::Write, ERROR_DISK_FULL});
        // The disk-full code of the write does not reach the caller; a refused write is reported
        // as ERROR_WRITE_FAULT.
        EXPECT_EQ(m_db.CopyGroupMembers(1, 2), ERROR_WRITE_FAULT);
    }
    EXPECT_EQ(Rows().size(), 3u);
    std::int32_t id = 0;
    ASSERT_EQ(m_db.AddMember(2, {4, 104}, &id), 0u);
    EXPECT_EQ(id, 4) << "the ids of the copies not made are not used up";
    {
        CFileFaultScope fault({FileOp::Size, ERROR_ACCESS_DENIED});
        // A failed size query likewise arrives as a general failure, whereas CountRecords of the
        // base class passes the original code on.
        EXPECT_EQ(m_db.CopyGroupMembers(1, 2), ERROR_GEN_FAILURE);
    }
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(MembersDbTest, TwoOpenObjectsHandOutDifferentIds) {
    ASSERT_EQ(m_db.Open(), 0u);
    CMembersDb nested;
    ASSERT_EQ(nested.Open(), 0u);
    std::int32_t a = 0, b = 0, c = 0;
    ASSERT_EQ(m_db.AddMember(1, {1, 1}, &a), 0u);
    ASSERT_EQ(nested.AddMember(2, {2, 2}, &b), 0u);
    // Group 1 has one member, so this copy uses up id 3 through the second object. The first
    // object last handed out 1 and must still continue with 4, so it cannot rely on its own count.
    ASSERT_EQ(nested.CopyGroupMembers(3, 1), 0u);
    ASSERT_EQ(m_db.AddMember(1, {4, 4}, &c), 0u);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 4);
    std::vector<std::int32_t> ids;
    for (const Row& row : Rows())
        ids.push_back(row.memberId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(MembersDbTest, OpenFailsWhenTheLastRecordCannotBeRead) {
    SetBytes("Members", LoadFixture("members_three.hex"));
    {
        CFileFaultScope fault({FileOp::Read, ERROR_GEN_FAILURE});
        // Open has to read the last record to learn the last id. Without that id a new member
        // could repeat an existing one, so Open fails and the addition below is refused with the
        // file unchanged.
        EXPECT_EQ(m_db.Open(), ERROR_READ_FAULT);
    }
    std::int32_t id = 0;
    EXPECT_EQ(m_db.AddMember(1, {1, 1}, &id), ERROR_GEN_FAILURE);
    EXPECT_EQ(Bytes("Members"), LoadFixture("members_three.hex"));
    {
        CFileFaultScope fault({FileOp::Size, ERROR_ACCESS_DENIED});
        EXPECT_EQ(m_db.Open(), ERROR_GEN_FAILURE);
    }
    // A failed Open can be repeated on the same object without a Close in between.
    ASSERT_EQ(m_db.Open(), 0u);
    EXPECT_EQ(m_db.LastId(), 7);
}

} // namespace

namespace {

// One pass leaves what deleting the records one by one left, on damaged files too: ids out
// of order, a repeated id, a partial record behind the last one.
TEST_F(MembersDbTest, DeleteGroupMembersEndsAsTheOneByOneDeletesDid) {
    QByteArray bytes;
    const std::int32_t records[][2] = {{1, 3}, {5, 4}, {2, 3}, {2, 3}, {9, 4}, {7, 3}, {8, 4}};
    for (const auto& [id, group] : records) {
        // The contact bytes are filled with 0x11, because only the two ids matter to the
        // comparison.
        QByteArray record(16, '\x11');
        PutInt32(record, 0, static_cast<std::uint32_t>(id));
        PutInt32(record, 4, static_cast<std::uint32_t>(group));
        bytes += record;
    }
    bytes += "partial";
    // Removing group 3 leaves the ids 5, 9, 8, and removing group 4 leaves 1, 2, 2, 7. Group 6
    // matches nothing.
    for (const std::int32_t group : {3, 4, 6}) {
        SCOPED_TRACE(group);
        SetBytes("Members", bytes);
        ASSERT_EQ(m_db.Open(), 0u);
        std::int32_t memberGroup = 0;
        // The index moves on only when a record is kept: after a deletion the next record has slid
        // into the same place.
        for (std::uint32_t i = 0; m_db.ReadMemberAt(i, nullptr, &memberGroup) == 0;)
            if (memberGroup == group)
                ASSERT_EQ(m_db.DeleteRecord(i), 0u);
            else
                ++i;
        // With no deletion the seven bytes of the partial record must survive too, so the planted
        // bytes are the expected result for group 6.
        const QByteArray oneByOne = group == 6 ? bytes : Bytes("Members");
        // Planting again under the still open object gives the single pass the same damaged input
        // as the loop had.
        SetBytes("Members", bytes);
        CFileFaults::ResetCounters();
        ASSERT_EQ(m_db.DeleteGroupMembers(group), 0u);
        EXPECT_EQ(Bytes("Members"), oneByOne);
        EXPECT_LE(CFileFaults::Counters().writes, 2u) << "one write, and one more for a rollback";
        m_db.Close();
    }
}

TEST_F(MembersDbTest, TheDeadOfAnyGroupGoInOneChange) {
    ASSERT_EQ(m_db.Open(), 0u);
    // Taking the remainder by 3 spreads the contacts over the groups 0, 1 and 2. The even contacts
    // 2, 4, 6 and 8 lie in the groups 2, 1, 0 and 2, so the predicate cuts across groups.
    for (std::uint32_t c = 1; c <= 8; ++c)
        Add(static_cast<std::int32_t>(c % 3), c);
    CFileFaults::ResetCounters();
    std::uint32_t deleted = 0;
    ASSERT_EQ(
        m_db.DeleteMembersWhere(
            [](const CMembersDb::Member& m) { return m.contact.contactId % 2 == 0; }, &deleted),
        0u);
    EXPECT_EQ(deleted, 4u);
    EXPECT_EQ(CFileFaults::Counters().journals, 1u);
    EXPECT_EQ(CFileFaults::Counters().flushes, 1u);
    std::vector<std::uint32_t> left;
    for (const Row& row : Rows())
        left.push_back(row.contact.contactId);
    EXPECT_EQ(left, (std::vector<std::uint32_t>{1, 3, 5, 7}));
}

} // namespace

namespace {

// A damaged members file of 2 GB (sparse, all zeros) is read as any other, and nothing that
// would take it whole into memory rewrites it: those operations fail and change nothing.
TEST_F(MembersDbTest, AHugeDamagedFileIsNeverRewrittenWhole) {
    {
        QFile file(PathOf("Members"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{2} << 30));
    }
    ASSERT_EQ(m_db.Open(), 0u);
    // 2^31 bytes divided by 16 bytes per record gives 2^27 records.
    EXPECT_EQ(m_db.RecordCount(), (1 << 27));
    // Starts at -1 so that the 0 expected below must have come from the file.
    std::int32_t id = -1;
    ASSERT_EQ(m_db.ReadMemberAt(1000, &id), 0u);
    EXPECT_EQ(id, 0);
    std::vector<CMembersDb::Member> members;
    EXPECT_EQ(m_db.ReadMembers(&members), ERROR_NOT_ENOUGH_MEMORY);
    // The zeroed records all belong to group 0, so this asks for the deletion of the whole table.
    EXPECT_EQ(m_db.DeleteGroupMembers(0), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(m_db.DeleteRecord(0), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(QFileInfo(PathOf("Members")).size(), qint64{2} << 30);
    EXPECT_FALSE(Exists("Members-journal"));
}

} // namespace
