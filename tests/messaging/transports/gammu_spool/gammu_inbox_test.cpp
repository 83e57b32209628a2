#include "platform/messaging/transports/gammu_spool/gammu_inbox_file.h"
#include "platform/messaging/transports/gammu_spool/gammu_inbox_name.h"
#include "platform/messaging/transports/gammu_spool/gammu_inbox_reader.h"
#include "tests/messaging/tmail/tmail_fixture.h"
#include "tests/support/qt_print.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

#include <sys/stat.h>
#include <utime.h>

namespace {

QByteArray Utf16Be(const Text& text) {
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return bytes;
}

TEST(GammuInboxName, NamesOfTheDaemonAndOthers) {
    struct Case {
        const char* name;
        bool ok;
        const char* sender;
        int serial;
        int part;
        const char* extension;
    };
    const Case cases[] = {
        {"IN20021130_021531_00_+45409000931640979_00.txt", true, "+45409000931640979", 0, 0, "txt"},
        {"IN20270103_184037_03_+4512345678_12.txt", true, "+4512345678", 3, 12, "txt"},
        {"IN20270103_184037_00_ACME_Bank__01.txt", true, "ACME_Bank_", 0, 1, "txt"},
        {"IN20270103_184037_00__00.txt", true, "", 0, 0, "txt"},
        {"IN20270103_184037_00_+45_100.txt", true, "+45", 0, 100, "txt"},
        {"IN20270103_184037_00_+45_00.bin", true, "+45", 0, 0, "bin"},
        {"IN20270103_184037_00_+45_00", false, "", 0, 0, ""},
        {"IN2027010_184037_00_+45_00.txt", false, "", 0, 0, ""},
        {"IN20270103-184037_00_+45_00.txt", false, "", 0, 0, ""},
        {"IN20270103_184037_0x_+45_00.txt", false, "", 0, 0, ""},
        {"IN20270103_184037_00_+45_0.txt", false, "", 0, 0, ""},
        {"OUT+4512345678.txt", false, "", 0, 0, ""},
        {"IN", false, "", 0, 0, ""},
        {"", false, "", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GammuInboxName name;
        ASSERT_EQ(GammuInboxName::Parse(QString::fromUtf8(c.name), &name), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(name.sender, QString::fromUtf8(c.sender));
        EXPECT_EQ(name.serial, c.serial);
        EXPECT_EQ(name.part, c.part);
        EXPECT_EQ(name.extension, c.extension);
    }
    GammuInboxName name;
    ASSERT_TRUE(GammuInboxName::Parse("IN20270103_184037_00_+45_00.txt", &name));
    EXPECT_EQ(name.time, QDateTime(QDate(2027, 1, 3), QTime(18, 40, 37)));
    ASSERT_TRUE(GammuInboxName::Parse("IN20271399_250000_00_+45_00.txt", &name));
    EXPECT_FALSE(name.time.isValid());
}

TEST(GammuInboxFile, UnicodeEndsAtTheFirstNulAndBadUnitsAreReplaced) {
    const Text text = QString::fromUtf8("Ja! Привет 😀 مرحبا \u202e");
    struct Case {
        const char* name;
        QByteArray content;
        Text expected;
    };
    const Case cases[] = {
        {"whole", Utf16Be(text), text},
        {"NUL units and stray bytes after the text",
         Utf16Be(text) + QByteArray("\0\0\0\0\x12\x34\x56", 7), text},
        {"an odd last byte", Utf16Be("ok") + QByteArray("\x41", 1), "ok"},
        {"a lone surrogate", Utf16Be("a") + QByteArray("\xD8\x3D\x00\x62", 4),
         Text("a") + QChar(QChar::ReplacementCharacter) + "b"},
        {"only the mark", QByteArray("\xFE\xFF", 2), ""},
        {"standard: UTF-8", QByteArray("Caf\xC3\xA9 ?"), QString::fromUtf8("Café ?")},
        {"standard: invalid bytes", QByteArray("a\xFF"), Text("a") + QChar(0xFFFD)},
        {"standard: up to a NUL", QByteArray("yes\0junk", 8), "yes"},
        {"empty", QByteArray(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CGammuInboxFile::Decode(c.content), c.expected);
    }
}

class GammuInbox : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void Put(const Text& name, const QByteArray& content, int ageSeconds = 60) {
        const Text path = m_dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const std::time_t when = std::time(nullptr) - ageSeconds;
        const utimbuf times{when, when};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    }

    ReplyBatch Read(const Text& cursor) {
        CGammuInboxReader reader({m_dir.path(), 2000, 600});
        ReplyBatch batch;
        Text detail;
        EXPECT_EQ(reader.Read({cursor, {}, 0}, &batch, &detail), S_OK) << detail.toStdString();
        return batch;
    }

    QTemporaryDir m_dir;
};

TEST_F(GammuInbox, PartsAreJoinedBySenderAndSerialAndWhatIsIncompleteWaits) {
    // One long SMS whose parts carry their own times, and a later one of the same sender.
    Put("IN20270103_184037_00_+4512345678_00.txt", Utf16Be("Hello, "));
    Put("IN20270103_184039_00_+4512345678_01.txt", Utf16Be("world"));
    Put("IN20270103_190000_00_+4512345678_00.txt", Utf16Be("STOP"));
    // Two in the same second from one sender: serials apart.
    Put("IN20270103_184037_01_+4512345678_00.txt", Utf16Be("second"));
    // Part 01 missing: waits. Being written: waits. 8-bit and other names: skipped.
    Put("IN20270103_184000_00_+4999_00.txt", Utf16Be("a"));
    Put("IN20270103_184000_00_+4999_02.txt", Utf16Be("c"));
    Put("IN20270103_184100_00_+4988_00.txt", Utf16Be("fresh"), 0);
    Put("IN20270103_184200_00_+4977_00.bin", "\x01\x02");
    Put("IN-not-ours.txt", "x");
    Put("notes.txt", "x");

    ReplyBatch batch = Read("");
    ASSERT_EQ(batch.replies.size(), 3u);
    EXPECT_EQ(batch.replies[0].key, "IN20270103_184037_00_+4512345678_00.txt");
    EXPECT_EQ(batch.replies[0].text, "Hello, world");
    EXPECT_EQ(batch.replies[0].sender, "+4512345678");
    EXPECT_EQ(batch.replies[0].receivedAt,
              QDateTime(QDate(2027, 1, 3), QTime(18, 40, 37)).toSecsSinceEpoch());
    EXPECT_EQ(batch.replies[1].text, "second");
    EXPECT_EQ(batch.replies[2].text, "STOP");
    EXPECT_EQ(batch.skipped.size(), 2u) << batch.skipped.size();
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 10) << "nothing is removed";

    // Read again: only what was left, once it is there.
    Put("IN20270103_184001_00_+4999_01.txt", Utf16Be("b"));
    batch = Read(batch.cursor);
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].text, "abc");
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    batch = Read(batch.cursor);
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].text, "fresh");
    EXPECT_TRUE(Read(batch.cursor).replies.empty());
}

TEST_F(GammuInbox, APartThatNeverComesIsKeptWithoutItAfterTheWait) {
    Put("IN20270103_184000_00_+4999_00.txt", Utf16Be("a"), 700);
    Put("IN20270103_184000_00_+4999_02.txt", Utf16Be("c"), 700);
    const ReplyBatch batch = Read("");
    ASSERT_EQ(batch.replies.size(), 1u);
    EXPECT_EQ(batch.replies[0].text, "ac");
    ASSERT_EQ(batch.skipped.size(), 1u);
    EXPECT_TRUE(batch.skipped[0].contains("never came")) << batch.skipped[0].toStdString();
}

TEST_F(GammuInbox, AMissingInboxIsAFailureWithItsName) {
    CGammuInboxReader reader({m_dir.filePath("gone")});
    ReplyBatch batch;
    Text detail;
    EXPECT_TRUE(FAILED(reader.Read({}, &batch, &detail)));
    EXPECT_TRUE(detail.contains("gone")) << detail.toStdString();
}

class GammuInboxKills : public TmailFixture {};

TEST_F(GammuInboxKills, KilledWhileReadingAThousandRepliesNoneIsLostNoneKeptTwice) {
    const Text spool = m_dir.filePath("spool");
    for (const char* sub : {"inbox", "outbox", "sent", "error"})
        ASSERT_TRUE(QDir().mkpath(spool + '/' + sub));
    WriteFile("smsdrc", "[smsd]\nservice = files\ninboxformat = unicode\ninboxpath = " +
                            spool.toUtf8() + "/inbox/\noutboxpath = " + spool.toUtf8() +
                            "/outbox/\nsentsmspath = " + spool.toUtf8() + "/sent/\n");
    WriteConfig("transport = gammu-smsd\ngammu-smsd-config = " +
                QFile::encodeName(m_device + "/smsdrc") + "\n");
    const std::time_t old = std::time(nullptr) - 60;
    for (int i = 0; i < 1000; ++i) {
        // Every tenth a long one of two parts.
        const Text sender = QStringLiteral("+49170%1").arg(i, 6, 10, QChar(u'0'));
        const Text stamp =
            QDateTime::fromSecsSinceEpoch(1'800'000'000 + i).toString(u"yyyyMMdd_HHmmss");
        const int parts = i % 10 == 0 ? 2 : 1;
        for (int part = 0; part < parts; ++part) {
            const Text path = QStringLiteral("%1/inbox/IN%2_00_%3_%4.txt")
                                  .arg(spool, stamp, sender)
                                  .arg(part, 2, 10, QChar(u'0'));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(Utf16Be(QStringLiteral("reply %1 part %2;").arg(i).arg(part)));
            file.close();
            const utimbuf times{old, old};
            ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
        }
    }
    int kills = 0;
    for (unsigned seed = 1; kills < 100 && seed < 10; ++seed)
        kills += KillAtRandom(100, seed, 1000, 400000);
    EXPECT_GE(kills, 100);
    const Run last = LaunchAlone({"--receive"});
    EXPECT_EQ(last.code, 0) << last.err.toStdString();

    std::vector<ReplyRecord> replies;
    ASSERT_EQ(m_db.AllReplies(&replies), S_OK);
    QHash<Text, int> times;
    for (const ReplyRecord& r : replies)
        ++times[r.text];
    EXPECT_EQ(replies.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        Text text = QStringLiteral("reply %1 part 0;").arg(i);
        if (i % 10 == 0)
            text += QStringLiteral("reply %1 part 1;").arg(i);
        EXPECT_EQ(times.value(text), 1) << text.toStdString();
    }
}

} // namespace
