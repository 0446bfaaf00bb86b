// The boot: ten services in order on persistent nodes, loadable services awaited, the app-launch
// event, the first scene loaded; a later init scene removes its own boot component.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/analytics/analytics_sdk.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/net/net_backend.h"
#include "platform/storage/prefs.h"
#include "support/engine_fixture.h"
#include "tessel/analytics/analytics_manager.h"
#include "tessel/boot/init_scene.h"
#include "tessel/boot/initializer.h"
#include "tessel/data/data_manager.h"
#include "tessel/input/input_controller.h"
#include "tessel/network/network_manager.h"
#include "tessel/scenes/scene_manager.h"
#include "tessel/settings/tessel_settings.h"
#include "tessel/time/mono_helpers.h"
#include "tessel/time/time_manager.h"

using namespace Platform;
using namespace Tessel;
namespace fs = std::filesystem;

namespace {
// Boots the program from its init scene on a test engine and checks which services come up, in
// what order, and what is sent and loaded afterwards. A static journal collects the launch events
// and the doings of the fake loadable services, so one comparison shows their order across the
// whole boot. Each test loads "InitScene" and then ticks frames until the change to the game scene
// is through. A restart needs Prepare() again, because scenes and code assets belong to one
// engine.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class JournalProvider : public AnalyticsProvider {
public:
    void SendFirstLaunch() override { Journal().push_back("first launch"); }
    void SendAppLaunch() override { Journal().push_back("app launch"); }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        Journal().push_back(name);
    }
    // Left empty so that the journal holds launches and named events alone.
    void SendGameStateEvent(AnalyticsGameStateEvent, int) override {}
};

// Loaded after `polls` questions; records who started it.
class SlowService : public ServiceInitializer {
public:
    explicit SlowService(int polls) : _polls(polls) {}
    void StartLoad(Component& caller) override {
        Journal().push_back("start load by " + caller.GetNode().Name());
    }
    bool IsLoaded() override {
        Journal().push_back("asked");
        // Counts down on each question: with 2 polls the first answer is 1 <= 0, no, and the
        // second is 0 <= 0, yes.
        return --_polls <= 0;
    }

private:
    int _polls;
};

// Reports loaded from the routine it runs on the boot component, then goes on working for a frame.
class RoutineService : public ServiceInitializer {
public:
    // The routine runs on the boot component, not on the service, so the service itself has to be
    // kept alive for as long as the routine uses its members.
    void StartLoad(Component& caller) override { caller.StartRoutine(Work()); }
    bool IsLoaded() override { return _loaded; }

private:
    Routine Work() {
        // Set before the first suspension, so the boot may see the service as loaded while the
        // routine still has a frame of work ahead.
        _loaded = true;
        co_await NextFrame();
        // Goes through a member after the suspension: if the boot let go of the service as soon as
        // it was loaded, this would touch a destroyed object.
        _note = "worked on after loading";
        Journal().push_back(_note);
    }
    bool _loaded = false;
    std::string _note;
};

// Starts each test from an empty journal, clean prefs and an empty data folder, with the scenes
// already registered; loading the init scene is left to the test.
class BootTest : public Testing::EngineFixture {
protected:
    fs::path dir = fs::temp_directory_path() / ("boot_test_" + std::to_string(::getpid()));

    void SetUp() override {
        EngineFixture::SetUp();
        Journal().clear();
        Prefs::DeleteAll();
        fs::remove_all(dir);
        // Set before a test loads the init scene, since the boot creates the NetworkManager there.
        NetworkManager::UseBackend(std::make_shared<SystemNet>(9), "localhost");
        Prepare();
    }
    void TearDown() override {
        // The engine goes down first, so whatever it may still write while closing is cleared away
        // with the rest.
        EngineFixture::TearDown();
        Prefs::DeleteAll();
        fs::remove_all(dir);
    }
    // Scenes and code assets of the current engine.
    void Prepare() {
        RegisterInitScene(engine(), dir);
        // Registered from code, so it takes part in the boot even when there is no resources
        // folder.
        engine().GetResources().RegisterAsset("Journal", [] { return std::make_shared<JournalProvider>(); });
        SceneDefinition game{"Game", {}};
        game.steps.push_back([](Scene& s) { s.CreateNode("Field"); });
        game.steps.push_back([](Scene& s) { s.CreateNode("Hud"); });
        engine().RegisterScene(game);
    }
    // The service nodes among the persistent ones, in creation order (services may keep helper nodes
    // of their own there too, such as a pool's).
    std::vector<std::string> PersistentNames();
};

// The expected creation order, and also the filter PersistentNames() applies. A new service must
// be added here in its place, or the tests will not see it.
const std::vector<std::string> kServices = {
    "MonoHelpers",          "TimeManager",        "DataManager",     "SceneManager",   "AudioGroupManager",
    "AudioSettingsManager", "AudioStreamManager", "InputController", "NetworkManager", "AnalyticsManager"};

// Keeps the order of the root nodes and does not merge equal names, so a service created twice
// would show up as an extra entry and fail the comparison.
std::vector<std::string> BootTest::PersistentNames() {
    std::vector<std::string> names;
    for (Node* n : engine().PersistentScene().RootNodes())
        if (std::find(kServices.begin(), kServices.end(), n->Name()) != kServices.end())
            names.push_back(n->Name());
    return names;
}
}  // namespace

TEST_F(BootTest, CreatesTheServicesInOrderSendsTheLaunchAndLoadsTheFirstScene) {
    ASSERT_TRUE(engine().LoadScene("InitScene"));
    // Already true when LoadScene returns: the services are created during the load, with no frame
    // in between.
    EXPECT_EQ(PersistentNames(), kServices);
    EXPECT_NE(MonoHelpers::Instance(), nullptr);
    EXPECT_NE(TimeManager::Instance(), nullptr);
    EXPECT_NE(DataManager::Instance(), nullptr);
    EXPECT_NE(InputController::Instance(), nullptr);
    EXPECT_NE(NetworkManager::Instance(), nullptr);
    EXPECT_NE(AnalyticsManager::Instance(), nullptr);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    ASSERT_NE(Analytics::Sdk(), nullptr);
    EXPECT_TRUE(Analytics::Sdk()->IsInitialized());
    for (const std::string& name : kServices)
        EXPECT_TRUE(log().Contains(LogLevel::Info, "Tessel: " + name + " is up")) << name;

    // No loadable services: the launch event and the change happen within the boot's creation.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first launch", "app launch"}));
    auto* scenes = static_cast<SceneManager*>(SceneManager::Instance());
    // The change to the game has begun but not finished; the frames that follow complete it.
    EXPECT_TRUE(scenes->IsLoading());
    Tick(3);
    EXPECT_EQ(scenes->CurrentScene(), SceneName::Game);
    // Checked again after the change of scene, which the persistent nodes must survive.
    EXPECT_EQ(PersistentNames(), kServices);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(BootTest, ALaterInitSceneRemovesItsBootAndLeavesTheServicesAlone) {
    ASSERT_TRUE(engine().LoadScene("InitScene"));
    Tick(3);
    // Kept to compare by address later: a second boot that replaced the service would give another
    // one.
    const ITimeManager* time = TimeManager::Instance();
    Journal().clear();
    ASSERT_TRUE(engine().LoadScene("InitScene"));
    Node* boot = engine().ActiveScene().Find("Initializer");
    ASSERT_NE(boot, nullptr);
    // The surplus boot is switched off at once but destroyed only with the next frame, hence the
    // two separate checks around the Tick.
    EXPECT_FALSE(boot->ActiveSelf());
    // Taken while the node still exists; the plain pointer must not be used after the frame that
    // destroys it.
    Ref<Node> bootRef(boot);
    Tick();
    EXPECT_FALSE(bootRef);
    EXPECT_EQ(TimeManager::Instance(), time);
    EXPECT_EQ(PersistentNames(), kServices);
    EXPECT_TRUE(Journal().empty());  // no second launch event
}

TEST_F(BootTest, TheBootWaitsForLoadableServicesThenOneMoreEndOfFrame) {
    engine().GetResources().RegisterAsset("Slow", [] { return std::make_shared<SlowService>(2); });
    ASSERT_TRUE(engine().LoadScene("InitScene"));
    // The first question falls within the load itself and is answered no, so nothing has been sent
    // yet.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"start load by Initializer", "asked"}));
    Tick();
    EXPECT_EQ(Journal().back(), "asked");  // second answer: loaded
    // Loaded, yet the change of scene has not begun: the boot lets one more end of frame pass, and
    // the launch events appear only after the next Tick.
    EXPECT_FALSE(static_cast<SceneManager*>(SceneManager::Instance())->IsLoading());
    Tick();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"start load by Initializer", "asked", "asked",
                                                   "first launch", "app launch"}));
    Tick(3);
    EXPECT_EQ(SceneManager::Instance()->CurrentScene(), SceneName::Game);
}

TEST_F(BootTest, ALoadedServiceLivesOnWhileItsOwnRoutineStillRuns) {
    engine().GetResources().RegisterAsset("Worker", [] { return std::make_shared<RoutineService>(); });
    ASSERT_TRUE(engine().LoadScene("InitScene"));
    Tick(3);
    // The routine's late entry comes before the launch events, in the frame the boot waits after
    // the service reports loaded.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"worked on after loading", "first launch", "app launch"}));
    EXPECT_EQ(SceneManager::Instance()->CurrentScene(), SceneName::Game);
}

TEST_F(BootTest, TheNextRunSendsOnlyTheLaunchAndEachEngineBootsAfresh) {
    ASSERT_TRUE(engine().LoadScene("InitScene"));
    // Ends the engine but leaves the prefs, so the first launch stays recorded and the second run
    // sends the app launch alone.
    Restart();
    Prepare();
    Journal().clear();
    // The boot's mark and the service instances are static, so this shows that they are reset with
    // the engine; otherwise the new boot would take itself for a surplus one.
    EXPECT_FALSE(Initializer::IsInitialized());
    EXPECT_EQ(TimeManager::Instance(), nullptr);
    ASSERT_TRUE(engine().LoadScene("InitScene"));
    EXPECT_EQ(PersistentNames(), kServices);
    EXPECT_EQ(Journal(), std::vector<std::string>{"app launch"});
}

TEST_F(BootTest, WithoutTheGameSceneTheOnlyErrorIsItsFailedLoad) {
    // Drops what SetUp prepared. Only the init scene is registered again, so both the game scene
    // and the journal provider are absent.
    Restart();
    RegisterInitScene(engine(), dir);
    ASSERT_TRUE(engine().LoadScene("InitScene"));
    // Far more frames than a boot needs, so a load that was tried over and over would add further
    // errors to the list, which must hold exactly one.
    Tick(120);
    EXPECT_EQ(log().Messages(LogLevel::Error),
              std::vector<std::string>{"Scene 'Game' couldn't be loaded because it has not been registered"});
    EXPECT_EQ(PersistentNames(), kServices);
    // The shipped event-log provider took the launch.
    EXPECT_TRUE(fs::exists(dir / "analytics.jsonl"));
}

namespace {
class BootWithoutSettingsTest : public BootTest {
protected:
    EngineOptions MakeOptions() override { return {}; }  // no resources folder: no settings asset
};
}  // namespace

// Without its settings the boot goes on to the game on the built-in defaults: loading its own scene
// again would remove the new boot and run nothing, for ever.
TEST_F(BootWithoutSettingsTest, MissingSettingsBootTheGameOnTheBuiltInDefaults) {
    ASSERT_TRUE(engine().LoadScene("InitScene"));
    ASSERT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "no 'TesselSettings.json'"));
    Tick(3);
    EXPECT_EQ(SceneManager::Instance()->CurrentScene(), SceneName::Game);
    EXPECT_EQ(PersistentNames(), kServices);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first launch", "app launch"}));
}

// A value that cannot work is named in one line and keeps its default; the rest of the asset stands.
TEST(TesselSettingsTest, AValueThatCannotWorkIsNamedAndKeepsItsDefault) {
    const struct {
        Json json;
        const char* named;  // in the one line said; empty: nothing is said
    } cases[] = {
        {{{"firstSceneToLoad", "game"}}, "\"firstSceneToLoad\" must name a scene"},
        {{{"firstSceneToLoad", 1}}, "not 1; using \"Game\""},
        {{{"firstSceneToLoad", nullptr}}, "not null"},
        {{{"firstSceneToLoad", Json::array({"Game"})}}, "not [\"Game\"]"},
        {{{"firstSceneToLoad", "InitScene"}}, "the boot's own scene \"InitScene\", which would never end"},
        {{{"sceneNames", "Game"}}, "\"sceneNames\" must be a list of texts"},
        {{{"sceneNames", Json::array({"Game", 2})}}, "\"sceneNames\" must be a list of texts"},
        {Json::object(), "\"firstSceneToLoad\" is missing; using \"Game\""},
    };
    // Each case must give exactly one message, at either level, that contains the expected words,
    // and must leave the first scene at its default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.dump());
        // A fresh capture per case, so the count below does not include messages from earlier
        // ones.
        LogCapture log;
        Json json = c.json;
        // Gives the "sceneNames" cases a valid first scene, so that the list is their one fault.
        // The empty object is left as it is, because the missing entry is what it tests.
        if (!json.contains("firstSceneToLoad") && json.contains("sceneNames"))
            json["firstSceneToLoad"] = "Game";
        // A good value next to the bad one: finding it in the settings shows that the rest of the
        // asset was still read.
        json["connectivityProbeHost"] = "probe.test";
        TesselSettings s;
        EXPECT_TRUE(s.FromJson(json));
        EXPECT_EQ(s.firstSceneToLoad, SceneName::Game);
        EXPECT_EQ(s.connectivityProbeHost, "probe.test");
        ASSERT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.named) || log.Contains(LogLevel::Warning, c.named));
    }
    // The counterpart to the cases: correct settings are taken over without a word.
    LogCapture log;
    TesselSettings good;
    ASSERT_TRUE(good.FromJson({{"firstSceneToLoad", "Game"}, {"sceneNames", {"InitScene", "Game"}}}));
    EXPECT_EQ(good.firstSceneToLoad, SceneName::Game);
    EXPECT_EQ(good.sceneNames, (std::vector<std::string>{"InitScene", "Game"}));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}
