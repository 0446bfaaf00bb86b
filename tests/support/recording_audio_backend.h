// RecordingAudioBackend: the program's voice mixer run offline, frame by frame as a test asks, its
// output kept; it also notes what was played and where it was panned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/voice_mixer.h"

namespace Testing {

class RecordingAudioBackend : public Platform::AudioBackend {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    struct Played {
        std::string clip;
        size_t frame;  // of the recording, where it started
        float pan = 0;
        float gain = 0;
    };

    RecordingAudioBackend() : _mixer(kChannels, kRate) {}

    const char* Name() const override { return "recording"; }
    Platform::VoiceHandle Play(const std::shared_ptr<const Platform::AudioClip>& clip, bool loop,
                               float gain) override;
    void Stop(Platform::VoiceHandle voice) override { _mixer.Stop(voice); }
    void Pause(Platform::VoiceHandle voice) override { _mixer.Pause(voice); }
    void Resume(Platform::VoiceHandle voice) override { _mixer.Resume(voice); }
    void SetGain(Platform::VoiceHandle voice, float gain) override { _mixer.SetGain(voice, gain); }
    void SetPan(Platform::VoiceHandle voice, float pan) override;
    bool IsActive(Platform::VoiceHandle voice) const override { return _mixer.IsActive(voice); }

    // Mixes the next `frames` frames onto the recording.
    void Render(size_t frames);
    // Interleaved left, right.
    const std::vector<int16_t>& Recording() const { return _recording; }
    size_t Frames() const { return _recording.size() / kChannels; }
    const std::vector<Played>& Plays() const { return _plays; }

private:
    Platform::VoiceMixer _mixer;
    std::vector<int16_t> _recording;
    std::vector<Played> _plays;
    std::unordered_map<const Platform::AudioClip*, Platform::DeviceSamples> _stereo;
    std::unordered_map<int, size_t> _playOfSlot;  // the last play on each voice
};

}  // namespace Testing
