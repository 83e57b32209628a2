#pragma once

#include "platform/messaging/gammu_config.h"
#include "platform/messaging/sms_transport.h"

#include <QTextStream>

// Hands each SMS to gammu-smsd as one file in its outbox folder.
class CGammuSpoolTransport final : public ISmsTransport {
public:
    CGammuSpoolTransport(CGammuConfig config, QTextStream& log);

    HandResult Check() override;
    HandResult Hand(const SmsJob& job) override;
    std::size_t BatchSize() const override { return 200; }
    std::vector<HandResult> HandBatch(const std::vector<SmsJob>& jobs) override;
    HandResult Recover(const SmsJob& job) override;

    // OUT<prio>_<number>_<serial>.txt, with "d" appended when a report is wanted.
    static Text FileName(const SmsJob& job);

private:
    CGammuConfig m_config;
    QTextStream& m_log;
    bool m_warnedFormat = false;
};
