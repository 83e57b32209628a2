#include "platform/sqlite/sql_connection.h"
#include "platform/sqlite/sql_statement.h"
#include "platform/sqlite/sql_transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// Connections, statements and transactions are locals of the test bodies, so they are closed
// before m_dir removes the folder with the databases and their side files.
class SqlTest : public testing::Test {
protected:
    Text Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

// An unreadable file gives empty bytes, which cannot pass for the non-empty contents the test
// compares with.
QByteArray ReadAll(const Text& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SqlTest, OpensOnlyWhatTheOptionsAllow) {
    CSqlConnection db;
    // Without `create` a missing file is an error, and the failed try must not leave an empty file
    // behind.
    EXPECT_TRUE(FAILED(db.Open(Path("missing.db"), {})));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(Path("missing.db")));

    ASSERT_EQ(db.Open(Path("made.db"), {.create = true, .wal = true}), S_OK);
    // Mode 0600. Qt reports the owner's rights and also those of the current user, hence four
    // flags for two bits; any right for group or others would break the equality.
    EXPECT_EQ(QFileInfo(Path("made.db")).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    CSqlStatement mode(db, "PRAGMA journal_mode");
    ASSERT_EQ(mode.Step(), S_OK);
    EXPECT_EQ(mode.ColumnText(0), QStringLiteral("wal"));

    // Neither creating nor switching the journal may touch a file that is already there.
    const QByteArray garbage(8192, 'x');
    QFile file(Path("garbage.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();
    CSqlConnection other;
    // The bytes lack the header of an SQLite file, so opening fails although both options would
    // allow a change.
    EXPECT_EQ(other.Open(Path("garbage.db"), {.create = true, .wal = true}),
              HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT));
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(ReadAll(Path("garbage.db")), garbage);

    ASSERT_TRUE(QFile::link(Path("made.db"), Path("link.db")));
    EXPECT_TRUE(FAILED(other.Open(Path("link.db"), {.noFollow = true})));
    // The same link opens without noFollow, and the same object can be used again after its failed
    // opens.
    EXPECT_EQ(other.Open(Path("link.db"), {}), S_OK);
}

TEST_F(SqlTest, OpenFailuresCarryTheSystemReasonOnlyWhenAsked) {
    // A folder under the database's name exists but cannot be opened as a file.
    ASSERT_TRUE(QDir().mkpath(Path("folder.db")));
    CSqlConnection db;
    EXPECT_EQ(db.Open(Path("folder.db"), {}), HRESULT_FROM_WIN32(ERROR_OPEN_FAILED));
    // Same path, but the general open error gives way to the system's reason.
    EXPECT_EQ(db.Open(Path("folder.db"), {.systemErrors = true}),
              HRESULT_FROM_WIN32(ERROR_DIRECTORY));
    // `create` makes the file and not the folders above it.
    EXPECT_EQ(db.Open(Path("no/such/folder.db"), {.create = true}),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    // Starts as true, so the check below proves that the failing call set it to false.
    bool created = true;
    Text reason;
    EXPECT_EQ(CSqlConnection::CreateFileIfMissing(Path("no/such.db"), &created, &reason),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(created);
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(SqlTest, BrokenRulesMapToTheirResults) {
    CSqlConnection db;
    ASSERT_EQ(db.Open(Path("rules.db"), {.create = true, .wal = true}), S_OK);
    ASSERT_EQ(db.Exec("CREATE TABLE p(id INTEGER PRIMARY KEY);"
                      "CREATE TABLE t(k TEXT PRIMARY KEY, u TEXT UNIQUE, n TEXT NOT NULL,"
                      " c INTEGER CHECK(c > 0), p INTEGER REFERENCES p(id));"
                      "INSERT INTO p VALUES(1);"
                      "INSERT INTO t VALUES('a', 'x', 'n', 1, 1)"),
              S_OK);
    // Each insert breaks one rule and keeps the others. ('b', 'x', ...) has a new key but a
    // repeated unique value, and the row ending in 2 points to a parent that does not exist. That
    // last one fails only with foreign keys enforced, which SQLite by default leaves off.
    const struct {
        const char* sql;
        HRESULT expected;
    } cases[] = {
        {"INSERT INTO t VALUES('a', 'y', 'n', 1, 1)", HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS)},
        {"INSERT INTO t VALUES('b', 'x', 'n', 1, 1)", HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS)},
        {"INSERT INTO p VALUES(1)", HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS)},
        {"INSERT INTO t VALUES('b', 'y', NULL, 1, 1)", E_INVALIDARG},
        {"INSERT INTO t VALUES('b', 'y', 'n', 0, 1)", E_INVALIDARG},
        {"INSERT INTO t VALUES('b', 'y', 'n', 1, 2)", E_INVALIDARG},
        {"INSERT INTO nowhere VALUES(1)", E_FAIL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // A failed insert leaves no row, so the same text can run again as a prepared statement
        // and must give the same result.
        EXPECT_EQ(db.Exec(c.sql), c.expected);
        CSqlStatement st(db, c.sql);
        // The unknown table is already found while preparing; the broken constraints show only
        // when the statement runs.
        EXPECT_EQ(FAILED(st.Prepared()) ? st.Prepared() : st.Run(), c.expected);
    }
}

TEST_F(SqlTest, StatementsBindReadAndRewind) {
    CSqlConnection db;
    ASSERT_EQ(db.Open(Path("values.db"), {.create = true, .wal = true}), S_OK);
    ASSERT_EQ(db.Exec("CREATE TABLE v(i INTEGER, t TEXT, b BLOB)"), S_OK);
    CSqlStatement insert;
    ASSERT_EQ(insert.Prepare(db, "INSERT INTO v VALUES(?1, ?2, ?3)"), S_OK);
    // -1099511627776, too large for 32 bits, so a narrowing on the way in or out would show.
    insert.BindInt(1, -(std::int64_t{1} << 40));
    insert.BindText(2, QStringLiteral("Zoë 😀"));
    // The length is given because the blob starts with a zero byte, where a C string would end.
    insert.BindBlob(3, QByteArray("\0\1\2", 3));
    ASSERT_EQ(insert.Run(), S_OK);
    EXPECT_EQ(db.LastInsertId(), 1);
    // Run rewinds and clears, so what was bound before is gone.
    insert.BindText(2, Text());
    ASSERT_EQ(insert.Run(), S_OK);
    // Counts the rows of the last statement only: 1, although two rows have been inserted by now.
    EXPECT_EQ(db.Changes(), 1);

    // Ordered by rowid, so the fully bound row comes first and the one with only text bound
    // second.
    CSqlStatement read(db, "SELECT i, t, b FROM v ORDER BY rowid");
    ASSERT_EQ(read.Step(), S_OK);
    EXPECT_EQ(read.ColumnInt(0), -(std::int64_t{1} << 40));
    EXPECT_EQ(read.ColumnText(1), QStringLiteral("Zoë 😀"));
    EXPECT_EQ(read.ColumnBlob(2), QByteArray("\0\1\2", 3));
    ASSERT_EQ(read.Step(), S_OK);
    EXPECT_TRUE(read.ColumnIsNull(0));
    EXPECT_FALSE(read.ColumnIsNull(1)); // null text is stored as empty text
    EXPECT_EQ(read.ColumnText(1), Text());
    EXPECT_TRUE(read.ColumnIsNull(2));
    // S_OK stands for a row, S_FALSE for the end of the rows.
    EXPECT_EQ(read.Step(), S_FALSE);

    CSqlConnection closed;
    CSqlStatement unprepared(closed, "SELECT 1");
    EXPECT_EQ(unprepared.Prepared(), E_UNEXPECTED);
    EXPECT_EQ(unprepared.Step(), E_UNEXPECTED);
    EXPECT_EQ(closed.Exec("SELECT 1"), E_UNEXPECTED);
    CSqlStatement bad(db, "SELECT FROM");
    // A statement that failed to prepare repeats that same error on Step().
    EXPECT_EQ(bad.Step(), bad.Prepared());
    EXPECT_TRUE(FAILED(bad.Prepared()));
}

// What SQLite itself gives as UTF-16 for the first column of sql.
Text SqliteUtf16(CSqlConnection& db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &s, nullptr) != SQLITE_OK ||
        sqlite3_step(s) != SQLITE_ROW) {
        sqlite3_finalize(s);
        return QStringLiteral("(no row)");
    }
    const void* data = sqlite3_column_text16(s, 0);
    const Text text =
        data ? Text(static_cast<const QChar*>(data), sqlite3_column_bytes16(s, 0) / 2) : Text();
    sqlite3_finalize(s);
    return text;
}

// Text reads back as bound, and anything else exactly as SQLite's own UTF-16 gives it: a
// lone surrogate, which SQLite does not keep as it was, and bytes that are no UTF-8, which
// only another writer stores.
TEST_F(SqlTest, TextReadsBackAsSqliteGivesIt) {
    CSqlConnection db;
    ASSERT_EQ(db.Open(Path("text.db"), {.create = true}), S_OK);
    ASSERT_EQ(db.Exec("CREATE TABLE t(v TEXT)"), S_OK);
    const char16_t loneHigh[] = {u'a', 0xD83D, u'b'};
    const char16_t loneLow[] = {0xDE00, u'1'};
    const char16_t withNul[] = {u'x', 0, u'y'};
    const struct {
        Text bound;
        bool unicode;
    } cases[] = {{QStringLiteral("+44 7700 900001"), true},
                 {QLatin1String(""), true},
                 {QString::fromUtf8("J\u00fcrgen \u0141ucja \u260e \U0001F600"), true},
                 {Text(reinterpret_cast<const QChar*>(withNul), 3), true},
                 {Text(reinterpret_cast<const QChar*>(loneHigh), 3), false},
                 {Text(reinterpret_cast<const QChar*>(loneLow), 2), false}};
    CSqlStatement insert(db, "INSERT INTO t(rowid, v) VALUES(?1, ?2)");
    CSqlStatement select(db, "SELECT v FROM t WHERE rowid = ?1");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto row = static_cast<std::int64_t>(i) + 1;
        insert.BindInt(1, row);
        insert.BindText(2, cases[i].bound);
        ASSERT_EQ(insert.Run(), S_OK);
        select.BindInt(1, row);
        ASSERT_EQ(select.Step(), S_OK);
        const Text back = select.ColumnText(0);
        select.Reset();
        EXPECT_FALSE(back.isNull());
        EXPECT_EQ(back, SqliteUtf16(db, ("SELECT v FROM t WHERE rowid = " +
                                         QByteArray::number(static_cast<qint64>(row)))
                                            .constData()));
        if (cases[i].unicode) {
            EXPECT_EQ(back, cases[i].bound);
        }
    }
    for (const char* foreign : {"SELECT CAST(x'41C0AF' AS TEXT)", "SELECT CAST(x'42E298' AS TEXT)",
                                "SELECT CAST(x'EDA080' AS TEXT)", "SELECT CAST(x'FF' AS TEXT)"}) {
        SCOPED_TRACE(foreign);
        CSqlStatement s(db, foreign);
        ASSERT_EQ(s.Step(), S_OK);
        EXPECT_EQ(s.ColumnText(0), SqliteUtf16(db, foreign));
    }
    CSqlStatement null(db, "SELECT NULL");
    ASSERT_EQ(null.Step(), S_OK);
    EXPECT_TRUE(null.ColumnText(0).isNull());
}

TEST_F(SqlTest, TransactionsRollBackUnlessCommitted) {
    CSqlConnection db;
    ASSERT_EQ(db.Open(Path("tx.db"), {.create = true, .wal = true}), S_OK);
    ASSERT_EQ(db.Exec("CREATE TABLE t(x)"), S_OK);
    {
        // Goes out of scope without Commit(), which must undo the insert of 1.
        CSqlTransaction transaction(db);
        ASSERT_EQ(transaction.Begun(), S_OK);
        ASSERT_EQ(db.Exec("INSERT INTO t VALUES(1)"), S_OK);
    }
    {
        CSqlTransaction transaction(db);
        ASSERT_EQ(transaction.Begun(), S_OK);
        ASSERT_EQ(db.Exec("INSERT INTO t VALUES(2)"), S_OK);
        ASSERT_EQ(transaction.Commit(), S_OK);
        // A transaction can be committed once; after that it is over.
        EXPECT_EQ(transaction.Commit(), E_UNEXPECTED);
    }
    // Another connection reads what was committed while a writer holds the lock.
    CSqlConnection other;
    ASSERT_EQ(other.Open(Path("tx.db"), {.create = true, .wal = true}), S_OK);
    // Declared after db, so it is destroyed, and rolled back, while the connection is still open.
    CSqlTransaction held(db);
    ASSERT_EQ(held.Begun(), S_OK);
    CSqlStatement sum(other, "SELECT group_concat(x) FROM t");
    ASSERT_EQ(sum.Step(), S_OK);
    // "1,2" would mean that the first transaction was not rolled back.
    EXPECT_EQ(sum.ColumnText(0), QStringLiteral("2"));
}

} // namespace
