#include "platform/messaging/transports/gammu_sql/gammu_sql_inbox_reader.h"
#include "tests/messaging/transports/gammu_sql/pg_test_cluster.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QThread>

#include <map>
#include <vector>

namespace {

const char kRowsAsTheyAre[] =
    R"(SELECT md5(string_agg(i::text, ',' ORDER BY "ID")), count(*) FROM inbox i)";

// The test plays the daemon: rows as it inserts them, one per part.
class GammuSqlInbox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_cluster.Ok()) << m_cluster.Error().toStdString();
        m_database = m_cluster.NewGammuDatabase();
        ASSERT_FALSE(m_database.isEmpty()) << m_cluster.Error().toStdString();
    }

    void Exec(const Text& sql) {
        Text out;
        ASSERT_TRUE(m_cluster.Psql(m_database, sql, &out)) << out.toStdString();
    }

    // A part as gammu-smsd 1.42 inserts it; the text between dollar quotes, exact.
    void Part(const Text& sender, const Text& text, const Text& udh = Text(),
              const Text& received = QStringLiteral("2027-01-01 12:00:00"),
              const Text& coding = QStringLiteral("Unicode_No_Compression")) {
        Exec(QStringLiteral(R"(INSERT INTO inbox ("ReceivingDateTime", "Text", "SenderNumber",
              "Coding", "UDH", "TextDecoded", "RecipientID")
              VALUES ('%1', '', '%2', '%3', '%4', $velo$%5$velo$, 'p1'))")
                 .arg(received, sender, coding, udh, text));
    }

    // The columns gammu-smsd 1.44 adds, with schema version 18.
    void UpgradeTo18() {
        Exec(R"(ALTER TABLE inbox ADD COLUMN "InsertIntoDB" timestamp(0) WITHOUT time zone
                  NOT NULL DEFAULT LOCALTIMESTAMP(0),
                ADD COLUMN "MessageID" integer, ADD COLUMN "SequencePosition" integer,
                ADD COLUMN "PartCount" integer;
                UPDATE gammu SET "Version" = 18)");
    }

    void Part18(const Text& sender, const Text& text, int messageId, int position, int count,
                const Text& udh = Text()) {
        Exec(QStringLiteral(R"(INSERT INTO inbox ("Text", "SenderNumber", "Coding", "UDH",
              "TextDecoded", "RecipientID", "MessageID", "SequencePosition", "PartCount")
              VALUES ('', '%1', 'Unicode_No_Compression', '%2', $velo$%3$velo$, 'p1', %4, %5, %6))")
                 .arg(sender, udh, text)
                 .arg(messageId)
                 .arg(position)
                 .arg(count));
    }

    CGammuSqlInboxReader::Options Options() const {
        CGammuSqlInboxReader::Options options;
        options.login = m_cluster.Login(m_database);
        options.daemonZone = QTimeZone("UTC");
        return options;
    }

    // One read that carries its cursor on, as tmail stores it.
    ReplyBatch ReadOnce(CGammuSqlInboxReader& reader) {
        ReplyRead read;
        read.cursor = m_cursor;
        ReplyBatch batch;
        Text detail;
        EXPECT_EQ(reader.Read(read, &batch, &detail), S_OK) << detail.toStdString();
        m_cursor = batch.cursor;
        return batch;
    }

    std::map<Text, Text> TextsBySender(const ReplyBatch& batch) {
        std::map<Text, Text> texts;
        for (const IncomingSms& sms : batch.replies)
            texts[sms.sender] += sms.text;
        return texts;
    }

    CPgTestCluster& m_cluster = CPgTestCluster::Instance();
    Text m_database;
    Text m_cursor;
};

TEST_F(GammuSqlInbox, TextsArriveExactInAnyScriptWithTheDaemonsTime) {
    const std::vector<Text> texts = {
        QStringLiteral("YES"),
        QStringLiteral("Grüße, Привет, 你好, مرحبا, שלום"),
        QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ok"),
        QStringLiteral("it's \"quoted\" \\ back\tslash\nnew line"),
        QString(),
    };
    for (std::size_t i = 0; i < texts.size(); ++i)
        Part(QStringLiteral("+4512340%1").arg(i), texts[i]);
    // The daemon writes its own clock's wall time: 21:00 in Tokyo is 12:00 UTC.
    Part("+81312345678", "Tokyo", Text(), "2027-01-01 21:00:00");

    CGammuSqlInboxReader::Options options = Options();
    CGammuSqlInboxReader utc(options);
    const ReplyBatch batch = ReadOnce(utc);
    ASSERT_EQ(batch.replies.size(), texts.size() + 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(batch.replies[i].text, texts[i]) << i;
        EXPECT_EQ(batch.replies[i].sender, QStringLiteral("+4512340%1").arg(i));
        EXPECT_EQ(batch.replies[i].receivedAt,
                  QDateTime(QDate(2027, 1, 1), QTime(12, 0), QTimeZone("UTC")).toSecsSinceEpoch());
    }
    EXPECT_TRUE(batch.skipped.empty());
    EXPECT_FALSE(batch.more);

    options.daemonZone = QTimeZone("Asia/Tokyo");
    CGammuSqlInboxReader tokyo(options);
    m_cursor.clear();
    const ReplyBatch again = ReadOnce(tokyo);
    ASSERT_EQ(again.replies.size(), texts.size() + 1);
    EXPECT_EQ(again.replies.back().receivedAt,
              QDateTime(QDate(2027, 1, 1), QTime(12, 0), QTimeZone("UTC")).toSecsSinceEpoch());
    // The keys name the database and the rows: the same rows read anew give the same keys.
    for (std::size_t i = 0; i < batch.replies.size(); ++i)
        EXPECT_EQ(again.replies[i].key, batch.replies[i].key);
    EXPECT_NE(batch.replies[0].key, batch.replies[1].key);
    EXPECT_TRUE(batch.replies[0].key.endsWith(u":1")) << batch.replies[0].key.toStdString();
}

TEST_F(GammuSqlInbox, LongRepliesAreJoinedByTheirConcatenationHeader) {
    const Text a = "+4911111111";
    const Text b = "+4922222222";
    // Parts out of order and mixed with another sender's, who uses the same reference.
    Part(a, "Part two, ", "050003A70302");
    Part(b, "Bo's first ", "050003A70201");
    Part(a, "part one, ", "050003A70301");
    Part(b, "and last", "050003A70202");
    Part(a, QString::fromUtf8("three \xF0\x9F\x98\x80"), "050003A70303");
    // The same sender reuses its reference for the next long SMS.
    Part(a, "Again 1 ", "050003A70201");
    Part(a, "and 2", "050003A70202");
    // A 16-bit reference, with another element before it.
    Part(b, "wide ", "0A01020304080412340201");
    Part(b, "reference", "0A01020304080412340202");

    CGammuSqlInboxReader reader(Options());
    const ReplyBatch batch = ReadOnce(reader);
    std::vector<Text> texts;
    for (const IncomingSms& sms : batch.replies)
        texts.push_back(sms.sender + u' ' + sms.text);
    const std::vector<Text> expected = {
        a + QString::fromUtf8(" part one, Part two, three \xF0\x9F\x98\x80"),
        b + " Bo's first and last",
        a + " Again 1 and 2",
        b + " wide reference",
    };
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(batch.replies[0].key.endsWith(u":3,1,5")) << batch.replies[0].key.toStdString();
    EXPECT_TRUE(ReadOnce(reader).replies.empty());
}

TEST_F(GammuSqlInbox, FromSchema18PartsAreJoinedByMessageId) {
    UpgradeTo18();
    const Text a = "+4911111111";
    // Two messages of one sender with one reused header reference: MessageID tells them apart.
    Part18(a, "first, ", 1, 1, 2, "050003070201");
    Part18(a, "second, ", 2, 1, 2, "050003070201");
    Part18(a, "first again", 1, 2, 2, "050003070202");
    Part18(a, "second again", 2, 2, 2, "050003070202");
    Part18(a, "short", 5, 1, 1);

    CGammuSqlInboxReader reader(Options());
    ReplyBatch batch = ReadOnce(reader);
    ASSERT_EQ(batch.replies.size(), 3u);
    EXPECT_EQ(batch.replies[0].text, "first, first again");
    EXPECT_EQ(batch.replies[1].text, "second, second again");
    EXPECT_EQ(batch.replies[2].text, "short");

    // A row the daemon has not given its MessageID yet is still being stored: it waits.
    Exec(R"(INSERT INTO inbox ("Text", "UDH", "TextDecoded", "RecipientID", "SenderNumber",
              "Processed") VALUES ('', '', 'pending', 'p1', '+4933', true))");
    Part18("+4944", "after it", 7, 1, 1);
    batch = ReadOnce(reader);
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].text, "after it");
    Exec(R"(UPDATE inbox SET "MessageID" = "ID", "SequencePosition" = 1, "PartCount" = 1,
              "Processed" = false WHERE "TextDecoded" = 'pending')");
    batch = ReadOnce(reader);
    ASSERT_EQ(batch.replies.size(), 2u); // "after it" again; tmail keeps it once by its key
    EXPECT_EQ(batch.replies[0].text, "pending");
    EXPECT_TRUE(ReadOnce(reader).replies.empty());
}

TEST_F(GammuSqlInbox, AnIncompleteReplyWaitsForItsPartsAtMostTheWait) {
    Part("+4911", "one of two ", "050003010201");
    Part("+4922", "short");
    CGammuSqlInboxReader::Options options = Options();
    options.gapWaitSeconds = 3600;
    CGammuSqlInboxReader reader(options);
    ReplyBatch batch = ReadOnce(reader);
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].text, "short");
    Part("+4911", "two of two", "050003010202");
    batch = ReadOnce(reader);
    std::map<Text, Text> texts = TextsBySender(batch);
    EXPECT_EQ(texts["+4911"], "one of two two of two");
    EXPECT_TRUE(ReadOnce(reader).replies.empty());

    // A part that never comes: after the wait the rest is kept as it stands, with a line.
    options.gapWaitSeconds = 1;
    CGammuSqlInboxReader impatient(options);
    Part("+4933", "one of three ", "050003020301");
    Part("+4933", "three of three", "050003020303");
    EXPECT_TRUE(ReadOnce(impatient).replies.empty());
    QThread::msleep(2100);
    batch = ReadOnce(impatient);
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].text, "one of three three of three");
    ASSERT_EQ(batch.skipped.size(), 1u);
    EXPECT_TRUE(batch.skipped[0].contains("kept without the parts"))
        << batch.skipped[0].toStdString();
    EXPECT_TRUE(ReadOnce(impatient).replies.empty());
}

TEST_F(GammuSqlInbox, ARowWithoutDecodedTextIsSkippedWithOneLine) {
    Exec(R"(ALTER TABLE inbox ALTER COLUMN "TextDecoded" DROP NOT NULL)");
    Part("+4911", "before");
    Exec(R"(INSERT INTO inbox ("Text", "UDH", "TextDecoded", "RecipientID", "SenderNumber")
              VALUES ('00', '', NULL, 'p1', '+4922'))");
    Part("+4933", "", Text(), "2027-01-01 12:00:00", "8bit");
    Part("+4944", "after");
    CGammuSqlInboxReader reader(Options());
    ReplyBatch batch = ReadOnce(reader);
    std::map<Text, Text> texts = TextsBySender(batch);
    EXPECT_EQ(texts, (std::map<Text, Text>{{"+4911", "before"}, {"+4944", "after"}}));
    ASSERT_EQ(batch.skipped.size(), 2u);
    EXPECT_EQ(batch.skipped[0], "inbox row 2: no decoded text (TextDecoded is NULL)");
    EXPECT_EQ(batch.skipped[1], "inbox row 3: 8-bit data, not a text");
    batch = ReadOnce(reader);
    EXPECT_TRUE(batch.replies.empty());
    EXPECT_TRUE(batch.skipped.empty()) << "told once";
}

TEST_F(GammuSqlInbox, ARowStillBeingInsertedWithALowerIdIsNotPassed) {
    // Another daemon takes an ID and commits after a later one has.
    CPgConnection slow;
    Text error;
    ASSERT_TRUE(slow.Open(m_cluster.Login(m_database), &error)) << error.toStdString();
    ASSERT_TRUE(slow.Exec("BEGIN").Ok());
    ASSERT_TRUE(slow.Exec(R"(INSERT INTO inbox ("Text", "UDH", "TextDecoded", "RecipientID",
                             "SenderNumber") VALUES ('', '', 'late', 'p2', '+4911'))")
                    .Ok());
    Part("+4922", "early");
    CGammuSqlInboxReader reader(Options());
    ReplyBatch batch = ReadOnce(reader);
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].text, "early");
    ASSERT_TRUE(slow.Exec("COMMIT").Ok());
    batch = ReadOnce(reader);
    EXPECT_EQ(TextsBySender(batch), (std::map<Text, Text>{{"+4911", "late"}, {"+4922", "early"}}));
    EXPECT_TRUE(ReadOnce(reader).replies.empty());
}

TEST_F(GammuSqlInbox, PagesEndOnAWholeMessageAndTheDaemonsRowsStayAsTheyWere) {
    for (int i = 0; i < 5; ++i)
        Part("+4911", QStringLiteral("single %1").arg(i));
    Part("+4922", "long ", "050003090201");
    Part("+4922", "one", "050003090202");
    const Text before = m_cluster.Query(m_database, kRowsAsTheyAre);
    CGammuSqlInboxReader::Options options = Options();
    options.pageRows = 6; // ends between the two parts
    CGammuSqlInboxReader reader(options);
    ReplyBatch batch = ReadOnce(reader);
    EXPECT_EQ(batch.replies.size(), 5u);
    EXPECT_TRUE(batch.more);
    batch = ReadOnce(reader);
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].text, "long one");
    EXPECT_FALSE(batch.more);
    EXPECT_EQ(m_cluster.Query(m_database, kRowsAsTheyAre), before);
}

TEST_F(GammuSqlInbox, AnotherDatabaseUnderTheSameSettingsIsReadFromItsStart) {
    Part("+4911", "in the first");
    CGammuSqlInboxReader first(Options());
    ASSERT_EQ(ReadOnce(first).replies.size(), 1u);
    const Text firstCursor = m_cursor;
    m_database = m_cluster.NewGammuDatabase();
    Part("+4922", "in the second");
    CGammuSqlInboxReader second(Options());
    const ReplyBatch batch = ReadOnce(second);
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].text, "in the second");
    EXPECT_TRUE(batch.replies[0].key.endsWith(u":1"));
    EXPECT_TRUE(m_cursor.startsWith(firstCursor + u'\n')) << m_cursor.toStdString();
}

} // namespace
