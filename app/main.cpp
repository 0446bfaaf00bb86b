// snowfight: reads the command line, builds the engine with its backends and runs it.
#include <csignal>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/storage/open_store.h"
#include "platform/storage/prefs.h"
#include "platform/tween/tween_manager.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// Steps a fixed 1/60 s per frame, as fast as the machine allows: deterministic for a seed.
int RunHeadless(Platform::Engine& engine, const App::CommandLine& options) {
    const float frame = 1.0f / 60.0f;
    for (int i = 0; !options.frames || i < *options.frames; ++i) {
        if (gStop || engine.QuitRequested()) break;
        engine.Tick(frame);
    }
    engine.ApplicationQuitting.Raise();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const App::ParseResult parsed = App::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    const App::CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("snowfight %s\n", SNOWFIGHT_VERSION);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Platform::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.resourcesFolder = std::string(SNOWFIGHT_ASSETS_DIR) + "/Resources";
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? Platform::DefaultDataFolder() : std::filesystem::path(options.dataDir);
    std::unique_ptr<Platform::KeyValueStore> store = Platform::OpenStore(dataDir);
    Platform::Prefs::Use(store.get());

    int status;
    {
        Platform::Engine engine(engineOptions);
        engine.AddSystem<Platform::TweenManager>(engine.GetClocks());
        // Quitting is a safe point: the write-ahead log is folded into the file.
        engine.ApplicationQuitting.Subscribe([] { Platform::Prefs::Checkpoint(); });
        status = RunHeadless(engine, options);
    }
    Platform::Prefs::Use(nullptr);
    return status;
}
