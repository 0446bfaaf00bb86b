// Audio groups: the registry's groups by name, and the queries by ID and clip on groups and the registry.
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"
#include "tessel/audio/audio_group_manager.h"
#include "tessel/audio/audio_settings_manager.h"
#include "tessel/audio/audio_stream.h"

namespace {

using Tessel::AudioGroupManager;
using Tessel::IAudioGroup;
using Tessel::IAudioStream;

// Checks how the registry creates and finds audio groups, and how streams are looked up through a
// group or through the registry as a whole. The fixture starts an audio system and one registry;
// its Stream helper then builds streams on nodes of their own and puts them into a group. Lookups
// in a group follow the order in which streams joined, while the registry goes group by group with
// music first. The tests therefore depend on the order of their Stream calls.
std::shared_ptr<Platform::AudioClip> MakeClip(std::string name) {
    return Platform::AudioClip::FromPcm(std::move(name), 1000, 1, std::vector<int16_t>(1000, 0));
}

class AudioGroupTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Added before the tests create their audio sources.
        engine().AddSystem<Platform::AudioSystem>();
        groups = Platform::CreateNode("AudioGroupManager")->AddComponent<AudioGroupManager>();
    }
    // A stream on a node of its own, with a clip and an ID, in a group.
    Tessel::AudioStream* Stream(IAudioGroup* group, std::string id,
                                std::shared_ptr<Platform::AudioClip> clip) {
        auto* source = Platform::CreateNode("Sound")->AddComponent<Platform::AudioSource>();
        auto* stream = Tessel::AudioStream::CreateFromSource(source);
        stream->SetID(std::move(id));
        stream->SetClip(std::move(clip));
        // Joining comes last, so the stream already has its ID and clip when the group receives
        // it.
        stream->SetGroup(group);
        return stream;
    }
    AudioGroupManager* groups = nullptr;
};

TEST_F(AudioGroupTest, BootMakesMusicThenDefaultAndNamesAreExact) {
    EXPECT_EQ(AudioGroupManager::Instance(), groups);
    EXPECT_EQ(groups->GroupCount(), 2u);
    EXPECT_EQ(groups->MusicGroup()->ID(), "Music");
    // Asking for an existing group returns it and makes no new one, as the unchanged count below
    // shows.
    EXPECT_EQ(groups->GetGroup("Music"), groups->MusicGroup());
    EXPECT_EQ(groups->GetGroup("Default"), groups->DefaultGroup());
    EXPECT_EQ(groups->GroupCount(), 2u);

    EXPECT_EQ(groups->GetGroup(std::nullopt), nullptr);
    EXPECT_EQ(groups->GroupCount(), 2u) << "an absent id makes nothing";
    // An unknown name creates its group, and the next request returns the same one.
    IAudioGroup* sfx = groups->GetGroup("Sfx");
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(groups->GetGroup("Sfx"), sfx);
    EXPECT_NE(groups->GetGroup("music"), groups->MusicGroup()) << "letter case names another group";
    // Music, Default, Sfx and the lower-case music.
    EXPECT_EQ(groups->GroupCount(), 4u);
}

TEST_F(AudioGroupTest, ASecondRegistryRemovesItselfAndKeepsTheFirst) {
    Platform::Ref<Platform::Node> second = Platform::CreateNode("AudioGroupManager");
    second->AddComponent<AudioGroupManager>();
    // The surplus registry's node is switched off at once but destroyed only by the tick.
    EXPECT_FALSE(second->ActiveSelf());
    Tick();
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioGroupManager::Instance(), groups);
}

TEST_F(AudioGroupTest, QueriesFindStreamsByIdClipAndClipNameInJoinOrder) {
    auto hit = MakeClip("Hit");
    auto song = MakeClip("Song");
    IAudioGroup* music = groups->MusicGroup();
    IAudioGroup* fallback = groups->DefaultGroup();
    // Default holds d1 (a, Hit) and d2 (b, Hit); music holds m1 (a, Song) and m2 (a, Hit).
    // Creating them in turns separates group order from creation order.
    auto* d1 = Stream(fallback, "a", hit);
    auto* m1 = Stream(music, "a", song);
    auto* d2 = Stream(fallback, "b", hit);
    auto* m2 = Stream(music, "a", hit);

    EXPECT_EQ(fallback->GetStream("a"), d1);
    // Both d1 and d2 play this clip; a single lookup returns the one that joined first.
    EXPECT_EQ(fallback->GetStreamByClip(hit.get()), d1);
    EXPECT_EQ(fallback->GetStreamByClip("Hit"), d1);
    EXPECT_EQ(fallback->GetStream("c"), nullptr);
    EXPECT_EQ(fallback->GetStreams("a"), (std::vector<IAudioStream*>{d1}));
    EXPECT_EQ(fallback->GetStreamsByClip(hit.get()), (std::vector<IAudioStream*>{d1, d2}));
    EXPECT_EQ(fallback->GetStreams("zzz"), std::vector<IAudioStream*>{}) << "nothing matches: an empty array";
    EXPECT_EQ(fallback->GetStreams(std::nullopt), std::nullopt) << "absent id: none";
    EXPECT_EQ(fallback->GetStreamsByClip(nullptr), std::nullopt);
    // The typed empty optional picks the lookup by name, while the nullptr above picks the one by
    // clip pointer.
    EXPECT_EQ(fallback->GetStreamsByClip(std::optional<std::string_view>()), std::nullopt);
    EXPECT_EQ(fallback->GetStream(std::nullopt), nullptr);

    EXPECT_EQ(groups->GetStream("a"), m1) << "the music group is asked first";
    // m1 plays Song, so the first match in music is m2, ahead of the older d1.
    EXPECT_EQ(groups->GetStreamByClip("Hit"), m2);
    EXPECT_EQ(groups->GetStreams("a"), (std::vector<IAudioStream*>{m1, m2, d1}));
    EXPECT_EQ(groups->GetStreamsByClip(hit.get()), (std::vector<IAudioStream*>{m2, d1, d2}));
    EXPECT_EQ(groups->GetStreamsByClip("Song"), (std::vector<IAudioStream*>{m1}));
    EXPECT_TRUE(groups->GetStreams(std::nullopt).empty()) << "the registry never answers none";
    EXPECT_EQ(groups->GetStream(std::nullopt), nullptr);

    // m1 was the only stream with this clip.
    m1->SetClip(nullptr);
    EXPECT_EQ(groups->GetStreamByClip("Song"), nullptr) << "a cleared clip is never found by name";
}

TEST_F(AudioGroupTest, AStreamMovedToAnotherGroupIsListedThereOnly) {
    IAudioGroup* sfx = groups->GetGroup("Sfx");
    auto* stream = Stream(groups->DefaultGroup(), "moving", MakeClip("Hit"));
    // Joining the new group also takes the stream out of its old one.
    stream->SetGroup(sfx);
    EXPECT_EQ(stream->Group(), sfx);
    EXPECT_EQ(groups->DefaultGroup()->GetStream("moving"), nullptr);
    EXPECT_EQ(sfx->GetStream("moving"), stream);
    // A stream still listed in both groups would be counted twice here.
    EXPECT_EQ(groups->GetStreams("moving").size(), 1u);

    // Takes effect without a tick; from here on the stream pointer must not be used.
    Platform::DestroyImmediate(&stream->GetNode());
    EXPECT_EQ(sfx->GetStream("moving"), nullptr) << "a destroyed stream leaves its group";
}

}  // namespace
