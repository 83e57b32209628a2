#include "store/groups_db.h"
#include "tests/store/store_fixture.h"

#include <cstdint>
#include <vector>

namespace {

class TextRecordsDbTest : public StoreTest {};

// Only the first record of an id is reachable by it; the reserved id and lower ones never
// are, also where a damaged file repeats them later on.
TEST_F(TextRecordsDbTest, ReachableRecordsAreTheFirstOfEachIdBeyondTheReservedOne) {
    SetBytes("Groups", Records(CGroupsDb::kRecordSize, {1, 4, 3, 4, 1, 0, -7, 9}) + "tail");
    const QByteArray before = Bytes("Groups");
    CGroupsDb db;
    ASSERT_EQ(db.Open(), ERROR_SUCCESS);
    std::vector<CGroupsDb::CTextRecord> records;
    ASSERT_EQ(db.ReadReachableRecords(&records), ERROR_SUCCESS);
    std::vector<std::int32_t> ids;
    for (const auto& record : records)
        ids.push_back(record.id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{4, 3, 9}));
    db.Close();
    EXPECT_EQ(Bytes("Groups"), before) << "listing writes nothing";
}

} // namespace
