#include "platform/os/app_folder.h"
#include "platform/os/file_faults.h"
#include "store/members_db.h"
#include "store/record_codec.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

// Every benchmark runs twice: argument 1 with the sync to stable storage after each change,
// argument 0 without it. The floors beside them do the least any store could: one read of
// the whole file and, for a delete, one write of the survivors, one cut and one sync.

namespace {

constexpr int kRecords = 10000;
constexpr std::int32_t kGroup = 7;

// The member order matters: m_dir is built first because the override takes its path, and it is
// destroyed last, so the directory outlives the override.
class Folder {
public:
    Folder() : m_appFolder(m_dir.path()) {}
    QString Members() const { return m_dir.path() + "/Members"; }

private:
    QTemporaryDir m_dir;
    CAppFolderOverride m_appFolder;
};

// Built on first use and kept until the process exits, so every benchmark overwrites the same
// Members file.
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// `records` members; 1,000 of them, spread evenly, belong to kGroup, the others to group 2.
void WriteMembers(int records = kRecords) {
    QByteArray bytes(records * 16, '\0');
    auto* at = reinterpret_cast<std::byte*>(bytes.data());
    // With 10,000 records this is 10, so i = 0, 10, ... 9,990 gives 1,000 members of kGroup; with
    // 100,000 it is 100. Fewer than 1,000 records would make it 0 and the remainder below a
    // division by zero.
    const int every = records / 1000;
    for (int i = 0; i < records; ++i, at += 16) {
        // Ids run from 1 to records in file order, so the last record's id equals the record
        // count. The searches rely on this when they look for kRecords.
        WriteInt32Le(at, i + 1);
        WriteInt32Le(at + 4, i % every == 0 ? kGroup : 2);
        WriteUInt32Le(at + 8, static_cast<std::uint32_t>(i));
        WriteUInt32Le(at + 12, 1);
    }
    QFile file(TheFolder().Members());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

std::unique_ptr<CMembersDb> OpenMembers(const benchmark::State& state) {
    // This is a process-wide switch, so it is set again at each opening; otherwise the mode of the
    // previous benchmark would carry over.
    CFileFaults::SetFlushEnabled(state.range(0) != 0);
    auto db = std::make_unique<CMembersDb>();
    if (db->Open() != 0)
        std::abort();
    return db;
}

void BM_FindMember(benchmark::State& state) {
    WriteMembers();
    auto db = OpenMembers(state);
    // Reset after the store is open, so that the calls made by opening do not enter the
    // per-iteration averages.
    CFileFaults::ResetCounters();
    for (auto _ : state) {
        std::uint32_t index = 0;
        // The last record: the search reads every record.
        if (db->FindMember(kRecords, nullptr, nullptr, &index) != 0)
            std::abort();
        benchmark::DoNotOptimize(index);
    }
    // Items are records, not searches: one search counts as 10,000, which makes the rate
    // comparable with the floor's.
    state.SetItemsProcessed(state.iterations() * kRecords);
    const auto per = [&](std::uint64_t n) {
        return static_cast<double>(n) / static_cast<double>(state.iterations());
    };
    state.counters["preads"] = per(CFileFaults::Counters().reads);
    state.counters["sizes"] = per(CFileFaults::Counters().sizes);
}

// The floor of a search: the whole file in one read, then a look at every record.
void BM_FindMemberFloor(benchmark::State& state) {
    WriteMembers();
    const int fd = ::open(QFile::encodeName(TheFolder().Members()).constData(), O_RDONLY);
    std::vector<std::byte> bytes(kRecords * 16);
    for (auto _ : state) {
        // pread takes an explicit offset, so each iteration starts at byte 0 without a seek. A
        // short read aborts rather than timing a partial scan.
        if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        std::size_t found = 0;
        // The loop does not stop at a match, so its cost does not depend on where the id lies.
        for (std::size_t at = 0; at < bytes.size(); at += 16)
            if (ReadInt32Le(bytes.data() + at) == kRecords)
                found = at;
        benchmark::DoNotOptimize(found);
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ReadMemberAt(benchmark::State& state) {
    WriteMembers();
    auto db = OpenMembers(state);
    for (auto _ : state) {
        // One iteration is 10,000 separate calls, so the reported time is for the full pass and
        // the item rate is for single reads.
        for (std::uint32_t i = 0; i < kRecords; ++i) {
            ContactRef contact;
            if (db->ReadMemberAt(i, nullptr, nullptr, &contact) != 0)
                std::abort();
            benchmark::DoNotOptimize(contact);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Deletes the first of 10,000 records, the position with the most records after it. Each iteration
// needs a new file because the delete changes it. The store is destroyed at the end of the loop
// body with the timer running, so that cost is included.
void BM_DeleteRecordAtZero(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        WriteMembers();
        auto db = OpenMembers(state);
        state.ResumeTiming();
        if (db->DeleteRecord(0) != 0)
            std::abort();
    }
}

// 1,000 members of one group among range(1) records.
void BM_DeleteGroupMembers(benchmark::State& state) {
    const int records = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        WriteMembers(records);
        auto db = OpenMembers(state);
        state.ResumeTiming();
        if (db->DeleteGroupMembers(kGroup) != 0)
            std::abort();
        state.PauseTiming();
        // Checked with the timer paused: 10,000 records must leave 9,000, and 100,000 must leave
        // 99,000.
        if (db->RecordCount() != records - 1000)
            std::abort();
        // The timer must be running again when the iteration ends, since the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
}

// The floor of the same delete: read once, write the survivors, cut once, sync once.
void BM_DeleteGroupMembersFloor(benchmark::State& state) {
    const int records = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        WriteMembers(records);
        state.ResumeTiming();
        const int fd = ::open(QFile::encodeName(TheFolder().Members()).constData(), O_RDWR);
        std::vector<std::byte> bytes(static_cast<std::size_t>(records) * 16);
        if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        // Packs the survivors towards the front in place. kept never passes at, so no unread
        // record is overwritten. Record 0 belongs to kGroup and is skipped, then record 1 moves
        // from byte 16 to byte 0; memmove also allows source and target to be the same.
        std::size_t kept = 0;
        for (std::size_t at = 0; at < bytes.size(); at += 16) {
            if (ReadInt32Le(bytes.data() + at + 4) == kGroup)
                continue;
            std::memmove(bytes.data() + kept, bytes.data() + at, 16);
            kept += 16;
        }
        // The conditions run left to right, so the survivors are written before the tail is cut
        // and the sync covers both. For 10,000 records, kept is 144,000 of 160,000 bytes. With
        // argument 0 the sync is skipped.
        if (::pwrite(fd, bytes.data(), kept, 0) != static_cast<ssize_t>(kept) ||
            ::ftruncate(fd, static_cast<off_t>(kept)) != 0 ||
            (state.range(0) != 0 && ::fdatasync(fd) != 0))
            std::abort();
        ::close(fd);
    }
}

void BM_CopyGroupMembers(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        WriteMembers();
        auto db = OpenMembers(state);
        state.ResumeTiming();
        if (db->CopyGroupMembers(1, kGroup) != 0)
            std::abort();
    }
    // kRecords / 10 is 1,000, the number of kGroup members that WriteMembers puts in the file.
    state.SetItemsProcessed(state.iterations() * (kRecords / 10));
}

// One add: what a single sync costs next to one write.
void BM_AddMember(benchmark::State& state) {
    WriteMembers();
    auto db = OpenMembers(state);
    // The file is prepared once and the same store takes every add, so later iterations work on
    // what earlier ones left.
    for (auto _ : state) {
        if (db->AddMember(2, {1, 2}) != 0)
            std::abort();
    }
}

BENCHMARK(BM_AddMember)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMember)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
// The floor never reads its argument, as a search has nothing to sync, so one run is enough.
BENCHMARK(BM_FindMemberFloor)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMemberAt)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteRecordAtZero)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// The product gives four runs: both sync modes at both file sizes. The fixed count bounds the
// untimed rewriting of the file, which the library would not see when choosing a count by measured
// time.
BENCHMARK(BM_DeleteGroupMembers)
    ->ArgsProduct({{1, 0}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_DeleteGroupMembersFloor)
    ->ArgsProduct({{1, 0}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_CopyGroupMembers)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
