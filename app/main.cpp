// snowfight: reads the command line, builds the engine with its backends and runs it.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads_setup.h"
#include "app/asset_folder.h"
#include "app/autoplay_setup.h"
#include "app/command_line.h"
#include "app/engine_setup.h"
#include "app/ready_signal.h"
#include "game/match/game_controller.h"
#include "game/scene/game_scene.h"
#include "platform/app/app_loop.h"
#include "platform/app/demo/demo_scene.h"
#include "platform/app/frame_stats.h"
#include "platform/app/window.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#if defined(__EMSCRIPTEN__)
#include "platform/haptics/browser_haptics.h"
#endif
#include "platform/storage/open_store.h"
#include "platform/storage/prefs.h"
#include "tessel/boot/init_scene.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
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
    std::string planError;
    if (!App::CheckAutoplayPlan(options, planError)) {
        std::fprintf(stderr, "%s\n", planError.c_str());
        return 2;
    }
#if defined(__EMSCRIPTEN__)
    // A page has one thread, the browser's: a headless run that never ends would never hand it back.
    if (options.headless && !options.frames && !options.levels) {
        std::fputs("snowfight: in a browser --headless needs --frames N or --levels N\n", stderr);
        return 2;
    }
#endif
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Before the sound output, the analytics writer or the host lookup start their threads.
    const bool displayUp = !options.headless && Platform::Window::PrepareDisplay();

    Platform::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    std::string lookedIn;
    const auto assets =
        App::FindAssets(App::AssetCandidates(App::ExecutableFolder(), SNOWFIGHT_DATA_FOLDER), lookedIn);
    if (assets) {
        engineOptions.resourcesFolder = (*assets / "Resources").string();
        Platform::Log::Info("Assets: " + assets->string());
    } else {
        Platform::Log::Error("Assets: none found (looked in " + lookedIn +
                             "); running on the built-in defaults");
    }
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? Platform::DefaultDataFolder() : std::filesystem::path(options.dataDir);
    Platform::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.frames = options.frames.value_or(0);
    windowOptions.screenshotPath = options.screenshot;
    // A screenshot needs GL, not a screen: an off-screen context will do.
    windowOptions.allowOffscreen = !options.screenshot.empty();
#if defined(__EMSCRIPTEN__)
    // The page sizes the canvas: there is no desktop window to fit to the screen.
    windowOptions.fitScreen = false;
#else
    windowOptions.fitScreen = options.screenshot.empty();
#endif
    std::unique_ptr<Platform::FrameStats> stats;
    if (options.stats) stats = std::make_unique<Platform::FrameStats>();
    windowOptions.stats = stats.get();

    // SDL starts its subsystems on one thread at a time (they share the event queue and its counts):
    // the sound output opens here, before the engine is made beside the opening window, so the other
    // thread starts nothing of SDL's.
    std::unique_ptr<Platform::AudioBackend> soundOutput = App::OpenSoundOutput(options.headless);
    std::unique_ptr<Platform::KeyValueStore> store;
    std::optional<Platform::Prefs::Use> prefs;
    std::unique_ptr<Platform::Engine> madeEngine;
    App::AutoplaySystems autoplay;
    int framesAhead = 0;
    auto makeGame = [&] {
        store = Platform::OpenStore(dataDir);
        prefs.emplace(*store);
        madeEngine = std::make_unique<Platform::Engine>(engineOptions);
        Platform::Engine& engine = *madeEngine;
        App::AddSystems(engine, options.headless, options.windowWidth, options.windowHeight,
                        std::move(soundOutput));
        if (options.level) Game::GameController::SaveProgressAt(*options.level);
        App::InstallAds(engine, options.ads, options.seed, options.headless);
#if defined(__EMSCRIPTEN__)
        if (!options.headless) Platform::Haptics::Install(Platform::CreateBrowserHaptics());
#endif
        autoplay = App::AddAutoplay(engine, options);
        if (options.readyFd >= 0) {
            auto& ready = engine.AddSystem<App::ReadySignal>(options.readyFd);
            engine.FramePresented.Subscribe(&ready, &App::ReadySignal::OnFramePresented);
        }
        // Quitting is a safe point: the write-ahead log is folded into the file.
        engine.ApplicationQuitting.Subscribe([] { Platform::Prefs::Checkpoint(); });
        // So is a pause: a phone may end a paused app, and a browser tab that is hidden, without a quit.
        engine.ApplicationPaused.Subscribe([](bool paused) {
            if (paused) Platform::Prefs::Checkpoint();
        });
        if (options.demo) {
            Platform::BuildDemo(engine);
        } else {
            Tessel::RegisterInitScene(engine, dataDir);
            Game::RegisterGameScene(engine);
            engine.LoadScene("InitScene");
        }
        // The boot's frames build the first scene and show nothing new: they run while the window
        // opens, so its first frame shows the game (without a display no window will open).
        if (displayUp) framesAhead = Platform::RunFramesAhead(engine, windowOptions);
    };
    std::unique_ptr<Platform::Window> window;
    std::string windowError;
    if (options.headless) {
        makeGame();
    } else {
        // The window and its GL context are the longest part of a start: the save store, the engine,
        // its systems and the first scene are made meanwhile. Nothing touches them until that work
        // has ended.
        window = Platform::Window::OpenWhile(windowOptions, windowError, makeGame);
    }

    int status;
    {
        Platform::Engine& engine = *madeEngine;
        if (options.headless)
            status = Platform::RunHeadless(engine, options.frames.value_or(-1), &gStop, stats.get());
        else
            status = Platform::RunWindowed(engine, std::move(window), windowError, windowOptions, &gStop,
                                           framesAhead);
        App::ReportAutoplay(autoplay, options.headless);
        App::UninstallAds();
        // Gone before the store it saves into is put back.
        madeEngine.reset();
        prefs.reset();
    }
    return status;
}
