#include "store/db_base.h"

#include "store_fixture.h"

#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <sys/stat.h>

#include <array>
#include <vector>

namespace {

// The record size used throughout, in bytes. The first four bytes of a record hold the id that
// tells it apart.
constexpr std::uint32_t R = 16;

class RecordFileTest : public StoreTest {
protected:
    // Reads the file directly instead of through m_db, so it also works when the object reports
    // errors. Only whole records count: 37 bytes yield the ids at 0 and 16, and the last five
    // bytes are skipped.
    std::vector<std::int32_t> Ids() const {
        const QByteArray bytes = Bytes("Records");
        std::vector<std::int32_t> ids;
        for (qsizetype at = 0; at + R <= bytes.size(); at += R)
            ids.push_back(static_cast<std::int32_t>(GetInt32(bytes, at)));
        return ids;
    }

    CDbBase m_db{QStringLiteral("Records"), R};
};

TEST_F(RecordFileTest, MissingFileIsCreatedEmptyAndPrivate) {
    ASSERT_FALSE(Exists("Records"));
    ASSERT_EQ(m_db.Open(), 0u);
    // Starts at 99 so that the 0 expected below must have been written by the call.
    std::uint32_t count = 99;
    EXPECT_EQ(m_db.CountRecords(&count), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(m_db.RecordCount(), 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(PathOf("Records")).constData(), &st), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner and
    // nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);

    std::array<std::byte, R> buffer{};
    EXPECT_EQ(m_db.ReadRecord(0, buffer.data(), R), ERROR_INVALID_INDEX);
    // Deleting index 0 of an empty file counts as success, whereas an index at or past the end of
    // a file with records is an error.
    EXPECT_EQ(m_db.DeleteRecord(0), 0u);
    EXPECT_EQ(Bytes("Records").size(), 0);
}

TEST_F(RecordFileTest, OpenKeepsAnExistingFileAndObjectsSeeEachOther) {
    SetBytes("Records", Records(R, {1, 2}));
    ASSERT_EQ(m_db.Open(), 0u);
    EXPECT_EQ(m_db.RecordCount(), 2);

    CDbBase other(QStringLiteral("Records"), R);
    ASSERT_EQ(other.Open(), 0u);
    const QByteArray third = Records(R, {3});
    // Index 2 equals the record count, so this write appends.
    ASSERT_EQ(other.WriteRecord(2, third.constData(), R), 0u);
    // m_db was opened when there were two records. Seeing three means that it takes the count from
    // the file and keeps no copy of its own.
    EXPECT_EQ(m_db.RecordCount(), 3);
    std::array<char, R> buffer{};
    ASSERT_EQ(m_db.ReadRecord(2, buffer.data(), R), 0u);
    EXPECT_EQ(QByteArray(buffer.data(), R), third);
}

TEST_F(RecordFileTest, ReadWriteAndDeleteOnThreeRecords) {
    SetBytes("Records", Records(R, {1, 2, 3}));
    ASSERT_EQ(m_db.Open(), 0u);
    std::array<std::byte, R> buffer{};
    std::uint32_t read = 0;
    EXPECT_EQ(m_db.ReadRecord(3, buffer.data(), R, &read), ERROR_INVALID_INDEX);
    // The byte count stays 0 when the read is refused.
    EXPECT_EQ(read, 0u);
    ASSERT_EQ(m_db.ReadRecord(2, buffer.data(), R, &read), 0u);
    EXPECT_EQ(read, R);

    const QByteArray fourth = Records(R, {4});
    ASSERT_EQ(m_db.WriteRecord(3, fourth.constData(), R), 0u);
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 2, 3, 4}));

    // The records behind index 1 move down by one place, so 4 goes from index 3 to index 2.
    ASSERT_EQ(m_db.DeleteRecord(1), 0u);
    EXPECT_EQ(Bytes("Records"), Records(R, {1, 3, 4}));

    // Deleting the last record only shortens the file; deleting the only one empties it.
    ASSERT_EQ(m_db.DeleteRecord(2), 0u);
    EXPECT_EQ(Bytes("Records"), Records(R, {1, 3}));
    // The first call moves record 3 to index 0, and the second removes it as the only one left.
    ASSERT_EQ(m_db.DeleteRecord(0), 0u);
    ASSERT_EQ(m_db.DeleteRecord(0), 0u);
    EXPECT_EQ(Bytes("Records").size(), 0);
}

TEST_F(RecordFileTest, DeleteAtOrPastTheCountChangesNothing) {
    SetBytes("Records", Records(R, {1, 2}));
    ASSERT_EQ(m_db.Open(), 0u);
    CFileFaults::ResetCounters();
    EXPECT_EQ(m_db.DeleteRecord(2), ERROR_INVALID_INDEX);
    // The largest index matters because adding one to it in 32 bits wraps to 0, which would pass a
    // careless range check.
    EXPECT_EQ(m_db.DeleteRecord(0xFFFFFFFFu), ERROR_INVALID_INDEX);
    EXPECT_EQ(Bytes("Records"), Records(R, {1, 2}));
    // A refused index must be turned down before anything is synced.
    EXPECT_EQ(CFileFaults::Counters().flushes, 0u);
}

TEST_F(RecordFileTest, PartialTrailingRecordIsInvisible) {
    // Two records and five stray bytes make 37 bytes. Dividing by 16 gives the count 2, and the
    // remainder is not an error.
    QByteArray bytes = Records(R, {1, 2}) + QByteArray(5, 'x');
    SetBytes("Records", bytes);
    ASSERT_EQ(m_db.Open(), 0u);
    EXPECT_EQ(m_db.RecordCount(), 2);
    std::array<std::byte, R> buffer{};
    EXPECT_EQ(m_db.ReadRecord(2, buffer.data(), R), ERROR_INVALID_INDEX);
    EXPECT_EQ(Bytes("Records"), bytes) << "reading rewrites nothing";

    ASSERT_EQ(m_db.DeleteRecord(0), 0u);
    // A deletion rewrites the end of the file, so the stray bytes are gone as well.
    EXPECT_EQ(Bytes("Records"), Records(R, {2}));

    SetBytes("Records", bytes);
    const QByteArray third = Records(R, {3});
    // The append goes to byte 32, right behind the last whole record, and covers the stray bytes
    // instead of landing after them.
    ASSERT_EQ(m_db.WriteRecord(2, third.constData(), R), 0u);
    EXPECT_EQ(Bytes("Records"), Records(R, {1, 2, 3}));
}

TEST_F(RecordFileTest, BufferSizes) {
    SetBytes("Records", Records(R, {1}));
    ASSERT_EQ(m_db.Open(), 0u);
    // Eight bytes longer than a record and filled with a marker, so that a read running past the
    // record size would show.
    std::array<char, R + 8> buffer;
    buffer.fill('#');
    // A size that is too small but not zero gives ERROR_INSUFFICIENT_BUFFER; a null pointer or a
    // size of zero is an invalid parameter.
    EXPECT_EQ(m_db.ReadRecord(0, buffer.data(), R - 1), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(m_db.WriteRecord(0, buffer.data(), R - 1), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(m_db.ReadRecord(0, nullptr, R), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(m_db.ReadRecord(0, buffer.data(), 0), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(m_db.WriteRecord(0, nullptr, R), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(m_db.WriteRecord(0, buffer.data(), 0), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(m_db.CountRecords(nullptr), ERROR_INVALID_PARAMETER);

    // A larger buffer: only its first R bytes are read into and written from.
    std::uint32_t read = 0;
    ASSERT_EQ(m_db.ReadRecord(0, buffer.data(), buffer.size(), &read), 0u);
    EXPECT_EQ(read, R);
    EXPECT_EQ(QByteArray(buffer.data(), R), Records(R, {1}));
    EXPECT_EQ(QByteArray(buffer.data() + R, 8), QByteArray(8, '#'));
    // The buffer still holds record 1 followed by the marker. Only the record may reach the file,
    // so the result is two equal records and no '#'.
    ASSERT_EQ(m_db.WriteRecord(1, buffer.data(), buffer.size()), 0u);
    EXPECT_EQ(Bytes("Records"), Records(R, {1, 1}));
}

TEST_F(RecordFileTest, NotOpenBeforeOpenAndAfterClose) {
    std::array<std::byte, R> buffer{};
    std::uint32_t count = 0;
    // Both rounds expect the same answers, since closing must bring the object back to the state
    // it had before it was opened. The first round opens and closes it at its end.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "before Open" : "after Close");
        EXPECT_EQ(m_db.ReadRecord(0, buffer.data(), R), ERROR_INVALID_STATE);
        EXPECT_EQ(m_db.WriteRecord(0, buffer.data(), R), ERROR_INVALID_STATE);
        EXPECT_EQ(m_db.CountRecords(&count), ERROR_INVALID_STATE);
        EXPECT_EQ(m_db.DeleteRecord(0), ERROR_INVALID_STATE);
        // RecordCount returns no error code, so -1 stands for a failure; CountRecords tells which
        // one.
        EXPECT_EQ(m_db.RecordCount(), -1);
        if (round == 0) {
            EXPECT_FALSE(Exists("Records")) << "construction touches no file";
            ASSERT_EQ(m_db.Open(), 0u);
            m_db.Close();
        }
    }
}

TEST_F(RecordFileTest, FailedOpenLeavesAnInvalidHandle) {
    // A folder where the file should be cannot be opened as one.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Records"));
    EXPECT_EQ(m_db.Open(), ERROR_DIRECTORY);
    std::array<std::byte, R> buffer{};
    std::uint32_t count = 0;
    // After this failed open the object is no longer in its closed state but holds an invalid
    // handle. Reading and writing fail at the positioning step, counting and deleting at the
    // handle itself.
    EXPECT_EQ(m_db.ReadRecord(0, buffer.data(), R), ERROR_SEEK);
    EXPECT_EQ(m_db.WriteRecord(0, buffer.data(), R), ERROR_SEEK);
    EXPECT_EQ(m_db.CountRecords(&count), ERROR_INVALID_HANDLE);
    EXPECT_EQ(m_db.DeleteRecord(0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(m_db.RecordCount(), -1);
    // Close clears the failed state, after which calls report ERROR_INVALID_STATE again.
    m_db.Close();
    EXPECT_EQ(m_db.ReadRecord(0, buffer.data(), R), ERROR_INVALID_STATE);
}

TEST_F(RecordFileTest, RecordSizeZeroIsRefused) {
    CDbBase db(QStringLiteral("Records"), 0);
    EXPECT_EQ(db.Open(), ERROR_INVALID_PARAMETER);
    std::uint32_t count = 0;
    // Refusing the record size leaves the object closed, unlike a failure to open the file, which
    // leaves an invalid handle.
    EXPECT_EQ(db.CountRecords(&count), ERROR_INVALID_STATE);
}

// One folder and file name with the expected outcome. The strings are UTF-8, and in a failing case
// path holds the text that the output had before the call.
struct PathCase {
    const char* folder;
    const char* name;
    Win32Error error;
    const char* path;
};

class StorePathTest : public StoreTest, public testing::WithParamInterface<PathCase> {};

TEST_P(StorePathTest, IsTheNameInTheApplicationFolder) {
    const PathCase& c = GetParam();
    CAppFolderOverride folder(QString::fromUtf8(c.folder));
    CDbBase db(QString::fromUtf8(c.name), R);
    // Preset so that a failing call can be seen to leave its output alone.
    Text path = QStringLiteral("unchanged");
    EXPECT_EQ(db.GetStorePath(&path), c.error);
    EXPECT_EQ(path, QString::fromUtf8(c.path));
}

// A trailing slash on the folder must not be doubled, and a folder name with accented letters must
// come through unharmed.
INSTANTIATE_TEST_SUITE_P(
    Paths, StorePathTest,
    testing::Values(PathCase{"/home/u/.local/share/velotext", "Drafts", 0,
                             "/home/u/.local/share/velotext/Drafts"},
                    PathCase{"/opt/a/", "Groups", 0, "/opt/a/Groups"},
                    PathCase{"/d\xc3\xa9j\xc3\xa0", "Members", 0, "/d\xc3\xa9j\xc3\xa0/Members"},
                    PathCase{"/opt/velotext", "", ERROR_INVALID_STATE, "unchanged"}));

TEST_F(StoreTest, StorePathIsLimitedTo259Units) {
    CDbBase db(QStringLiteral("Drafts"), R);
    EXPECT_EQ(db.GetStorePath(nullptr), ERROR_INVALID_PARAMETER);
    // Units, not bytes: a directory of 252 two-byte characters is 252 units long.
    const Text fits = '/' + Text(251, QChar(0x00E9));
    Text path;
    {
        CAppFolderOverride folder(fits);
        ASSERT_EQ(db.GetStorePath(&path), 0u);
        EXPECT_EQ(path.size(), 259);
    }
    {
        // One more letter makes 260 units. Open builds the same path, so it fails with the same
        // code and the object stays closed.
        CAppFolderOverride folder(fits + "x");
        EXPECT_EQ(db.GetStorePath(&path), ERROR_INSUFFICIENT_BUFFER);
        EXPECT_EQ(db.Open(), ERROR_INSUFFICIENT_BUFFER);
        std::uint32_t count = 0;
        EXPECT_EQ(db.CountRecords(&count), ERROR_INVALID_STATE);
    }
}

// The error table of the record file, one case per row, through the faulting file layer. The
// file holds the records 1, 2, 3, 4 when the operation starts.
enum class Op { Open, Read, Write, Count, Delete, Flush };

// The faults are set before the operation runs. error is its expected result, and after lists the
// ids found once the file has been reopened.
struct FaultCase {
    const char* name;
    std::vector<FileFault> faults;
    Op op;
    std::uint32_t index;
    Win32Error error;
    std::vector<std::int32_t> after;
    qsizetype tail = 0; // bytes of an unfinished record behind the last one
};

// Prints the case by its name when googletest describes the parameter.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordFileFaultTest : public RecordFileTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(RecordFileFaultTest, ReturnsItsCodeAndKeepsEveryRecord) {
    const FaultCase& c = GetParam();
    SetBytes("Records", Records(R, {1, 2, 3, 4}));
    // For the other operations the file is opened before the faults are set, so that opening
    // cannot use them up.
    if (c.op != Op::Open) {
        ASSERT_EQ(m_db.Open(), 0u);
    }
    // Starts without faults and takes the list of the case one by one. It must outlive the
    // operation below.
    CFileFaultScope faults;
    for (const FileFault& f : c.faults)
        faults.Add(f);
    std::array<char, R> buffer{};
    // An id that is not in the planted file, so a write that was not undone would be visible.
    const QByteArray nine = Records(R, {9});
    std::uint32_t count = 0;
    Win32Error error = 0;
    switch (c.op) {
    case Op::Open:
        error = m_db.Open();
        break;
    case Op::Read:
        error = m_db.ReadRecord(c.index, buffer.data(), R);
        break;
    case Op::Write:
    case Op::Flush:
        error = m_db.WriteRecord(c.index, nine.constData(), R);
        break;
    case Op::Count:
        error = m_db.CountRecords(&count);
        break;
    case Op::Delete:
        error = m_db.DeleteRecord(c.index);
        break;
    }
    EXPECT_EQ(error, c.error);
    // Removes the remaining faults before the file is reopened. A fault that repeats without end
    // would otherwise also hit the rollback.
    CFileFaults::Clear();
    // What any opener finds, once a journal left behind has been rolled back.
    m_db.Close();
    // Opening rolls back a journal that the failed operation could not undo itself, so the checks
    // below look at the recovered file.
    ASSERT_EQ(m_db.Open(), 0u);
    EXPECT_EQ(Ids(), c.after);
    EXPECT_EQ(Bytes("Records").size() % R, c.tail);
    EXPECT_FALSE(Exists("Records-journal"));
}

// Fails one call of the given operation with the given code, after letting the first calls pass;
// after = 3 hits the fourth.
FileFault Fault(FileOp op, Win32Error error = ERROR_GEN_FAILURE, int after = 0) {
    return {op, error, 0, after, 1};
}

// Lets one call report success while moving fewer bytes than asked, by the given number. Callers
// can notice this only by checking the byte count.
FileFault Short(FileOp op, std::uint32_t by) {
    return {op, ERROR_SUCCESS, by, 0, 1};
}

// The expected ids of every row below: a failed operation neither loses a record nor leaves a new
// one behind.
const std::vector<std::int32_t> kAll{1, 2, 3, 4};

// Some codes are passed on and some replaced. Size and sync errors keep their code, while a
// refused positioning, read or write becomes ERROR_SEEK, ERROR_READ_FAULT or ERROR_WRITE_FAULT. A
// short transfer has no code of its own and becomes ERROR_GEN_FAILURE. Writes to index 4 are
// appends, so taking one back means returning to four records. The cut comes after the write in a
// deletion, so its failure requires the records already moved to be put back.
INSTANTIATE_TEST_SUITE_P(
    Faults, RecordFileFaultTest,
    testing::Values(
        FaultCase{"OpenRefused",
                  {Fault(FileOp::Open, ERROR_ACCESS_DENIED)},
                  Op::Open,
                  0,
                  ERROR_ACCESS_DENIED,
                  kAll},
        FaultCase{
            "OpenWithoutCode", {Fault(FileOp::Open, 0)}, Op::Open, 0, ERROR_OPEN_FAILED, kAll},
        FaultCase{"ReadPosition", {Fault(FileOp::Position)}, Op::Read, 1, ERROR_SEEK, kAll},
        FaultCase{"ReadRefused",
                  {Fault(FileOp::Read, ERROR_GEN_FAILURE)},
                  Op::Read,
                  1,
                  ERROR_READ_FAULT,
                  kAll},
        FaultCase{"ReadShort", {Short(FileOp::Read, 1)}, Op::Read, 1, ERROR_GEN_FAILURE, kAll},
        FaultCase{"ReadSize",
                  {Fault(FileOp::Size, ERROR_ACCESS_DENIED)},
                  Op::Read,
                  1,
                  ERROR_ACCESS_DENIED,
                  kAll},
        FaultCase{"WritePosition", {Fault(FileOp::Position)}, Op::Write, 1, ERROR_SEEK, kAll},
        FaultCase{"WriteRefused",
                  {Fault(FileOp::Write, ERROR_DISK_FULL)},
                  Op::Write,
                  4,
                  ERROR_WRITE_FAULT,
                  kAll},
        // A short or unsynced append is taken back whole.
        FaultCase{"WriteShort", {Short(FileOp::Write, 3)}, Op::Write, 4, ERROR_GEN_FAILURE, kAll},
        FaultCase{"FlushRefused",
                  {Fault(FileOp::Flush, ERROR_DISK_FULL)},
                  Op::Flush,
                  4,
                  ERROR_DISK_FULL,
                  kAll},
        FaultCase{"CountSize",
                  {Fault(FileOp::Size, ERROR_ACCESS_DENIED)},
                  Op::Count,
                  0,
                  ERROR_ACCESS_DENIED,
                  kAll},
        FaultCase{"DeleteSize",
                  {Fault(FileOp::Size, ERROR_ACCESS_DENIED)},
                  Op::Delete,
                  1,
                  ERROR_ACCESS_DENIED,
                  kAll},
        FaultCase{
            "DeleteNoMemory", {Fault(FileOp::Allocate)}, Op::Delete, 1, ERROR_OUTOFMEMORY, kAll},
        FaultCase{"DeleteFirstShiftReadRefused",
                  {Fault(FileOp::Read)},
                  Op::Delete,
                  1,
                  ERROR_READ_FAULT,
                  kAll},
        FaultCase{"DeleteFirstShiftWriteRefused",
                  {Fault(FileOp::Write)},
                  Op::Delete,
                  1,
                  ERROR_WRITE_FAULT,
                  kAll},
        // The write fails, and so does putting the old bytes back: the journal left behind
        // is rolled back by the next opener.
        FaultCase{"DeleteWriteAndRollbackRefused",
                  {{FileOp::Write, ERROR_GEN_FAILURE, 0, 0, -1}},
                  Op::Delete,
                  1,
                  ERROR_WRITE_FAULT,
                  kAll},
        FaultCase{"DeleteShiftWriteShort",
                  {Short(FileOp::Write, 1)},
                  Op::Delete,
                  0,
                  ERROR_GEN_FAILURE,
                  kAll},
        // The positionings: the later records, the journal's copy, the write, the cut.
        FaultCase{"DeleteCutPosition",
                  {Fault(FileOp::Position, ERROR_GEN_FAILURE, 3)},
                  Op::Delete,
                  1,
                  ERROR_SEEK,
                  kAll},
        FaultCase{
            "DeleteCutRefused", {Fault(FileOp::SetEnd)}, Op::Delete, 1, ERROR_GEN_FAILURE, kAll}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(RecordFileTest, EveryCompletedChangeIsSyncedOnce) {
    SetBytes("Records", Records(R, {1, 2, 3, 4}));
    ASSERT_EQ(m_db.Open(), 0u);
    CFileFaults::ResetCounters();
    std::array<std::byte, R> buffer{};
    ASSERT_EQ(m_db.ReadRecord(0, buffer.data(), R), 0u);
    EXPECT_EQ(CFileFaults::Counters().flushes, 0u);
    EXPECT_EQ(CFileFaults::Counters().reads, 1u) << "one positioned read per record";
    // Index 4 is the count, so this appends a fifth record and costs one sync.
    ASSERT_EQ(m_db.WriteRecord(4, buffer.data(), R), 0u);
    EXPECT_EQ(CFileFaults::Counters().flushes, 1u);
    ASSERT_EQ(m_db.DeleteRecord(0), 0u);
    // The counters were not reset in between, so 2 means one sync for the append and one for the
    // deletion, although the deletion moves four records and shortens the file.
    EXPECT_EQ(CFileFaults::Counters().flushes, 2u);
}

} // namespace
