// Audio settings layers: events of the setters and of reset, volume tweens and the master service.
#include "tessel/audio/audio_settings_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/time.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"
#include "tessel/audio/audio_container_extensions.h"
#include "tessel/audio/audio_settings_manager.h"

namespace {

using Tessel::AudioSettingsLayer;

// Records every event of a layer as text, in the order they came.
struct EventLog {
    // The handlers capture this and nothing here unsubscribes them, so the log must stay at its
    // address and be alive for each event the layer raises.
    explicit EventLog(Tessel::IAudioSettingsLayer& layer) {
        // The comma runs both pushes: the value goes to volumes, while the name goes to the list
        // shared with the flag events, which is what lets a test check the order between the two
        // kinds.
        layer.OnVolumeChanged().Subscribe([this](float v) { volumes.push_back(v), all.push_back("volume"); });
        layer.OnMute().Subscribe([this](bool m) { all.push_back(m ? "mute" : "unmute"); });
        layer.OnPause().Subscribe([this](bool p) { all.push_back(p ? "pause" : "unpause"); });
    }
    std::vector<float> volumes;
    std::vector<std::string> all;
};

class AudioSettingsLayerTest : public Testing::EngineFixture {
protected:
    // The base set-up comes first, then the tween manager joins the engine, so the volume tweens
    // below move on with Tick and Advance.
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddSystem<Platform::TweenManager>();
    }
};

TEST_F(AudioSettingsLayerTest, VolumeAlwaysNotifiesFlagsOnlyOnChange) {
    AudioSettingsLayer layer;
    EventLog events(layer);
    // A fresh layer is already at volume 1 with both flags off, so these three writes change
    // nothing. The volume event still comes and the flags stay silent.
    layer.SetVolume(1);
    layer.SetMute(false);
    layer.SetPause(false);
    EXPECT_EQ(events.all, (std::vector<std::string>{"volume"}));
    layer.SetMute(true);
    // The second SetMute(true) adds no entry: the expected list holds a single "mute" between the
    // first volume and "pause".
    layer.SetMute(true);
    layer.SetPause(true);
    layer.SetVolume(3.5f);
    layer.SetVolume(-1);
    EXPECT_EQ(events.all, (std::vector<std::string>{"volume", "mute", "pause", "volume", "volume"}));
    EXPECT_EQ(layer.Volume(), -1) << "no clamping";
    EXPECT_EQ(events.volumes, (std::vector<float>{1, 3.5f, -1}));
}

TEST_F(AudioSettingsLayerTest, ResetRaisesVolumeThenOnlyTheFlagsThatWereSet) {
    AudioSettingsLayer fresh;
    EventLog freshEvents(fresh);
    // Nothing differs from the defaults here, yet Reset still raises the volume event.
    fresh.Reset();
    EXPECT_EQ(freshEvents.all, (std::vector<std::string>{"volume"}));

    AudioSettingsLayer layer;
    layer.SetVolume(0.2f);
    layer.SetMute(true);
    layer.SetPause(true);
    // The log subscribes after the three setters, so it holds only what Reset itself raises.
    EventLog events(layer);
    layer.Reset();
    EXPECT_EQ(events.all, (std::vector<std::string>{"volume", "unmute", "unpause"}));
    EXPECT_EQ(layer.Volume(), 1);
    EXPECT_FALSE(layer.Mute());
    EXPECT_FALSE(layer.Pause());
}

TEST_F(AudioSettingsLayerTest, ATweenFallsToItsEndValueWithAnEventPerUpdate) {
    Platform::Time::SetTimeScale(0);  // a fade runs on real time, also while the game is stopped
    AudioSettingsLayer layer;
    EventLog events(layer);
    layer.TweenVolume(0, 2);
    // The extra 0.1 s carries the clock past the 2 s end, so the last update with the exact end
    // value is included.
    Advance(2.1f);
    ASSERT_GT(events.volumes.size(), 100u);
    // Neighbours may be equal, but a rise would mean that the fade ran backwards or that a second
    // source wrote the volume.
    for (size_t i = 1; i < events.volumes.size(); ++i) EXPECT_LE(events.volumes[i], events.volumes[i - 1]);
    EXPECT_EQ(events.volumes.back(), 0);
    EXPECT_EQ(layer.Volume(), 0);
    const size_t after = events.volumes.size();
    Tick(10);
    EXPECT_EQ(events.volumes.size(), after) << "the tween has ended";
}

TEST_F(AudioSettingsLayerTest, WritesStopsAndNewTweensEndTheRunningTween) {
    AudioSettingsLayer layer;
    EventLog events(layer);
    layer.TweenVolume(0, 1);
    Tick(10);
    // The fade is only ten frames in here, far from its end. If it went on after the write, the
    // next ten frames would overwrite 0.7.
    layer.SetVolume(0.7f);
    Tick(10);
    EXPECT_EQ(layer.Volume(), 0.7f) << "a direct write stops the tween";
    EXPECT_EQ(events.volumes.back(), 0.7f);

    layer.TweenVolume(0, 1);
    Tick(5);
    layer.StopTween();
    // Five frames of a one-second fade from 0.7 leave the volume strictly between start and end,
    // so the checks below can tell a stop in place from a jump to either one.
    const float stoppedAt = layer.Volume();
    EXPECT_LT(stoppedAt, 0.7f);
    EXPECT_GT(stoppedAt, 0);
    Tick(10);
    EXPECT_EQ(layer.Volume(), stoppedAt) << "stopped where it was";
    // Stopping again with no tween running has to be harmless. The next tween then starts from the
    // value where the last one stopped.
    layer.StopTween();

    layer.TweenVolume(0, 1);
    Tick(3);
    layer.TweenVolume(5, 1);
    // The falling values of the first three frames are dropped. Were the first tween still
    // running, its values would mix with the rising ones and break the order checked below. The
    // target of 5 also shows that a tween isn't held to the range 0 to 1.
    events.volumes.clear();
    Advance(1.1f);
    ASSERT_FALSE(events.volumes.empty());
    for (size_t i = 1; i < events.volumes.size(); ++i)
        EXPECT_GE(events.volumes[i], events.volumes[i - 1])
            << "only the second (rising) tween's values arrive";
    EXPECT_EQ(layer.Volume(), 5);
}

TEST_F(AudioSettingsLayerTest, ContainerExtensionsChangeTheLayerAndHandTheContainerBack) {
    // The extensions need nothing of a container but its Settings(), so this minimal one is enough
    // to see their effect on the layer.
    struct Container : Tessel::IAudioSettingsContainer {
        Tessel::IAudioSettingsLayer& Settings() override { return layer; }
        AudioSettingsLayer layer;
    } container;
    using X = Tessel::AudioContainerExtensions;
    // The calls run from the inside out, volume, then mute, then pause, and each passes on the
    // pointer it was given, which is what makes chaining work.
    EXPECT_EQ(X::SetPause(X::SetMute(X::SetVolume(&container, 0.3f), true), true), &container);
    EXPECT_EQ(container.layer.Volume(), 0.3f);
    EXPECT_TRUE(container.layer.Mute());
    EXPECT_TRUE(container.layer.Pause());

    Platform::TweenHandle seen;
    // The callback gets the handle of the tween just started. Keeping it lets the test ask about
    // that very tween after StopTween.
    X::TweenVolume(&container, 1, 1, [&](Platform::TweenHandle h) { seen = h; });
    EXPECT_TRUE(Platform::Tweens::IsPlaying(seen));
    X::StopTween(&container);
    EXPECT_FALSE(Platform::Tweens::IsPlaying(seen));

    Container* none = nullptr;
    EXPECT_EQ(X::SetVolume(none, 1), nullptr);
    // A null container gives null back with a single warning. The count also shows that the calls
    // on the real container above warned about nothing.
    EXPECT_EQ(log().Count(Platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log().Contains(Platform::LogLevel::Warning, "Container not found."));
}

TEST_F(AudioSettingsLayerTest, TheFirstMasterServiceStaysAndSurvivesSceneLoads) {
    Platform::Node* first = Platform::CreateNode("AudioSettingsManager");
    auto* master = first->AddComponent<Tessel::AudioSettingsManager>();
    EXPECT_EQ(Tessel::AudioSettingsManager::Instance(), master);
    EXPECT_TRUE(first->GetScene().IsPersistent());
    EXPECT_EQ(master->Settings().Volume(), 1);
    EXPECT_FALSE(master->Settings().Mute());
    EXPECT_FALSE(master->Settings().Pause());

    // The Ref turns false once its node is gone, which a plain pointer couldn't show. The check
    // needs the Tick before it.
    Platform::Ref<Platform::Node> second = Platform::CreateNode("AudioSettingsManager");
    second->AddComponent<Tessel::AudioSettingsManager>();
    Tick();
    EXPECT_FALSE(second) << "a second master removes its node";
    EXPECT_EQ(Tessel::AudioSettingsManager::Instance(), master);
    // Destroying the first master clears Instance() at once, with no frame in between.
    Platform::DestroyImmediate(first);
    EXPECT_EQ(Tessel::AudioSettingsManager::Instance(), nullptr);
}

}  // namespace
