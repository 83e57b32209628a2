#pragma once

#include "platform/os/errors.h"

#include <cstdint>

// The steps of the file layer that tests can make fail.
enum class FileOp {
    Open,
    Size,
    Position, // the positioning of a read, a write or a change of the end of file
    Read,
    Write,
    SetEnd,
    Flush,
    Allocate,
    JournalWrite,  // the creation and the write of a rollback journal
    JournalSync,   // its sync to stable storage
    JournalDelete, // its removal, which completes a change
    DirectorySync, // the sync of the folder that names a new journal
};

// One injected failure. A refusal returns `error`; a transfer with `shortBy` > 0 moves that
// many bytes fewer than asked instead of failing.
struct FileFault {
    FileOp op = FileOp::Read;
    Win32Error error = ERROR_GEN_FAILURE;
    std::uint32_t shortBy = 0;
    int after = 0; // matching calls let through first
    int times = 1; // calls that fail then; -1 for every later one
};

struct FileCounters {
    std::uint64_t reads = 0;
    std::uint64_t writes = 0;
    std::uint64_t sizes = 0;
    std::uint64_t flushes = 0;
    std::uint64_t journals = 0; // rollback journals written
    std::uint64_t syncs = 0;    // every sync to stable storage, of files and of folders
};

// Faults, counters and the durability switch of the file layer, for tests and benchmarks.
// Everything here is process-wide and meant for one thread.
class CFileFaults {
public:
    static void Inject(const FileFault& fault);
    static void Clear();
    // The fault that hits this call of `op`, if any; used by the file layer.
    static bool Take(FileOp op, FileFault* hit);

    static FileCounters& Counters();
    static void ResetCounters();

    // Crash tests: the process kills itself with SIGKILL at the `step`th step of the file
    // layer from now on (every point where a fault could hit counts); 0 turns it off.
    static void KillAtStep(std::uint64_t step);

    // Benchmarks measure the cost of the sync to stable storage by turning it off.
    static void SetFlushEnabled(bool enabled);
    static bool FlushEnabled();
};

// Injects faults for the life of a scope and removes every fault when it ends.
class CFileFaultScope {
public:
    CFileFaultScope() = default;
    explicit CFileFaultScope(const FileFault& fault) { CFileFaults::Inject(fault); }
    ~CFileFaultScope() { CFileFaults::Clear(); }
    CFileFaultScope(const CFileFaultScope&) = delete;
    CFileFaultScope& operator=(const CFileFaultScope&) = delete;
    void Add(const FileFault& fault) { CFileFaults::Inject(fault); }
};
