#include "tests/messaging/fake_notifications.h"
#include "tests/messaging/tmail_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

namespace {

// tmail on a session bus whose notification service is the test's own.
class TmailNotification : public TmailFixture {
protected:
    void SetUp() override {
        TmailFixture::SetUp();
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
    }

    // Runs tmail while the test answers the bus.
    Run LaunchOnBus(const QString& address, const QStringList& args = {}) {
        QProcess process;
        QProcessEnvironment env = Environment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        process.setProcessEnvironment(env);
        process.start(VELOTEXT_TMAIL, args);
        Run run;
        if (!process.waitForStarted())
            return run;
        QElapsedTimer timer;
        timer.start();
        // Waits in slices of 5 ms and handles bus traffic in between. One long wait would leave
        // tmail's call unanswered, since the service lives in this process. After 30 seconds the
        // loop gives up.
        while (!process.waitForFinished(5) && timer.elapsed() < 30000)
            QCoreApplication::processEvents();
        // One more round takes in what arrived just before tmail exited.
        QCoreApplication::processEvents();
        // A crash becomes -1, so it cannot pass for one of the expected exit codes.
        run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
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
    // This file makes the recorder fail for +4992, and retries = 0 makes the first failure final
    // within this run.
    WriteFile("recorder.fail.+4992", "");
    // The message to A is still queued from the first run, so this run handles both: A is sent and
    // B fails, which gives exit code 1 and one failed recipient.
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
    // B's failure was reported by the run before and must not be shown again.
    EXPECT_EQ(LaunchOnBus(desktop.Address()).code, 0);
    EXPECT_TRUE(desktop.shown.isEmpty());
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

} // namespace
