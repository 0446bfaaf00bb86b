// VoiceMixer: the sound output's voices summed into interleaved 16-bit frames of the device's format,
// each voice panned, the sum kept under full scale by a peak limiter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace Platform {

// Samples already in the device's rate and channel count, shared by every voice that plays them.
using DeviceSamples = std::shared_ptr<const std::vector<int16_t>>;

// Not locked: its owner calls it from the game's thread and the device's under one lock. Mix, the
// device's call, allocates nothing and takes no lock of its own.
class VoiceMixer {
public:
    static constexpr int kInitialVoices = 32;
    static constexpr int kMostVoices = 256;
    static constexpr size_t kBlockFrames = 1024;
    // The loudest sample the limiter lets out (about 1 dB under full scale): whatever the voices
    // add up to, no output sample gets nearer to ±32767.
    static constexpr int32_t kCeiling = 29000;
    // Seconds for the limiter's gain to come most of the way back once a loud stretch has passed;
    // it comes down at once, within the frame whose sum would pass the ceiling.
    static constexpr float kReleaseSeconds = 0.25f;

    explicit VoiceMixer(int deviceChannels, int sampleRate = 44100);

    // Starts `samples` from their beginning at `gain` (0..1) and `pan` (-1 left .. 1 right); an
    // invalid handle when all kMostVoices are busy or there is nothing to play.
    VoiceHandle Play(DeviceSamples samples, bool loop, float gain, float pan = 0.0f);
    // The same for samples of one channel on a device of more: each sample goes to every channel
    // at its pan, so a mono clip needs no copy in the device's channel count.
    VoiceHandle PlayMono(DeviceSamples samples, bool loop, float gain, float pan = 0.0f);
    void Stop(VoiceHandle voice);
    void Pause(VoiceHandle voice);
    void Resume(VoiceHandle voice);
    void SetGain(VoiceHandle voice, float gain);
    // Equal power across the two channels of a stereo device, at unit gain in the middle (a voice
    // panned hard to one side is sqrt(2) louder there and silent on the other); a device of any
    // other channel count plays every voice in the middle.
    void SetPan(VoiceHandle voice, float pan);
    // Playing or paused.
    bool IsActive(VoiceHandle voice) const;
    // Stops every voice that plays `samples` (their clip is gone).
    void StopAll(const std::vector<int16_t>* samples);
    // How many voices there are room for now (it grows as they are needed, up to kMostVoices).
    int Capacity() const { return static_cast<int>(_voices.size()); }

    // The limiter's gain on the last frame mixed (1 while the sum stays under the ceiling).
    float LimiterGain() const { return _limiterGain; }

    // Writes `frames` frames: the sum of the playing voices, each at its gain and pan, through the
    // limiter.
    void Mix(int16_t* out, size_t frames);

private:
    struct Voice {
        DeviceSamples samples;
        size_t position = 0;  // in samples, not frames
        float gain = 0;
        float pan = 0;
        int32_t left = 0, right = 0;  // gain with pan per channel; 1 << kGainBits is unit gain
        uint32_t generation = 0;
        bool loop = false;
        bool paused = false;
        bool mono = false;  // one sample a frame, spread over the device's channels
    };
    static constexpr int kGainBits = 15;

    VoiceHandle Start(DeviceSamples samples, bool mono, bool loop, float gain, float pan);
    void RefreshGains(Voice& voice) const;
    // Adds `frames` frames of the voice to the sums from `out`; false once it has ended.
    bool AddFrames(Voice& voice, int32_t* out, size_t frames);
    void Limit(int16_t* out, size_t count);
    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    void End(Voice& voice);

    int _channels;
    float _releaseStep;  // share of the way back to unit gain per frame
    float _limiterGain = 1;
    std::vector<Voice> _voices;
    // The sums of one block of frames: Mix goes through a longer request block by block.
    std::vector<int32_t> _sum;
};

}  // namespace Platform
