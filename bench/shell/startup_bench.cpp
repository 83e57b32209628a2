// Start-up of the whole program, offscreen, to the first painted home screen, beside the same
// for a minimal Qt Widgets program (one window with a list) started the same way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Where both programs start: private folders, no display, closing after their first paint.
class CStartPlace {
public:
    CStartPlace()
        : m_root(std::filesystem::temp_directory_path() /
                 ("velotext-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_root / "runtime");
        std::filesystem::permissions(m_root / "runtime", std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (m_root / "runtime").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("VELOTEXT_DEVICE_DIR", (m_root / "device").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("VELOTEXT_QUIT_AFTER_FIRST_PAINT", "1", 1);
    }
    ~CStartPlace() { std::filesystem::remove_all(m_root); }
    CStartPlace(const CStartPlace&) = delete;
    CStartPlace& operator=(const CStartPlace&) = delete;

    // A copy of the program in this place.
    std::filesystem::path Program(const char* built, const char* name) const {
        const std::filesystem::path exe = m_root / name;
        std::filesystem::copy_file(built, exe, std::filesystem::copy_options::overwrite_existing);
        return exe;
    }

private:
    std::filesystem::path m_root;
};

// Starts `exe` and waits until it closed after its first paint; its time in seconds, or a
// negative value when it did not start or did not close that way.
double TimeOneStart(const std::filesystem::path& exe) {
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 2 ? took.count() : -1;
}

void BM_MinimalWidgetsToFirstPaint(benchmark::State& state) {
    const CStartPlace place;
    const std::filesystem::path minimal = place.Program(MINIMAL_WIDGETS_EXE, "minimal_widgets");
    for (auto _ : state) {
        const double took = TimeOneStart(minimal);
        if (took < 0) {
            state.SkipWithError("minimal_widgets did not close after its first paint");
            break;
        }
        state.SetIterationTime(took);
    }
}

// Each start of velotext is followed by one of the minimal program, so that both meet the
// same machine; x_minimal is velotext's time as a multiple of the minimal program's.
void BM_StartToFirstPaint(benchmark::State& state) {
    const CStartPlace place;
    const std::filesystem::path velotext = place.Program(VELOTEXT_EXE, "velotext");
    const std::filesystem::path minimal = place.Program(MINIMAL_WIDGETS_EXE, "minimal_widgets");
    double velotextTotal = 0;
    double minimalTotal = 0;
    for (auto _ : state) {
        const double took = TimeOneStart(velotext);
        if (took < 0) {
            state.SkipWithError("velotext did not close after its first paint");
            break;
        }
        state.SetIterationTime(took);
        const double reference = TimeOneStart(minimal);
        if (reference < 0) {
            state.SkipWithError("minimal_widgets did not close after its first paint");
            break;
        }
        velotextTotal += took;
        minimalTotal += reference;
    }
    if (minimalTotal > 0)
        state.counters["x_minimal"] = velotextTotal / minimalTotal;
}

BENCHMARK(BM_MinimalWidgetsToFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
