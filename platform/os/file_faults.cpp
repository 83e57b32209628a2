/*
 * Decides for each step of the file layer whether a test's fault hits it, and holds the counters
 * and the flush switch, all in process-wide state without a lock.
 */
#include "platform/os/file_faults.h"

#include <csignal>
#include <vector>

namespace {

struct PendingFault {
    FileFault fault;
    int toSkip;
    int left;
};

std::vector<PendingFault>& Pending() {
    static std::vector<PendingFault> pending;
    return pending;
}

FileCounters g_counters;
bool g_flushEnabled = true;
std::uint64_t g_killAt = 0;

} // namespace

void CFileFaults::Inject(const FileFault& fault) {
    Pending().push_back({fault, fault.after, fault.times});
}

void CFileFaults::Clear() {
    Pending().clear();
}

// Faults are tried in the order injected and the first to hit ends the walk, so later ones don't
// count that call. With after = 2 and times = 1, the third call fails. A negative `left` is never
// counted down.
bool CFileFaults::Take(FileOp op, FileFault* hit) {
    if (g_killAt > 0 && --g_killAt == 0)
        std::raise(SIGKILL);
    for (PendingFault& p : Pending()) {
        if (p.fault.op != op || p.left == 0)
            continue;
        if (p.toSkip > 0) {
            --p.toSkip;
            continue;
        }
        if (p.left > 0)
            --p.left;
        *hit = p.fault;
        return true;
    }
    return false;
}

FileCounters& CFileFaults::Counters() {
    return g_counters;
}

void CFileFaults::ResetCounters() {
    g_counters = {};
}

void CFileFaults::KillAtStep(std::uint64_t step) {
    g_killAt = step;
}

void CFileFaults::SetFlushEnabled(bool enabled) {
    g_flushEnabled = enabled;
}

bool CFileFaults::FlushEnabled() {
    return g_flushEnabled;
}
