#pragma once

#include "platform/messaging/messages_db.h"
#include "tests/support/qt_print.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

    std::int64_t Submit(const Text& text, const Recipients& recipients, bool report = false);
    void WriteFile(const Text& name, const QByteArray& content);
    // tmail.conf where tmail reads it.
    void WriteConfig(const QByteArray& content);
    Text ConfigPath() const;
    QProcessEnvironment Environment() const;
    Run Launch(const QStringList& args = {});
    std::vector<RecipientRecord> RecipientsOf(std::int64_t messageId);
    Text FolderOf(std::int64_t messageId);
    // A program for the command transport that notes every number it is given in
    // recorder.log and the text in recorder.text.<number>; it fails once for a number
    // while recorder.fail.<number> exists.
    Text WriteRecorder();
    QStringList RecordedNumbers();
    QByteArray ReadFile(const Text& name);

    QTemporaryDir m_dir;
    Text m_device;
    CMessagesDb m_db;
};
