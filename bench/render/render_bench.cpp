// cold_start: process start to the first presented frame of the game (the real program, told by its
// --ready-fd), against a bare SDL2 + GL program that clears and swaps once (both spawned as children
// under the same display).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/window.h"

extern char** environ;

namespace {

// Seconds from spawning `words` (the program and its arguments; "{fd}" stands for the pipe's end the
// child writes to) to the byte it writes after its first presented frame; negative when it failed to
// present. A child that goes on running after its byte is asked to quit.
double TimeToFirstFrame(std::vector<std::string> words) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::vector<char*> argv;
    for (std::string& word : words) {
        if (word == "{fd}") word = std::to_string(fds[1]);
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    close(fds[1]);
    char byte = 0;
    const bool presented = read(fds[0], &byte, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!presented) return -1;
    return std::chrono::duration<double>(end - start).count();
}

void ColdStart(benchmark::State& state, const std::vector<std::string>& words) {
    // Both children start ahead of whatever else the machine runs, where the system allows it: a
    // start is mostly waiting for the scheduler on a busy machine, which says nothing about either.
    setpriority(PRIO_PROCESS, 0, -10);
    // A player's display server is up and serving others when the game starts. A virtual one with no
    // client left resets itself (Xvfb does by default), and the next start would wait out the reset,
    // about 11 ms on either child: this process stays connected, whatever ran before it.
    Platform::Window::PrepareDisplay();
    for (auto _ : state) {
        const double seconds = TimeToFirstFrame(words);
        if (seconds < 0) {
            state.SkipWithError("the child presented no frame: is there a display? (run under xvfb-run)");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// The program as a player starts it, on a save of its own (made by the first start, found by the rest).
void ColdStartOurs(benchmark::State& state) {
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("snowfight-cold-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(saves);
    ColdStart(state, {std::string(SNOWFIGHT_BINARY_DIR) + "/app/snowfight", "--ready-fd", "{fd}",
                      "--data-dir", saves.string()});
    std::filesystem::remove_all(saves);
}
void ColdStartBaseline(benchmark::State& state) {
    ColdStart(state, {std::string(SNOWFIGHT_BENCH_HELPERS) + "/render_cold_bare", "{fd}"});
}

}  // namespace

// A spawn is noisy (page cache, the display server, the scheduler: single starts range over 2x on a
// busy machine), so its median needs many short repetitions, whatever tools/bench asks of the others.
constexpr int kColdStarts = 3;
constexpr int kColdStartRepetitions = 15;
BENCHMARK(ColdStartOurs)
    ->Name("cold_start/ours")
    ->UseManualTime()
    ->Iterations(kColdStarts)
    ->Repetitions(kColdStartRepetitions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ColdStartBaseline)
    ->Name("cold_start/baseline")
    ->UseManualTime()
    ->Iterations(kColdStarts)
    ->Repetitions(kColdStartRepetitions)
    ->Unit(benchmark::kMillisecond);
