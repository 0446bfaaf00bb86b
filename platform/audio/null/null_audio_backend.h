// NullAudioBackend: plays nothing, but keeps each voice alive for its clip's length on the unscaled clock.
#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"

namespace Platform {

class NullAudioBackend : public AudioBackend {
public:
    NullAudioBackend();
    const char* Name() const override { return "null"; }
    VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override;
    void Stop(VoiceHandle voice) override;
    void Pause(VoiceHandle voice) override;
    void Resume(VoiceHandle voice) override;
    void SetGain(VoiceHandle voice, float gain) override;
    void SetPan(VoiceHandle voice, float pan) override;
    bool IsActive(VoiceHandle voice) const override;

    // What a test can ask of a voice beyond the backend's own questions.
    float Gain(VoiceHandle voice) const;
    float Pan(VoiceHandle voice) const;
    int ActiveVoices() const;

private:
    struct Voice {
        uint32_t generation = 0;
        bool used = false;
        bool loop = false;
        bool paused = false;
        double length = 0;
        double startedAt = 0;  // unscaled clock
        double pausedAt = 0;
        double pausedFor = 0;
        float gain = 1;
        float pan = 0;
    };
    const Voice* Find(VoiceHandle voice) const;
    Voice* Find(VoiceHandle voice) {
        return const_cast<Voice*>(static_cast<const NullAudioBackend*>(this)->Find(voice));
    }
    bool Ended(const Voice& v) const;
    static double Now();

    std::vector<Voice> _voices;
};

}  // namespace Platform
