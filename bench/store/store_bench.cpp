#include "platform/os/app_folder.h"
#include "platform/os/file_faults.h"
#include "store/members_db.h"
#include "store/record_codec.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

// Every benchmark runs twice: argument 1 with the sync to stable storage after each change,
// argument 0 without it.

namespace {

constexpr int kRecords = 10000;
constexpr std::int32_t kGroup = 7;

class Folder {
public:
    Folder() : m_appFolder(m_dir.path()) {}
    QString Members() const { return m_dir.path() + "/Members"; }

private:
    QTemporaryDir m_dir;
    CAppFolderOverride m_appFolder;
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// 10,000 members; every tenth one belongs to kGroup, the others to group 2.
void WriteMembers() {
    QByteArray bytes(kRecords * 16, '\0');
    auto* at = reinterpret_cast<std::byte*>(bytes.data());
    for (int i = 0; i < kRecords; ++i, at += 16) {
        WriteInt32Le(at, i + 1);
        WriteInt32Le(at + 4, i % 10 == 0 ? kGroup : 2);
        WriteUInt32Le(at + 8, static_cast<std::uint32_t>(i));
        WriteUInt32Le(at + 12, 1);
    }
    QFile file(TheFolder().Members());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

std::unique_ptr<CMembersDb> OpenMembers(const benchmark::State& state) {
    CFileFaults::SetFlushEnabled(state.range(0) != 0);
    auto db = std::make_unique<CMembersDb>();
    if (db->Open() != 0)
        std::abort();
    return db;
}

void BM_FindMember(benchmark::State& state) {
    WriteMembers();
    auto db = OpenMembers(state);
    for (auto _ : state) {
        std::uint32_t index = 0;
        // The last record: the search reads every record.
        if (db->FindMember(kRecords, nullptr, nullptr, &index) != 0)
            std::abort();
        benchmark::DoNotOptimize(index);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ReadMemberAt(benchmark::State& state) {
    WriteMembers();
    auto db = OpenMembers(state);
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < kRecords; ++i) {
            ContactRef contact;
            if (db->ReadMemberAt(i, nullptr, nullptr, &contact) != 0)
                std::abort();
            benchmark::DoNotOptimize(contact);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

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

void BM_DeleteGroupMembers(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        WriteMembers();
        auto db = OpenMembers(state);
        state.ResumeTiming();
        db->DeleteGroupMembers(kGroup);
        state.PauseTiming();
        if (db->RecordCount() != kRecords - kRecords / 10)
            std::abort();
        state.ResumeTiming();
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
    state.SetItemsProcessed(state.iterations() * (kRecords / 10));
}

// One add: what a single sync costs next to one write.
void BM_AddMember(benchmark::State& state) {
    WriteMembers();
    auto db = OpenMembers(state);
    for (auto _ : state) {
        if (db->AddMember(2, {1, 2}) != 0)
            std::abort();
    }
}

BENCHMARK(BM_AddMember)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMember)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMemberAt)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteRecordAtZero)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteGroupMembers)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyGroupMembers)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
