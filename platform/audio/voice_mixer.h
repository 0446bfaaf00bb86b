// VoiceMixer: the sound output's voices summed into interleaved 16-bit frames of the device's format.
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

    explicit VoiceMixer(int deviceChannels);

    // Starts `samples` from their beginning at `gain` (0..1); an invalid handle when all kMostVoices
    // are busy or there is nothing to play.
    VoiceHandle Play(DeviceSamples samples, bool loop, float gain);
    void Stop(VoiceHandle voice);
    void Pause(VoiceHandle voice);
    void Resume(VoiceHandle voice);
    void SetGain(VoiceHandle voice, float gain);
    // Playing or paused.
    bool IsActive(VoiceHandle voice) const;
    // Stops every voice that plays `samples` (their clip is gone).
    void StopAll(const std::vector<int16_t>* samples);
    // How many voices there are room for now (it grows as they are needed, up to kMostVoices).
    int Capacity() const { return static_cast<int>(_voices.size()); }

    // Writes `frames` frames: the sum of the playing voices, each at its gain, held to 16 bits.
    void Mix(int16_t* out, size_t frames);

private:
    struct Voice {
        DeviceSamples samples;
        size_t position = 0;  // in samples, not frames
        int32_t gain = 0;     // 1 << kGainBits is full
        uint32_t generation = 0;
        bool loop = false;
        bool paused = false;
    };
    static constexpr int kGainBits = 15;

    static int32_t FixedGain(float gain);
    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    void End(Voice& voice);

    int _channels;
    std::vector<Voice> _voices;
    // The sums of one block of frames: Mix goes through a longer request block by block.
    std::vector<int32_t> _sum;
};

}  // namespace Platform
