// Start-up of the whole program, offscreen, to the first painted home screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Times one whole child process per iteration, from spawn to reaped exit, so process teardown
// counts as well as the first paint. The folder name carries this process's id, which keeps two
// simultaneous runs apart.
void BM_StartToFirstPaint(benchmark::State& state) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("velotext-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "runtime");
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    // These variables must be set before the loop, because each child receives its environment
    // through environ at spawn.
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("VELOTEXT_DEVICE_DIR", (root / "device").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VELOTEXT_QUIT_AFTER_FIRST_PAINT", "1", 1);
    const std::filesystem::path exe = root / "velotext";
    std::filesystem::copy_file(VELOTEXT_EXE, exe,
                               std::filesystem::copy_options::overwrite_existing);
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start velotext");
            break;
        }
        // Starting at 0 makes a failed wait count as an error: 0 reads as a normal exit with code
        // 0, and only code 2 passes.
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 2) {
            state.SkipWithError("velotext did not close after its first paint");
            break;
        }
    }
    // Both error paths break rather than return, so the folder is removed after them too.
    std::filesystem::remove_all(root);
}

// The work happens in a child, so this process's own CPU time would miss it; wall-clock time is
// used instead.
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
