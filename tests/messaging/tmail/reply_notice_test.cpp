#include "platform/messaging/tmail/file_lock.h"
#include "platform/os/named_mutex.h"
#include "tests/messaging/tmail/fake_notifications.h"
#include "tests/messaging/tmail/tmail_fixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>
#include <utime.h>

namespace {

// tmail on a session bus whose notification service is the test's own, reading replies from a
// gammu-smsd spool as the daemon fills its inbox.
class TmailReplyNotice : public TmailFixture {
protected:
    void SetUp() override {
        TmailFixture::SetUp();
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        const QString spool = m_dir.filePath("spool");
        for (const char* sub : {"inbox", "outbox", "sent", "error"})
            ASSERT_TRUE(QDir().mkpath(spool + '/' + sub));
        const QByteArray d = QFile::encodeName(spool);
        QFile rc(spool + "/smsdrc");
        ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
        rc.write("[smsd]\nservice = files\ninboxformat = unicode\ninboxpath = " + d +
                 "/inbox/\noutboxpath = " + d + "/outbox/\nsentsmspath = " + d +
                 "/sent/\nerrorsmspath = " + d + "/error/\n");
        rc.close();
        WriteConfig("transport = gammu-smsd\ngammu-smsd-config = " + d + "/smsdrc\n");
        m_inbox = spool + "/inbox/";
    }

    void PlaceReply(const QString& number, const QString& text) {
        const QDateTime now = QDateTime::currentDateTime();
        const QString path = m_inbox + QStringLiteral("IN%1_%2_%3_%4_00.txt")
                                           .arg(now.toString("yyyyMMdd"), now.toString("HHmmss"))
                                           .arg(m_serial++, 2, 10, QLatin1Char('0'))
                                           .arg(number);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes("\xFE\xFF", 2);
        for (const QChar c : text)
            bytes.append(static_cast<char>(c.unicode() >> 8))
                .append(static_cast<char>(c.unicode()));
        file.write(bytes);
        file.close();
        const time_t old = static_cast<time_t>(now.toSecsSinceEpoch() - 10);
        const utimbuf times{old, old};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    }

    QString m_inbox;
    int m_serial = 0;
};

TEST_F(TmailReplyNotice, NewRepliesAreToldUnlessAHistoryShowsThemAndShowOpensTheMessage) {
    CFakeNotifications desktop;
    desktop.offerActions = true;
    ASSERT_TRUE(desktop.Start(m_dir.path(), true));
    const QString app = m_dir.filePath("app");
    ASSERT_TRUE(QDir().mkpath(app));
    ASSERT_TRUE(QFile::copy(VELOTEXT_TMAIL, app + "/tmail"));
    QFile velotext(app + "/velotext");
    ASSERT_TRUE(velotext.open(QIODevice::WriteOnly));
    velotext.write("#!/bin/sh\necho \"$#:$*\" >> \"$(dirname \"$0\")/velotext-starts\"\n");
    velotext.close();
    velotext.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Submit("Practice moves to Thursday. Reply YES or NO",
           {{"Ann", "+4917011111"}, {"Bob", "+4917022222"}, {"Cy", "+4917033333"}});
    EXPECT_EQ(Launch().code, 6);

    const auto receive = [&] {
        desktop.shown.clear();
        QProcess tmail;
        QProcessEnvironment env = Environment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", desktop.Address());
        tmail.setProcessEnvironment(env);
        tmail.start(app + "/tmail", {"--receive"});
        EXPECT_TRUE(tmail.waitForStarted());
        QElapsedTimer timer;
        timer.start();
        while (tmail.state() != QProcess::NotRunning && desktop.shown.isEmpty() &&
               timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!desktop.shown.isEmpty())
            desktop.Invoke(desktop.shown[0].id, "show");
        timer.restart();
        while (tmail.state() != QProcess::NotRunning && !tmail.waitForFinished(5) &&
               timer.elapsed() < 30000)
            QCoreApplication::processEvents();
        return tmail.exitCode();
    };

    PlaceReply("+4917011111", "Yes");
    PlaceReply("+4917022222", "No");
    PlaceReply("+4917033333", "yes!");
    EXPECT_EQ(receive(), 0);
    ASSERT_EQ(desktop.shown.size(), 1);
    EXPECT_EQ(desktop.shown[0].summary, QString::fromUtf8("3 replies to 'Practice moves to "
                                                          "Thursday…'"));
    EXPECT_TRUE(desktop.shown[0].body.contains("tmail --replies 1"))
        << desktop.shown[0].body.toStdString();
    QFile starts(app + "/velotext-starts");
    QElapsedTimer timer;
    timer.start();
    while (!starts.exists() && timer.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_TRUE(starts.open(QIODevice::ReadOnly));
    EXPECT_EQ(starts.readAll(), "1:--replies\n") << "Show opens the message";

    // Nothing new: nothing told.
    EXPECT_EQ(receive(), 0);
    EXPECT_TRUE(desktop.shown.isEmpty());

    // A History screen of Velotext is open: it shows them itself.
    {
        Win32Error error = ERROR_SUCCESS;
        const CNamedMutex history = CreateNamedMutex("Velotext History", &error);
        ASSERT_EQ(error, ERROR_SUCCESS);
        PlaceReply("+4917011111", "No after all");
        EXPECT_EQ(receive(), 0);
        EXPECT_TRUE(desktop.shown.isEmpty());
    }

    // One that answers no message is told as such.
    PlaceReply("+4917099999", "who is this?");
    EXPECT_EQ(receive(), 0);
    ASSERT_EQ(desktop.shown.size(), 1);
    EXPECT_EQ(desktop.shown[0].summary, "1 reply that answers no message");
}

TEST_F(TmailReplyNotice, RecipientsOnlyUnconfirmedAreNotCalledNotSent) {
    CFakeNotifications desktop;
    ASSERT_TRUE(desktop.Start(m_dir.path(), true));
    // The command hangs: what became of the SMS can never be learned.
    const Text hang = WriteProgram("hang", "#!/bin/sh\nsleep 30\n");
    WriteConfig("transport = command\ncommand = " + hang.toUtf8() +
                " {number} {text}\ncommand-timeout = 1\nretries = 0\n");
    Submit("hello", {{"A", "+4991"}, {"B", "+4992"}});
    const Run run = LaunchOnBus(desktop.Address());
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    ASSERT_EQ(desktop.shown.size(), 1);
    EXPECT_EQ(desktop.shown[0].summary,
              "2 SMS may not have been sent; the phone did not confirm them");
    EXPECT_TRUE(desktop.shown[0].body.contains("2 recipient(s) may not have got it (unconfirmed)"))
        << desktop.shown[0].body.toStdString();
}

TEST_F(TmailReplyNotice, ReadingRepliesAndSendingNeverKeepEachOtherWaiting) {
    Submit("Reply YES or NO", {{"Ann", "+4917011111"}});
    PlaceReply("+4917012345", "YES");
    {
        // A Send's tmail at work: a tmail --receive still reads.
        CFileLock sending;
        ASSERT_TRUE(sending.TryLock(m_device + "/tmail.lock"));
        const Run run = Launch({"--receive"});
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(run.err.contains("1 new reply"))
            << run.out.toStdString() << run.err.toStdString();
    }
    {
        // A tmail --receive at work: a Send's tmail still hands the message on.
        CFileLock reading;
        ASSERT_TRUE(reading.TryLock(m_device + "/tmail-replies.lock"));
        EXPECT_EQ(Launch().code, 6); // in the spool's outbox, with no daemon to send it
        EXPECT_EQ(QDir(m_inbox + "../outbox").entryList(QDir::Files).size(), 1);
        const Run again = Launch({"--receive"});
        EXPECT_TRUE(again.out.contains("another tmail is reading the replies"))
            << again.out.toStdString();
    }
}

} // namespace
