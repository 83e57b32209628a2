#include "tests/messaging/tmail_fixture.h"

#include "platform/messaging/sqlite_messaging.h"
#include "send/outbox_writer.h"

#include <QFile>
#include <QProcess>

void TmailFixture::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    m_device = m_dir.filePath("device");
    ASSERT_TRUE(QDir().mkpath(m_device));
    ASSERT_EQ(m_db.Open(m_device + "/messages.db"), S_OK);
}

std::int64_t TmailFixture::Submit(const Text& text, const Recipients& recipients, bool report) {
    RecipientList list;
    EXPECT_EQ(list.Reserve(static_cast<std::uint32_t>(recipients.size())), S_OK);
    for (const auto& [name, number] : recipients)
        EXPECT_EQ(list.AddRecipient(name, number), S_OK);
    CSqliteMessaging messaging(m_device + "/messages.db");
    EXPECT_EQ(SendSmsToOutbox(messaging, list, text, report), S_OK);
    std::vector<MessageRecord> all;
    EXPECT_EQ(m_db.Messages(Text(), &all), S_OK);
    // Takes the last record as the new message, so it relies on Messages() listing the newest
    // last. An empty database gives 0.
    return all.empty() ? 0 : all.back().id;
}

void TmailFixture::WriteFile(const Text& name, const QByteArray& content) {
    QFile file(m_device + '/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Has to match Environment(), which sets XDG_CONFIG_HOME to the "config" folder in m_dir.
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
    // No desktop notifications from tests unless a test gives a bus of its own.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    return env;
}

// A missing file reads as empty, so tests can ask for a log before anything was written.
QByteArray TmailFixture::ReadFile(const Text& name) {
    QFile file(m_device + '/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The code stays -1 when tmail crashes or exceeds 60 seconds, which keeps both cases apart from
// its ordinary exit codes. A timeout also fails the test.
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

Text TmailFixture::WriteRecorder() {
    const Text path = m_device + "/recorder";
    WriteFile("recorder", "#!/bin/sh\n"
                          "printf '%s\\n' \"$1\" >> \"$0.log\"\n"
                          "printf '%s' \"$2\" > \"$0.text.$1\"\n"
                          "if [ -e \"$0.fail.$1\" ]; then rm \"$0.fail.$1\"; exit 3; fi\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Reads the log of the script from WriteRecorder() in the device folder; a recorder placed
// elsewhere is not seen. Skipping empty parts drops the piece after the final newline, and a
// missing log gives an empty list.
QStringList TmailFixture::RecordedNumbers() {
    return QString::fromUtf8(ReadFile("recorder.log")).split('\n', Qt::SkipEmptyParts);
}
