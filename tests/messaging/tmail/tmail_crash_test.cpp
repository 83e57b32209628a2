#include "tests/messaging/tmail/tmail_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <iostream>
#include <random>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

namespace {

using TmailCrash = TmailFixture;

TEST_F(TmailCrash, KilledAtRandomMomentsEveryRecipientIsHandedExactlyOnce) {
    WriteConfig("transport = command\ncommand = " + WriteRecorder().toUtf8() +
                " {number} {text}\nretry-delay = 0\n");
    for (int i = 0; i < 6; ++i)
        Queue(25);

    const int kills = KillAtRandom(220, 20261222, 20);
    EXPECT_GE(kills, 200);
    EXPECT_GT(RecordedNumbers().size(), 0); // the kills met real work

    // Left alone at last, tmail finishes the queue.
    const Run last = LaunchAlone();
    EXPECT_EQ(last.code, 0) << last.err.toStdString();
    EXPECT_TRUE(QDir(m_device + "/tmail-handoffs").isEmpty());

    const QStringList handed = RecordedNumbers();
    EXPECT_EQ(handed.size(), m_numbers.size());
    const QHash<Text, int> times = TimesEach(handed);
    for (const Text& number : m_numbers)
        EXPECT_EQ(times.value(number), 1) << number.toStdString();
    for (const std::int64_t id : m_messages) {
        EXPECT_EQ(FolderOf(id), kSentFolder);
        for (const RecipientRecord& r : RecipientsOf(id))
            EXPECT_EQ(r.status, RecipientStatus::Sent) << r.address.toStdString();
    }
}

TEST_F(TmailCrash, KilledAtRandomMomentsEachRecipientGetsItsOwnTextOnce) {
    m_ownTexts = true;
    WriteConfig("transport = command\ncommand = " + WriteRecorder().toUtf8() +
                " {number} {text}\nretry-delay = 0\n");
    for (int i = 0; i < 4; ++i)
        Queue(25);

    const int kills = KillAtRandom(110, 20260114, 20);
    EXPECT_GE(kills, 100);
    EXPECT_GT(RecordedNumbers().size(), 0);
    const Run last = LaunchAlone();
    EXPECT_EQ(last.code, 0) << last.err.toStdString();

    const QStringList handed = RecordedNumbers();
    EXPECT_EQ(handed.size(), m_numbers.size());
    const QHash<Text, int> times = TimesEach(handed);
    for (const Text& number : m_numbers) {
        EXPECT_EQ(times.value(number), 1) << number.toStdString();
        // The text the program was given for this number is this recipient's, to the byte.
        EXPECT_EQ(ReadFile("recorder.text." + number), m_ownText.value(number).toUtf8())
            << number.toStdString();
    }
    for (const std::int64_t id : m_messages)
        for (const RecipientRecord& r : RecipientsOf(id))
            EXPECT_EQ(r.status, RecipientStatus::Sent) << r.address.toStdString();
}

TEST_F(TmailCrash, RestartWaitsForAProgramStillRunningAndKeepsItsOutcome) {
    // The program notes its start, then waits to be let go and fails.
    const Text slow = WriteProgram("slow", "printf '%s\\n' \"$1\" >> \"$0.log\"\n"
                                           "while [ ! -e \"$0.release\" ]; do sleep 0.01; done\n"
                                           "exit 7\n");
    WriteConfig("transport = command\ncommand = " + slow.toUtf8() + " {number}\nretries = 0\n");
    const std::int64_t id = Submit("slow", {{"A", "+4977"}});
    KillOnceStarted("slow.log");
    EXPECT_EQ(RecipientsOf(id)[0].status, RecipientStatus::Sending);

    QProcess second;
    second.setProcessEnvironment(Environment());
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

// A small filesystem of its own for the device folder, filled up.
class TmailFullDisk : public TmailCrash {
protected:
    void SetUp() override {
        TmailCrash::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small filesystem needs root";
        m_mount = m_dir.filePath("small");
        ASSERT_TRUE(QDir().mkpath(m_mount));
        if (::mount("tmpfs", QFile::encodeName(m_mount).constData(), "tmpfs", 0,
                    "size=3m,mode=0700") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        m_mounted = true;
        m_device = m_mount + "/device";
        ASSERT_TRUE(QDir().mkpath(m_device));
        ASSERT_EQ(m_db.Open(m_device + "/messages.db"), S_OK);
    }
    void TearDown() override {
        m_db.Db().Close();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mount).constData(), MNT_DETACH);
    }
    // Fills the filesystem; returns the filler's descriptor.
    int Fill() {
        const int fd = ::open(QFile::encodeName(m_mount + "/filler").constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        return fd;
    }

    Text m_mount;
    bool m_mounted = false;
};

TEST_F(TmailFullDisk, EveryRecipientIsHandedAtMostOnceAndNoneIsLost) {
    // The program and what it notes live outside the full filesystem.
    const Text recorder = m_dir.filePath("recorder");
    {
        QFile file(recorder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.log\"\nexit 0\n");
    }
    QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteConfig("transport = command\ncommand = " + recorder.toUtf8() +
                " {number}\nretry-delay = 0\n");
    for (int i = 0; i < 4; ++i)
        Queue(10);
    auto handed = [&] {
        QFile log(recorder + ".log");
        return log.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts)
                   : QStringList();
    };

    const int filler = Fill();
    ASSERT_GE(filler, 0);
    off_t size = ::lseek(filler, 0, SEEK_END);
    int runs = 0;
    int failedRuns = 0;
    // A little comes free at a time; tmail runs each time.
    while (size > 0) {
        const Run run = Launch();
        ++runs;
        failedRuns += run.code != 0;
        ASSERT_NE(run.code, 1) << "a recipient failed on a full disk: " << run.err.toStdString();
        const QStringList numbers = handed();
        ASSERT_EQ(QSet<Text>(numbers.begin(), numbers.end()).size(), numbers.size())
            << "a recipient was handed twice";
        if (run.code == 0 && numbers.size() == m_numbers.size())
            break;
        size = std::max<off_t>(0, size - 4096);
        ASSERT_EQ(::ftruncate(filler, size), 0);
    }
    ::close(filler);
    EXPECT_GT(failedRuns, 0) << "the disk was never full";
    QFile::remove(m_mount + "/filler");
    const Run last = Launch();
    EXPECT_EQ(last.code, 0) << last.err.toStdString();

    const QStringList numbers = handed();
    EXPECT_EQ(numbers.size(), m_numbers.size());
    EXPECT_EQ(QSet<Text>(numbers.begin(), numbers.end()),
              QSet<Text>(m_numbers.begin(), m_numbers.end()));
    for (const std::int64_t id : m_messages) {
        EXPECT_EQ(FolderOf(id), kSentFolder);
        for (const RecipientRecord& r : RecipientsOf(id))
            EXPECT_EQ(r.status, RecipientStatus::Sent) << r.address.toStdString();
    }
    std::cout << runs << " runs of tmail, " << failedRuns << " of them on a full disk\n";
}

} // namespace
