#include "tests/messaging/transports/gammu_sql/pg_test_cluster.h"

#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/transports/gammu_sql/gammu_sql_settings.h"
#include "platform/messaging/transports/gammu_sql/gammu_sql_transport.h"
#include "tests/support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const Text kEmoji = QString::fromUtf8("\xF0\x9F\x8E\x89");

Text Long(int n) {
    Text out;
    for (int i = 0; i < n; ++i)
        out += QChar(u'a' + i % 26);
    return out;
}

// A database of the daemon's schema of its own, a message store, and the transport between.
class GammuSqlTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_cluster.Ok()) << m_cluster.Error().toStdString();
        m_database = m_cluster.NewGammuDatabase();
        ASSERT_FALSE(m_database.isEmpty()) << m_cluster.Error().toStdString();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(m_messages.Open(m_dir.filePath("messages.db")), S_OK);
        m_settings.host = QStringLiteral("127.0.0.1");
        m_settings.port = m_cluster.Port();
        m_settings.database = m_database;
        m_settings.user = QStringLiteral("smsd");
        m_settings.passwordFile = WritePassword(CPgTestCluster::RolePassword(), 0600);
    }

    Text WritePassword(const QByteArray& password, mode_t mode) {
        const Text path = m_dir.filePath(QStringLiteral("password-%1").arg(++m_files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(password + "\n");
        file.close();
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    }

    SmsJob Job(int position, const Text& text, const Text& number = QStringLiteral("+4915100001"),
               std::int64_t message = 7) {
        SmsJob job;
        job.messageId = message;
        job.position = position;
        job.number = number;
        job.text = text;
        return job;
    }

    Text Sql(const Text& query) { return m_cluster.Query(m_database, query); }
    void Exec(const Text& statements) {
        Text out;
        EXPECT_TRUE(m_cluster.Psql(m_database, statements, &out)) << out.toStdString();
    }

    CPgTestCluster& m_cluster = CPgTestCluster::Instance();
    Text m_database;
    QTemporaryDir m_dir;
    CMessagesDb m_messages;
    CGammuSqlSettings m_settings;
    Text m_logText;
    QTextStream m_log{&m_logText};
    int m_files = 0;
};

TEST_F(GammuSqlTest, HandsEachRecipientAsOneRowWithItsCodingAndParts) {
    CGammuSqlTransport transport(m_settings, m_messages, m_log);
    ASSERT_EQ(transport.Check().outcome, HandResult::Outcome::Handed)
        << transport.Check().detail.toStdString();
    const Text cyrillic = QStringLiteral("Привет, как дела?");
    const Text latin300 = Long(300);
    std::vector<SmsJob> jobs = {Job(0, QStringLiteral("Café {ok} 5€")), Job(1, cyrillic),
                                Job(2, QStringLiteral("Party ") + kEmoji), Job(3, latin300)};
    jobs[1].deliveryReport = true;
    const std::vector<HandResult> results = transport.HandBatch(jobs);
    ASSERT_EQ(results.size(), 4u);
    for (const HandResult& r : results)
        EXPECT_EQ(r.outcome, HandResult::Outcome::Handed) << r.detail.toStdString();

    const Text rows = [&] {
        Text out;
        m_cluster.Psql(m_database,
                       R"(SELECT "CreatorID", "Coding", "TextDecoded", coalesce("UDH", ''),
                          "MultiPart", "DeliveryReport", coalesce("SenderID", '-')
                          FROM outbox ORDER BY "ID")",
                       &out);
        return out;
    }();
    const Text tag = m_messages.InstanceTag();
    const QStringList lines = rows.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 4) << rows.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("velotext:%1:7:0|Default_No_Compression|Café {ok} "
                                       "5€||f|no|-")
                            .arg(tag));
    EXPECT_EQ(
        lines[1],
        QStringLiteral("velotext:%1:7:1|Unicode_No_Compression|%2||f|yes|-").arg(tag, cyrillic));
    EXPECT_EQ(
        lines[2],
        QStringLiteral("velotext:%1:7:2|Unicode_No_Compression|Party %2||f|no|-").arg(tag, kEmoji));
    const QStringList long0 = lines[3].split(u'|');
    ASSERT_EQ(long0.size(), 7);
    EXPECT_EQ(long0[1], QStringLiteral("Default_No_Compression"));
    EXPECT_EQ(long0[2], latin300.left(153));
    EXPECT_TRUE(long0[3].startsWith(QStringLiteral("050003")) && long0[3].endsWith(u"0201"))
        << long0[3].toStdString();
    EXPECT_EQ(long0[4], QStringLiteral("t"));
    const Text second = Sql(R"(SELECT "TextDecoded" || '|' || "UDH" || '|' || "SequencePosition"
                               FROM outbox_multipart)");
    EXPECT_EQ(second, latin300.mid(153) + QStringLiteral("|%1|2").arg(long0[3].left(10) + "02"));
}

TEST_F(GammuSqlTest, ConcatenationReferencesDifferBetweenMessages) {
    CGammuSqlTransport transport(m_settings, m_messages, m_log);
    for (std::int64_t message = 1; message <= 5; ++message)
        ASSERT_EQ(transport.Hand(Job(0, Long(200), QStringLiteral("+4915100001"), message)).outcome,
                  HandResult::Outcome::Handed);
    EXPECT_EQ(Sql(R"(SELECT count(DISTINCT substr("UDH", 7, 2)) FROM outbox)"),
              QStringLiteral("5"));
}

TEST_F(GammuSqlTest, AnInterruptedHandOffIsSettledByItsCreatorNeverInsertedTwice) {
    {
        CGammuSqlTransport first(m_settings, m_messages, m_log);
        ASSERT_EQ(first.HandBatch({Job(0, "one"), Job(1, "two")})[0].outcome,
                  HandResult::Outcome::Handed);
    }
    // As if tmail stopped after the commit, before it noted the ids; and before the insert of a
    // third recipient that it had already noted as pending.
    ASSERT_EQ(m_messages.Db().Exec("UPDATE gammu_sql_handoffs SET outbox_id = NULL;"
                                   "INSERT INTO gammu_sql_handoffs VALUES (7, 2, 'velotext:x:7:2',"
                                   " NULL, 1, 0)"),
              S_OK);
    CGammuSqlTransport again(m_settings, m_messages, m_log);
    for (int position = 0; position < 3; ++position) {
        SCOPED_TRACE(position);
        const HandResult recovered = again.Recover(Job(position, "x"));
        EXPECT_EQ(recovered.outcome,
                  position < 2 ? HandResult::Outcome::Handed : HandResult::Outcome::NotHanded);
    }
    const std::vector<HandResult> results =
        again.HandBatch({Job(0, "one"), Job(1, "two"), Job(2, "three")});
    for (const HandResult& r : results)
        EXPECT_EQ(r.outcome, HandResult::Outcome::Handed) << r.detail.toStdString();
    EXPECT_EQ(Sql(R"(SELECT count(*) || ' ' || count(DISTINCT "CreatorID") FROM outbox)"),
              QStringLiteral("3 3"));
}

TEST_F(GammuSqlTest, OutcomesComeFromSentitemsAndARowGoneWithoutOneFailed) {
    CGammuSqlTransport transport(m_settings, m_messages, m_log);
    std::vector<SmsJob> jobs;
    for (int i = 0; i < 7; ++i)
        jobs.push_back(Job(i, i == 5 ? Long(200) : QStringLiteral("text %1").arg(i)));
    const std::vector<HandResult> handed = transport.HandBatch(jobs);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        ASSERT_EQ(handed[i].outcome, HandResult::Outcome::Handed) << handed[i].detail.toStdString();
        jobs[i].ref = handed[i].ref;
    }
    // 0 still waits; 1 sent; 2 delivered; 3 failed; 4 dropped by the daemon; 5 only its first
    // part made it; 6 waits, claimed by a daemon. 1 was claimed twice.
    Exec(R"(
        CREATE TABLE velotext_claims ("ID" integer NOT NULL, "PhoneID" text NOT NULL,
          "ClaimedAt" timestamp(0) NOT NULL DEFAULT now());
        ALTER TABLE velotext_claims OWNER TO smsd;
        INSERT INTO sentitems ("ID", "SequencePosition", "Status", "Text", "UDH", "SenderID",
          "CreatorID") SELECT "ID", 1, s, '', '', 'p1', "CreatorID" FROM outbox
          JOIN (VALUES (1, 'SendingOKNoReport'), (2, 'DeliveryOK'), (3, 'SendingError'),
                       (5, 'SendingOK')) AS v(n, s) ON "CreatorID" LIKE '%:' || v.n;
        INSERT INTO velotext_claims ("ID", "PhoneID") SELECT "ID", p FROM outbox,
          (VALUES ('p1'), ('p2')) AS v(p) WHERE "CreatorID" LIKE '%:1';
        INSERT INTO velotext_claims ("ID", "PhoneID") SELECT "ID", 'p3' FROM outbox
          WHERE "CreatorID" LIKE '%:6';
        DELETE FROM outbox WHERE "CreatorID" NOT LIKE '%:0' AND "CreatorID" NOT LIKE '%:6';)");
    // A new connection sees the claims table.
    CGammuSqlTransport reader(m_settings, m_messages, m_log);
    const std::vector<HandResult> outcomes = reader.ReconcileBatch(jobs);
    const struct {
        HandResult::Outcome state;
        const char* detail;
    } expected[] = {
        {HandResult::Outcome::Handed, "in the SQL outbox"},
        {HandResult::Outcome::Sent, "possibly sent twice"},
        {HandResult::Outcome::Sent, "delivered (DeliveryOK)"},
        {HandResult::Outcome::Failed, "the daemon reported SendingError"},
        {HandResult::Outcome::Failed,
         "the daemon dropped it unsent (gone from its outbox, not in sentitems)"},
        {HandResult::Outcome::Failed, "only 1 of 2 parts were sent"},
        {HandResult::Outcome::Handed, "a daemon is sending it"},
    };
    ASSERT_EQ(outcomes.size(), jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcomes[i].outcome, expected[i].state);
        EXPECT_EQ(outcomes[i].detail, QString::fromUtf8(expected[i].detail));
    }
    // Looking changes nothing.
    EXPECT_EQ(reader.ReconcileBatch(jobs)[1].detail, QStringLiteral("possibly sent twice"));
}

TEST_F(GammuSqlTest, RefusesWhatTheDaemonWouldMangle) {
    CGammuSqlTransport transport(m_settings, m_messages, m_log);
    Text withNul = QStringLiteral("before");
    withNul += QChar(u'\0');
    withNul += QStringLiteral("after");
    Text halfPair = QStringLiteral("x");
    halfPair += QChar(0xD83D);
    const std::vector<HandResult> results = transport.HandBatch(
        {Job(0, "fine"), Job(1, "too long", QStringLiteral("+123456789012345678901")),
         Job(2, withNul), Job(3, halfPair), Job(4, "also fine")});
    const HandResult::Outcome expected[] = {
        HandResult::Outcome::Handed, HandResult::Outcome::Failed, HandResult::Outcome::Failed,
        HandResult::Outcome::Failed, HandResult::Outcome::Handed};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].outcome, expected[i]);
        EXPECT_EQ(results[i].detail.isEmpty(), expected[i] == HandResult::Outcome::Handed)
            << results[i].detail.toStdString();
    }
    EXPECT_TRUE(results[1].detail.contains(u"20 characters"));
    EXPECT_TRUE(results[2].detail.contains(u"NUL"));
    EXPECT_EQ(Sql("SELECT count(*) FROM outbox"), QStringLiteral("2"));
}

TEST_F(GammuSqlTest, NumbersAndTextsThatLookLikeSqlArriveAsTheyAre) {
    const Text hostile[] = {
        QStringLiteral("O'Brien's \"quote\" and \\ back\\slash"),
        QStringLiteral("$$ dollar $$ $1 $tag$ %s %1 :name ?"),
        QStringLiteral("'); DROP TABLE outbox; --"),
        QStringLiteral("{\"a\",NULL} NULL , {} \\\""),
    };
    const Text numbers[] = {QStringLiteral("+1'$$\";--"), QStringLiteral("$1\\'),("),
                            QStringLiteral("x' OR '1'='1"), QStringLiteral("NULL")};
    std::vector<SmsJob> jobs;
    std::vector<Text> texts;
    for (int i = 0; i < 4; ++i) {
        // Once alone, once in the later parts of a long text.
        texts.push_back(hostile[i]);
        texts.push_back(QStringLiteral("x").repeated(150) + hostile[i].repeated(8));
        jobs.push_back(Job(2 * i, texts[2 * i], numbers[i]));
        jobs.push_back(Job(2 * i + 1, texts[2 * i + 1], numbers[i]));
    }
    CGammuSqlTransport transport(m_settings, m_messages, m_log);
    for (const HandResult& r : transport.HandBatch(jobs))
        ASSERT_EQ(r.outcome, HandResult::Outcome::Handed) << r.detail.toStdString();
    Text out;
    ASSERT_TRUE(m_cluster.Psql(
        m_database,
        R"(SELECT o."DestinationNumber", o."TextDecoded" || coalesce((SELECT string_agg(
             m."TextDecoded", '' ORDER BY m."SequencePosition") FROM outbox_multipart m
             WHERE m."ID" = o."ID"), '') FROM outbox o ORDER BY o."ID")",
        &out));
    Text expected;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        expected += jobs[i].number + u'|' + texts[i] + u'\n';
    EXPECT_EQ(out, expected);
}

TEST_F(GammuSqlTest, ARowTheServerRefusesHoldsBackNoOtherOfItsBatch) {
    // One row breaks a rule of this database for good, another meets a lock conflict.
    Exec(R"(ALTER TABLE outbox ADD CONSTRAINT no_666 CHECK ("DestinationNumber" <> '+666');
            CREATE FUNCTION conflict() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
              IF NEW."DestinationNumber" = '+777' THEN
                RAISE EXCEPTION 'deadlock detected' USING ERRCODE = '40P01';
              END IF;
              RETURN NEW;
            END $$;
            CREATE TRIGGER conflict BEFORE INSERT ON outbox FOR EACH ROW EXECUTE FUNCTION conflict();)");
    CGammuSqlTransport transport(m_settings, m_messages, m_log);
    const std::vector<HandResult> results = transport.HandBatch(
        {Job(0, "a", "+111"), Job(1, "b", "+666"), Job(2, "c", "+777"), Job(3, "d", "+888")});
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].outcome, HandResult::Outcome::Handed);
    EXPECT_EQ(results[1].outcome, HandResult::Outcome::Failed);
    EXPECT_TRUE(results[1].detail.contains(u"no_666")) << results[1].detail.toStdString();
    EXPECT_EQ(results[2].outcome, HandResult::Outcome::Transient);
    EXPECT_EQ(results[3].outcome, HandResult::Outcome::Handed);
    EXPECT_EQ(Sql(R"(SELECT string_agg("DestinationNumber", ' ' ORDER BY "ID") FROM outbox)"),
              QStringLiteral("+111 +888"));
    // Tried again once the conflict has passed, it goes in once.
    Exec("DROP TRIGGER conflict ON outbox");
    EXPECT_EQ(transport.Hand(Job(2, "c", "+777")).outcome, HandResult::Outcome::Handed);
    EXPECT_EQ(Sql(R"(SELECT count(*) FROM outbox WHERE "DestinationNumber" = '+777')"),
              QStringLiteral("1"));
}

TEST_F(GammuSqlTest, UnusableDatabasesAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::function<void(CGammuSqlSettings&)> change;
        const char* says;
    };
    const Case cases[] = {
        {"nothing listens", [](CGammuSqlSettings& s) { s.port = 1; },
         "cannot connect to the SMS database"},
        {"wrong password",
         [&](CGammuSqlSettings& s) { s.passwordFile = WritePassword("Wr0ng-Secret", 0600); },
         "password authentication failed"},
        {"password file readable by others",
         [&](CGammuSqlSettings& s) {
             s.passwordFile = WritePassword(CPgTestCluster::RolePassword(), 0640);
         },
         "can be read by others (mode 0640)"},
        {"password file missing",
         [&](CGammuSqlSettings& s) { s.passwordFile = m_dir.filePath("none"); },
         "cannot read pg-password-file"},
        {"password file a link to one of mode 0600",
         [&](CGammuSqlSettings& s) {
             s.passwordFile = m_dir.filePath("link");
             QFile::link(WritePassword(CPgTestCluster::RolePassword(), 0600), s.passwordFile);
         },
         "symbolic links"},
        {"password file of another user",
         [&](CGammuSqlSettings& s) {
             s.passwordFile = WritePassword(CPgTestCluster::RolePassword(), 0600);
             if (::geteuid() != 0 ||
                 ::chown(QFile::encodeName(s.passwordFile).constData(), 65534, 65534) != 0)
                 s.passwordFile = QStringLiteral("/etc/passwd");
         },
         "belongs to another user"},
        {"password file readable by others only",
         [&](CGammuSqlSettings& s) {
             s.passwordFile = WritePassword(CPgTestCluster::RolePassword(), 0604);
         },
         "can be read by others (mode 0604)"},
        {"password file a folder", [&](CGammuSqlSettings& s) { s.passwordFile = m_dir.path(); },
         "not a regular file"},
        {"no such database", [](CGammuSqlSettings& s) { s.database = QStringLiteral("nowhere"); },
         "database \"nowhere\" does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGammuSqlSettings settings = m_settings;
        c.change(settings);
        CGammuSqlTransport transport(settings, m_messages, m_log);
        const HandResult result = transport.Check();
        EXPECT_EQ(result.outcome, HandResult::Outcome::TransportDown);
        EXPECT_TRUE(result.detail.contains(QString::fromUtf8(c.says)))
            << result.detail.toStdString();
        EXPECT_FALSE(result.detail.contains(u"Secret"));
        EXPECT_FALSE(result.detail.contains(Text::fromLatin1(CPgTestCluster::RolePassword())));
        // Nothing is taken while the database cannot be used.
        EXPECT_EQ(transport.Hand(Job(0, "x")).outcome, HandResult::Outcome::TransportDown);
    }
    EXPECT_EQ(Sql("SELECT count(*) FROM outbox"), QStringLiteral("0"));
}

TEST_F(GammuSqlTest, ASchemaOfAnotherVersionIsRefusedWithTheVersionFound) {
    Exec(R"(UPDATE gammu SET "Version" = 16)");
    CGammuSqlTransport transport(m_settings, m_messages, m_log);
    const HandResult result = transport.Check();
    EXPECT_EQ(result.outcome, HandResult::Outcome::TransportDown);
    EXPECT_TRUE(result.detail.contains(u"schema version 16")) << result.detail.toStdString();
    Exec("DROP TABLE gammu");
    CGammuSqlTransport none(m_settings, m_messages, m_log);
    EXPECT_TRUE(none.Check().detail.contains(u"has no gammu-smsd schema"))
        << none.Check().detail.toStdString();
}

TEST_F(GammuSqlTest, PinsRowsToTheConfiguredPhone) {
    m_settings.senderId = QStringLiteral("phone-2");
    CGammuSqlTransport transport(m_settings, m_messages, m_log);
    ASSERT_EQ(transport.Hand(Job(0, "x")).outcome, HandResult::Outcome::Handed);
    EXPECT_EQ(Sql(R"(SELECT "SenderID" FROM outbox)"), QStringLiteral("phone-2"));
}

// The test server's statements carry passwords (CREATE ROLE … PASSWORD): none may be readable
// from another process's command line while psql runs.
TEST_F(GammuSqlTest, StatementsToTheTestServerStayOffCommandLines) {
    const QByteArray marker = "pw-" + QByteArray::number(QRandomGenerator::global()->generate());
    std::thread psql([&] {
        m_cluster.Psql(m_database,
                       QStringLiteral("SELECT pg_sleep(60), '%1'").arg(Text::fromLatin1(marker)));
    });
    bool running = false;
    for (int i = 0; i < 300 && !running; ++i) {
        running = Sql(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE query LIKE "
                                     "'%pg_sleep(60)%' AND pid <> pg_backend_pid()")) == u"1";
        if (!running)
            QThread::msleep(100);
    }
    Text seenIn;
    for (const QFileInfo& proc : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs)) {
        QFile cmdline(proc.filePath() + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(marker))
            seenIn = proc.fileName();
    }
    Sql(QStringLiteral("SELECT pg_cancel_backend(pid) FROM pg_stat_activity WHERE query LIKE "
                       "'%pg_sleep(60)%' AND pid <> pg_backend_pid()"));
    psql.join();
    EXPECT_TRUE(running);
    EXPECT_TRUE(seenIn.isEmpty()) << "on the command line of process " << seenIn.toStdString();
}

TEST(GammuSqlSettings, KeysAndTheirLimits) {
    struct Case {
        const char* key;
        const char* value;
        bool known;
        bool ok;
    } cases[] = {
        {"pg-host", "db.example", true, true},  {"pg-port", "5432", true, true},
        {"pg-port", "0", true, false},          {"pg-port", "http", true, false},
        {"pg-database", "smsd", true, true},    {"pg-user", "smsd", true, true},
        {"pg-password-file", "/x", true, true}, {"pg-password", "secret", true, false},
        {"sender-id", "p1", true, true},        {"retries", "3", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        CGammuSqlSettings settings;
        bool ok = false;
        Text error;
        EXPECT_EQ(settings.Take(QString::fromUtf8(c.key), QString::fromUtf8(c.value),
                                QStringLiteral("tmail.conf:1"), &ok, &error),
                  c.known);
        if (c.known) {
            EXPECT_EQ(ok, c.ok) << error.toStdString();
            EXPECT_FALSE(error.contains(u"secret"));
        }
    }
    CGammuSqlSettings empty;
    Text error;
    EXPECT_FALSE(empty.Complete(QStringLiteral("tmail.conf"), &error));
    EXPECT_TRUE(error.contains(u"pg-database"));
}

} // namespace
