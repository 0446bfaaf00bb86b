// The framework's settings, test seams and pen belong to one engine: the next engine starts clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/net/net_backend.h"
#include "platform/storage/open_store.h"
#include "support/engine_fixture.h"
#include "tessel/analytics/local_event_log_provider.h"
#include "tessel/boot/asset_types.h"
#include "tessel/network/network_manager.h"
#include "tessel/settings/tessel_settings.h"
#include "tessel/utils/debug_draw.h"

using namespace Platform;
using namespace Tessel;

namespace {

TEST(TesselSettingsRestartTest, AnEngineAtTheAddressOfAnOldOneReadsItsOwnSettings) {
    LogCapture log;
    RegisterAssetTypes();
    EngineOptions withAsset;
    withAsset.resourcesFolder = std::string(SNOWFIGHT_ASSETS_DIR) + "/Resources";
    alignas(Engine) unsigned char place[sizeof(Engine)];
    Engine* first = new (place) Engine(withAsset);
    EXPECT_EQ(TesselSettings::Instance()->firstSceneToLoad, SceneName::Game);
    first->~Engine();

    Engine* second = new (place) Engine(EngineOptions{});  // no resources: no settings asset
    // Its own look in its own (absent) resources, not the first engine's asset.
    TesselSettings::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no 'TesselSettings.json'"));
    second->~Engine();
}

// Counts the lookups asked of it; they never answer, so no probe goes further.
class CountingNet : public NetBackend {
public:
    int lookups = 0;
    std::future<HostLookupResult> Lookup(const std::string&) override {
        ++lookups;
        return std::promise<HostLookupResult>().get_future();
    }
    std::unique_ptr<PingRequest> StartPing(const std::string&) override { return nullptr; }
};

using TesselRestartTest = Testing::EngineFixture;

TEST_F(TesselRestartTest, ANetworkChosenForOneEngineIsNotUsedByTheNext) {
    auto net = std::make_shared<CountingNet>();
    // Chosen before the component is added, because the manager asks for its first lookup at once:
    // the count is 1 without a tick.
    NetworkManager::UseBackend(net, "probe.test");
    CreateNode("NetworkManager")->AddComponent<NetworkManager>();
    EXPECT_EQ(net->lookups, 1);

    Restart();
    // The machine's network, probing a loopback host: nothing leaves this machine.
    engine().GetResources().RegisterAsset(TesselSettings::ResourcesPath, [] {
        auto settings = std::make_shared<TesselSettings>();
        settings->connectivityProbeHost = "localhost";
        settings->connectivityProbePort = 9;
        return settings;
    });
    CreateNode("NetworkManager")->AddComponent<NetworkManager>();
    // Gives the new manager frames to probe in; had it kept the old backend, the count would pass
    // 1.
    Tick(2);
    EXPECT_EQ(net->lookups, 1);
}

TEST_F(TesselRestartTest, TheDebugPenAndTheEventLogFolderStartAfresh) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tessel_restart_test";
    // Colour, viewer and folder are all moved off their defaults, so the checks after Restart can
    // tell a reset from a value that never changed.
    DebugDraw::SetColor(Color(1, 0, 0, 1));
    int shapes = 0;
    DebugDraw::SetViewer([&](const DebugShape&) { ++shapes; });
    LocalEventLogProvider::SetDataFolder(folder);
    EXPECT_EQ(LocalEventLogProvider::DataFolder(), folder);

    Restart();
    EXPECT_EQ(DebugDraw::GetColor(), Color(1, 1, 1, 1));
    // A viewer kept from the old engine would raise shapes to 1 here.
    DebugDraw::Sphere(Vector3(0.0f), 1);
    EXPECT_EQ(shapes, 0) << "the old engine's viewer is gone";
    EXPECT_EQ(LocalEventLogProvider::DataFolder(), DefaultDataFolder());
}

}  // namespace
