#include "tests/messaging/tmail_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>

#include <chrono>
#include <random>
#include <thread>

namespace {

class TmailCrash : public TmailFixture {
protected:
    // Queues a message to count new numbers, each unique in the whole run.
    void Queue(int count) {
        Recipients recipients;
        for (int i = 0; i < count; ++i) {
            const Text number = QStringLiteral("+1555%1").arg(m_numbers.size(), 6, 10, QChar('0'));
            m_numbers << number;
            recipients.push_back({QStringLiteral("R%1").arg(m_numbers.size()), number});
        }
        m_messages.push_back(
            Submit(QStringLiteral("crash test %1").arg(m_messages.size()), recipients));
    }

    QStringList m_numbers;
    std::vector<std::int64_t> m_messages;
};

TEST_F(TmailCrash, KilledAtRandomMomentsEveryRecipientIsHandedExactlyOnce) {
    WriteConfig("transport = command\ncommand = " + WriteRecorder().toUtf8() +
                " {number} {text}\nretry-delay = 0\n");
    for (int i = 0; i < 6; ++i)
        Queue(25);

    // Kills fall anywhere from start-up to well into the work, however slow the build starts.
    QElapsedTimer startup;
    startup.start();
    EXPECT_EQ(Launch({"--status"}).code, 0);
    const int startupUs = static_cast<int>(startup.nsecsElapsed() / 1000);
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayUs(startupUs / 2, startupUs + 12000);
    const QProcessEnvironment env = Environment();
    int kills = 0;
    for (int round = 0; round < 220; ++round) {
        if (round % 20 == 10)
            Queue(20); // submitted while tmail comes and goes
        QProcess tmail;
        tmail.setProcessEnvironment(env);
        tmail.start(VELOTEXT_TMAIL, QStringList());
        ASSERT_TRUE(tmail.waitForStarted());
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        if (tmail.state() == QProcess::Running) {
            tmail.kill();
            ++kills;
        }
        tmail.waitForFinished();
    }
    EXPECT_GE(kills, 200);
    EXPECT_GT(RecordedNumbers().size(), 0); // the kills met real work

    // Left alone at last, tmail finishes the queue.
    Run last;
    for (int attempt = 0; attempt < 3; ++attempt) {
        last = Launch();
        if (!last.out.contains("another tmail"))
            break;
    }
    EXPECT_EQ(last.code, 0) << last.err.toStdString();
    EXPECT_TRUE(QDir(m_device + "/tmail-handoffs").isEmpty());

    const QStringList handed = RecordedNumbers();
    EXPECT_EQ(handed.size(), m_numbers.size());
    QHash<Text, int> times;
    for (const Text& number : handed)
        ++times[number];
    for (const Text& number : m_numbers)
        EXPECT_EQ(times.value(number), 1) << number.toStdString();
    for (const std::int64_t id : m_messages) {
        EXPECT_EQ(FolderOf(id), kSentFolder);
        for (const RecipientRecord& r : RecipientsOf(id))
            EXPECT_EQ(r.status, RecipientStatus::Sent) << r.address.toStdString();
    }
}

TEST_F(TmailCrash, RestartWaitsForAProgramStillRunningAndKeepsItsOutcome) {
    // The program notes its start, then waits to be let go and fails.
    WriteFile("slow", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.log\"\n"
                      "while [ ! -e \"$0.release\" ]; do sleep 0.01; done\nexit 7\n");
    QFile::setPermissions(m_device + "/slow",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteConfig("transport = command\ncommand = " + (m_device + "/slow").toUtf8() +
                " {number}\nretries = 0\n");
    const std::int64_t id = Submit("slow", {{"A", "+4977"}});
    const QProcessEnvironment env = Environment();

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(VELOTEXT_TMAIL, QStringList());
    ASSERT_TRUE(first.waitForStarted());
    while (ReadFile("slow.log").isEmpty() && first.state() == QProcess::Running)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    first.kill();
    first.waitForFinished();
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Sending);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(VELOTEXT_TMAIL, QStringList());
    ASSERT_TRUE(second.waitForStarted());
    EXPECT_FALSE(second.waitForFinished(200)); // held by the running program
    WriteFile("slow.release", "");
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 1); // the program failed and there are no retries

    EXPECT_EQ(ReadFile("slow.log"), "+4977\n");
    const RecipientRecord r = RecipientsOf(id)[0];
    EXPECT_EQ(r.status, RecipientStatus::Failed);
    EXPECT_TRUE(r.detail.contains("exit status 7")) << r.detail.toStdString();
    EXPECT_EQ(FolderOf(id), kSentFolder);
}

} // namespace
