// The analytics facade: providers from the resources, first launch once per install, guarded fan-out,
// and the local event log that ships as a provider.
#include "tessel/analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/analytics/local_analytics_sdk.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/json/json.h"
#include "platform/storage/prefs.h"
#include "support/engine_fixture.h"
#include "tessel/analytics/local_event_log_provider.h"
#include "tessel/boot/asset_types.h"

using namespace Platform;
using namespace Tessel;
namespace fs = std::filesystem;

namespace {
// Checks how the analytics facade passes events to its providers, and how the local event log
// writes, rotates and refuses. Facade tests register recording providers as code assets, create
// the facade, send events and compare the one static list the providers append to. That list and
// the prefs outlive an engine, so the set-up clears both. The event log tests point the provider
// at a folder of their own and read its JSON lines back.
std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

// Records "<tag>:<event>" for every call it gets.
class RecordingProvider : public AnalyticsProvider {
public:
    explicit RecordingProvider(std::string tag, bool throws = false)
        : _tag(std::move(tag)), _throws(throws) {}
    void SendFirstLaunch() override { Note("first"); }
    void SendAppLaunch() override { Note("launch"); }
    // The parameters are left out of the record, so these tests cannot see them.
    void SendEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        Note(name);
    }
    void SendGameStateEvent(AnalyticsGameStateEvent e, int level) override {
        // The enum's number comes first, then the level: a start of level 3 is noted as "state 0
        // 3", a completion of level 4 as "state 2 4".
        Note("state " + std::to_string(int(e)) + " " + std::to_string(level));
    }

private:
    void Note(const std::string& what) {
        // Throws before recording, so a failing provider leaves no trace in Received().
        if (_throws) throw std::runtime_error("service down");
        Received().push_back(_tag + ":" + what);
    }
    std::string _tag;
    bool _throws;
};

// Runs the facade on an engine without a resources folder, so the shipped event log does not join
// the providers under test.
class AnalyticsManagerTest : public Testing::EngineFixture {
protected:
    // No file assets: only the providers a test registers.
    EngineOptions MakeOptions() override { return {}; }
    void SetUp() override {
        EngineFixture::SetUp();
        // Removes the "FirstLaunch" mark an earlier test may have left; with it in place no first
        // launch would be sent.
        Prefs::DeleteAll();
        Received().clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Prefs::DeleteAll();
    }
    // The path is the asset's name, which the facade uses when it reports a failure; the tag is
    // what shows up in Received(). Call it before Create(), as the tests here do, so that the
    // facade finds the provider when it loads them.
    void AddProvider(const std::string& path, const std::string& tag, bool throws = false) {
        engine().GetResources().RegisterAsset(
            path, [tag, throws] { return std::make_shared<RecordingProvider>(tag, throws); });
    }
    AnalyticsManager* Create() { return CreateNode("AnalyticsManager")->AddComponent<AnalyticsManager>(); }
};
}  // namespace

TEST_F(AnalyticsManagerTest, FirstRunSendsFirstLaunchThenLaunchAndRecordsIt) {
    AddProvider("A", "a");
    Create()->SendAppLaunchEvent();
    EXPECT_EQ(Received(), (std::vector<std::string>{"a:first", "a:launch"}));
    EXPECT_EQ(Prefs::GetInt("FirstLaunch"), 1);

    Restart();  // the next run of the same install
    // The list is static and survives the restart; without this the first run's "a:first" would
    // still be in it.
    Received().clear();
    // Code assets go with the engine they were registered on, so the new one needs the provider
    // again. The prefs stay, which is what makes this a second run.
    AddProvider("A", "a");
    Create()->SendAppLaunchEvent();
    EXPECT_EQ(Received(), (std::vector<std::string>{"a:launch"}));
}

TEST_F(AnalyticsManagerTest, EveryEventReachesEveryProviderInLoadOrder) {
    // Registered in the opposite order to the one expected below, so the test would fail if
    // providers were called in the order of registration.
    AddProvider("Second", "2");
    AddProvider("First", "1");
    AnalyticsManager* am = Create();
    ASSERT_EQ(AnalyticsManager::Instance(), am);
    am->SendLevelStartEvent(3);
    am->SendLevelFailEvent(3);
    am->SendLevelCompleteEvent(4);
    EXPECT_EQ(Received(), (std::vector<std::string>{"1:state 0 3", "2:state 0 3", "1:state 1 3",
                                                    "2:state 1 3", "1:state 2 4", "2:state 2 4"}));
}

TEST_F(AnalyticsManagerTest, AThrowingProviderIsLoggedAndTheOthersStillHearTheEvent) {
    AddProvider("A", "a");
    AddProvider("B", "b", true);
    AddProvider("C", "c");
    Create()->SendAppLaunchEvent();
    // "b" is absent because it threw both times, while "c", which comes after it, got both events.
    EXPECT_EQ(Received(), (std::vector<std::string>{"a:first", "c:first", "a:launch", "c:launch"}));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "provider 'B' failed on First Launch: service down"));
    // One provider's failure does not hold back the mark, so the next run will not send the first
    // launch again.
    EXPECT_EQ(Prefs::GetInt("FirstLaunch"), 1);
}

TEST_F(AnalyticsManagerTest, WithoutProvidersTheFirstLaunchIsStillRecorded) {
    Create()->SendAppLaunchEvent();
    EXPECT_EQ(Prefs::GetInt("FirstLaunch"), 1);
}

TEST_F(AnalyticsManagerTest, ASecondFacadeRemovesItself) {
    AnalyticsManager* first = Create();
    // A Ref turns false once its node is destroyed, which a plain pointer could not show.
    Ref<Node> second(CreateNode("AnalyticsManager2"));
    second->AddComponent<AnalyticsManager>();
    // The surplus node is gone after one frame; the test does not ask for it to vanish within
    // AddComponent.
    Tick();
    EXPECT_FALSE(second);
    EXPECT_EQ(AnalyticsManager::Instance(), first);
}

TEST(AnalyticsEventsTest, LevelEventNamesPutTheNumberInPlace) {
    EXPECT_EQ(AnalyticsEvents::LevelEventName(12), "Level 12");
    EXPECT_EQ(AnalyticsEvents::LevelEventName(-1), "Level -1");
}

namespace {
// Gives each test an empty log folder and clean prefs, with the asset types registered so that the
// shipped provider can be read from its file.
class LocalEventLogTest : public Testing::EngineFixture {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("eventlog_" + std::to_string(::getpid()));
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        fs::remove_all(dir);
        LocalEventLogProvider::SetDataFolder(dir);
        RegisterAssetTypes();  // every asset of the folder is read
    }
    void TearDown() override {
        fs::remove_all(dir);
        Prefs::DeleteAll();
        EngineFixture::TearDown();
    }
    // Reads a log back as one JSON value per line, in file order; a file that does not exist gives
    // an empty list.
    std::vector<Json> Lines(const fs::path& file) {
        std::vector<Json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(*JsonText::Parse(line));
        return out;
    }
};
}  // namespace

TEST_F(LocalEventLogTest, TheShippedAssetLogsEveryEventAsAJsonLine) {
    AnalyticsManager* am = CreateNode("AnalyticsManager")->AddComponent<AnalyticsManager>();
    ASSERT_EQ(am->Providers().size(), 1u);  // the resources folder ships exactly this provider
    am->SendAppLaunchEvent();
    am->SendLevelCompleteEvent(7);
    const auto lines = Lines(dir / "analytics.jsonl");
    // The launch on fresh prefs gives two lines, first launch and app launch, and the completed
    // level gives the third.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "First Launch");
    EXPECT_EQ(lines[1]["name"], "App Launch");
    EXPECT_TRUE(lines[1]["status"].is_null());
    EXPECT_EQ(lines[2]["name"], "Level 7");
    EXPECT_EQ(lines[2]["status"], "Complete");
    EXPECT_EQ(lines[2]["level"], 7);
    for (const Json& l : lines) EXPECT_TRUE(JsonText::ToDateTime(l["time"].get<std::string>()).has_value());
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(LocalEventLogTest, TheLogMovesAsideAtItsSizeBound) {
    LocalEventLogProvider p;
    ASSERT_TRUE(p.FromJson({{"file", "events.jsonl"}, {"maxBytes", 1024}}));
    // Forty events with levels 0 to 39 do not fit in 1024 bytes, so the log has to move aside on
    // the way. The level doubles as a sequence number for the check of the seam below.
    for (int i = 0; i < 40; ++i) p.SendGameStateEvent(AnalyticsGameStateEvent::Start, i);
    const fs::path file = dir / "events.jsonl";
    EXPECT_LE(fs::file_size(file), 1024u);
    EXPECT_LE(fs::file_size(dir / "events.jsonl.1"), 1024u);
    // Nothing between the two files is lost: the newest file continues where the older one stopped.
    const auto older = Lines(dir / "events.jsonl.1");
    const auto newer = Lines(file);
    ASSERT_FALSE(newer.empty());
    EXPECT_EQ(newer.back()["level"], 39);
    // If the older file ends at level 19, say, the newer one must begin at 20: a gap would mean a
    // lost event, a repeat one written twice.
    EXPECT_EQ(older.back()["level"].get<int>() + 1, newer.front()["level"].get<int>());
}

// A folder that cannot be written fails every event: one line with the reason, not one per event;
// once it can be written again the events land, and a later failure is said again.
TEST_F(LocalEventLogTest, AFolderThatCannotBeWrittenIsSaidOnceNotOncePerEvent) {
    fs::create_directories(dir);
    // A plain file in the folder's place fails for root as well, which a folder without write
    // permission would not.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    LocalEventLogProvider::SetDataFolder(dir / "blocker");
    LocalEventLogProvider p;
    for (int i = 0; i < 20; ++i) p.SendGameStateEvent(AnalyticsGameStateEvent::Start, i);
    ASSERT_EQ(log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "the events are dropped until it can be written again"));
    LocalEventLogProvider::SetDataFolder(dir);
    p.SendGameStateEvent(AnalyticsGameStateEvent::Complete, 20);
    // One line, the event just sent: the twenty dropped before it are not made up for. With no
    // settings read, the provider uses its default file name.
    EXPECT_EQ(Lines(dir / "analytics.jsonl").size(), 1u);
    LocalEventLogProvider::SetDataFolder(dir / "blocker");
    for (int i = 0; i < 5; ++i) p.SendGameStateEvent(AnalyticsGameStateEvent::Start, 21);
    // The write that succeeded in between ended the silence, so five new failures add exactly one
    // error to the first.
    EXPECT_EQ(log().Count(LogLevel::Error), 2);
}

TEST_F(LocalEventLogTest, BadSettingsAreRefusedWithAClearMessage) {
    const Json bad[] = {{{"file", "../x"}},
                        {{"file", ""}},
                        {{"file", ".."}},
                        {{"file", "snowfight.db"}},
                        {{"file", "snowfight.db-wal"}},
                        {{"file", 3}},
                        {{"maxBytes", 10}},
                        {{"maxBytes", "big"}}};
    for (const Json& j : bad) {
        LocalEventLogProvider p;
        EXPECT_FALSE(p.FromJson(j)) << j.dump();
    }
    // One error for each of the eight cases, so none is refused silently or reported twice.
    EXPECT_EQ(log().Count(LogLevel::Error), 8);
}

// With no HOME and no XDG_DATA_HOME there is no data folder: the log is written nowhere, least of all
// into whatever folder the program was started from.
TEST_F(LocalEventLogTest, WithoutADataFolderNothingIsWrittenToTheCurrentFolder) {
    // Puts the environment and the current folder back when the test body ends, even if it ends
    // early. That comes before TearDown, so the process has left the test's folder by the time it
    // is removed.
    struct SavedEnvironment {
        // Copied into a string, since the pointer getenv returns need not stay valid once the
        // environment is changed.
        std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
        std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        fs::path cwd = fs::current_path();
        ~SavedEnvironment() {
            if (!home.empty()) setenv("HOME", home.c_str(), 1);
            if (!xdg.empty()) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
            fs::current_path(cwd);
        }
    } saved;
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    // Undoes the folder that SetUp gave; otherwise the provider would still have a place to write.
    LocalEventLogProvider::SetDataFolder({});
    fs::create_directories(dir);
    // An empty folder of the test's own becomes the current one, so a stray relative write would
    // show up in the check below.
    fs::current_path(dir);

    LocalEventLogProvider p;
    p.SendAppLaunch();
    p.SendGameStateEvent(AnalyticsGameStateEvent::Start, 1);
    Platform::LocalAnalyticsSdk sdk(std::string{});
    sdk.Initialize();
    sdk.ProgressionEvent(Platform::ProgressionStatus::Start, "1");
    sdk.Flush();

    EXPECT_TRUE(fs::is_empty(dir));
    // Two warnings in all, though the provider was sent two events and the SDK was used as well:
    // the lack of a folder is not repeated per event.
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}
