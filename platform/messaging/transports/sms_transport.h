#pragma once

// The seam between tmail and the ways an SMS can leave. To add a transport:
// - a folder of its own beside the others (transports/<name>/) with its CMakeLists.txt making
//   the library velotext_transport_<name>, which alone links what it speaks (libpq, QtDBus,
//   QtNetwork...); tmail's library links it;
// - its settings keys in tmail/tmail_settings (parsed and checked there, a secret only as a
//   file name), its name in tmail/transport_choice and its construction in tmail/tmail_app;
// - tests in tests/messaging/transports/<name>/ against a stand-in of the real peer;
// - its keys in tmail --help, packaging/man/tmail.conf.5 and the README.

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
    Text serial; // unique among all transports' work for this recipient of this message
    // With a transport that holds messages until their time: when it is to go out, in seconds
    // since the epoch (UTC); 0 for at once.
    std::int64_t sendAt = 0;
    // What the transport answered with Handed (its file name, object path, row id...): given
    // back to Reconcile and Settled. Empty before a hand-off.
    Text ref;
};

// What became of one job. Every recipient moves queued -> handed -> sent | failed, or ends
// unconfirmed when the outcome can never be learned; tmail records each answer before it
// asks anything else.
struct HandResult {
    enum class Outcome {
        Sent,          // the transport says the SMS left (final)
        Handed,        // the transport holds it; Reconcile tells later what became of it
        NotHanded,     // nothing reached the transport; safe to hand again
        Transient,     // refused this time; tmail tries again later, within its retries
        Failed,        // refused or lost for good; detail says why (final)
        Unconfirmed,   // may have left; never handed again, never counted as sent (final)
        TransportDown, // the transport cannot take anything now; the job stays queued
        CannotHold,    // it cannot keep a job until its send time; tmail hands it then
    };
    // With Handed for a job with a send time: whether the transport can still drop it.
    enum class Hold { None, Cancellable, NotCancellable };
    Outcome outcome = Outcome::NotHanded;
    Text detail; // the transport's reason, for the user
    Text ref;    // with Handed: the transport's own name for the job (kept in messages.db)
    Hold hold = Hold::None;
};

// Every job as still handed, with `detail`: what a look that cannot be made now answers.
inline std::vector<HandResult> StillHanded(const std::vector<SmsJob>& jobs,
                                           const Text& detail = Text()) {
    std::vector<HandResult> results;
    results.reserve(jobs.size());
    for (const SmsJob& job : jobs)
        results.push_back({HandResult::Outcome::Handed, detail, job.ref});
    return results;
}

// Where tmail hands each SMS. The runner guarantees: a job is marked in messages.db before
// Hand is called, so after a crash Recover (never Hand) is asked about it; a handed job is
// only ever asked about through Reconcile; Settled follows once the final state is stored.
// Calls come from one thread; no call may block without a bound.
class ISmsTransport {
public:
    virtual ~ISmsTransport() = default;

    // Handed when the transport can take messages now, else TransportDown with the reason.
    virtual HandResult Check() = 0;

    // Gives the job to the transport. Sent when the transport confirms at once (a command that
    // exited 0); Handed with a ref when the outcome comes later; NotHanded, Transient, Failed,
    // Unconfirmed or TransportDown as described above.
    virtual HandResult Hand(const SmsJob& job) = 0;

    // Whether Hand may be given a job with a send time ahead (job.sendAt), which the transport
    // then keeps until that time, also while this computer is off. A transport that finds out
    // only when handing answers CannotHold.
    virtual bool HoldsUntilSendTime() { return false; }
    // Takes back a job it holds until its send time: NotHanded once it is gone, Sent when it
    // left already, Unconfirmed when it can no longer be taken back, TransportDown to try again.
    virtual HandResult Cancel(const SmsJob& job) {
        return {HandResult::Outcome::Unconfirmed,
                QStringLiteral("cancelled, but the transport may still send it"), job.ref};
    }

    // A job it holds whose send time was brought forward to now: lets it go at once. False when
    // it cannot, and the transport sends it at the time it was given.
    virtual bool Release(const SmsJob& job) {
        (void)job;
        return false;
    }

    // How many jobs the transport takes at once to good effect.
    virtual std::size_t BatchSize() const { return 1; }
    // One result per job, in order.
    virtual std::vector<HandResult> HandBatch(const std::vector<SmsJob>& jobs) {
        std::vector<HandResult> results;
        results.reserve(jobs.size());
        for (const SmsJob& job : jobs)
            results.push_back(Hand(job));
        return results;
    }

    // After an interruption between the mark and the answer: what became of that attempt.
    // NotHanded when nothing of it reached the transport; otherwise what Hand would have said.
    virtual HandResult Recover(const SmsJob& job) = 0;

    // A handed job (job.ref set): Sent, Failed with the reason, Handed while the transport
    // still holds it, or Unconfirmed when the transport has lost all trace of it. Only looks:
    // it changes nothing, so `tmail --status` may call it on a store opened read-only.
    virtual HandResult Reconcile(const SmsJob& job) {
        (void)job;
        return {HandResult::Outcome::Handed, Text(), job.ref};
    }
    // One result per job, in order.
    virtual std::vector<HandResult> ReconcileBatch(const std::vector<SmsJob>& jobs) {
        std::vector<HandResult> results;
        results.reserve(jobs.size());
        for (const SmsJob& job : jobs)
            results.push_back(Reconcile(job));
        return results;
    }

    // Why handed jobs may wait long (the daemon is not running, the modem has no network),
    // for the user; empty when nothing is known to hold them up.
    virtual Text HandedWaitReason() { return Text(); }

    // The job's final state is stored: what Recover or Reconcile would have found may go.
    virtual void Settled(const SmsJob&) {}
    // Nothing is being handed any more: leftovers of interrupted runs can go.
    virtual void Idle() {}
};
