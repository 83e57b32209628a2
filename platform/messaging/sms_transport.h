#pragma once

#include "platform/os/text.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One SMS to one recipient of a queued message.
struct SmsJob {
    std::int64_t messageId = 0;
    int position = 0;
    int attempt = 1;
    Text number; // normalized, dialable
    Text text;
    bool deliveryReport = false;
    Text serial; // unique in the spool for this recipient of this message
};

struct HandResult {
    enum class Outcome {
        Handed,       // the transport has it
        NotHanded,    // nothing reached the transport; safe to hand again
        Transient,    // refused this time; try again later
        Permanent,    // refused for good
        Unconfirmed,  // may have reached the transport; never hand it again
        TransportDown // the transport cannot take anything now
    };
    Outcome outcome = Outcome::NotHanded;
    Text detail;
};

// Where tmail hands each SMS.
class ISmsTransport {
public:
    virtual ~ISmsTransport() = default;
    // Handed when the transport can take messages now, else TransportDown with the reason.
    virtual HandResult Check() = 0;
    virtual HandResult Hand(const SmsJob& job) = 0;
    // How many jobs the transport takes at once to good effect.
    virtual std::size_t BatchSize() const { return 1; }
    // One result per job, in order.
    virtual std::vector<HandResult> HandBatch(const std::vector<SmsJob>& jobs) {
        std::vector<HandResult> results;
        for (const SmsJob& job : jobs)
            results.push_back(Hand(job));
        return results;
    }
    // After an interruption: what became of an earlier attempt at this job.
    virtual HandResult Recover(const SmsJob& job) = 0;
    // Forgets what Recover would have found; the outcome is recorded elsewhere now.
    virtual void Settled(const SmsJob&) {}
    // Nothing is being handed any more: leftovers of interrupted runs can go.
    virtual void Idle() {}
};
