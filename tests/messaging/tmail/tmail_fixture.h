#pragma once

#include "platform/messaging/store/messages_db.h"
#include "tests/support/qt_print.h"

#include <QHash>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

// A device folder of its own, messages queued through the real writer, and the real tmail.
class TmailFixture : public testing::Test {
protected:
    struct Run {
        int code = -1;
        Text out;
        Text err;
    };
    using Recipients = std::vector<std::pair<Text, Text>>; // name, number

    void SetUp() override;

    std::int64_t Submit(const Text& text, const Recipients& recipients, bool report = false,
                        std::int64_t sendAt = 0);
    // name, number, the recipient's own text, as a Send of a text with fields queues them.
    using OwnTexts = std::vector<std::tuple<Text, Text, Text>>;
    std::int64_t SubmitOwnTexts(const Text& text, const OwnTexts& recipients);
    void WriteFile(const Text& name, const QByteArray& content);
    // tmail.conf where tmail reads it.
    void WriteConfig(const QByteArray& content);
    Text ConfigPath() const;
    QProcessEnvironment Environment() const;
    Run Launch(const QStringList& args = {});
    // tmail with no locale at all, as a bare system or a service starts it.
    Run LaunchWithoutLocale(const QStringList& args = {});
    // tmail on this session bus, while the test answers it (a desktop's notifications).
    Run LaunchOnBus(const Text& address, const QStringList& args = {});
    std::vector<RecipientRecord> RecipientsOf(std::int64_t messageId);
    Text FolderOf(std::int64_t messageId);
    // A program for the command transport that notes every number it is given in
    // recorder.log and the text in recorder.text.<number>; it fails once for a number
    // while recorder.fail.<number> exists.
    Text WriteRecorder();
    QStringList RecordedNumbers();
    // How often each number stands in the list.
    static QHash<Text, int> TimesEach(const QStringList& numbers);
    QByteArray ReadFile(const Text& name);
    // A shell script in the device folder, made executable.
    Text WriteProgram(const Text& name, const QByteArray& body);

    // Queues a message to count new numbers, each unique in the whole test; with
    // m_ownTexts, each gets a text of its own, kept in m_ownText.
    void Queue(int count);
    // Starts tmail again and again and kills it at random moments from its start-up to well
    // into the work (intoWorkUs past it), however slow the build starts; every queueEvery
    // rounds a message is queued meanwhile. Returns the number of kills.
    int KillAtRandom(int rounds, unsigned seed, int queueEvery, int intoWorkUs = 12000);
    // Runs tmail until it is the only one (a killed one's supervisor may still hold on).
    Run LaunchAlone(const QStringList& args = {});
    // Starts tmail and kills it once the file `started` exists in the device folder.
    void KillOnceStarted(const Text& started);

    QTemporaryDir m_dir;
    Text m_device;
    // tmail's session bus: by default one where nothing answers, so that no test reaches the
    // desktop's notifications or a phone paired with it.
    Text m_sessionBus;
    CMessagesDb m_db;
    // More of tmail's environment (a time zone, say).
    QHash<Text, Text> m_extraEnv;
    QStringList m_numbers;
    std::vector<std::int64_t> m_messages;
    bool m_ownTexts = false;
    QHash<Text, Text> m_ownText; // number -> its text
};
