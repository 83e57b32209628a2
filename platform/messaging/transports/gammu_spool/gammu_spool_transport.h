#pragma once

#include "platform/messaging/transports/gammu_spool/gammu_config.h"
#include "platform/messaging/transports/sms_transport.h"

#include <QHash>
#include <QTextStream>

#include <cstddef>
#include <vector>

// Hands each SMS to gammu-smsd as one file in its outbox folder, and learns the outcome from
// where the daemon moves the file: its sent folder or its error folder.
class CGammuSpoolTransport final : public ISmsTransport {
public:
    // ownTag names this message store's temporary files, so only its own leftovers are removed.
    CGammuSpoolTransport(CGammuConfig config, Text ownTag, QTextStream& log);

    HandResult Check() override;
    HandResult Hand(const SmsJob& job) override;
    std::size_t BatchSize() const override { return 200; }
    std::vector<HandResult> HandBatch(const std::vector<SmsJob>& jobs) override;
    HandResult Recover(const SmsJob& job) override;
    HandResult Reconcile(const SmsJob& job) override;
    std::vector<HandResult> ReconcileBatch(const std::vector<SmsJob>& jobs) override;
    Text HandedWaitReason() override;
    // Takes a file the daemon has sent out of its outbox, should it still be there.
    void Settled(const SmsJob& job) override;
    void Idle() override;

    // OUT<prio>_<number>_<serial>.txt, with "d" appended when a report is wanted.
    static Text FileName(const SmsJob& job);
    // What the daemon reads the same under any locale: UTF-16LE after a byte-order mark.
    static QByteArray FileContent(const Text& text);

private:
    void RemoveOwnTemporaries();
    struct LogVerdict {
        bool transmitted = false; // the daemon logged its last part as transmitted
        Text reason;              // the daemon's first error for it
    };
    HandResult ReconcileOne(const SmsJob& job);
    void ReadLog();
    LogVerdict LogFor(const Text& fileName);

    CGammuConfig m_config;
    Text m_ownTag;
    QTextStream& m_log;
    bool m_warnedFormat = false;
    bool m_cleaned = false;
    bool m_logRead = false;
    QHash<QByteArray, LogVerdict> m_verdicts; // by file name
};
