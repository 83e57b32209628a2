#include "tests/messaging/tmail/tmail_fixture.h"

#include "platform/messaging/store/sqlite_messaging.h"
#include "send/outbox_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <random>
#include <thread>
#include <utility>

void TmailFixture::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    m_device = m_dir.filePath("device");
    ASSERT_TRUE(QDir().mkpath(m_device));
    m_sessionBus = QStringLiteral("unix:path=%1/no-session-bus").arg(m_dir.path());
    ASSERT_EQ(m_db.Open(m_device + "/messages.db"), S_OK);
}

std::int64_t TmailFixture::Submit(const Text& text, const Recipients& recipients, bool report,
                                  std::int64_t sendAt) {
    RecipientList list;
    EXPECT_EQ(list.Reserve(static_cast<std::uint32_t>(recipients.size())), S_OK);
    for (const auto& [name, number] : recipients)
        EXPECT_EQ(list.AddRecipient(name, number), S_OK);
    CSqliteMessaging messaging(m_device + "/messages.db");
    EXPECT_EQ(SendSmsToOutbox(messaging, list, text, report, sendAt), S_OK);
    std::vector<MessageRecord> all;
    EXPECT_EQ(m_db.Messages(Text(), &all), S_OK);
    return all.empty() ? 0 : all.back().id;
}

std::int64_t TmailFixture::SubmitOwnTexts(const Text& text, const OwnTexts& recipients) {
    RecipientList list;
    EXPECT_EQ(list.Reserve(static_cast<std::uint32_t>(recipients.size())), S_OK);
    for (const auto& [name, number, own] : recipients)
        EXPECT_EQ(list.AddRecipient(name, number, &own), S_OK);
    CSqliteMessaging messaging(m_device + "/messages.db");
    EXPECT_EQ(SendSmsToOutbox(messaging, list, text, false), S_OK);
    std::vector<MessageRecord> all;
    EXPECT_EQ(m_db.Messages(Text(), &all), S_OK);
    return all.empty() ? 0 : all.back().id;
}

void TmailFixture::WriteFile(const Text& name, const QByteArray& content) {
    QFile file(m_device + '/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

Text TmailFixture::ConfigPath() const {
    return m_dir.filePath("config/velotext/tmail.conf");
}

void TmailFixture::WriteConfig(const QByteArray& content) {
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("config/velotext")));
    QFile file(ConfigPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QProcessEnvironment TmailFixture::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELOTEXT_DEVICE_DIR", m_device);
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    env.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionBus);
    for (auto it = m_extraEnv.constBegin(); it != m_extraEnv.constEnd(); ++it)
        env.insert(it.key(), it.value());
    return env;
}

QByteArray TmailFixture::ReadFile(const Text& name) {
    QFile file(m_device + '/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TmailFixture::Run TmailFixture::Launch(const QStringList& args) {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.setWorkingDirectory(m_dir.path());
    process.start(VELOTEXT_TMAIL, args);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "tmail did not end";
        return run;
    }
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TmailFixture::Run TmailFixture::LaunchWithoutLocale(const QStringList& args) {
    QList<std::pair<QByteArray, QByteArray>> saved;
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys())
        if (name == u"LANG" || name == u"LANGUAGE" || name.startsWith(u"LC_")) {
            saved.push_back({name.toLatin1(), qgetenv(name.toLatin1().constData())});
            qunsetenv(name.toLatin1().constData());
        }
    const Run run = Launch(args);
    for (const auto& [name, value] : saved)
        qputenv(name.constData(), value);
    return run;
}

TmailFixture::Run TmailFixture::LaunchOnBus(const Text& address, const QStringList& args) {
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
    while (!process.waitForFinished(5) && timer.elapsed() < 30000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

std::vector<RecipientRecord> TmailFixture::RecipientsOf(std::int64_t messageId) {
    std::vector<RecipientRecord> recipients;
    EXPECT_EQ(m_db.Recipients(messageId, &recipients), S_OK);
    return recipients;
}

Text TmailFixture::FolderOf(std::int64_t messageId) {
    std::vector<MessageRecord> all;
    EXPECT_EQ(m_db.Messages(Text(), &all), S_OK);
    for (const MessageRecord& m : all)
        if (m.id == messageId)
            return m.folderName;
    return Text();
}

Text TmailFixture::WriteProgram(const Text& name, const QByteArray& body) {
    WriteFile(name, "#!/bin/sh\n" + body);
    const Text path = m_device + '/' + name;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

Text TmailFixture::WriteRecorder() {
    return WriteProgram("recorder",
                        "printf '%s\\n' \"$1\" >> \"$0.log\"\n"
                        "printf '%s' \"$2\" > \"$0.text.$1\"\n"
                        "if [ -e \"$0.fail.$1\" ]; then rm \"$0.fail.$1\"; exit 3; fi\n");
}

void TmailFixture::Queue(int count) {
    Recipients recipients;
    OwnTexts own;
    for (int i = 0; i < count; ++i) {
        const Text number = QStringLiteral("+1555%1").arg(m_numbers.size(), 6, 10, QChar('0'));
        m_numbers << number;
        const Text name = QStringLiteral("R%1").arg(m_numbers.size());
        recipients.push_back({name, number});
        // Names of different lengths and alphabets, so that no text is another's.
        const Text text = QString::fromUtf8("Hi %1%2, queued %3")
                              .arg(name, Text(m_numbers.size() % 7, QChar(0x00E9 + i % 3)))
                              .arg(m_messages.size());
        own.emplace_back(name, number, text);
        m_ownText.insert(number, text);
    }
    const Text text = QStringLiteral("queued %1").arg(m_messages.size());
    m_messages.push_back(m_ownTexts ? SubmitOwnTexts(QStringLiteral("Hi {name}, ") + text, own)
                                    : Submit(text, recipients));
}

int TmailFixture::KillAtRandom(int rounds, unsigned seed, int queueEvery, int intoWorkUs) {
    QElapsedTimer startup;
    startup.start();
    EXPECT_EQ(Launch({"--status"}).code, 0);
    const int startupUs = static_cast<int>(startup.nsecsElapsed() / 1000);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(startupUs / 2, startupUs + intoWorkUs);
    const QProcessEnvironment env = Environment();
    int kills = 0;
    for (int round = 0; round < rounds; ++round) {
        if (round % queueEvery == queueEvery / 2)
            Queue(20); // submitted while tmail comes and goes
        QProcess tmail;
        tmail.setProcessEnvironment(env);
        tmail.start(VELOTEXT_TMAIL, QStringList());
        if (!tmail.waitForStarted()) {
            ADD_FAILURE() << "tmail did not start";
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        if (tmail.state() == QProcess::Running) {
            tmail.kill();
            ++kills;
        }
        tmail.waitForFinished();
    }
    return kills;
}

TmailFixture::Run TmailFixture::LaunchAlone(const QStringList& args) {
    Run last;
    for (int attempt = 0; attempt < 3; ++attempt) {
        last = Launch(args);
        if (!last.out.contains("another tmail"))
            break;
    }
    return last;
}

void TmailFixture::KillOnceStarted(const Text& started) {
    QProcess tmail;
    tmail.setProcessEnvironment(Environment());
    tmail.start(VELOTEXT_TMAIL, QStringList());
    ASSERT_TRUE(tmail.waitForStarted());
    while (!QFile::exists(m_device + '/' + started) && tmail.state() == QProcess::Running)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    tmail.kill();
    tmail.waitForFinished();
}

QStringList TmailFixture::RecordedNumbers() {
    return QString::fromUtf8(ReadFile("recorder.log")).split('\n', Qt::SkipEmptyParts);
}

QHash<Text, int> TmailFixture::TimesEach(const QStringList& numbers) {
    QHash<Text, int> times;
    for (const Text& number : numbers)
        ++times[number];
    return times;
}
