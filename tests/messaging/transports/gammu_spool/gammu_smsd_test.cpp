#include "tests/messaging/tmail/tmail_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

#include <cstdint>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The real SMS daemon with its dummy phone, in a folder of its own, started without a locale
// as a bare system or a system service starts it.
class GammuSmsd : public TmailFixture {
protected:
    void SetUp() override {
        TmailFixture::SetUp();
        if (QStandardPaths::findExecutable("gammu-smsd").isEmpty())
            GTEST_SKIP() << "gammu-smsd is not installed";
        m_spool = m_dir.filePath("gammu");
        for (const char* sub : {"phone", "inbox", "outbox", "sent", "error"})
            ASSERT_TRUE(QDir().mkpath(m_spool + '/' + sub));
        const QByteArray d = QFile::encodeName(m_spool);
        QFile hook(m_spool + "/on-sent");
        ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
        hook.write("#!/bin/sh\nprintf '%s %s %s\\n' \"$1\" \"$SMS_MESSAGES\" \"$SMS_1_NUMBER\""
                   " >> \"$0.log\"\n");
        hook.close();
        hook.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_rc = m_spool + "/smsdrc";
        QFile rc(m_rc);
        ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
        // Debug level 255 logs each part's payload as hex: what went out, whatever the locale.
        rc.write("[gammu]\nconnection = none\nmodel = dummy\ndevice = " + d +
                 "/phone\n[smsd]\nservice = files\nlogfile = " + d +
                 "/smsd.log\ndebuglevel = 255\ntransmitformat = auto\ncommtimeout = 0\n"
                 "loopsleep = 0\nstatusfrequency = 0\ncheckbattery = 0\n"
                 "checksignal = 0\nchecknetwork = 0\nchecksecurity = 0\nrunonsent = " +
                 d + "/on-sent\ninboxpath = " + d + "/inbox/\noutboxpath = " + d +
                 "/outbox/\nsentsmspath = " + d + "/sent/\nerrorsmspath = " + d + "/error/\n");
        rc.close();
        WriteConfig("transport = gammu-smsd\ngammu-smsd-config = " + QFile::encodeName(m_rc) +
                    "\n");
    }

    // As another user (a packaged daemon's own account) when asUser is set.
    void StartDaemon(const QStringList& asUser = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const Text& name : env.keys())
            if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_"))
                env.remove(name);
        if (!m_daemonLocale.isEmpty())
            env.insert("LC_ALL", m_daemonLocale);
        m_daemon.setProcessEnvironment(env);
        const QStringList daemon = {"gammu-smsd", "-c", m_rc, "-X", "120"};
        m_daemon.setProgram(asUser.isEmpty() ? daemon[0] : asUser[0]);
        m_daemon.setArguments(asUser.isEmpty() ? daemon.mid(1) : asUser.mid(1) + daemon);
        m_daemon.start();
        ASSERT_TRUE(m_daemon.waitForStarted());
    }

    void TearDown() override {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate(); // by its PID
            if (!m_daemon.waitForFinished(10000)) {
                m_daemon.kill();
                m_daemon.waitForFinished();
            }
        }
    }

    // The daemon's folders belong to its own account (nobody:nogroup), as packaged.
    void GiveSpoolToTheDaemonsAccount() {
        const uid_t daemonUser = 65534;
        const gid_t daemonGroup = 65534;
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
        QDirIterator all(m_spool, QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        ASSERT_EQ(::chown(QFile::encodeName(m_spool).constData(), daemonUser, daemonGroup), 0);
        while (all.hasNext())
            ASSERT_EQ(::chown(QFile::encodeName(all.next()).constData(), daemonUser, daemonGroup),
                      0);
    }

    void StartDaemonAsItsAccount() {
        WriteConfig("transport = gammu-smsd\nwatch-timeout = 20\ngammu-smsd-config = " +
                    QFile::encodeName(m_rc) + "\n");
        StartDaemon({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }

    int TimesTransmitted(const Text& file) {
        return static_cast<int>(DaemonLog().count("Transmitted " + file.toUtf8() + " (total: "));
    }

    // Drops the daemon's settings named and appends others to its [smsd] section.
    void EditSettings(const QList<QByteArray>& drop, const QByteArray& add) {
        QFile rc(m_rc);
        ASSERT_TRUE(rc.open(QIODevice::ReadOnly));
        QByteArray config;
        for (const QByteArray& line : rc.readAll().split('\n'))
            if (!line.isEmpty() && !drop.contains(line.split('=').value(0).trimmed()))
                config += line + '\n';
        rc.close();
        ASSERT_TRUE(rc.open(QIODevice::WriteOnly | QIODevice::Truncate));
        rc.write(config + add);
    }

    QByteArray DaemonLog() {
        QFile log(m_spool + "/smsd.log");
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    QStringList Files(const char* folder) {
        return QDir(m_spool + '/' + folder).entryList(QDir::Files);
    }

    // The text of every file the daemon transmitted, put together from the payloads of its
    // parts as its log dumps them.
    QMap<Text, Text> TransmittedTexts() {
        QFile log(m_spool + "/smsd.log");
        EXPECT_TRUE(log.open(QIODevice::ReadOnly));
        QMap<Text, QMap<int, QByteArray>> parts;
        QByteArray payload;
        qsizetype wanted = 0;
        for (const QByteArray& line : log.readAll().split('\n')) {
            const qsizetype unicode = line.indexOf("Unicode SMS, length ");
            if (unicode >= 0) {
                wanted = 2 * line.mid(unicode + 20).trimmed().toInt();
                payload.clear();
                continue;
            }
            const qsizetype gammu = line.indexOf("gammu: ");
            if (payload.size() < wanted && gammu >= 0 && line.contains('|')) {
                for (const QByteArray& field : line.mid(gammu + 7).split('|')) {
                    bool ok = false;
                    const int byte = field.left(2).toInt(&ok, 16);
                    if (ok && payload.size() < wanted)
                        payload.append(static_cast<char>(byte));
                }
                continue;
            }
            const qsizetype sent = line.indexOf("Transmitted ");
            if (sent >= 0) {
                const QList<QByteArray> words = line.mid(sent + 12).split(' ');
                // "(part: n)" for each part but the last, which says "(total: n)".
                const bool multipart =
                    words.size() > 2 && (words[1] == "(part:" || words[1] == "(total:");
                parts[QString::fromUtf8(words[0])][multipart ? words[2].chopped(1).toInt() : 1] =
                    payload;
            }
        }
        QMap<Text, Text> texts;
        for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
            QByteArray whole;
            for (const QByteArray& part : it.value())
                whole += part;
            Text text;
            for (qsizetype i = 0; i + 1 < whole.size(); i += 2)
                text += QChar(static_cast<char16_t>((static_cast<unsigned char>(whole[i]) << 8) |
                                                    static_cast<unsigned char>(whole[i + 1])));
            texts[it.key()] = text;
        }
        return texts;
    }

    // An SMS from that number in the dummy phone's inbox, where the daemon reads it.
    void PlaceInPhone(const Text& sender, const Text& text) {
        const Text scratch = m_spool + "/scratch";
        QDir(scratch).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(scratch + "/phone"));
        QFile rc(scratch + "/gammurc");
        ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
        rc.write("[gammu]\nconnection = none\nmodel = dummy\ndevice = " +
                 QFile::encodeName(scratch) + "/phone\n");
        rc.close();
        QProcess gammu;
        // The tool reads the text of its arguments by its locale, whatever the test's is.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C.UTF-8");
        gammu.setProcessEnvironment(env);
        gammu.start("gammu", {"-c", rc.fileName(), "savesms", "TEXT", "-folder", "1", "-unread",
                              "-sender", sender, "-unicode", "-autolen", "2000", "-text", text});
        ASSERT_TRUE(gammu.waitForFinished(20000));
        ASSERT_EQ(gammu.exitCode(), 0) << gammu.readAllStandardError().toStdString();
        // It saves what it makes as an SMS to send; the phone's inbox holds received ones.
        const QDir saved(scratch + "/phone/sms/1");
        for (const Text& name : saved.entryList(QDir::Files, QDir::Name)) {
            QFile part(saved.filePath(name));
            ASSERT_TRUE(part.open(QIODevice::ReadOnly));
            QByteArray content = part.readAll();
            part.close();
            content.replace("PDU = Submit", "PDU = Deliver");
            QFile placed(m_spool + QStringLiteral("/phone/sms/1/%1").arg(++m_placed + 100));
            ASSERT_TRUE(placed.open(QIODevice::WriteOnly));
            placed.write(content);
        }
    }

    // Until the daemon has saved that many files in its inbox.
    bool InboxHolds(int files) {
        QElapsedTimer waited;
        waited.start();
        while (Files("inbox").size() < files && waited.elapsed() < 30000)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Younger files are left for the next pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(2200));
        return Files("inbox").size() >= files;
    }

    Text m_spool;
    Text m_rc;
    QProcess m_daemon;
    QByteArray m_daemonLocale;
    int m_placed = 0;
};

TEST_F(GammuSmsd, ExactTextsArriveFromADaemonWithoutALocale) {
    Text mixed;
    while (mixed.size() < 300)
        mixed += QString::fromUtf8("Crème brûlée à Łódź, Привет, 你好, 😀 ");
    mixed.truncate(300);
    const Text texts[] = {
        QString::fromUtf8("Crème brûlée in Łódź, São Paulo and Ærøskøbing"),
        QString::fromUtf8("Привет! Встречаемся в восемь, возьми ключи."),
        QString::fromUtf8("会议改到星期四晚上八点。"),
        QString::fromUtf8("See you there 😀🎉👍🏽"),
        mixed,
    };
    QMap<Text, Text> expected; // number -> text
    for (int i = 0; i < 5; ++i) {
        const Text number = QStringLiteral("+4917000000%1").arg(i);
        Submit(texts[i], {{QStringLiteral("R%1").arg(i), number}});
        expected[number] = texts[i];
    }
    StartDaemon();
    const Run run = Launch({"--watch"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    ASSERT_EQ(Files("sent").size(), 5) << Files("sent").join(' ').toStdString();
    EXPECT_TRUE(Files("error").isEmpty());

    const QMap<Text, Text> transmitted = TransmittedTexts();
    ASSERT_EQ(transmitted.size(), 5);
    for (auto it = transmitted.cbegin(); it != transmitted.cend(); ++it) {
        const Text number = it.key().section('_', 1, 1);
        EXPECT_EQ(it.value(), expected.value(number)) << number.toStdString();
    }
    // The daemon's own word: one run of its hook per file, to the right number, in as many
    // parts as the text needs (300 units beyond the GSM alphabet: five).
    QFile hookLog(m_spool + "/on-sent.log");
    ASSERT_TRUE(hookLog.open(QIODevice::ReadOnly));
    const QStringList hooks = QString::fromUtf8(hookLog.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(hooks.size(), 5) << hooks.join('\n').toStdString();
    for (const Text& line : hooks) {
        const QStringList words = line.split(' ');
        ASSERT_EQ(words.size(), 3);
        EXPECT_TRUE(expected.contains(words[2])) << line.toStdString();
        EXPECT_TRUE(words[0].contains(words[2])) << line.toStdString();
        if (words[2].endsWith('4')) {
            EXPECT_EQ(words[1], "5");
        }
    }
    for (const RecipientRecord& r : RecipientsOf(1))
        EXPECT_EQ(r.status, RecipientStatus::Sent);
}

TEST_F(GammuSmsd, HandedUntilTheDaemonSendsFailedWhenItGivesUp) {
    const std::int64_t id =
        Submit(QString::fromUtf8("Привет"), {{"Anna", "+49 170 1111111"},
                                             {"Boris", "+7 999 1234567"},
                                             {"Chen", "+86 10 55550000"},
                                             {"Anna at work", "+49170-1111111"}});
    // The daemon is not running: in its outbox is not sent.
    Run run = Launch();
    EXPECT_EQ(run.code, 6) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("3 recipients wait")) << run.err.toStdString();
    Run status = Launch({"--status"});
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(status.out.count("handed"), 4) << status.out.toStdString(); // and the summary
    EXPECT_TRUE(status.out.contains("Recipients: 3 handed, 1 duplicate"))
        << status.out.toStdString();
    EXPECT_EQ(FolderOf(id), kOutboxFolder);

    // The daemon gave up on Boris: it moves the file to its error folder.
    const QStringList outbox = Files("outbox");
    ASSERT_EQ(outbox.size(), 3);
    const Text boris = outbox.filter("+79991234567").value(0);
    ASSERT_FALSE(boris.isEmpty());
    ASSERT_TRUE(QFile::rename(m_spool + "/outbox/" + boris, m_spool + "/error/" + boris));
    status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("Recipients: 2 handed, 1 failed, 1 duplicate"))
        << status.out.toStdString();
    EXPECT_EQ(RecipientsOf(id)[1].status, RecipientStatus::Handed); // --status only looks
    run = Launch();
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    RecipientRecord failed = RecipientsOf(id)[1];
    EXPECT_EQ(failed.status, RecipientStatus::Failed);
    EXPECT_TRUE(failed.detail.contains("gammu-smsd")) << failed.detail.toStdString();

    StartDaemon();
    run = Launch({"--watch"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const auto r = RecipientsOf(id);
    EXPECT_EQ(r[0].status, RecipientStatus::Sent);
    EXPECT_EQ(r[1].status, RecipientStatus::Failed);
    EXPECT_EQ(r[2].status, RecipientStatus::Sent);
    EXPECT_EQ(r[3].status, RecipientStatus::Duplicate);
    EXPECT_EQ(FolderOf(id), kSentFolder);
    EXPECT_EQ(Files("sent").size(), 2);
    status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("Recipients: 2 sent, 1 failed, 1 duplicate"))
        << status.out.toStdString();

    // Started again, tmail finds nothing left to hand.
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(Files("sent").size(), 2);
    EXPECT_TRUE(Files("outbox").isEmpty());
}

TEST_F(GammuSmsd, TmailKilledAtRandomMomentsSpoolsEachRecipientOnce) {
    StartDaemon();
    for (int i = 0; i < 4; ++i)
        Queue(25);
    const int kills = KillAtRandom(210, 20261224, 30);
    EXPECT_GE(kills, 200);

    const Run last = LaunchAlone({"--watch"});
    EXPECT_EQ(last.code, 0) << last.err.toStdString();
    const QStringList sent = Files("sent");
    EXPECT_EQ(sent.size(), m_numbers.size());
    QFile log(m_spool + "/smsd.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QHash<Text, int> transmitted;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const qsizetype at = line.indexOf("Transmitted ");
        if (at >= 0)
            ++transmitted[QString::fromUtf8(line.mid(at + 12).split(' ').value(0))];
    }
    for (const Text& number : m_numbers) {
        const QStringList files = sent.filter("_" + number + "_");
        ASSERT_EQ(files.size(), 1) << number.toStdString();
        EXPECT_EQ(transmitted.value(files[0]), 1) << number.toStdString();
    }
    EXPECT_TRUE(Files("outbox").isEmpty());
    EXPECT_TRUE(QDir(m_spool + "/outbox").entryList(QDir::Hidden | QDir::Files).isEmpty())
        << "temporary files were left";
    for (const std::int64_t id : m_messages) {
        EXPECT_EQ(FolderOf(id), kSentFolder);
        for (const RecipientRecord& r : RecipientsOf(id))
            EXPECT_EQ(r.status, RecipientStatus::Sent) << r.address.toStdString();
    }
}

TEST_F(GammuSmsd, TransmittedButFiledAsAnErrorIsSentNotFailed) {
    EditSettings({"debuglevel"}, "debuglevel = 0\n");
    StartDaemon();
    QElapsedTimer started;
    started.start();
    while (!DaemonLog().contains("Starting phone communication")) {
        ASSERT_LT(started.elapsed(), 20000) << "the daemon did not start";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Its sent folder goes away: it transmits, cannot move the file there, and moves it to
    // its error folder instead.
    ASSERT_TRUE(QDir(m_spool + "/sent").removeRecursively());
    const std::int64_t id = Submit("left the phone", {{"A", "+4917012345"}});
    const Run run = Launch({"--watch"});
    ASSERT_TRUE(QDir().mkpath(m_spool + "/sent"));
    EXPECT_EQ(Files("error").size(), 1);
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const RecipientRecord r = RecipientsOf(id)[0];
    EXPECT_EQ(r.status, RecipientStatus::Sent) << r.detail.toStdString();
    EXPECT_TRUE(r.detail.contains("transmitted")) << r.detail.toStdString();
    EXPECT_EQ(FolderOf(id), kSentFolder);
}

TEST_F(GammuSmsd, WithoutASentFolderTheDaemonsLogTellsWhatWasTransmitted) {
    // Without sentsmspath the daemon keeps nothing of what it sent: the file just goes. At its
    // default debug level it logs the least.
    EditSettings({"sentsmspath", "errorsmspath", "debuglevel"}, "debuglevel = 0\n");
    const std::int64_t id = Submit("no sent folder", {{"A", "+4917012345"}});
    StartDaemon();
    const Run run = Launch({"--watch"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(Files("outbox").isEmpty());
    const RecipientRecord r = RecipientsOf(id)[0];
    EXPECT_EQ(r.status, RecipientStatus::Sent) << r.detail.toStdString();
    EXPECT_EQ(FolderOf(id), kSentFolder);
}

TEST_F(GammuSmsd, ADaemonOfItsOwnAccountReadsWhatTmailSpools) {
    if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "running the daemon as another user needs root and setpriv";
    // As packaged: the daemon's account owns its folders, the user reaches the outbox
    // through the daemon's group. A file the daemon cannot read stalls it altogether.
    GiveSpoolToTheDaemonsAccount();
    ASSERT_EQ(::chmod(QFile::encodeName(m_spool + "/outbox").constData(), 0770), 0);
    const std::int64_t id =
        Submit("to the daemon's account", {{"A", "+4917012345"}, {"B", "+4917012346"}});
    StartDaemonAsItsAccount();
    const Run run = Launch({"--watch"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(Files("sent").size(), 2);
    for (const RecipientRecord& r : RecipientsOf(id))
        EXPECT_EQ(r.status, RecipientStatus::Sent) << r.detail.toStdString();
}

TEST_F(GammuSmsd, AFileTheDaemonCannotMoveOutOfItsOutboxIsNotSentAgainAndAgain) {
    if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "running the daemon as another user needs root and setpriv";
    // The daemon may read its outbox but not change it: it sends a file on every loop.
    GiveSpoolToTheDaemonsAccount();
    const QByteArray outbox = QFile::encodeName(m_spool + "/outbox");
    ASSERT_EQ(::chown(outbox.constData(), 0, 65534), 0);
    ASSERT_EQ(::chmod(outbox.constData(), 0750), 0);
    EditSettings({"debuglevel"}, "debuglevel = 0\n");
    const std::int64_t id = Submit("once", {{"A", "+4917012345"}});
    StartDaemonAsItsAccount();
    const Run run = Launch({"--watch"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const RecipientRecord r = RecipientsOf(id)[0];
    EXPECT_EQ(r.status, RecipientStatus::Sent) << r.detail.toStdString();
    EXPECT_TRUE(Files("outbox").isEmpty());
    const int times = TimesTransmitted(r.ref);
    EXPECT_GE(times, 1);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // One send may have been under way when the file went.
    EXPECT_LE(TimesTransmitted(r.ref), times + 1) << "the daemon still sends it";
}

TEST_F(GammuSmsd, RepliesComeBackWholeOnceTiedToTheirSendAndStopOptsOut) {
    EditSettings({"receivefrequency", "inboxformat"},
                 "receivefrequency = 1\ninboxformat = unicode\n");
    m_daemonLocale = "C.UTF-8"; // else the daemon cuts a part with emoji short
    const Text a = "+4512345678";
    const Text b = "+4598765432";
    const std::int64_t first =
        Submit("Practice moves to Thursday. Reply YES or NO", {{"Anna", a}, {"Bo", b}});
    StartDaemon();
    Run run = Launch({"--watch"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();

    Text longReply = QString::fromUtf8("YES! Ich komme, Привет 😀 مرحبا ");
    while (longReply.size() < 200)
        longReply += QString::fromUtf8("ok ");
    PlaceInPhone("+45 12 34 56 78", longReply);
    PlaceInPhone(b, "Stop");
    // Parts of 67 UTF-16 units each, one file each.
    const int files = static_cast<int>((longReply.size() + 66) / 67) + 1;
    ASSERT_TRUE(InboxHolds(files)) << Files("inbox").join(' ').toStdString();

    run = LaunchWithoutLocale({"--receive"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("2 new replies (2 answer a Send)")) << run.err.toStdString();
    // Read again: nothing twice.
    EXPECT_TRUE(LaunchWithoutLocale({"--receive"}).err.contains("0 new replies"));

    run = LaunchWithoutLocale({"--replies", QString::number(first), "--json"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonArray replies = QJsonDocument::fromJson(run.out.toUtf8()).array();
    ASSERT_EQ(replies.size(), 2) << run.out.toStdString();
    QMap<Text, QJsonObject> bySender;
    for (const QJsonValue& reply : replies)
        bySender[reply[u"number"].toString()] = reply.toObject();
    EXPECT_EQ(bySender[a][u"text"].toString(), longReply);
    EXPECT_EQ(bySender[a][u"name"].toString(), "Anna");
    EXPECT_EQ(bySender[a][u"recipient"].toInt(), 0);
    EXPECT_EQ(bySender[b][u"text"].toString(), "Stop");
    EXPECT_EQ(bySender[b][u"transport"].toString(), "gammu-smsd");

    const std::int64_t second = Submit("Thanks, see you", {{"Anna", a}, {"Bo", b}});
    run = Launch({"--watch"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const std::vector<RecipientRecord> recipients = RecipientsOf(second);
    EXPECT_EQ(recipients[0].status, RecipientStatus::Sent);
    EXPECT_EQ(recipients[1].status, RecipientStatus::OptedOut);
    EXPECT_TRUE(recipients[1].detail.startsWith("replied STOP on "))
        << recipients[1].detail.toStdString();
    EXPECT_EQ(FolderOf(second), kSentFolder);

    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("2 replies (tmail --replies " + QString::number(first)))
        << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("1 opted-out")) << status.out.toStdString();
    EXPECT_TRUE(status.out.contains("Opted out: " + b)) << status.out.toStdString();
    EXPECT_EQ(Files("inbox").size(), files) << "the daemon's files stay";

    // By hand, the number gets SMS again.
    EXPECT_EQ(Launch({"--opt-in", "+45 98 76 54 32"}).code, 0);
    std::vector<OptOutRecord> optedOut;
    ASSERT_EQ(m_db.OptedOut(&optedOut), S_OK);
    EXPECT_TRUE(optedOut.empty());
}

TEST_F(GammuSmsd, StatusTellsToWriteTheInboxInUnicode) {
    EditSettings({"inboxformat"}, "inboxformat = standard\n");
    const Run status = Launch({"--status"});
    EXPECT_TRUE(status.out.contains("set InboxFormat = unicode")) << status.out.toStdString();
}

} // namespace
