// Start-up of the whole program, offscreen, to the first painted home screen, beside the same
// for a minimal Qt Widgets program started the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Per repetition, the minimal program's time per start; velotext's row is read against their
// median.
std::vector<double> g_referenceMs;

double ReferenceMedianMs() {
    if (g_referenceMs.empty())
        return 0;
    std::vector<double> sorted = g_referenceMs;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

// Starts `program` again and again, each time until it closes after its first paint; the time
// of one start in ms, or a negative value when it failed (the state says why).
double MeasureStarts(benchmark::State& state, const char* program, const char* name) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("velotext-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "runtime");
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("VELOTEXT_DEVICE_DIR", (root / "device").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VELOTEXT_QUIT_AFTER_FIRST_PAINT", "1", 1);
    const std::filesystem::path exe = root / name;
    std::filesystem::copy_file(program, exe, std::filesystem::copy_options::overwrite_existing);
    const std::string failure = std::string(name) + " did not close after its first paint";
    const auto start = std::chrono::steady_clock::now();
    std::int64_t starts = 0;
    bool failed = false;
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the program");
            failed = true;
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 2) {
            state.SkipWithError(failure.c_str());
            failed = true;
            break;
        }
        ++starts;
    }
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    std::filesystem::remove_all(root);
    return failed || starts == 0 ? -1 : elapsed.count() / static_cast<double>(starts);
}

void BM_MinimalWidgetsToFirstPaint(benchmark::State& state) {
    const double ms = MeasureStarts(state, MINIMAL_WIDGETS_EXE, "minimal_widgets");
    if (ms > 0)
        g_referenceMs.push_back(ms);
}

void BM_StartToFirstPaint(benchmark::State& state) {
    const double ms = MeasureStarts(state, VELOTEXT_EXE, "velotext");
    // Velotext's time per start as a multiple of the minimal program's.
    if (const double reference = ReferenceMedianMs(); ms > 0 && reference > 0)
        state.counters["x_minimal"] = ms / reference;
}

// The reference runs first so that velotext's row can be read against it.
BENCHMARK(BM_MinimalWidgetsToFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
