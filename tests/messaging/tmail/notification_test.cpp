#include "tests/messaging/tmail/fake_notifications.h"
#include "tests/messaging/tmail/tmail_fixture.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// tmail on a session bus whose notification service is the test's own.
class TmailNotification : public TmailFixture {
protected:
    void SetUp() override {
        TmailFixture::SetUp();
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
    }
};

TEST_F(TmailNotification, FailuresAndNothingToSendWithAreShownOnTheDesktop) {
    CFakeNotifications desktop;
    ASSERT_TRUE(desktop.Start(m_dir.path(), true));
    Submit("hello", {{"A", "+4991"}});

    // No transport: nothing can go out.
    Run run = LaunchOnBus(desktop.Address());
    EXPECT_EQ(run.code, 3);
    ASSERT_EQ(desktop.shown.size(), 1);
    EXPECT_EQ(desktop.shown[0].app, "tmail");
    EXPECT_EQ(desktop.shown[0].summary, "SMS cannot go out");
    EXPECT_TRUE(desktop.shown[0].body.contains("no transport is set"))
        << desktop.shown[0].body.toStdString();
    EXPECT_TRUE(desktop.shown[0].body.contains("tmail --status"));

    // One recipient fails for good, one is sent.
    WriteConfig("transport = command\ncommand = " + WriteRecorder().toUtf8() +
                " {number} {text}\nretries = 0\n");
    WriteFile("recorder.fail.+4992", "");
    Submit("again", {{"B", "+4992"}});
    desktop.shown.clear();
    run = LaunchOnBus(desktop.Address());
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    ASSERT_EQ(desktop.shown.size(), 1);
    EXPECT_EQ(desktop.shown[0].summary, "Some SMS were not sent");
    EXPECT_TRUE(desktop.shown[0].body.contains("1 recipient(s) failed"))
        << desktop.shown[0].body.toStdString();
    EXPECT_TRUE(desktop.shown[0].body.contains("tmail --status"));

    // All sent: nothing to tell.
    Submit("fine", {{"C", "+4993"}});
    desktop.shown.clear();
    EXPECT_EQ(LaunchOnBus(desktop.Address()).code, 0);
    EXPECT_TRUE(desktop.shown.isEmpty());
}

TEST_F(TmailNotification, ShowOnTheNotificationOpensTheHistoryScreen) {
    CFakeNotifications desktop;
    desktop.offerActions = true;
    ASSERT_TRUE(desktop.Start(m_dir.path(), true));
    // tmail where it is installed, beside a Velotext that notes how it was started.
    const QString app = m_dir.filePath("app");
    ASSERT_TRUE(QDir().mkpath(app));
    ASSERT_TRUE(QFile::copy(VELOTEXT_TMAIL, app + "/tmail"));
    QFile velotext(app + "/velotext");
    ASSERT_TRUE(velotext.open(QIODevice::WriteOnly));
    velotext.write("#!/bin/sh\necho \"$#:$*\" >> \"$(dirname \"$0\")/velotext-starts\"\n");
    velotext.close();
    velotext.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Submit("hello", {{"A", "+4991"}});

    for (const QString action : {"show", "closed"}) {
        SCOPED_TRACE(action.toStdString());
        desktop.shown.clear();
        QProcess tmail;
        QProcessEnvironment env = Environment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", desktop.Address());
        tmail.setProcessEnvironment(env);
        tmail.start(app + "/tmail", QStringList());
        ASSERT_TRUE(tmail.waitForStarted());
        QElapsedTimer timer;
        timer.start();
        while (desktop.shown.isEmpty() && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(desktop.shown.size(), 1);
        const CFakeNotifications::Shown& shown = desktop.shown[0];
        EXPECT_EQ(shown.actions, QStringList({"default", "Show", "show", "Show"}));
        EXPECT_EQ(shown.hints.value("desktop-entry").toString(), "org.velotext.Velotext");
        EXPECT_TRUE(shown.body.contains("See History in Velotext")) << shown.body.toStdString();
        // Its work is done, and it stays for the answer.
        EXPECT_FALSE(tmail.waitForFinished(300));
        if (action == "show") {
            desktop.Invoke(shown.id, "show");
        } else {
            QDBusMessage closed =
                QDBusMessage::createSignal("/org/freedesktop/Notifications",
                                           "org.freedesktop.Notifications", "NotificationClosed");
            closed << shown.id << 2u;
            QDBusConnection("fake-notifications").send(closed);
        }
        timer.restart();
        while (!tmail.waitForFinished(5) && timer.elapsed() < 30000)
            QCoreApplication::processEvents();
        EXPECT_EQ(tmail.exitCode(), 3);
    }
    QFile starts(app + "/velotext-starts");
    QElapsedTimer timer;
    timer.start();
    while (!starts.exists() && timer.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_TRUE(starts.open(QIODevice::ReadOnly));
    EXPECT_EQ(starts.readAll(), "1:--history\n") << "only Show opens it, once";
    // Nothing is left on offer once tmail has gone.
    EXPECT_TRUE(desktop.closed.isEmpty());
}

TEST_F(TmailNotification, ABusWithoutTheServiceIsNoReasonToWait) {
    CFakeNotifications bare;
    ASSERT_TRUE(bare.Start(m_dir.path(), false));
    Submit("hello", {{"A", "+4991"}});
    QElapsedTimer timer;
    timer.start();
    const Run run = LaunchOnBus(bare.Address());
    EXPECT_EQ(run.code, 3);
    EXPECT_LT(timer.elapsed(), 2500);
    EXPECT_TRUE(run.err.contains("no transport is set")) << run.err.toStdString();
}

TEST_F(TmailNotification, ABusThatNeverAnswersHoldsNothingUp) {
    // A bus that takes connections but never answers, as a stopped bus daemon does.
    const QByteArray path = QFile::encodeName(m_dir.filePath("silent-bus"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), path.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    Submit("hello", {{"A", "+4991"}});
    QElapsedTimer timer;
    timer.start();
    const Run run = LaunchOnBus("unix:path=" + QFile::decodeName(path) + ",guid=0123");
    ::close(listener);
    EXPECT_EQ(run.code, 3) << run.err.toStdString();
    EXPECT_LT(timer.elapsed(), 15000);
    EXPECT_TRUE(run.err.contains("no transport is set")) << run.err.toStdString();
}

TEST_F(TmailNotification, ABusOnAnAbstractSocketIsReached) {
    CFakeNotifications desktop;
    const QString name = QStringLiteral("velotext-test-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(desktop.Start(m_dir.path(), true, "unix:abstract=" + name));
    ASSERT_TRUE(desktop.Address().startsWith("unix:abstract=")) << desktop.Address().toStdString();
    Submit("hello", {{"A", "+4991"}});
    EXPECT_EQ(LaunchOnBus(desktop.Address()).code, 3);
    EXPECT_EQ(desktop.shown.size(), 1);
}

} // namespace
