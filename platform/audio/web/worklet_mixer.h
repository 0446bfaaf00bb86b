// WorkletMixer: the voice mixer as the page's sound worklet runs it, spoken to by numbers: clips and
// voices are named by the page's own ids, and ended voices are reported back by them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/voice_mixer.h"

namespace Platform {

// The page's side picks the numbers, so a play answers at once there without waiting on the audio
// thread. Allocates on clip and play commands only; Mix allocates nothing.
class WorkletMixer {
public:
    explicit WorkletMixer(int channels);

    // Room for `samples` samples of clip `id` in the mixer's format, to be filled by the caller
    // before the clip is played. A clip id given again replaces the clip and stops its voices.
    int16_t* ClipStorage(uint32_t id, size_t samples);
    // Stops the clip's voices and lets its samples go.
    void Forget(uint32_t id);

    // A clip that is not there (or is empty) plays nothing, and the voice is reported ended.
    void Play(uint32_t voice, uint32_t clip, bool loop, float gain);
    void Stop(uint32_t voice);
    void Pause(uint32_t voice);
    void Resume(uint32_t voice);
    void SetGain(uint32_t voice, float gain);
    void SetPan(uint32_t voice, float pan);

    // Mixes `frames` (at most VoiceMixer::kBlockFrames) frames into Output(), and lists in Ended()
    // the voices that ended since the last call (a stopped voice is not listed: the page knows).
    void Mix(size_t frames);
    const int16_t* Output() const { return _out.data(); }
    const std::vector<uint32_t>& Ended() const { return _ended; }

private:
    VoiceMixer _mixer;
    int _channels;
    std::unordered_map<uint32_t, std::shared_ptr<std::vector<int16_t>>> _clips;
    std::unordered_map<uint32_t, VoiceHandle> _voices;
    std::vector<int16_t> _out;
    std::vector<uint32_t> _ended;
    std::vector<uint32_t> _endedUnmixed;  // voices refused since the last mix
};

}  // namespace Platform
