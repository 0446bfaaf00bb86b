// Initializer: service creation in a fixed order, then the load routine.
#include "tessel/boot/initializer.h"

#include <filesystem>
#include <string>

#include "platform/analytics/local_analytics_sdk.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "tessel/analytics/local_event_log_provider.h"
#include "tessel/audio/audio_group_manager.h"
#include "tessel/audio/audio_settings_manager.h"
#include "tessel/audio/audio_stream_manager.h"
#include "tessel/data/data_manager.h"
#include "tessel/input/input_controller.h"
#include "tessel/network/network_manager.h"
#include "tessel/scenes/scene_manager.h"
#include "tessel/settings/tessel_settings.h"
#include "tessel/time/mono_helpers.h"
#include "tessel/time/time_manager.h"

namespace Tessel {

namespace {
// The boot's one flag, kept by the engine so that each engine boots once.
struct BootRecord {
    // Set at the start of Initialize and not cleared in this file, so it tells that a boot has
    // begun, not that it has finished.
    bool isInitialized = false;
};

// Gives each service a node of its own, named after it, and writes the log line after AddComponent
// has returned. The node is not handed back; a caller reaches it through the component.
template <class T>
T* CreateService(const char* name) {
    Platform::Node* node = Platform::CreateNode(name);
    T* service = node->AddComponent<T>();
    Platform::Log::Info(std::string("Tessel: ") + name + " is up");
    return service;
}

// Installs the local back-end only when no SDK is installed yet, so one put in place beforehand is
// kept. Initialize runs in both cases.
void InitializeAnalyticsSdk() {
    if (!Platform::Analytics::Sdk()) {
        // No data folder: the back-end keeps its events nowhere rather than in the current folder.
        const std::filesystem::path folder = LocalEventLogProvider::DataFolder();
        // With an error code passed, a folder that cannot be created raises no file-system
        // exception, and the boot goes on.
        std::error_code ec;
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        Platform::Analytics::Install(std::make_unique<Platform::LocalAnalyticsSdk>(
            folder.empty() ? std::string() : (folder / "progression.jsonl").string()));
    }
    Platform::Analytics::Sdk()->Initialize();
}
}  // namespace

// With no current engine, or no record in it yet, the answer is false.
bool Initializer::IsInitialized() {
    const Platform::Engine* engine = Platform::Engine::Current();
    const BootRecord* record = engine ? engine->FindOwned<BootRecord>() : nullptr;
    return record && record->isInitialized;
}

// A second Initializer in the same engine switches its node off and has it destroyed, without
// creating services or starting a routine.
void Initializer::Awake() {
    if (IsInitialized()) {
        GetNode().SetActive(false);
        Platform::Destroy(&GetNode());
        return;
    }
    Initialize();
}

void Initializer::Initialize() {
    // Raised before any service is created, so an Initializer that wakes while this one is still
    // at work is already turned away.
    Platform::Engine::Get().Owned<BootRecord>().isInitialized = true;
    Platform::Time::SetTargetFrameRate(kTargetFrameRate);
    InitializeAnalyticsSdk();

    CreateService<MonoHelpers>("MonoHelpers");
    CreateService<TimeManager>("TimeManager");
    CreateService<DataManager>("DataManager");
    CreateService<SceneManager>("SceneManager");
    CreateService<AudioGroupManager>("AudioGroupManager");
    CreateService<AudioSettingsManager>("AudioSettingsManager");
    CreateService<AudioStreamManager>("AudioStreamManager");
    CreateService<InputController>("InputController");
    CreateService<NetworkManager>("NetworkManager");
    // The one service kept in a member: LoadRoutine sends the launch event through it, many frames
    // later perhaps, and tests the reference first.
    _analyticsManager = CreateService<AnalyticsManager>("AnalyticsManager");

    // Started last, so that every framework service above has been created before a loadable
    // service is asked to load.
    StartRoutine(LoadRoutine());
}

// Starts all loadable services first and only then waits, so they load side by side and the
// slowest one sets the length of the wait.
Platform::Routine Initializer::LoadRoutine() {
    Platform::Resources& resources = Platform::Engine::Get().GetResources();
    for (const auto& asset : resources.LoadAll<ServiceInitializer>("")) {
        std::shared_ptr<ServiceInitializer> service = resources.Instantiate(asset);
        if (!service) continue;
        // _services owns the instance while _pending only borrows it, so dropping a loaded service
        // from _pending does not destroy it.
        _services.push_back(service);
        _pending.push_back(service.get());
        service->StartLoad(*this);
    }
    // Kept equal to _pending.size(). With three pending and the second loaded, erase returns the
    // third, count becomes 2, and the third is still asked in the same pass. With none to wait
    // for, the loop and its frame wait are skipped.
    size_t count = _pending.size();
    while (count > 0) {
        for (auto it = _pending.begin(); it != _pending.end();) {
            if ((*it)->IsLoaded()) {
                it = _pending.erase(it);
                --count;
            } else {
                ++it;
            }
        }
        co_await Platform::EndOfFrame();
    }
    resources.UnloadUnusedAssets();
    // Sent before the scene change. Without a scene manager the routine ends here and no scene is
    // loaded.
    if (_analyticsManager) _analyticsManager->SendAppLaunchEvent();
    if (ISceneManager* scenes = SceneManager::Instance())
        scenes->ChangeScene(TesselSettings::Instance()->firstSceneToLoad, true);
}

}  // namespace Tessel
