#include "tests/messaging/tmail_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <thread>

namespace {

// The real SMS daemon with its dummy phone, in a folder of its own.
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
        m_rc = m_spool + "/smsdrc";
        QFile rc(m_rc);
        ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
        rc.write("[gammu]\nconnection = none\nmodel = dummy\ndevice = " + d +
                 "/phone\n[smsd]\nservice = files\nlogfile = " + d +
                 "/smsd.log\ndebuglevel = 1\ntransmitformat = auto\ncommtimeout = 0\n"
                 "loopsleep = 0\nstatusfrequency = 0\ncheckbattery = 0\n"
                 "checksignal = 0\nchecknetwork = 0\nchecksecurity = 0\ninboxpath = " +
                 d + "/inbox/\noutboxpath = " + d + "/outbox/\nsentsmspath = " + d +
                 "/sent/\nerrorsmspath = " + d + "/error/\n");
        rc.close();
        WriteConfig("transport = gammu-smsd\ngammu-smsd-config = " + QFile::encodeName(m_rc) +
                    "\n");
        m_daemon.setProgram("gammu-smsd");
        m_daemon.setArguments({"-c", m_rc, "-X", "120"});
        m_daemon.start();
        ASSERT_TRUE(m_daemon.waitForStarted());
    }

    // Ends the daemon before the test's folder goes, so that it no longer writes there. It gets
    // ten seconds to stop by itself, then it is killed and waited for. setpriv replaces itself
    // with the daemon, so the PID is the daemon's in that case too.
    void TearDown() override {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate(); // by its PID
            if (!m_daemon.waitForFinished(10000)) {
                m_daemon.kill();
                m_daemon.waitForFinished();
            }
        }
    }

    QStringList SentFiles(int expected) {
        QElapsedTimer timer;
        timer.start();
        QStringList files;
        while (timer.elapsed() < 30000) {
            files = QDir(m_spool + "/sent").entryList(QDir::Files);
            if (files.size() >= expected)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return files;
    }

    Text m_spool;
    Text m_rc;
    QProcess m_daemon;
};

TEST_F(GammuSmsd, OneMessageToThreeRecipientsGoesThroughTheDaemon) {
    Text text = QString::fromUtf8("Привет! ");
    while (text.size() < 300)
        text += QStringLiteral("Meeting moved to 8 pm, bring the keys. ");
    text.truncate(300);
    const std::int64_t id = Submit(text,
                                   {{"Anna", "+49 170 1111111"},
                                    {QString::fromUtf8("Борис"), "+7 (999) 123-45-67"},
                                    {"Chen", "+86 10 5555 0000"},
                                    {"Anna at work", "+49-170-111.11.11"}},
                                   true);
    const Run run = Launch({"--watch"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();

    const QStringList sent = SentFiles(3);
    ASSERT_EQ(sent.size(), 3) << sent.join(' ').toStdString();
    for (const Text& name : sent) {
        EXPECT_TRUE(name.endsWith(".txtd")) << name.toStdString();
        QFile file(m_spool + "/sent/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                     (bytes.size() - 2) / 2),
                  text);
    }
    EXPECT_TRUE(QDir(m_spool + "/error").isEmpty());
    QFile log(m_spool + "/smsd.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray daemonLog = log.readAll();
    // 300 characters beyond the GSM alphabet go as five UCS-2 parts to each recipient.
    EXPECT_EQ(daemonLog.count("(total: 5) to "), 3) << daemonLog.toStdString();
    for (const char* number : {"+491701111111", "+79991234567", "+861055550000"})
        EXPECT_TRUE(daemonLog.contains(QByteArray("(total: 5) to ") + number)) << number;

    EXPECT_EQ(FolderOf(id), kSentFolder);
    const auto r = RecipientsOf(id);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].status, RecipientStatus::Sent);
    EXPECT_EQ(r[1].status, RecipientStatus::Sent);
    EXPECT_EQ(r[2].status, RecipientStatus::Sent);
    EXPECT_EQ(r[3].status, RecipientStatus::Duplicate);

    // Started again, tmail finds nothing left to hand.
    EXPECT_EQ(Launch().code, 0);
    EXPECT_EQ(SentFiles(3).size(), 3);
}

} // namespace
