// match_realtime: the wall time of a headless match on level 9 (six bots, three fighters, obstacles
// and a hole), played by the built-in player from its first throw's tap to the end, against the game
// time it covers: the goal is at most 0.0033, three hundred times faster than real time.
// match_memory: the peak resident size of the real program playing twenty levels headless against
// that of one level: the goal is at most 1.1 (nothing grows from level to level), the twenty-level
// peak under 48 MB (its "peak_MB" counter), each peak the program's own, told by a helper.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/engine_setup.h"
#include "game/autoplay/autoplay_player.h"
#include "game/autoplay/match_log.h"
#include "game/match/game_controller.h"
#include "game/scene/game_scene.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/pointer_input.h"
#include "platform/storage/open_store.h"
#include "platform/storage/prefs.h"
#include "tessel/boot/init_scene.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kMatchLevel = 9;
constexpr uint64_t kSeed = 1;
// More than any match takes: a match that never ends is a failure, not a figure.
constexpr int kMostFrames = 60 * 60 * 20;

fs::path Folder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("snowfight-bench-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

struct MatchTimes {
    double wallSeconds = 0;
    double gameSeconds = 0;
    bool ended = false;
};

// One match as the program plays it headless, with the built-in player and no ads, on a save of its
// own that starts at level 9.
MatchTimes PlayOneMatch() {
    const fs::path folder = Folder("match");
    MatchTimes times;
    {
        const Platform::LogCapture quiet;
        std::unique_ptr<Platform::KeyValueStore> store = Platform::OpenStore(folder);
        const Platform::Prefs::Use prefs(*store);
        Game::GameController::SaveProgressAt(kMatchLevel);
        Platform::EngineOptions options;
        options.seed = kSeed;
        options.resourcesFolder = std::string(SNOWFIGHT_ASSETS_DIR) + "/Resources";
        Platform::Engine engine(options);
        App::AddSystems(engine, true, 540, 1080);
        engine.AddSystem<Game::Autoplay::AutoplayPlayer>(*engine.GetSystem<Platform::PointerInput>(), kSeed);
        engine.AddSystem<Game::Autoplay::MatchLog>(engine, 1, nullptr);
        Tessel::RegisterInitScene(engine, folder);
        Game::RegisterGameScene(engine);
        engine.LoadScene("InitScene");
        constexpr float kStep = 1.0f / 60.0f;
        int frame = 0;
        auto playing = [] {
            const Game::GameController* game = Game::GameController::Instance();
            return game && game->GetGameState() == Game::GameState::GamePlay;
        };
        for (; frame < kMostFrames && !playing(); ++frame) engine.Tick(kStep);
        const double gameStart = engine.GetClocks().time;
        const auto wallStart = std::chrono::steady_clock::now();
        for (; frame < kMostFrames && !engine.QuitRequested(); ++frame) engine.Tick(kStep);
        times.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        times.gameSeconds = engine.GetClocks().time - gameStart;
        times.ended = engine.QuitRequested();
        engine.ApplicationQuitting.Raise();
    }
    fs::remove_all(folder);
    return times;
}

void MatchRealtime(benchmark::State& state, bool wall) {
    for (auto _ : state) {
        const MatchTimes times = PlayOneMatch();
        if (!times.ended) {
            state.SkipWithError("the match did not end");
            return;
        }
        state.SetIterationTime(wall ? times.wallSeconds : times.gameSeconds);
        state.counters["game_s"] = times.gameSeconds;
    }
}
void MatchRealtimeOurs(benchmark::State& state) {
    MatchRealtime(state, true);
}
void MatchRealtimeBaseline(benchmark::State& state) {
    MatchRealtime(state, false);
}

// The peak resident size, in megabytes, of the program playing `levels` matches headless; negative
// when it did not run to its end. The program runs under a small helper that reports its peak: a
// child spawned from this process would be charged this process's own high-water mark.
double PeakMegabytes(int levels) {
    const fs::path folder = Folder("memory");
    const std::string helper = std::string(SNOWFIGHT_BENCH_HELPERS) + "/peak_child";
    const std::string program = std::string(SNOWFIGHT_BINARY_DIR) + "/app/snowfight";
    const std::string count = std::to_string(levels), data = folder.string();
    const char* argv[] = {helper.c_str(), program.c_str(), "--headless", "--autoplay", "--ads",
                          "off",          "--seed",        "1",          "--levels",   count.c_str(),
                          "--data-dir",   data.c_str(),    nullptr};
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    posix_spawn_file_actions_adddup2(&output, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&output, fds[0]);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, helper.c_str(), &output, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&output);
    close(fds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    double peak = -1;
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        long kilobytes = 0;
        if (std::sscanf(said.c_str(), "peak_kb %ld", &kilobytes) == 1 && kilobytes > 0)
            peak = static_cast<double>(kilobytes) / 1024.0;
    }
    fs::remove_all(folder);
    return peak;
}

void MatchMemory(benchmark::State& state, int levels) {
    for (auto _ : state) {
        const double peak = PeakMegabytes(levels);
        if (peak < 0) {
            state.SkipWithError("the program did not play its levels to the end");
            return;
        }
        // The pair compares the medians of the reported times: here they are megabytes.
        state.SetIterationTime(peak);
        state.counters["peak_MB"] = peak;
    }
}
void MatchMemoryOurs(benchmark::State& state) {
    MatchMemory(state, 20);
}
void MatchMemoryBaseline(benchmark::State& state) {
    MatchMemory(state, 1);
}

}  // namespace

// A peak changes little from run to run; three runs of twenty levels are enough for its median.
BENCHMARK(MatchMemoryOurs)->Name("match_memory/ours")->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(MatchMemoryBaseline)->Name("match_memory/baseline")->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(MatchRealtimeOurs)
    ->Name("match_realtime/ours")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MatchRealtimeBaseline)
    ->Name("match_realtime/baseline")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
