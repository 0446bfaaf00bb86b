// The connectivity monitor: real loopback probes, and a scripted network that fails, on the game clock.
#include "tessel/network/network_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"
#include "tessel/boot/asset_types.h"

using namespace Platform;
using namespace Tessel;

namespace {
// A network whose lookups answer at once with the scripted result, and whose probes answer after
// `pingFrames` polls, or never; a probe's time follows the engine's real clock.
class ScriptedNet : public NetBackend {
public:
    HostLookupResult lookup{true, "", {"10.0.0.1"}};
    bool pingAnswers = true;
    int pingFrames = 2;
    int lookups = 0;
    std::vector<std::string> pinged;

    std::future<HostLookupResult> Lookup(const std::string&) override {
        ++lookups;
        std::promise<HostLookupResult> p;
        p.set_value(lookup);
        return p.get_future();
    }
    std::unique_ptr<PingRequest> StartPing(const std::string& address) override {
        pinged.push_back(address);
        return std::make_unique<ScriptedPing>(pingAnswers, pingFrames);
    }

private:
    class ScriptedPing : public PingRequest {
    public:
        ScriptedPing(bool answers, int frames)
            : _answers(answers), _frames(frames), _started(Engine::Get().GetClocks().unscaledTime) {}
        bool IsDone() override { return _answers && --_frames <= 0; }
        bool Succeeded() const override { return _answers && _frames <= 0; }
        int TimeMs() const override {
            return int((Engine::Get().GetClocks().unscaledTime - _started) * 1000);
        }

    private:
        bool _answers;
        int _frames;
        double _started;
    };
};

class NetworkManagerTest : public Testing::EngineFixture {
protected:
    std::shared_ptr<ScriptedNet> net = std::make_shared<ScriptedNet>();
    std::vector<bool> changes;
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAssetTypes();
    }
    // The monitor probes from its creation on, and a loopback probe can answer before AddComponent
    // returns: hold its waking until the test listens.
    NetworkManager* Create() {
        Engine::ConstructionScope holdAwake;
        auto* nm = CreateNode("NetworkManager")->AddComponent<NetworkManager>();
        nm->OnChangeInternetAvailability.Subscribe([this](bool v) { changes.push_back(v); });
        return nm;
    }
};
}  // namespace

TEST_F(NetworkManagerTest, ALoopbackProbeThroughTheMachinesNetworkSucceeds) {
    NetworkManager::UseBackend(std::make_shared<SystemNet>(9), "localhost");
    NetworkManager* nm = Create();
    // The lookup runs on a worker: give it real time between frames.
    for (int i = 0; i < 2000 && !nm->HasConnection(); ++i) {
        Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(nm->HasConnection());
    Advance(3.0f);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(NetworkManagerTest, OnlyChangesAreAnnouncedAndLostLookupsAreWarnedOnce) {
    NetworkManager::UseBackend(net, "probe.test");
    NetworkManager* nm = Create();
    Advance(3.5f);
    EXPECT_TRUE(nm->HasConnection());
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_GE(net->lookups, 3);
    EXPECT_EQ(net->pinged.front(), "10.0.0.1");

    net->lookup = {false, "could not resolve 'probe.test': offline", {}};
    Advance(3.5f);
    EXPECT_FALSE(nm->HasConnection());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "offline"));

    net->lookup = {true, "", {}};  // an empty answer counts as no connection, silently
    Advance(2.5f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    net->lookup = {true, "", {"10.0.0.2"}};
    Advance(2.5f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(NetworkManagerTest, AProbeWithoutAnswerTimesOutAfterItsLimit) {
    net->pingAnswers = false;
    NetworkManager::UseBackend(net, "probe.test");
    NetworkManager* nm = Create();
    net->pingAnswers = true;
    Advance(4.9f);
    EXPECT_EQ(net->pinged.size(), 1u);  // still waiting on the first probe
    Advance(1.0f);                      // given up at 5 s, then the second's wait
    EXPECT_FALSE(nm->HasConnection());
    EXPECT_EQ(net->pinged.size(), 1u);
    Advance(0.3f);  // the next cycle's probe answers
    EXPECT_EQ(net->pinged.size(), 2u);
    EXPECT_TRUE(nm->HasConnection());
}

TEST_F(NetworkManagerTest, ProbingPausesWhileGameTimeStands) {
    NetworkManager::UseBackend(net, "probe.test");
    Create();
    Tick(5);
    const int lookups = net->lookups;
    Time::SetTimeScale(0.0f);
    Advance(5.0f);
    EXPECT_EQ(net->lookups, lookups);
    Time::SetTimeScale(1.0f);
    Advance(1.1f);
    EXPECT_EQ(net->lookups, lookups + 1);
}

TEST_F(NetworkManagerTest, ASecondMonitorRemovesItself) {
    NetworkManager::UseBackend(net, "probe.test");
    NetworkManager* first = Create();
    Ref<Node> second(CreateNode("NetworkManager2"));
    second->AddComponent<NetworkManager>();
    Tick();
    EXPECT_FALSE(second);
    EXPECT_EQ(NetworkManager::Instance(), first);
    EXPECT_EQ(net->lookups, 1);
}
