#include "tests/messaging/tmail/tmail_fixture.h"

#include "platform/messaging/sms/gsm_alphabet.h"
#include "platform/messaging/sms/phone_number.h"
#include "platform/messaging/tmail/file_lock.h"
#include "platform/messaging/tmail/tmail_runner.h"
#include "platform/messaging/tmail/tmail_settings.h"
#include "platform/messaging/transports/command/command_transport.h"
#include "platform/messaging/transports/gammu_spool/gammu_config.h"
#include "platform/messaging/transports/gammu_spool/gammu_spool_transport.h"

#include "platform/sqlite/sql_statement.h"
#include "tests/support/older_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <cstdint>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

TEST(PhoneNumber, NormalizedAndDialable) {
    struct Case {
        const char* raw;
        const char* normalized;
        bool dialable;
    } cases[] = {
        {"+49 (170) 123-45.67", "+491701234567", true},
        {"[0171] 22 33", "01712233", true},
        {"abc", "abc", false},
        {"0171 call me", "0171callme", false},
        {"", "", false},
        {"+", "+", false},
        {"++49", "++49", false},
        {"123456789012345678901", "123456789012345678901", false},
        {"0171;rm -rf", "0171;rmrf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(NormalizedNumber(QString::fromUtf8(c.raw)), QString::fromUtf8(c.normalized));
        EXPECT_EQ(IsDialableNumber(NormalizedNumber(QString::fromUtf8(c.raw))), c.dialable);
    }
}

TEST(GsmAlphabet, UnicodeOnlyOutsideTheDefaultAlphabet) {
    EXPECT_FALSE(NeedsUnicode("Hello {world} 100€ @home"));
    EXPECT_FALSE(NeedsUnicode(QString::fromUtf8("Grüße, ΔΩ")));
    EXPECT_TRUE(NeedsUnicode(QString::fromUtf8("Привет")));
    EXPECT_TRUE(NeedsUnicode(QString::fromUtf8("ok 😀")));
}

TEST(TmailSettings, ParsesKeysAndRejectsBadValues) {
    CTmailSettings good;
    Text error;
    ASSERT_TRUE(good.Parse("# comment\n transport = command \n"
                           "command = /bin/send \"--to={number}\" \"{text} x\"\n"
                           "rate-limit = 20\nretries=5\nretry-delay = 0\ncolour = blue\n",
                           "tmail.conf", &error))
        << error.toStdString();
    EXPECT_EQ(good.transport, CTmailSettings::Transport::Command);
    EXPECT_EQ(good.command, QStringList({"/bin/send", "--to={number}", "{text} x"}));
    EXPECT_EQ(good.ratePerMinute, 20);
    EXPECT_EQ(good.retries, 5);
    EXPECT_EQ(good.retryDelaySeconds, 0);
    ASSERT_EQ(good.warnings.size(), 1);
    EXPECT_TRUE(good.warnings[0].contains("tmail.conf:7")) << good.warnings[0].toStdString();

    const char* const bad[] = {
        "transport = pigeon\n",
        "transport = command\n",
        "transport = gammu-smsd\n",
        "retries = -1\n",
        "rate-limit = fast\n",
        "just words\n",
        "transport = command\ncommand = \n",
    };
    for (const char* content : bad) {
        SCOPED_TRACE(content);
        CTmailSettings settings;
        Text why;
        EXPECT_FALSE(settings.Parse(content, "tmail.conf", &why));
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(CommandTransport, PlaceholdersAreFilledOnceAsData) {
    SmsJob job;
    job.number = "+4917";
    job.text = "say {number} $(id); `x`";
    job.deliveryReport = true;
    EXPECT_EQ(
        CCommandTransport::Arguments(
            {"/bin/p", "-n", "{number}", "to={number}:{text}", "--dr={report}"}, job),
        QStringList({"/bin/p", "-n", "+4917", "to=+4917:say {number} $(id); `x`", "--dr=yes"}));
}

TEST(GammuConfig, ReadsSpoolFoldersWithTheDaemonsDefaults) {
    QTemporaryDir dir;
    QFile rc(dir.filePath("smsdrc"));
    ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
    rc.write("[gammu]\noutboxpath = /wrong/\n[smsd]\n# comment\nService = FILES\n"
             "outboxpath = spool/out/\nTransmitFormat = Auto\n");
    rc.close();
    CGammuConfig config;
    Text error;
    ASSERT_TRUE(config.Load(rc.fileName(), &error)) << error.toStdString();
    EXPECT_EQ(config.outboxPath, dir.filePath("spool/out"));
    EXPECT_EQ(config.sentPath, config.outboxPath);
    EXPECT_EQ(config.errorPath, config.outboxPath);
    EXPECT_EQ(config.transmitFormat, "auto");

    ASSERT_TRUE(rc.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rc.write("[smsd]\nservice = sql\n");
    rc.close();
    EXPECT_FALSE(CGammuConfig().Load(rc.fileName(), &error));
    EXPECT_TRUE(error.contains("files"));
    EXPECT_FALSE(CGammuConfig().Load(dir.filePath("missing"), &error));
}

class Tmail : public TmailFixture {
protected:
    void UseRecorder(const QByteArray& extra = QByteArray()) {
        WriteConfig("transport = command\ncommand = " + WriteRecorder().toUtf8() +
                    " {number} {text}\nretry-delay = 0\n" + extra);
    }
};

TEST_F(Tmail, WithoutTransportMessagesStayQueuedAndTmailSaysWhy) {
    const std::int64_t id = Submit("hello", {{"A", "+491"}});
    const Run run = Launch();
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(run.err.contains("no transport is set")) << run.err.toStdString();
    EXPECT_EQ(FolderOf(id), kOutboxFolder);
    const auto recipients = RecipientsOf(id);
    EXPECT_EQ(recipients[0].status, RecipientStatus::Queued);
    EXPECT_TRUE(recipients[0].detail.contains("no transport"))
        << recipients[0].detail.toStdString();

    // Once a transport is set, the same message goes out.
    UseRecorder();
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(RecordedNumbers(), QStringList({"+491"}));
    EXPECT_EQ(FolderOf(id), kSentFolder);
}

TEST_F(Tmail, EachNumberOnceBadNumbersFailAndTextIsPassedAsData) {
    UseRecorder("colour = blue\n");
    const Text text = "Hi $(touch pwned); `touch pwned2` && echo \"x\" | cat > pwned3 'q'\nline 2";
    const std::int64_t id = Submit(text, {{"Ann; rm -rf ~", "+49 (170) 12-34"},
                                          {"Bo", "0171 555"},
                                          {"Ann again", "+4917012.34"},
                                          {"Letters", "0171 CALL"},
                                          {"Empty", ""},
                                          {"Bo twice", "0171-555"}});
    const Run run = Launch();
    EXPECT_EQ(run.code, 1) << run.err.toStdString(); // some failed for good
    EXPECT_TRUE(run.err.contains("unknown key 'colour'")) << run.err.toStdString();
    EXPECT_EQ(RecordedNumbers(), QStringList({"+491701234", "0171555"}));
    EXPECT_EQ(QString::fromUtf8(ReadFile("recorder.text.0171555")), text);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("pwned")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("pwned2")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("pwned3")));

    const auto r = RecipientsOf(id);
    const Text expected[] = {RecipientStatus::Sent,      RecipientStatus::Sent,
                             RecipientStatus::Duplicate, RecipientStatus::Failed,
                             RecipientStatus::Failed,    RecipientStatus::Duplicate};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r[i].status, expected[i]) << i;
    EXPECT_TRUE(r[3].detail.contains("not a phone number"));
    EXPECT_EQ(FolderOf(id), kSentFolder);

    const Run status = Launch({"--status"});
    EXPECT_EQ(status.code, 0);
    EXPECT_TRUE(status.out.contains("Outbox: 0 messages")) << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("Sent: 1 message")) << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("duplicate")) << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("0171 CALL (Letters) - not a phone number"))
        << status.out.toStdString();
}

TEST_F(Tmail, EachRecipientIsHandedItsOwnTextExactlyWithoutALocale) {
    UseRecorder();
    const Text typed = QStringLiteral("Hi {first name|friend}, {name}");
    const Text annaText = QString::fromUtf8("Hi Anna, Anna Berg \xF0\x9F\x98\x80");
    const Text suleText = QString::fromUtf8("Hi Şule, Şule Kaya\r\nline 2 $(touch pwned)");
    const std::int64_t id = SubmitOwnTexts(
        typed, {{"Anna Berg", "+4917011", annaText},
                {QString::fromUtf8("Şule Kaya"), "+4917022", suleText},
                // The same number again: one SMS, with the first recipient's text.
                {"Anna at work", "+49 170 11", QStringLiteral("Hi Anna W, Anna at work")},
                {"Nobody", "+4917033", Text()}});
    const Run run = LaunchWithoutLocale();
    EXPECT_EQ(run.code, 1) << run.err.toStdString(); // the empty text failed
    EXPECT_EQ(RecordedNumbers(), QStringList({"+4917011", "+4917022"}));
    EXPECT_EQ(ReadFile("recorder.text.+4917011"), annaText.toUtf8());
    EXPECT_EQ(ReadFile("recorder.text.+4917022"), suleText.toUtf8());
    EXPECT_FALSE(QFile::exists(m_dir.filePath("pwned")));
    const std::vector<RecipientRecord> r = RecipientsOf(id);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].status, RecipientStatus::Sent);
    EXPECT_EQ(r[1].status, RecipientStatus::Sent);
    EXPECT_EQ(r[2].status, RecipientStatus::Duplicate);
    EXPECT_EQ(r[3].status, RecipientStatus::Failed);
    EXPECT_TRUE(r[3].detail.contains("no text")) << r[3].detail.toStdString();
    // What was meant for each stays with it.
    EXPECT_EQ(r[1].text, suleText);
    std::vector<MessageRecord> all;
    ASSERT_EQ(m_db.Messages(Text(), &all), S_OK);
    EXPECT_EQ(all.back().TextBody(), typed);
}

TEST_F(Tmail, TransientFailuresAreRetriedWithoutHoldingUpOthers) {
    WriteFile("recorder.fail.+4911", "");
    UseRecorder("retries = 2\n");
    const std::int64_t id = Submit("retry me", {{"A", "+4911"}, {"B", "+4922"}});
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(RecordedNumbers(), QStringList({"+4911", "+4922", "+4911"}));
    const auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Sent);
    EXPECT_EQ(r[0].attempts, 2);
    EXPECT_EQ(r[1].attempts, 1);

    // Without retries a failing recipient fails for good; the rest of the message goes.
    WriteFile("recorder.fail.+4933", "");
    UseRecorder("retries = 0\n");
    const std::int64_t second = Submit("no retry", {{"C", "+4933"}, {"D", "+4944"}});
    EXPECT_EQ(Launch().code, 1);
    const auto s = RecipientsOf(second);
    EXPECT_EQ(s[0].status, RecipientStatus::Failed);
    EXPECT_TRUE(s[0].detail.contains("exit status 3")) << s[0].detail.toStdString();
    EXPECT_EQ(s[1].status, RecipientStatus::Sent);
    EXPECT_EQ(FolderOf(second), kSentFolder);
}

TEST_F(Tmail, DeliveryReportAndEmptyTextReachTheSpool) {
    const Text spool = m_dir.filePath("spool");
    WriteFile("smsdrc", "[smsd]\nservice = files\noutboxpath = " + spool.toUtf8() +
                            "/outbox/\nsentsmspath = " + spool.toUtf8() + "/sent/\n");
    WriteConfig("transport = gammu-smsd\ngammu-smsd-config = " + (m_device + "/smsdrc").toUtf8() +
                "\n");
    const std::int64_t id = Submit(QString::fromUtf8("Привет"), {{"A", "+7 999"}}, true);
    const std::int64_t plain = Submit(QString::fromUtf8("Здравствуй"), {{"B", "+7 998"}}, false);
    const std::int64_t empty = Submit(Text(), {{"C", "+7 997"}}, false);

    // The spool folder is missing: everything waits, with the reason.
    Run run = Launch();
    EXPECT_EQ(run.code, 4);
    EXPECT_TRUE(run.err.contains("is missing")) << run.err.toStdString();
    EXPECT_EQ(FolderOf(id), kOutboxFolder);
    EXPECT_TRUE(RecipientsOf(id)[0].detail.contains("is missing"));
    EXPECT_EQ(RecipientsOf(id)[0].attempts, 0);

    ASSERT_TRUE(QDir().mkpath(spool + "/outbox"));
    ASSERT_TRUE(QDir().mkpath(spool + "/sent"));
    run = Launch();
    EXPECT_EQ(run.code, 1); // the empty text fails
    EXPECT_EQ(run.err.count("transmitformat = auto"), 1) << run.err.toStdString();
    const QStringList files = QDir(spool + "/outbox").entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    EXPECT_TRUE(files[0].startsWith("OUTA_+7998_") && files[0].endsWith(".txt"));
    EXPECT_TRUE(files[1].startsWith("OUTA_+7999_") && files[1].endsWith(".txtd"));
    QFile sms(spool + "/outbox/" + files[1]);
    ASSERT_TRUE(sms.open(QIODevice::ReadOnly));
    EXPECT_EQ(sms.readAll(),
              QByteArray("\xFF\xFE\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04", 14));
    sms.close();
    // In the daemon's outbox, not yet sent.
    EXPECT_EQ(RecipientsOf(plain)[0].status, RecipientStatus::Handed);
    EXPECT_EQ(RecipientsOf(empty)[0].status, RecipientStatus::Failed);
    EXPECT_TRUE(RecipientsOf(empty)[0].detail.contains("no text"));

    // Already in the spool (here moved to sent by the daemon): a rerun does not write it again,
    // and learns that it was sent.
    ASSERT_TRUE(QFile::rename(sms.fileName(), spool + "/sent/" + files[1]));
    ASSERT_EQ(m_db.UpdateRecipients(id, {[&] {
                                        auto r = RecipientsOf(id)[0];
                                        r.status = RecipientStatus::Sending;
                                        return r;
                                    }()}),
              S_OK);
    ASSERT_EQ(m_db.MoveToFolder(id, kOutboxFolder), S_OK);
    EXPECT_EQ(Launch().code, 6); // the other one is still in the daemon's outbox
    EXPECT_EQ(QDir(spool + "/outbox").entryList(QDir::Files).size(), 1);
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Sent);
    EXPECT_EQ(RecipientsOf(plain)[0].status, RecipientStatus::Handed);
}

TEST_F(Tmail, SecondStartLeavesTheWorkToTheFirst) {
    UseRecorder();
    const std::int64_t id = Submit("wait", {{"A", "+4955"}});
    {
        CFileLock busy;
        ASSERT_TRUE(busy.TryLock(m_device + "/tmail.lock"));
        const Run run = Launch();
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(run.out.contains("another tmail")) << run.out.toStdString();
        EXPECT_TRUE(RecordedNumbers().isEmpty());
    }
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(FolderOf(id), kSentFolder);
}

TEST_F(Tmail, BadUsageSettingsAndStoreAreReported) {
    EXPECT_EQ(Launch({"--bogus"}).code, 2);
    const Run help = Launch({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* key : {"transport", "gammu-smsd-config", "command", "rate-limit", "retries"})
        EXPECT_TRUE(help.out.contains(key)) << key;

    const std::int64_t id = Submit("kept", {{"A", "+4966"}});
    WriteConfig("transport = pigeon\n");
    const Run bad = Launch();
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains("unknown transport")) << bad.err.toStdString();
    EXPECT_EQ(FolderOf(id), kOutboxFolder);

    WriteConfig("transport = command\ncommand = /no/such/program {number}\n");
    EXPECT_EQ(Launch().code, 4);
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Queued);

    WriteFile("messages.db", QByteArray(4096, 'z'));
    QFile::remove(m_device + "/messages.db-wal");
    QFile::remove(m_device + "/messages.db-shm");
    const Run damaged = Launch({"--status"});
    EXPECT_EQ(damaged.code, 5);
    EXPECT_TRUE(damaged.err.contains("cannot open the message store")) << damaged.err.toStdString();
}

class TmailCommand : public TmailFixture {
protected:
    // The program is given {number} as its first argument.
    void UseProgram(const Text& path, const QByteArray& extra = QByteArray()) {
        WriteConfig("transport = command\ncommand = " + path.toUtf8() +
                    " {number}\nretry-delay = 0\n" + extra);
    }
};

TEST_F(TmailCommand, AKilledOrHungCommandIsUnconfirmedNeverRetriedAndTheQueueGoesOn) {
    // +4901 is killed by a signal; +4902 hangs (with a child in its group); +4903 works.
    const Text program =
        WriteProgram("program", "printf '%s\\n' \"$1\" >> \"$0.log\"\n"
                                "case \"$1\" in\n"
                                "  +4901) kill -9 $$ ;;\n"
                                "  +4902) sleep 300 & echo $! > \"$0.child\"; wait ;;\n"
                                "esac\nexit 0\n");
    UseProgram(program, "command-timeout = 1\nretries = 3\n");
    const std::int64_t id = Submit("hello", {{"A", "+4901"}, {"B", "+4902"}, {"C", "+4903"}});
    const Run run = Launch();
    EXPECT_EQ(run.code, 1) << run.err.toStdString();             // unconfirmed is not success
    EXPECT_EQ(ReadFile("program.log"), "+4901\n+4902\n+4903\n"); // each once, no retry
    const auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Unconfirmed);
    EXPECT_TRUE(r[0].detail.contains("signal 9")) << r[0].detail.toStdString();
    EXPECT_EQ(r[1].status, RecipientStatus::Unconfirmed);
    EXPECT_TRUE(r[1].detail.contains("within 1 s")) << r[1].detail.toStdString();
    EXPECT_EQ(r[2].status, RecipientStatus::Sent);
    EXPECT_EQ(FolderOf(id), kSentFolder);
    // The hung program's group went with it.
    const QByteArray child = ReadFile("program.child").trimmed();
    ASSERT_FALSE(child.isEmpty());
    QFile stat("/proc/" + QString::fromUtf8(child) + "/stat");
    const QByteArray state = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
    EXPECT_TRUE(state.isEmpty() || state.contains(") Z ")) << "the program's child still runs";

    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("Recipients: 1 sent, 2 unconfirmed"))
        << status.out.toStdString();
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(ReadFile("program.log"), "+4901\n+4902\n+4903\n");
}

TEST_F(TmailCommand, AStoppedTmailLeavesNoLockBehindWithItsCommand) {
    const Text program =
        WriteProgram("program", "printf '%s\\n' \"$1\" >> \"$0.log\"\n"
                                "while [ ! -e \"$0.release\" ]; do sleep 0.01; done\nexit 0\n");
    UseProgram(program);
    const std::int64_t id = Submit("slow", {{"A", "+4977"}});
    KillOnceStarted("program.log");
    // The program still runs, and tmail's lock is free.
    CFileLock lock;
    EXPECT_TRUE(lock.TryLock(m_device + "/tmail.lock"));
    lock.Unlock();
    WriteFile("program.release", "");
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Sent);
    EXPECT_EQ(ReadFile("program.log"), "+4977\n");
}

TEST_F(TmailCommand, TheRateLimitHoldsAcrossRuns) {
    const Text program = WriteProgram("program", "date +%s%N >> \"$0.times\"\nexit 0\n");
    // One a second. The times are taken when the program starts, later than the hand-off by
    // however long starting it takes on a busy machine: a quarter of a second is left for that,
    // far less than a new tmail takes to start.
    UseProgram(program, "rate-limit = 60\n");
    for (int i = 0; i < 3; ++i) {
        Submit("tick", {{"A", QStringLiteral("+49%1").arg(i)}});
        EXPECT_EQ(Launch().code, 0);
    }
    const QList<QByteArray> times = ReadFile("program.times").trimmed().split('\n');
    ASSERT_EQ(times.size(), 3);
    for (int i = 1; i < 3; ++i)
        EXPECT_GE((times[i].toLongLong() - times[i - 1].toLongLong()) / 1000000, 750)
            << "hand-off " << i << " came too soon";
}

TEST_F(TmailCommand, StatusReadsWhileAnotherProgramWrites) {
    UseProgram(WriteProgram("program", "exit 0\n"));
    const std::int64_t id = Submit("reading", {{"A", "+4955"}});
    CSqlConnection writer;
    ASSERT_EQ(writer.Open(m_device + "/messages.db", {}), S_OK);
    ASSERT_EQ(writer.Exec("BEGIN IMMEDIATE; UPDATE recipients SET detail = 'x'"), S_OK);
    QElapsedTimer timer;
    timer.start();
    const Run status = Launch({"--status"});
    EXPECT_EQ(status.code, 0) << status.err.toStdString();
    EXPECT_LT(timer.elapsed(), 1900); // no wait for the writer's lock
    EXPECT_TRUE(status.out.contains(QStringLiteral("message %1").arg(id)))
        << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("queued")) << status.out.toStdString();

    // Sending needs the write lock: a clear message, and everything stays queued.
    const Run locked = Launch();
    EXPECT_EQ(locked.code, 5) << locked.err.toStdString();
    EXPECT_TRUE(locked.err.contains("message store")) << locked.err.toStdString();
    ASSERT_EQ(writer.Exec("ROLLBACK"), S_OK);
    writer.Close();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Queued);
    EXPECT_EQ(Launch().code, 0);
}

TEST_F(TmailCommand, NulInANumberOrTextFailsForGoodAndStatusEscapesWhatItShows) {
    const Text program = WriteProgram("program", "printf '%s\\n' \"$1\" >> \"$0.log\"\nexit 0\n");
    UseProgram(program);
    // Written by another program straight into the store: the writer of Send cannot carry them.
    const Text nulNumber = QStringLiteral("+4917") + QChar(0) + QStringLiteral(" 999");
    const std::int64_t id = Submit("ok", {{"Nul", "+4917 000"}, {"Evil\x1b[31m\nname", "+4918"}});
    ASSERT_EQ(m_db.Db().Exec("SELECT 1"), S_OK);
    {
        CSqlStatement st(m_db.Db(), "UPDATE recipients SET address = ? WHERE position = 0");
        st.BindText(1, nulNumber);
        ASSERT_EQ(st.Run(), S_OK);
    }
    const std::int64_t nulText = Submit("x", {{"T", "+4919"}});
    {
        CSqlStatement st(m_db.Db(), "UPDATE message_props SET value = ? WHERE message_id = ?"
                                    " AND tag = ?");
        st.BindText(1, QStringLiteral("before") + QChar(0) + QStringLiteral("after\r"));
        st.BindInt(2, nulText);
        st.BindInt(3, std::int64_t{PR_SUBJECT_W});
        ASSERT_EQ(st.Run(), S_OK);
    }
    EXPECT_EQ(Launch().code, 1);
    EXPECT_EQ(ReadFile("program.log"), "+4918\n"); // never "+4917"
    const auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Failed);
    EXPECT_TRUE(r[0].detail.contains("NUL")) << r[0].detail.toStdString();
    EXPECT_EQ(RecipientsOf(nulText)[0].status, RecipientStatus::Failed);
    EXPECT_TRUE(RecipientsOf(nulText)[0].detail.contains("NUL"));

    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("+4917\\0 999")) << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("Evil\\x1b[31m\\nname")) << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("before\\0after\\r")) << status.out.toStdString();
    for (const QChar c : status.out)
        EXPECT_TRUE(c == '\n' || c >= ' ') << "control character " << int(c.unicode());
}

TEST_F(TmailCommand, SettingsMovedToTheConfigFolderTheOldPlaceStillRead) {
    const Text program = WriteProgram("program", "printf '%s\\n' \"$1\" >> \"$0.log\"\nexit 0\n");
    WriteFile("tmail.conf", "transport = command\ncommand = " + program.toUtf8() + " {number}\n");
    Submit("old place", {{"A", "+4961"}});
    Run run = Launch();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("note: reading")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(ConfigPath())) << run.err.toStdString();

    // Where both are, the new place counts.
    WriteConfig("transport = none\n");
    Submit("new place", {{"B", "+4962"}});
    run = Launch();
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(run.err.contains("is ignored")) << run.err.toStdString();
    EXPECT_EQ(ReadFile("program.log"), "+4961\n");
}

TEST_F(TmailFixture, SettingsFilesAreReadOnlyWhenRegularAndSmall) {
    Submit("kept", {{"A", "+4966"}});
    const Text fifo = m_dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Text huge = m_dir.filePath("huge");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[smsd]\nservice = files\n" + QByteArray(70 * 1024, '#'));
    }
    struct Case {
        const char* name;
        QByteArray conf;
        const char* says;
    } cases[] = {
        {"a FIFO as the daemon's config",
         "transport = gammu-smsd\ngammu-smsd-config = " + QFile::encodeName(fifo) + "\n",
         "not a regular file"},
        {"/dev/zero as the daemon's config",
         "transport = gammu-smsd\ngammu-smsd-config = /dev/zero\n", "not a regular file"},
        {"a huge daemon's config",
         "transport = gammu-smsd\ngammu-smsd-config = " + QFile::encodeName(huge) + "\n",
         "larger than 64 KiB"},
        {"a missing daemon's config",
         "transport = gammu-smsd\ngammu-smsd-config = " + QFile::encodeName(m_dir.filePath("no")) +
             "\n",
         "does not exist"},
        {"an overlong setting", "transport = " + QByteArray(60000, 'x') + "\n",
         "unknown transport"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteConfig(c.conf);
        const Run run = Launch();
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_LT(run.err.size(), 400) << "the message is cut";
        EXPECT_EQ(RecipientsOf(1)[0].status, RecipientStatus::Queued);
    }
    // tmail.conf itself: a FIFO is refused without waiting for a writer.
    QFile::remove(ConfigPath());
    ASSERT_TRUE(QFile::link(fifo, ConfigPath()));
    const Run run = Launch();
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("not a regular file")) << run.err.toStdString();
}

TEST_F(TmailFixture, AStoreOfTheFirstVersionIsReadAndBroughtUpToDateOneOfANewerIsLeftAlone) {
    const std::int64_t id = Submit("old", {{"A", "+4971"}});
    ASSERT_EQ(m_db.Db().Exec(StoreBackTo(1).c_str()), S_OK);
    const Run status = Launch({"--status"});
    EXPECT_EQ(status.code, 0) << status.err.toStdString();
    EXPECT_TRUE(status.out.contains("queued      +4971")) << status.out.toStdString();

    WriteConfig("transport = command\ncommand = /bin/true {number}\n");
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Sent);

    ASSERT_EQ(m_db.Db().Exec("UPDATE meta SET value = 99 WHERE key = 'schema_version'"), S_OK);
    for (const QStringList& args : {QStringList(), QStringList({"--status"})}) {
        const Run run = Launch(args);
        EXPECT_EQ(run.code, 5);
        EXPECT_TRUE(run.err.contains("newer version")) << run.err.toStdString();
    }
}

TEST_F(TmailFixture, AStoreOfTheSecondVersionGainsOwnTextsAndKeepsItsMessagesAsTheyWere) {
    const std::int64_t id = Submit("as typed {first name}", {{"A", "+4971"}, {"B", "+4972"}});
    ASSERT_EQ(m_db.Db().Exec(StoreBackTo(2).c_str()), S_OK);
    // Read as it stands, without being changed.
    const Run status = Launch({"--status"});
    EXPECT_EQ(status.code, 0) << status.err.toStdString();
    EXPECT_TRUE(status.out.contains("queued      +4971")) << status.out.toStdString();

    WriteConfig("transport = command\ncommand = " + WriteRecorder().toUtf8() +
                " {number} {text}\n");
    EXPECT_EQ(Launch().code, 0);
    // A message queued before own texts existed goes out with its text as it stands.
    EXPECT_EQ(ReadFile("recorder.text.+4972"), "as typed {first name}");
    CMessagesDb db;
    ASSERT_EQ(db.Open(m_device + "/messages.db"), S_OK);
    CSqlStatement version(db.Db(), "SELECT value FROM meta WHERE key = 'schema_version'");
    ASSERT_EQ(version.Step(), S_OK);
    EXPECT_EQ(version.ColumnInt(0), CMessagesDb::kSchemaVersion);
    std::vector<RecipientRecord> recipients;
    ASSERT_EQ(db.Recipients(id, &recipients), S_OK);
    ASSERT_EQ(recipients.size(), 2u);
    EXPECT_FALSE(recipients[0].text.has_value());
    EXPECT_EQ(recipients[1].status, RecipientStatus::Sent);
}

class TmailSpool : public TmailFixture {
protected:
    void SetUp() override {
        TmailFixture::SetUp();
        m_spool = m_dir.filePath("spool");
        for (const char* sub : {"outbox", "sent", "error"})
            ASSERT_TRUE(QDir().mkpath(m_spool + '/' + sub));
        WriteFile("smsdrc", "[smsd]\nservice = files\ntransmitformat = auto\noutboxpath = " +
                                m_spool.toUtf8() + "/outbox/\nsentsmspath = " + m_spool.toUtf8() +
                                "/sent/\nerrorsmspath = " + m_spool.toUtf8() + "/error/\n");
        WriteConfig("transport = gammu-smsd\ngammu-smsd-config = " +
                    (m_device + "/smsdrc").toUtf8() + "\n");
    }
    Text m_spool;
};

TEST_F(TmailSpool, LinksPlantedInTheSpoolAreNeverFollowedAndOwnLeftoversGo) {
    const std::int64_t id = Submit("planted", {{"A", "+4981"}});
    const Text victim = m_dir.filePath("victim");
    WriteFile("../victim", "precious");
    // Every name tmail ever wrote under, and the ones it writes now: the final name and, as
    // far as it can be known, the temporary one.
    const SmsJob job = [&] {
        std::vector<MessageRecord> all;
        m_db.Messages(Text(), &all);
        RecipientRecord r = RecipientsOf(id)[0];
        return CTmailRunner::JobFor(m_db, all[0], r);
    }();
    const Text final = CGammuSpoolTransport::FileName(job);
    const Text outbox = m_spool + "/outbox/";
    for (const Text& name : {final, "." + final, ".tmail-" + m_db.InstanceTag() + "-0"})
        ASSERT_TRUE(QFile::link(victim, outbox + name)) << name.toStdString();
    // A leftover of an earlier tmail of this store, and one of another store's tmail.
    WriteFile("../spool/outbox/.tmail-" + m_db.InstanceTag().toUtf8() + "-00112233", "half");
    WriteFile("../spool/outbox/.tmail-other-00112233", "theirs");

    EXPECT_EQ(Launch().code, 6);
    EXPECT_EQ(ReadFile("../victim"), "precious");
    const QFileInfo written(outbox + final);
    EXPECT_FALSE(written.isSymLink());
    EXPECT_TRUE(written.isFile());
    EXPECT_EQ(ReadFile("../spool/outbox/" + final.toUtf8()),
              CGammuSpoolTransport::FileContent("planted"));
    EXPECT_EQ(written.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther),
              QFile::ReadGroup | QFile::WriteGroup);
    EXPECT_FALSE(QFileInfo::exists(outbox + ".tmail-" + m_db.InstanceTag() + "-00112233"));
    EXPECT_TRUE(QFileInfo::exists(outbox + ".tmail-other-00112233"));
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Handed);
}

TEST_F(TmailSpool, FilesBelongToTheSpoolsGroupSoItsDaemonCanReadThem) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "changing a folder's group needs root";
    // As a packaged daemon's outbox: owned by its group, which the user belongs to.
    constexpr gid_t kDaemonGroup = 65534;
    const QByteArray outbox = QFile::encodeName(m_spool + "/outbox");
    ASSERT_EQ(::chown(outbox.constData(), static_cast<uid_t>(-1), kDaemonGroup), 0);
    ASSERT_EQ(::chmod(outbox.constData(), 0770), 0);
    Submit("for the daemon", {{"A", "+4981"}, {"B", "+4982"}});
    EXPECT_EQ(Launch().code, 6);
    const QStringList files = QDir(m_spool + "/outbox").entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2);
    for (const Text& name : files) {
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(m_spool + "/outbox/" + name).constData(), &st), 0);
        EXPECT_EQ(st.st_gid, kDaemonGroup) << name.toStdString();
        EXPECT_EQ(st.st_mode & 0777, 0660u) << name.toStdString();
    }
}

TEST_F(TmailSpool, TheReasonForAFailureIsTheDaemonsOwnFromItsLog) {
    WriteFile("smsdrc", "[smsd]\nservice = files\noutboxpath = " + m_spool.toUtf8() +
                            "/outbox/\nsentsmspath = " + m_spool.toUtf8() +
                            "/sent/\nerrorsmspath = " + m_spool.toUtf8() +
                            "/error/\nlogfile = " + m_spool.toUtf8() + "/smsd.log\n");
    const std::int64_t id = Submit("hello", {{"A", "+4981"}, {"B", "+4982"}});
    ASSERT_EQ(Launch().code, 6);
    const QStringList files = QDir(m_spool + "/outbox").entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2);
    const QByteArray a = files.filter("+4981").value(0).toUtf8();
    const QByteArray b = files.filter("+4982").value(0).toUtf8();
    const QByteArray out = m_spool.toUtf8() + "/outbox/";
    const QByteArray err = m_spool.toUtf8() + "/error/";
    // The daemon's lines as it writes them: each message from "New message to send" on.
    const QByteArray p = "Thu 2026/12/24 05:30:48 gammu-smsd[31587]: ";
    WriteFile("../spool/smsd.log",
              p + "New message to send: " + a + "\n" + p +
                  "Error sending SMS: No response in specified timeout. (TIMEOUT[14])\n" + p +
                  "Renamed " + out + a + " to " + err + a + "\n" + p + "New message to send: " + b +
                  "\n" + p + "Transmitted " + b + " (total: 1) to +4982, message reference 0xff\n" +
                  p + "Can not move file, Error 2: No such file or directory\n" + p +
                  "Error moving message: Unknown error. (UNKNOWN[27])\n" + p + "Renamed " + out +
                  b + " to " + err + b + "\n");
    for (const QByteArray& name : {a, b})
        ASSERT_TRUE(QFile::rename(out + name, err + name));

    EXPECT_EQ(Launch().code, 1);
    const auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Failed);
    EXPECT_EQ(r[0].detail,
              "gammu-smsd: Error sending SMS: No response in specified timeout. (TIMEOUT[14])");
    // It went out; only filing it among the sent ones failed: sent, never "failed".
    EXPECT_EQ(r[1].status, RecipientStatus::Sent);
    EXPECT_TRUE(r[1].detail.contains("transmitted")) << r[1].detail.toStdString();

    // A log that is a FIFO is not read: tmail never waits for a writer.
    ASSERT_TRUE(QFile::remove(m_spool + "/smsd.log"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_spool + "/smsd.log").constData(), 0600), 0);
    const std::int64_t next = Submit("again", {{"C", "+4983"}});
    ASSERT_EQ(Launch().code, 6);
    const QByteArray c = QDir(m_spool + "/outbox").entryList(QDir::Files).value(0).toUtf8();
    ASSERT_TRUE(QFile::rename(out + c, err + c));
    EXPECT_EQ(Launch().code, 1);
    EXPECT_EQ(RecipientsOf(next)[0].status, RecipientStatus::Failed);
}

TEST_F(TmailSpool, AnOutboxThatVanishesDuringARunLosesNothingAndDoublesNothing) {
    Queue(1500);
    const Text outbox = m_spool + "/outbox";
    std::atomic<bool> removed = false;
    std::thread remover([&] {
        QElapsedTimer waited;
        waited.start();
        // Gone once tmail is well into its work.
        while (waited.elapsed() < 30000 && QDir(outbox).entryList(QDir::Files).size() < 300)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!QDir().rename(outbox, outbox + ".gone"))
            return;
        // A file tmail was creating as the folder went may land after the first sweep.
        QElapsedTimer sweeping;
        sweeping.start();
        while (!(removed = QDir(outbox + ".gone").removeRecursively()) &&
               sweeping.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    const Run run = Launch();
    remover.join();
    ASSERT_TRUE(removed);
    EXPECT_EQ(run.code, 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("spool folder")) << run.err.toStdString();
    const auto counts = [&] {
        QMap<Text, int> byStatus;
        for (const RecipientRecord& r : RecipientsOf(m_messages[0]))
            ++byStatus[r.status];
        return byStatus;
    };
    QMap<Text, int> first = counts();
    EXPECT_GT(first.value(RecipientStatus::Queued), 0) << run.err.toStdString();
    EXPECT_EQ(first.value(RecipientStatus::Failed), 0);
    EXPECT_EQ(first.value(RecipientStatus::Sent), 0);

    // The folder is back: every one still queued is handed once, the ones lost with the
    // folder are never handed again.
    ASSERT_TRUE(QDir().mkpath(outbox));
    const Run again = Launch();
    EXPECT_EQ(again.code, 1) << again.err.toStdString();
    const QMap<Text, int> second = counts();
    EXPECT_EQ(second.value(RecipientStatus::Handed), first.value(RecipientStatus::Queued));
    EXPECT_EQ(second.value(RecipientStatus::Unconfirmed),
              1500 - first.value(RecipientStatus::Queued));
    const QStringList files = QDir(outbox).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files.size(), first.value(RecipientStatus::Queued));
    EXPECT_TRUE(files.filter(QRegularExpression("^\\.")).isEmpty()) << "temporaries were left";
    for (const RecipientRecord& r : RecipientsOf(m_messages[0]))
        if (r.status == RecipientStatus::Handed) {
            EXPECT_EQ(r.attempts, 1) << r.address.toStdString();
        }
}

} // namespace
