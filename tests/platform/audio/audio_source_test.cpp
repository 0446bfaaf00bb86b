// Sound sources on the null output: play, end after the clip's length, pause, stop, loop, mute, volume,
// pan, and what a held game does to them.
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null/null_audio_backend.h"
#include "platform/audio/sdl/sdl_audio_backend.h"
#include "platform/audio/sound_effects.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// A mono clip of exactly `seconds` at 1 kHz.
std::shared_ptr<AudioClip> Tone(float seconds, const char* name = "tone") {
    // One sample stands for one millisecond, so Tone(0.5f) holds 500 samples, each of value 1000.
    // The parentheses pick the vector's count-and-value constructor, and the cast drops any
    // fraction of a sample.
    return AudioClip::FromPcm(name, 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1000));
}

// Gives each test an engine whose audio system writes to a null output, plus one source already
// holding a half-second clip. Tests act on `source` and read the result from `output`, so they
// check what reaches the backend as well as what the source reports. `output` is a plain pointer
// that owns nothing: the backend itself is handed to the engine.
class AudioSourceTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move below, which gives the unique_ptr away.
        output = backend.get();
        engine().AddSystem<AudioSystem>(std::move(backend));
        source = CreateNode("speaker")->AddComponent<AudioSource>();
        source->SetClip(Tone(0.5f));
        Tick();
    }
    NullAudioBackend* output = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, APlayingClipEndsAfterItsLengthOnTheUnscaledClock) {
    Time::SetTimeScale(0);  // game time stands still; the sound does not
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 0.45 s is still inside the 0.5 s clip; the next step brings the total to 0.55 s, past its
    // end.
    Advance(0.45f);
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    // The voice must be gone from the output too, not only reported as ended by the source.
    EXPECT_EQ(output->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, PauseFreezesTheRemainingTimeAndUnPauseContinues) {
    source->Play();
    Advance(0.3f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Four times the clip's whole length: if the clip's time ran on under the pause, the sound
    // would have ended here. With 0.3 s heard before it, 0.2 s must remain.
    Advance(2.0f);
    EXPECT_TRUE(source->IsPaused());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.15f);
    EXPECT_TRUE(source->IsPlaying());  // 0.45 s of the 0.5 s heard
    Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    // Ending after a resumed pause leaves neither state set, so a finished source is not mistaken
    // for a paused one.
    EXPECT_FALSE(source->IsPaused());
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndPlayRestartsFromTheBeginning) {
    source->Play();
    Advance(0.4f);
    source->Play();  // restart: a full 0.5 s again
    // Without the restart 0.8 s would have been counted against a 0.5 s clip, so still playing
    // proves that the second play began at zero.
    Advance(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Pause();  // nothing plays: ignored
    // A pause that was ignored must leave nothing behind for this call to resume.
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(output->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, ALoopingSourceKeepsPlayingUntilStopped) {
    source->SetLoop(true);
    source->Play();
    // Ten times the clip's length, so the sound has to wrap round repeatedly to be still playing.
    Advance(5.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndVolumeIsClamped) {
    source->SetVolume(0.6f);
    source->Play();
    EXPECT_FLOAT_EQ(output->Gain(source->Voice()), 0.6f);
    source->SetMute(true);
    EXPECT_TRUE(source->IsPlaying());
    // Read with no time advanced since the mute, so the change has to reach the running voice at
    // once.
    EXPECT_FLOAT_EQ(output->Gain(source->Voice()), 0.0f);
    Advance(0.55f);
    EXPECT_FALSE(source->IsPlaying());  // muted sounds still end
    source->SetMute(false);

    // Volumes are held to 0..1: -1 becomes 0 and 7 becomes 1. NaN needs its own care, as every
    // ordered comparison with it is false and a plain clamp can let it through; here it must come
    // out as 0.
    const struct {
        float in, out;
    } cases[] = {{-1.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        source->SetVolume(c.in);
        EXPECT_FLOAT_EQ(source->Volume(), c.out) << c.in;
    }
    // The loop's last case left the volume at 0 and the mute was cleared earlier, so the zero gain
    // of this new voice comes from the volume alone. Reordering the cases would change what is
    // expected here.
    source->Play();
    EXPECT_FLOAT_EQ(output->Gain(source->Voice()), 0.0f);
}

TEST_F(AudioSourceTest, DeactivatingTheNodeStopsTheSoundAndANewClipStopsTheOldOne) {
    source->Play();
    source->GetNode().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->GetNode().SetActive(true);
    // Played again so that the clip change below has a running sound to stop.
    source->Play();
    source->SetClip(Tone(1.0f));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceToTheListener) {
    auto* listener = CreateNode("ears")->AddComponent<AudioListener>();
    source->SetMinDistance(2);
    source->SetMaxDistance(10);
    // Looping keeps one voice alive through all the cases, whatever time the ticks take, so its
    // gain can be read each round.
    source->SetLoop(true);
    source->Play();
    struct Case {
        float blend, distance, gain;
    };
    // clang-format off
    const Case cases[] = {
        {0.0f, 50.0f, 1.0f},  // not spatial: distance does not matter
        {1.0f, 1.0f, 1.0f},   // inside the minimum distance
        {1.0f, 4.0f, 0.5f},   // min / distance
        {1.0f, 40.0f, 0.2f},  // held at min / max beyond the maximum
        {0.5f, 4.0f, 0.75f},  // half way between plain and spatial
    };
    // clang-format on
    for (const Case& c : cases) {
        // The expected gain mixes 1 and the distance fade by the blend. The fade is the minimum
        // distance over the distance, with the distance held to 2..10: at 4 it is 2/4 = 0.5, at 40
        // it is 2/10 = 0.2. With blend 0.5 at distance 4 the mix is 0.5 * 1 + 0.5 * 0.5 = 0.75.
        source->SetSpatialBlend(c.blend);
        listener->GetNode().SetPosition({0, 0, c.distance});
        // The listener has moved, and the new gain is looked for only after a frame has run.
        Tick();
        EXPECT_NEAR(output->Gain(source->Voice()), c.gain, 1e-5f) << c.blend << " at " << c.distance;
    }
}

TEST_F(AudioSourceTest, APanReachesTheOutputAtThePlayAndAtOnceWhilePlaying) {
    // Pan is held to -1..1, and NaN falls back to the centre, 0.
    const struct {
        float set, heard;
    } cases[] = {{-0.5f, -0.5f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {-9.0f, -1.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        source->SetPan(c.set);
        source->Play();
        EXPECT_EQ(output->Pan(source->Voice()), c.heard) << c.set;
        // No tick follows, so the setter itself must pass the new pan to the running voice.
        source->SetPan(0.25f);
        EXPECT_EQ(output->Pan(source->Voice()), 0.25f) << "moved while playing";
        source->Stop();
    }
}

TEST_F(AudioSourceTest, UnderAHeldGameASourceWithAHeldSharePlaysOnDuckedAndTheRestWait) {
    AudioSource* music = CreateNode("music")->AddComponent<AudioSource>();
    music->SetClip(Tone(10.0f));
    music->SetLoop(true);
    music->SetHeldShare(0.25f);
    music->SetVolume(0.8f);
    source->SetClip(Tone(10.0f));
    music->Play();
    source->Play();
    // Held before any time has passed, so none of the source's ten seconds is used up yet.
    engine().HoldGame();
    Advance(AudioSystem::kDuckSeconds * 0.5f);
    const float halfway = output->Gain(music->Voice());
    EXPECT_LT(halfway, 0.8f);
    EXPECT_GT(halfway, 0.8f * 0.25f) << "it dips smoothly";
    // One and a half duck times have now gone by, enough for the fade to finish at 0.8 * 0.25 =
    // 0.2.
    Advance(AudioSystem::kDuckSeconds);
    EXPECT_NEAR(output->Gain(music->Voice()), 0.8f * 0.25f, 1e-4f);
    EXPECT_TRUE(output->IsActive(music->Voice()));
    Advance(1);
    EXPECT_TRUE(music->IsPlaying());
    // The other source's voice waits paused: its clip's time does not run.
    engine().ReleaseGame();
    Advance(AudioSystem::kDuckSeconds + 0.1f);
    EXPECT_NEAR(output->Gain(music->Voice()), 0.8f, 1e-4f) << "back to its own level";
    EXPECT_NEAR(output->Gain(source->Voice()), 1.0f, 1e-4f) << "a source without a share is never ducked";
    // With D for the duck time, the source has now run (D + 0.1) + (9 - 2D) = 9.1 - D seconds
    // since the release, short of its 10. Counting the held 1.5D + 1 as well would make 10.1 +
    // 0.5D, and the clip would be over.
    Advance(10.0f - 1.0f - 2 * AudioSystem::kDuckSeconds);
    EXPECT_TRUE(source->IsPlaying()) << "the held second did not count against its clip";
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndPlaysNothing) {
    // Takes away the clip the fixture gave the source.
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "no clip"));
}

TEST(AudioSourceWithoutSystemTest, PlayingWithoutAnAudioSystemIsAnErrorNotACrash) {
    // This test stands outside the fixture because the fixture adds an AudioSystem to its engine.
    LogCapture capture;
    Engine engine;
    auto* source = engine.CreateNode("speaker")->AddComponent<AudioSource>();
    source->SetClip(Tone(0.1f));
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no AudioSystem"));
}

TEST(AudioClipTest, WavFilesOfEachSampleFormatDecodeToTheSameSamples) {
    // One frame of stereo: left at half scale, right at minus a quarter, in each format.
    auto wav = [](int tag, int bits, std::vector<uint8_t> frame) {
        // Builds a whole stereo WAV file in memory around the given frame. `tag` is the format
        // code, 1 for integer PCM and 3 for float.
        const uint32_t dataSize = static_cast<uint32_t>(frame.size());
        std::vector<uint8_t> b;
        auto put = [&](uint32_t v, int n) {
            // WAV numbers are little-endian, so the lowest byte goes first: 22050, which is
            // 0x5622, is written as 0x22, 0x56, 0, 0.
            for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        // Byte by byte: an insert of the four bytes into the empty vector trips GCC 12's false
        // -Wstringop-overflow when optimised.
        auto tagOf = [&](const char* s) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(s[i]));
        };
        tagOf("RIFF");
        // The RIFF size counts everything after this field: the WAVE tag (4), the format chunk (8
        // + 16), the data chunk (8 + dataSize) and the LIST chunk (8 + 2). A chunk added to the
        // file must be added here too.
        put(4 + 8 + 16 + 8 + dataSize + 8 + 2, 4);
        tagOf("WAVE");
        tagOf("LIST");  // an unknown chunk to skip
        put(2, 4);
        put(0, 2);
        tagOf("fmt ");
        put(16, 4);
        put(static_cast<uint32_t>(tag), 2);
        put(2, 2);
        put(22050, 4);
        // Bytes per second, then bytes per frame, both for two channels: 16-bit gives 88200 and 4.
        put(22050u * 2 * static_cast<uint32_t>(bits / 8), 4);
        put(static_cast<uint32_t>(2 * bits / 8), 2);
        put(static_cast<uint32_t>(bits), 2);
        tagOf("data");
        put(dataSize, 4);
        b.insert(b.end(), frame.begin(), frame.end());
        return b;
    };
    auto f32 = [](float l, float r) {
        std::vector<uint8_t> out(8);
        std::memcpy(out.data(), &l, 4);
        std::memcpy(out.data() + 4, &r, 4);
        return out;
    };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        // clang-format off
    } cases[] = {
        {"8-bit", wav(1, 8, {0xC0, 0x60})},
        {"16-bit", wav(1, 16, {0x00, 0x40, 0x00, 0xE0})},
        {"24-bit", wav(1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xE0})},
        {"32-bit", wav(1, 32, {0, 0, 0x00, 0x40, 0, 0, 0x00, 0xE0})},
        {"float", wav(3, 32, f32(0.5f, -0.25f))},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::string error;
        auto clip = AudioClip::FromWavBytes(c.name, c.bytes, &error);
        ASSERT_TRUE(clip) << c.name << ": " << error;
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->SampleRate(), 22050);
        // Asserted, not just expected, because the two sample reads below need a full stereo
        // frame.
        ASSERT_EQ(clip->FrameCount(), 1);
        // Half of 32768 is 16384 and minus a quarter is -8192; the tolerance of 1 allows for
        // rounding in the conversion to 16 bits.
        EXPECT_NEAR(clip->Samples()[0], 16384, 1) << c.name;
        EXPECT_NEAR(clip->Samples()[1], -8192, 1) << c.name;
    }
}

TEST(AudioClipTest, BadWavInputIsRefusedWithAReason) {
    const struct {
        std::vector<uint8_t> bytes;
        const char* reason;
        // clang-format off
    } cases[] = {
        {{}, "not a RIFF"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 9, 0, 0, 0}, "past the end"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0, 0}, "before the format"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no format chunk"},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromWavBytes("bad", c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    LogCapture capture;
    EXPECT_FALSE(AudioClip::LoadWav("no/such/file.wav"));
    // No error string is passed here, so the failure has to show in the log, naming the path.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no/such/file.wav"));
}

TEST(SoundEffectsTest, EachEffectIsShortAudibleAndEndsInSilence) {
    for (auto make : {SoundEffects::Throw, SoundEffects::Hit, SoundEffects::Pop, SoundEffects::Coin,
                      SoundEffects::Click}) {
        auto clip = make();
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->Name());
        EXPECT_GT(clip->Length(), 0.01f);
        EXPECT_LT(clip->Length(), 0.5f);
        int peak = 0;
        for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000);
        // The last sample must be under about 1% of full scale, as a sound cut off at a higher
        // level ends in an audible click.
        EXPECT_LT(std::abs(static_cast<int>(clip->Samples().back())), 300);
        // A second call must give identical samples, so an effect that uses noise has to produce
        // the same noise each time.
        EXPECT_EQ(make()->Samples(), clip->Samples());  // the same every time
    }
}

TEST(SdlAudioTest, TheSdlOutputPlaysAndEndsAClipOnTheDummyDriver) {
    // Set before the backend is created, since SDL reads the variable when it opens audio. The
    // dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto output = CreateSdlAudioBackend(&error);
    ASSERT_TRUE(output) << error;
    std::shared_ptr<const AudioClip> clip = Tone(0.05f);
    const VoiceHandle voice = output->Play(clip, false, 0.5f);
    ASSERT_TRUE(voice.Valid());
    EXPECT_TRUE(output->IsActive(voice));
    // A looping voice does not end by itself, so its being inactive below is the work of Stop.
    const VoiceHandle looping = output->Play(SoundEffects::Pop(), true, 1.0f);
    output->Stop(looping);
    EXPECT_FALSE(output->IsActive(looping));
    // This output runs in real time, not on the test's clock, so the test polls: up to 200 waits
    // of 10 ms, at least 2 s for a 0.05 s clip, leaving as soon as the voice ends.
    for (int i = 0; i < 200 && output->IsActive(voice); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(output->IsActive(voice));
}
