// WebAudioBackend: clip and voice numbers of our own, so a play answers at once; the page's side
// posts them to the worklet and keeps which voices still sound.
#include "platform/audio/web/web_audio_backend.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/pcm_convert.h"
#include "platform/audio/voice_mixer.h"
#include "platform/engine/log.h"

extern "C" {
void snowfight_audio_open(int rate, int channels);
void snowfight_audio_clip(uint32_t id, const int16_t* samples, uint32_t count);
void snowfight_audio_forget(uint32_t id);
int snowfight_audio_play(uint32_t voice, uint32_t clip, int loop, float gain);
void snowfight_audio_command(int kind, uint32_t voice, float value);
int snowfight_audio_sounding(uint32_t voice);
}

namespace Platform {
namespace {

// The desktop device's format: the worklet's context is made at this rate, so clips convert alike.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
enum Command { kStop = 0, kPause = 1, kResume = 2, kGain = 3, kPan = 4 };

class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend() { snowfight_audio_open(kRate, kChannels); }

    const char* Name() const override { return "web audio worklet"; }

    VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override {
        if (!clip) return {};
        const uint32_t id = ClipIdFor(clip);
        if (!id) return {};
        // Voice numbers are never reused: a handle of an ended voice stays stale.
        const uint32_t voice = ++_lastVoice;
        snowfight_audio_play(voice, id, loop ? 1 : 0, gain);
        return {0, voice};
    }
    void Stop(VoiceHandle voice) override { Send(kStop, voice, 0); }
    void Pause(VoiceHandle voice) override { Send(kPause, voice, 0); }
    void Resume(VoiceHandle voice) override { Send(kResume, voice, 0); }
    void SetGain(VoiceHandle voice, float gain) override { Send(kGain, voice, gain); }
    void SetPan(VoiceHandle voice, float pan) override { Send(kPan, voice, pan); }
    bool IsActive(VoiceHandle voice) const override {
        return voice.Valid() && snowfight_audio_sounding(voice.generation) != 0;
    }

private:
    struct Posted {
        std::weak_ptr<const AudioClip> clip;
        uint32_t id = 0;
    };

    static void Send(Command command, VoiceHandle voice, float value) {
        if (voice.Valid()) snowfight_audio_command(command, voice.generation, value);
    }

    uint32_t ClipIdFor(const std::shared_ptr<const AudioClip>& clip) {
        // Clips nobody holds any more are let go here, on a play, never per frame.
        for (auto it = _posted.begin(); it != _posted.end();) {
            if (it->second.clip.expired()) {
                snowfight_audio_forget(it->second.id);
                it = _posted.erase(it);
            } else {
                ++it;
            }
        }
        auto found = _posted.find(clip.get());
        if (found != _posted.end()) return found->second.id;
        const std::vector<int16_t> samples =
            ConvertPcm(clip->Samples(), clip->SampleRate(), clip->Channels(), kRate, kChannels);
        if (samples.size() < static_cast<size_t>(kChannels)) {
            Log::Error("Audio: clip '" + clip->Name() + "' has nothing to play");
            return 0;
        }
        const uint32_t id = ++_lastClip;
        snowfight_audio_clip(id, samples.data(), static_cast<uint32_t>(samples.size()));
        _posted[clip.get()] = {clip, id};
        return id;
    }

    uint32_t _lastClip = 0;
    uint32_t _lastVoice = 0;
    // By the clip's address, as the desktop output keeps its converted clips.
    std::unordered_map<const AudioClip*, Posted> _posted;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateWebAudioBackend() {
    return std::make_unique<WebAudioBackend>();
}

}  // namespace Platform
