/*
 * Pins down what CDraftsDb stores and returns, including its errors, by driving a store object and
 * then looking at the file's bytes around it. Hand-written fixtures stand on the other side of the
 * comparison, so a mistake made alike in reading and writing would still show. The sizes in the
 * tests follow from a record of 2052 bytes, a 32-bit id and 1024 UTF-16 units. Several tests
 * depend on the order of calls, because an open store remembers the ids it handed out while a new
 * one starts from the last record. Injected faults last for the scope of their object, so the
 * steps meant to succeed stand outside it.
 */
#include "store/drafts_db.h"

#include "store_fixture.h"

namespace {

using DraftsDbTest = StoreTest;

TEST_F(DraftsDbTest, FirstOpenWritesTheCurrentMessage) {
    // A missing file and one of zero bytes must lead to the same first record. The file is removed
    // at the end of each pass, so the second one starts from the empty file it writes itself.
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing file" : "empty file");
        if (!missing)
            SetBytes("Drafts", {});
        CDraftsDb db;
        ASSERT_EQ(db.Open(), 0u);
        EXPECT_EQ(db.LastId(), 1);
        EXPECT_EQ(Bytes("Drafts"), LoadFixture("drafts_first.hex"));
        std::int32_t id = 0;
        Text text;
        ASSERT_EQ(db.ReadDraftAt(0, &id, &text), 0u);
        EXPECT_EQ(id, 1);
        EXPECT_EQ(text, QStringLiteral("Good day to you!"));
        db.Close();
        QFile::remove(PathOf("Drafts"));
    }
}

TEST_F(DraftsDbTest, ReadsHandWrittenRecords) {
    const QByteArray fixture = LoadFixture("drafts_three.hex");
    SetBytes("Drafts", fixture);
    CDraftsDb db;
    ASSERT_EQ(db.Open(), 0u);
    EXPECT_EQ(db.LastId(), 7);
    std::int32_t id = 0;
    Text text;
    ASSERT_EQ(db.ReadDraftAt(1, &id, &text), 0u);
    EXPECT_EQ(id, 4);
    EXPECT_EQ(text, QStringLiteral("Line\r\ntwo"));
    ASSERT_EQ(db.ReadDraftAt(2, &id, &text), 0u);
    EXPECT_EQ(text, QString::fromUtf8("\xc3\xa9\xf0\x9f\x98\x80!"));
    // Preset to a value that cannot be right, so that the 0 expected below proves the index was
    // written.
    std::uint32_t index = 9;
    ASSERT_EQ(db.FindDraft(1, &text, &index), 0u);
    EXPECT_EQ(text, QStringLiteral("Hi"));
    EXPECT_EQ(index, 0u);
    // Three records have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(db.ReadDraftAt(3, &id, &text), ERROR_INVALID_INDEX);
    EXPECT_EQ(Bytes("Drafts"), fixture) << "reading rewrites nothing";

    // The next id follows the last record's, behind it.
    ASSERT_EQ(db.AddDraft(QStringLiteral("eight"), &id), 0u);
    EXPECT_EQ(id, 8);
    ASSERT_EQ(db.FindDraft(8, &text, &index), 0u);
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(Bytes("Drafts").left(fixture.size()), fixture);
}

TEST_F(DraftsDbTest, TextLimits) {
    CDraftsDb db;
    ASSERT_EQ(db.Open(), 0u);
    // The field has 1024 units and one of them is the terminator, which leaves 1023 for the text.
    const Text longest(1023, QChar(u'x'));
    std::int32_t id = 0;
    ASSERT_EQ(db.AddDraft(longest, &id), 0u);
    EXPECT_EQ(id, 2);
    QByteArray bytes = Bytes("Drafts");
    ASSERT_EQ(bytes.size(), 2 * 2052);
    // The last 'x' is unit 1022, at byte 4 + 2 * 1022 = 2048 of the second record. The terminator
    // fills bytes 2050 and 2051, the end of the record.
    EXPECT_EQ(bytes.mid(2052 + 2048, 2), QByteArray("x\0", 2));
    EXPECT_EQ(bytes.mid(2052 + 2050, 2), QByteArray(2, '\0'));

    // A text that is one unit too long is refused, not cut. The file stays as it was and no id is
    // used up: the next add gets 3.
    EXPECT_EQ(db.AddDraft(Text(1024, QChar(u'y'))), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(db.UpdateDraftAt(1, Text(1024, QChar(u'y'))), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(Bytes("Drafts"), bytes);
    EXPECT_EQ(db.LastId(), 2);

    ASSERT_EQ(db.AddDraft(Text(), &id), 0u);
    Text text = QStringLiteral("not empty");
    ASSERT_EQ(db.FindDraft(3, &text), 0u);
    EXPECT_TRUE(text.isEmpty());
    // An empty text still takes a whole record: the 4 bytes of its id and 2048 zeros.
    EXPECT_EQ(Bytes("Drafts").mid(2 * 2052 + 4), QByteArray(2048, '\0'));
}

TEST_F(DraftsDbTest, UpdateKeepsIdAndPlaceAndClearsTheRest) {
    CDraftsDb db;
    ASSERT_EQ(db.Open(), 0u);
    ASSERT_EQ(db.AddDraft(QStringLiteral("a long first text")), 0u);
    ASSERT_EQ(db.AddDraft(QStringLiteral("third")), 0u);
    // Reset right before the update, so that the one flush expected below belongs to it and not to
    // the adds.
    CFileFaults::ResetCounters();
    ASSERT_EQ(db.UpdateDraftAt(1, QStringLiteral("short")), 0u);
    EXPECT_EQ(CFileFaults::Counters().flushes, 1u);

    std::int32_t id = 0;
    Text text;
    ASSERT_EQ(db.ReadDraftAt(1, &id, &text), 0u);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(text, QStringLiteral("short"));
    const QByteArray record = Bytes("Drafts").mid(2052, 2052);
    // "short" fills 10 bytes after the id. The 17 units it replaces reached to byte 38, so
    // leftovers of the old text would show between bytes 14 and 38.
    EXPECT_EQ(record.mid(4 + 10), QByteArray(2048 - 10, '\0'));
    ASSERT_EQ(db.ReadDraftAt(2, &id, &text), 0u);
    EXPECT_EQ(text, QStringLiteral("third"));
    EXPECT_EQ(db.UpdateDraftAt(3, QStringLiteral("none")), ERROR_INVALID_INDEX);
}

// The adds hand out 2 to 5 behind the first record. After 5 is deleted the open object still gives
// 6. Once 6 is deleted too and the store is opened anew, the last record is 4 and 5 is given out
// again.
TEST_F(DraftsDbTest, MissingIdAndReuseAfterDeletingTheHighest) {
    std::uint32_t index = 0;
    {
        CDraftsDb db;
        ASSERT_EQ(db.Open(), 0u);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(db.AddDraft(QString::number(i)), 0u);
        CFileFaults::ResetCounters();
        EXPECT_EQ(db.FindDraft(42), ERROR_NOT_FOUND);
        EXPECT_EQ(CFileFaults::Counters().reads, 1u) << "the records read in one go";
        ASSERT_EQ(db.FindDraft(5, nullptr, &index), 0u);
        ASSERT_EQ(db.DeleteRecord(index), 0u);
        // An open store keeps counting from what it handed out.
        std::int32_t id = 0;
        ASSERT_EQ(db.AddDraft(QStringLiteral("six"), &id), 0u);
        EXPECT_EQ(id, 6);
        ASSERT_EQ(db.FindDraft(6, nullptr, &index), 0u);
        ASSERT_EQ(db.DeleteRecord(index), 0u);
    }
    CDraftsDb db;
    ASSERT_EQ(db.Open(), 0u);
    EXPECT_EQ(db.LastId(), 4);
    std::int32_t id = 0;
    ASSERT_EQ(db.AddDraft(QStringLiteral("again"), &id), 0u);
    EXPECT_EQ(id, 5);
}

TEST_F(DraftsDbTest, FailuresOfOpenAndAdd) {
    {
        // The current message cannot be written: no later add may take id 1 at index 0.
        CFileFaultScope fault({FileOp::Write, ERROR_DISK_FULL});
        CDraftsDb db;
        // The store reports its own code for the failed write, not the injected ERROR_DISK_FULL.
        // After the failed Open the object refuses adds.
        EXPECT_EQ(db.Open(), ERROR_WRITE_FAULT);
        EXPECT_EQ(db.AddDraft(QStringLiteral("x")), ERROR_GEN_FAILURE);
    }
    EXPECT_EQ(Bytes("Drafts").size(), 0);
    {
        SetBytes("Drafts", LoadFixture("drafts_three.hex"));
        CFileFaultScope fault({FileOp::Read, ERROR_GEN_FAILURE});
        CDraftsDb db;
        EXPECT_EQ(db.Open(), ERROR_READ_FAULT);
        // A count of -1 tells a store that failed to open from one that is open and empty.
        EXPECT_EQ(db.RecordCount(), -1);
    }
    CDraftsDb db;
    ASSERT_EQ(db.Open(), 0u);
    {
        // An add depends on the size of the file, so it fails when the size cannot be had, even
        // though reads and writes would work.
        CFileFaultScope fault({FileOp::Size, ERROR_ACCESS_DENIED});
        EXPECT_EQ(db.AddDraft(QStringLiteral("x")), ERROR_GEN_FAILURE);
    }
    {
        CFileFaultScope fault({FileOp::Write, ERROR_DISK_FULL});
        std::int32_t id = -1;
        EXPECT_EQ(db.AddDraft(QStringLiteral("x"), &id), ERROR_WRITE_FAULT);
        // A failed add leaves the caller's id untouched and does not advance LastId, so the next
        // add that succeeds would get 8.
        EXPECT_EQ(id, -1);
        EXPECT_EQ(db.LastId(), 7);
    }
    EXPECT_EQ(Bytes("Drafts"), LoadFixture("drafts_three.hex"));
}

} // namespace

namespace {

TEST_F(DraftsDbTest, LargeDamagedFileIsReadWithoutChange) {
    // Four megabytes of noise and an unfinished record: ids of every sign, texts without an
    // end, unpaired surrogates.
    QByteArray bytes(2052 * 2048 + 1000, '\0');
    // A fixed start value gives the same noise in every run. The arithmetic wraps modulo 2^32, and
    // the top byte of each state is used.
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    SetBytes("Drafts", bytes);
    CDraftsDb db;
    ASSERT_EQ(db.Open(), 0u);
    // The 1000 bytes behind the last whole record do not count as a record.
    ASSERT_EQ(db.RecordCount(), 2048);
    for (std::uint32_t i = 0; i < 2048; ++i) {
        Text text;
        ASSERT_EQ(db.ReadDraftAt(i, nullptr, &text), 0u);
        // A text without a terminator ends with its field, so 1024 units are possible here
        // although only 1023 can be stored.
        ASSERT_LE(text.size(), 1024);
    }
    std::int32_t last = 0;
    ASSERT_EQ(db.ReadDraftAt(2047, &last), 0u);
    EXPECT_EQ(db.LastId(), last);
    std::uint32_t index = 0;
    EXPECT_EQ(db.FindDraft(last, nullptr, &index), 0u);
    // The noise may hold the same id earlier in the file, so only the range of the index can be
    // checked, not that it is 2047.
    EXPECT_LE(index, 2047u);
    EXPECT_EQ(Bytes("Drafts"), bytes);
}

} // namespace

namespace {

// A reader stops at the first 0 unit: what stood behind it is not stored, and nothing but
// zeros follows the terminator.
TEST_F(DraftsDbTest, TextIsStoredUpToItsFirstZeroUnit) {
    CDraftsDb db;
    ASSERT_EQ(db.Open(), 0u);
    const Text text = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    std::int32_t id = 0;
    ASSERT_EQ(db.AddDraft(text, &id), 0u);
    // The same text goes through both ways of writing: record 0 is updated and record 1 added, and
    // the loop checks them alike.
    ASSERT_EQ(db.UpdateDraftAt(0, text), 0u);
    for (const std::uint32_t index : {0u, 1u}) {
        const QByteArray record = Bytes("Drafts").mid(2052 * index, 2052);
        EXPECT_EQ(record.mid(4, 4), QByteArray("a\0b\0", 4));
        // The id takes 4 bytes and "ab" another 4, which leaves 2052 - 8 = 2044 zeros. Nothing of
        // "cd" may be among them.
        EXPECT_EQ(record.mid(8), QByteArray(2044, '\0'));
        Text read;
        ASSERT_EQ(db.ReadDraftAt(index, nullptr, &read), 0u);
        EXPECT_EQ(read, QStringLiteral("ab"));
    }
    // Only what stands before the zero counts against the field's room.
    const Text longTail = QStringLiteral("ok") + QChar(u'\0') + Text(2000, QChar(u'x'));
    // The string has 2003 units, far more than the field, but only the 2 before the zero are
    // stored.
    EXPECT_EQ(db.AddDraft(longTail), 0u);
}

} // namespace
