// AudioBackend: the sound output a source plays its clip on: voices started, stopped, paused and polled.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace Platform {

// One playing clip. A handle goes stale when its voice ends or is stopped; stale handles are ignored.
struct VoiceHandle {
    int slot = -1;
    uint32_t generation = 0;
    bool Valid() const { return slot >= 0; }
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts the clip from its beginning at `gain` (0..1). An invalid handle when no voice is free.
    virtual VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) = 0;
    virtual void Stop(VoiceHandle voice) = 0;
    virtual void Pause(VoiceHandle voice) = 0;
    virtual void Resume(VoiceHandle voice) = 0;
    virtual void SetGain(VoiceHandle voice, float gain) = 0;
    // Where the voice sounds between the speakers: -1 left, 0 the middle (where it starts), 1 right.
    virtual void SetPan(VoiceHandle voice, float pan) = 0;
    // True while the voice sounds or is paused; false once it ended or was stopped.
    virtual bool IsActive(VoiceHandle voice) const = 0;
};

}  // namespace Platform
