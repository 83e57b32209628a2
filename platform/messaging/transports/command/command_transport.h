#pragma once

#include "platform/messaging/transports/sms_transport.h"

#include <QStringList>

// Hands each SMS to a program, started without a shell: "{number}", "{text}" and "{report}"
// (yes or no) in its arguments become the SMS's own, as data. Exit status 0 means sent; another
// status is a refusal worth another attempt; a program ended by a signal or stopped at the
// time limit may have sent it, so it is unconfirmed and never started again for that SMS.
//
// Each attempt leaves a marker file, written to disk before the program may start and kept
// locked by a small supervising process for as long as the program runs; it records the start
// and the outcome. A tmail started after an interruption reads it and so never starts the
// program twice for one SMS.
class CCommandTransport final : public ISmsTransport {
public:
    CCommandTransport(QStringList command, Text markerFolder, int timeoutSeconds = 60);

    HandResult Check() override;
    HandResult Hand(const SmsJob& job) override;
    HandResult Recover(const SmsJob& job) override;
    void Settled(const SmsJob& job) override;
    void Idle() override;

    // The argument vector for one SMS.
    static QStringList Arguments(const QStringList& command, const SmsJob& job);

private:
    Text MarkerPath(const SmsJob& job) const;

    QStringList m_command;
    Text m_markerFolder;
    int m_timeoutSeconds;
    Text m_program;
};
