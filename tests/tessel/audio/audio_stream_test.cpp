// Audio streams: the three-layer combination, pooled life and completion, builders and the one-call play.
#include "tessel/audio/audio_stream.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/tween/tween_manager.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"
#include "tessel/audio/audio_group_manager.h"
#include "tessel/audio/audio_settings_manager.h"
#include "tessel/audio/audio_stream_extensions.h"
#include "tessel/audio/audio_stream_manager.h"

namespace {

using Platform::AudioSource;
using Platform::Node;
using Tessel::AudioStream;
using Tessel::IAudioStream;
using Tessel::OverrideSettingsFlag;

// Each test starts with the group, master and stream services running and a silent one-second
// clip. Many waits are measured against that length: 1.05 or 1.1 seconds is just enough for a
// sound to end and its stream to complete.
class AudioStreamTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddSystem<Platform::AudioSystem>();
        engine().AddSystem<Platform::TweenManager>();
        // The boot's order.
        groups = Platform::CreateNode("AudioGroupManager")->AddComponent<Tessel::AudioGroupManager>();
        master = Platform::CreateNode("AudioSettingsManager")->AddComponent<Tessel::AudioSettingsManager>();
        factory = Platform::CreateNode("AudioStreamManager")->AddComponent<Tessel::AudioStreamManager>();
        // 1000 samples on one channel at 1000 per second last one second. They are zeros because
        // the tests look at the state of the source and never at the sound.
        clip = Platform::AudioClip::FromPcm("Beep", 1000, 1, std::vector<int16_t>(1000, 0));  // one second
    }

    // The cast is unchecked, so it holds only as long as the master's settings really are an
    // AudioSettingsLayer. The same goes for LayerOf.
    Tessel::AudioSettingsLayer& Master() {
        return static_cast<Tessel::AudioSettingsLayer&>(master->Settings());
    }
    Tessel::AudioSettingsLayer& LayerOf(Tessel::IAudioSettingsContainer* c) {
        return static_cast<Tessel::AudioSettingsLayer&>(c->Settings());
    }
    // Both the cast and the dereference rely on the caller: the stream must be an AudioStream with
    // a source.
    static AudioSource& SourceOf(IAudioStream* s) { return *static_cast<AudioStream*>(s)->Source(); }
    Tessel::Pool& StreamPool() { return *factory->StreamPool(); }
    // True only if the node is in the pool's inactive list and is itself switched off. A node that
    // is listed but still active counts as not returned.
    bool InPool(IAudioStream* s) {
        Node& node = static_cast<AudioStream*>(s)->GetNode();
        for (const auto& free : StreamPool().InactiveItems())
            if (free.Is(&node)) return !node.ActiveSelf();
        return false;
    }

    // These point at components on nodes of the engine and don't own them. Once a test destroys
    // such a node, its pointer must not be used again.
    Tessel::AudioGroupManager* groups = nullptr;
    Tessel::AudioSettingsManager* master = nullptr;
    Tessel::AudioStreamManager* factory = nullptr;
    std::shared_ptr<Platform::AudioClip> clip;
};

TEST_F(AudioStreamTest, VolumeIsTheProductOfStreamGroupAndMaster) {
    Tessel::IAudioGroup* sfx = groups->GetGroup("Sfx");
    LayerOf(sfx).SetVolume(0.5f);
    Master().SetVolume(0.8f);
    IAudioStream* stream = AudioStream::GetBuilder().SetClip(clip).SetGroup(sfx).SetVolume(0.5f).Play();
    // Stream 0.5 × group 0.5 × master 0.8 = 0.2.
    EXPECT_FLOAT_EQ(SourceOf(stream).Volume(), 0.2f);
    EXPECT_TRUE(SourceOf(stream).IsPlaying());

    Tessel::AudioStreamExtensions::SetOverrideGroupFlags(stream, OverrideSettingsFlag::Volume);
    // Without the group, 0.5 × 0.8 = 0.4 remains. The new group volume of 0.1 below would give
    // 0.04 if it still counted.
    EXPECT_FLOAT_EQ(SourceOf(stream).Volume(), 0.4f) << "the group's factor is left out";
    LayerOf(sfx).SetVolume(0.1f);
    EXPECT_FLOAT_EQ(SourceOf(stream).Volume(), 0.4f);
    Master().SetVolume(0.5f);
    // The master still counts despite the override: 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(SourceOf(stream).Volume(), 0.25f) << "each layer change re-applies at once";
}

TEST_F(AudioStreamTest, MutingTheGroupSparesMuteOverridesMutingTheMasterSparesNone) {
    Tessel::IAudioGroup* sfx = groups->GetGroup("Sfx");
    // Both streams loop, so neither completes and goes back to the pool while the layers are being
    // switched.
    IAudioStream* plain = AudioStream::GetBuilder().SetClip(clip).SetGroup(sfx).SetLoop(true).Play();
    IAudioStream* spared =
        AudioStream::GetBuilder()
            .SetClip(clip)
            .SetGroup(sfx)
            .SetLoop(true)
            .SetOverrideGroupFlags(OverrideSettingsFlag::Mute | OverrideSettingsFlag::Pause)
            .Play();
    LayerOf(sfx).SetMute(true);
    EXPECT_TRUE(SourceOf(plain).Mute());
    EXPECT_FALSE(SourceOf(spared).Mute());
    LayerOf(sfx).SetPause(true);
    EXPECT_TRUE(SourceOf(plain).IsPaused());
    // This stream overrides the group's pause as well as its mute, so it plays on while the plain
    // one is held.
    EXPECT_TRUE(SourceOf(spared).IsPlaying());

    Master().SetMute(true);
    // The override flags leave out the group alone, so the master's mute reaches this stream too.
    EXPECT_TRUE(SourceOf(spared).Mute());
    Master().SetMute(false);
    EXPECT_FALSE(SourceOf(spared).Mute());
    EXPECT_TRUE(SourceOf(plain).Mute()) << "still muted by its group";
}

TEST_F(AudioStreamTest, APausedStreamDoesNotCompleteUntilItsSoundHasRunOut) {
    int completed = 0;
    IAudioStream* stream = AudioStream::GetBuilder().SetClip(clip).SetOnComplete([&] { ++completed; }).Play();
    // Half of the one-second clip has played when the pause begins. The three paused seconds don't
    // count, so 0.4 s more makes 0.9 s, still short of the end, and a further 0.2 s makes 1.1 s
    // and completes it.
    Advance(0.5f);
    Master().SetPause(true);
    EXPECT_TRUE(SourceOf(stream).IsPaused());
    Advance(3);
    EXPECT_EQ(completed, 0);
    Master().SetPause(false);
    Advance(0.4f);
    EXPECT_EQ(completed, 0) << "it resumes where it was";
    Advance(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(InPool(stream));
}

TEST_F(AudioStreamTest, APooledStreamJoinsTheDefaultGroupAndLeavesItOnItsWayBack) {
    std::vector<std::string> order;
    // Declared ahead of the chain because the callback reads it by reference. Play assigns it
    // before the callback runs, since the sound only ends during the Advance below.
    IAudioStream* stream = nullptr;
    stream = AudioStream::GetBuilder()
                 .SetClip(clip)
                 .SetID("beep")
                 .SetOnComplete([&] {
                     // By the time the caller is told, the stream is already back in the pool, so
                     // its group and ID are gone. A callback that needs them has to keep its own
                     // copy.
                     order.push_back(InPool(stream) ? "caller after return" : "caller before return");
                     EXPECT_EQ(stream->Group(), nullptr);
                     EXPECT_EQ(stream->ID(), std::nullopt) << "reset by its return";
                 })
                 .Play();
    // With no group named, the stream joins the default one and can be found there by its ID for
    // as long as it plays.
    EXPECT_EQ(groups->DefaultGroup()->GetStream("beep"), stream);
    EXPECT_EQ(stream->Group(), groups->DefaultGroup());
    Advance(1.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"caller after return"}));
    EXPECT_EQ(groups->DefaultGroup()->GetStream("beep"), nullptr);
    // The return also drops the clip and puts the volume back to 1, so the next user of the object
    // inherits nothing.
    EXPECT_EQ(SourceOf(stream).Clip(), nullptr);
    EXPECT_EQ(stream->Settings().Volume(), 1);
}

TEST_F(AudioStreamTest, StopCompletesALoopingStreamOnce) {
    int completed = 0;
    IAudioStream* stream =
        AudioStream::GetBuilder().SetClip(clip).SetLoop(true).SetOnComplete([&] { ++completed; }).Play();
    EXPECT_TRUE(stream->Loop());
    Advance(3);
    EXPECT_EQ(completed, 0) << "a loop never ends by itself";
    // Stop completes the stream within the call: the callback has run and the object is pooled
    // before the next line.
    Tessel::AudioStreamExtensions::Stop(stream);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(InPool(stream));
    // Later frames must not take the stopped stream for one that has just finished and report it a
    // second time.
    Tick(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(AudioStreamTest, PlayWithOnlyAClipUsesTheDefaultGroupAndAnEmptyId) {
    LayerOf(groups->DefaultGroup()).SetVolume(0.5f);
    Master().SetVolume(0.6f);
    IAudioStream* stream = AudioStream::Play(clip);
    EXPECT_EQ(stream->Group(), groups->DefaultGroup());
    // The ID is an empty string here, not the nullopt that a stream has after its return to the
    // pool.
    EXPECT_EQ(stream->ID(), std::string(""));
    EXPECT_EQ(stream->Clip(), clip);
    // No volume was given, so the stream's own factor is 1: 1 × group 0.5 × master 0.6 = 0.3.
    EXPECT_FLOAT_EQ(SourceOf(stream).Volume(), 0.3f);

    int completed = 0;
    Tessel::IAudioGroup* music = groups->MusicGroup();
    IAudioStream* full = AudioStream::Play(clip, nullptr, 0.5f, music, "song", true, true, false,
                                           OverrideSettingsFlag::Volume, [&] { ++completed; });
    EXPECT_EQ(full->Group(), music);
    EXPECT_EQ(full->ID(), std::string("song"));
    EXPECT_TRUE(full->Loop());
    EXPECT_TRUE(SourceOf(full).Mute());
    EXPECT_FLOAT_EQ(SourceOf(full).Volume(), 0.3f) << "0.5 × master 0.6, music's layer overridden";
    Tessel::AudioStreamExtensions::Stop(full);
    EXPECT_EQ(completed, 1);
}

TEST_F(AudioStreamTest, EveryStreamObjectListensToTheMasterOnceHoweverOftenItWasUsed) {
    for (int i = 0; i < 100; ++i) {
        AudioStream::Play(clip);
        // Slightly longer than the clip, so each sound has ended and its stream is free again
        // before the next one starts.
        Advance(1.05f);
    }
    EXPECT_EQ(StreamPool().AllItems().size(), 10u) << "sounds one after another reuse the pool";
    // One handler for each stream object. If a stream subscribed anew with each use and kept the
    // old handler, 100 plays would leave far more handlers than the pool has streams.
    EXPECT_EQ(Master().OnVolumeChanged().SubscriberCount(), StreamPool().AllItems().size());
    EXPECT_EQ(Master().OnMute().SubscriberCount(), StreamPool().AllItems().size());
}

TEST_F(AudioStreamTest, AnEleventhSoundGrowsThePool) {
    std::vector<IAudioStream*> playing;
    // The last argument makes the sounds loop, so none goes back to the pool during the test. The
    // ten streams made in advance are then all taken, and the eleventh request needs a new one.
    for (int i = 0; i < 11; ++i)
        playing.push_back(AudioStream::Play(clip, nullptr, std::nullopt, nullptr, "", true));
    EXPECT_EQ(StreamPool().AllItems().size(), 11u);
    EXPECT_EQ(StreamPool().ActiveItems().size(), 11u);
    for (IAudioStream* s : playing) EXPECT_TRUE(SourceOf(s).IsPlaying());
}

TEST_F(AudioStreamTest, UnplayedStreamsGoBackToThePool) {
    {
        // Asking for a builder already takes a stream out of the pool, before Play. The end of the
        // block destroys the builder, which has to give that stream back.
        AudioStream::Builder builder = AudioStream::GetBuilder();
        EXPECT_EQ(StreamPool().ActiveItems().size(), 1u);
    }
    EXPECT_EQ(StreamPool().ActiveItems().size(), 0u) << "a builder dropped unplayed returns its stream";

    AudioStream::Builder kept = AudioStream::GetBuilder();
    IAudioStream* stream = kept.Stream();
    // The builder is still alive here, but its stream isn't playing, so the frame check takes it
    // back. A builder is therefore meant to be used within the frame it was made in.
    Tick();
    EXPECT_TRUE(InPool(stream)) << "not playing and not paused at its frame check: finished";
    // The stream went back without the builder's help, and a late Dispose must leave it in the
    // pool as it is.
    kept.Dispose();
    EXPECT_TRUE(InPool(stream));
}

TEST_F(AudioStreamTest, ACompletionCallbackMayPlayAgainOnTheSameObject) {
    IAudioStream* first = AudioStream::Play(clip);
    IAudioStream* second = nullptr;
    int secondDone = 0;
    AudioStream* concrete = static_cast<AudioStream*>(first);
    // This callback starts a new sound while the first stream is still completing. It works
    // because the stream is back in the pool before its callback runs, so Play can hand out the
    // same object.
    concrete->SetOnComplete([&] {
        second = AudioStream::Play(clip, nullptr, std::nullopt, nullptr, "again", std::nullopt, std::nullopt,
                                   std::nullopt, std::nullopt, [&] { ++secondDone; });
    });
    Advance(1.05f);
    ASSERT_EQ(second, first) << "the object just returned is the next one handed out";
    EXPECT_TRUE(SourceOf(second).IsPlaying());
    // Had the first completion cleared the callbacks after calling them, it would have wiped those
    // just set for the second sound, and secondDone would stay 0.
    Advance(1.05f);
    EXPECT_EQ(secondDone, 1) << "the new sound kept its own callbacks";
    EXPECT_TRUE(InPool(second));
}

TEST_F(AudioStreamTest, AStreamOnTheCallersSourceIsNeverPooled) {
    Node* speaker = Platform::CreateNode("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    int completed = 0;
    IAudioStream* stream = AudioStream::Play(clip, source, 0.5f, nullptr, "", std::nullopt, std::nullopt,
                                             std::nullopt, std::nullopt, [&] { ++completed; });
    // The stream sits on the node of the given source, and the pool isn't touched.
    EXPECT_EQ(&static_cast<AudioStream*>(stream)->GetNode(), speaker);
    EXPECT_EQ(SourceOf(stream).Volume(), 0.5f);
    EXPECT_EQ(StreamPool().ActiveItems().size(), 0u);
    Advance(1.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(speaker->ActiveSelf());
    // The reset belongs to the return to the pool. This stream has none to return to, so it keeps
    // its group after completing and its node stays active.
    EXPECT_EQ(stream->Group(), groups->DefaultGroup()) << "no reset without a pool";
}

TEST_F(AudioStreamTest, ABuilderOnTheCallersSourceStartsFromAResetStream) {
    auto* source = Platform::CreateNode("Speaker")->AddComponent<AudioSource>();
    source->SetLoop(true);  // left over from the source's earlier use
    source->SetVolume(0.3f);
    int completed = 0;
    IAudioStream* stream =
        AudioStream::GetBuilder(source).SetClip(clip).SetOnComplete([&] { ++completed; }).Play();
    // The builder clears what the source had left over. A loop flag that stayed on would keep the
    // sound from ending, and the completion expected below would not come.
    EXPECT_FALSE(stream->Loop());
    EXPECT_FLOAT_EQ(SourceOf(stream).Volume(), 1.0f);
    Advance(1.1f);
    EXPECT_EQ(completed, 1) << "the sound ends, so the stream completes";
}

TEST_F(AudioStreamTest, TheFactoryMakesPlainPersistentStreamsOnce) {
    Node& poolNode = StreamPool().GetNode();
    EXPECT_EQ(poolNode.Name(), "Pool_AudioStreams");
    EXPECT_TRUE(poolNode.GetScene().IsPersistent());
    EXPECT_TRUE(StreamPool().Template()->GetScene().IsPersistent());
    EXPECT_TRUE(factory->GetNode().GetScene().IsPersistent());
    // The ten streams exist straight after set-up, before a sound has been asked for.
    ASSERT_EQ(StreamPool().AllItems().size(), 10u);
    const AudioSource* source = StreamPool().AllItems()[3]->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->SpatialBlend(), 0);
    EXPECT_EQ(source->MaxDistance(), std::numeric_limits<float>::max());
    // lowest() is the most negative float, whereas min() would be the smallest positive one.
    EXPECT_EQ(source->MinDistance(), std::numeric_limits<float>::lowest());

    Platform::Ref<Node> second = Platform::CreateNode("AudioStreamManager");
    second->AddComponent<Tessel::AudioStreamManager>();
    Tick();
    EXPECT_FALSE(second);
    EXPECT_EQ(Tessel::AudioStreamManager::Instance(), factory);
    int pools = 0;
    // Each comparison adds 1 or 0, so this counts the persistent root nodes with the pool's name.
    // A second factory that built its pool before removing itself would make it 2.
    for (Node* root : engine().PersistentScene().RootNodes()) pools += root->Name() == "Pool_AudioStreams";
    EXPECT_EQ(pools, 1) << "no second pool";
}

TEST_F(AudioStreamTest, ExtensionsWithoutAStreamWarn) {
    EXPECT_EQ(Tessel::AudioStreamExtensions::SetID(nullptr, "x"), nullptr);
    Tessel::AudioStreamExtensions::Stop(nullptr);
    // One warning from each of the two calls. Neither touches the missing stream.
    EXPECT_EQ(log().Count(Platform::LogLevel::Warning), 2);
    EXPECT_TRUE(log().Contains(Platform::LogLevel::Warning, "Stream not found."));
}

TEST_F(AudioStreamTest, PlayingStreamsAllocateNothingPerFrame) {
    for (int i = 0; i < 10; ++i) AudioStream::GetBuilder().SetClip(clip).SetLoop(true).Play();
    // A few frames pass before counting, so allocations made while the sounds start aren't
    // counted.
    Tick(3);
    Testing::AllocationCounter counter;
    Tick(60);
    // The volume change falls inside the counted span, so passing it on to the ten playing streams
    // must not allocate either.
    Master().SetVolume(0.5f);
    Tick(60);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(StreamPool().ActiveItems().size(), 10u);
}

TEST_F(AudioStreamTest, WithoutTheFactoryABuilderPlaysNothing) {
    // From here on factory points at a destroyed component. The builder chain still has to run to
    // its end without a stream, and Play reports that with null and an error in the log.
    Platform::DestroyImmediate(&factory->GetNode());
    EXPECT_EQ(AudioStream::GetBuilder().SetClip(clip).Play(), nullptr);
    EXPECT_TRUE(log().Contains(Platform::LogLevel::Error, "no AudioStreamManager"));
}

}  // namespace
