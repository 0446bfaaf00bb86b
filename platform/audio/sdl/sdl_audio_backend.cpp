// SdlAudioBackend: an SDL audio device whose callback runs the voice mixer; clip PCM converted once
// to the device's format.
#include "platform/audio/sdl/sdl_audio_backend.h"

#include <SDL.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/audio/null/null_audio_backend.h"
#include "platform/audio/voice_mixer.h"
#include "platform/engine/log.h"

namespace Platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr Uint16 kCallbackFrames = 1024;

// The device's lock for as long as it lives: what the game's thread changes, the callback sees whole.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() : _mixer(kChannels, kFrequency) {}

    ~SdlAudioBackend() override {
        if (_device) SDL_CloseAudioDevice(_device);  // the callback has returned for good
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the device in the mixer's format (SDL converts for a device that differs) and starts it.
    bool Open(std::string& error) {
        SDL_AudioSpec want{};
        want.freq = kFrequency;
        want.format = AUDIO_S16SYS;
        want.channels = kChannels;
        want.samples = kCallbackFrames;
        want.callback = &SdlAudioBackend::Fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!_device) {
            error = SDL_GetError();
            return false;
        }
        const char* driver = SDL_GetCurrentAudioDriver();
        _dummy = driver && std::strcmp(driver, "dummy") == 0;
        SDL_PauseAudioDevice(_device, 0);
        return true;
    }

    const char* Name() const override { return _dummy ? "sdl (dummy driver)" : "sdl"; }

    VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override {
        if (!clip) return {};
        bool mono = false;
        DeviceSamples samples = SamplesFor(clip, mono);
        if (!samples) return {};
        VoiceHandle voice;
        {
            const DeviceLock lock(_device);
            voice = mono ? _mixer.PlayMono(std::move(samples), loop, gain)
                         : _mixer.Play(std::move(samples), loop, gain);
        }
        if (!voice.Valid())
            Log::Warning("Audio: all " + std::to_string(VoiceMixer::kMostVoices) + " voices are busy; '" +
                         clip->Name() + "' is not played");
        return voice;
    }
    void Stop(VoiceHandle voice) override {
        const DeviceLock lock(_device);
        _mixer.Stop(voice);
    }
    void Pause(VoiceHandle voice) override {
        const DeviceLock lock(_device);
        _mixer.Pause(voice);
    }
    void Resume(VoiceHandle voice) override {
        const DeviceLock lock(_device);
        _mixer.Resume(voice);
    }
    void SetGain(VoiceHandle voice, float gain) override {
        const DeviceLock lock(_device);
        _mixer.SetGain(voice, gain);
    }
    void SetPan(VoiceHandle voice, float pan) override {
        const DeviceLock lock(_device);
        _mixer.SetPan(voice, pan);
    }
    bool IsActive(VoiceHandle voice) const override {
        const DeviceLock lock(_device);
        return _mixer.IsActive(voice);
    }

private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        DeviceSamples samples;
    };

    static void SDLCALL Fill(void* self, Uint8* stream, int bytes) {
        // Called with the device's lock held.
        auto& backend = *static_cast<SdlAudioBackend*>(self);
        const size_t frames = static_cast<size_t>(bytes) / (sizeof(int16_t) * kChannels);
        backend._mixer.Mix(reinterpret_cast<int16_t*>(stream), frames);
    }

    // The clip's own samples where they are in the device's rate, in one channel or the device's
    // count (every sound the game makes): the voice shares them, no copy made. Else a copy converted
    // once, kept while the clip lives.
    DeviceSamples SamplesFor(const std::shared_ptr<const AudioClip>& clip, bool& mono) {
        if (clip->SampleRate() == kFrequency && (clip->Channels() == 1 || clip->Channels() == kChannels)) {
            mono = clip->Channels() == 1 && kChannels != 1;
            return clip->SharedSamples();
        }
        mono = false;
        // The samples of clips nobody holds any more go here, on a play, never per frame.
        for (auto it = _converted.begin(); it != _converted.end();) {
            if (it->second.clip.expired()) {
                const DeviceLock lock(_device);
                _mixer.StopAll(it->second.samples.get());
                it = _converted.erase(it);
            } else {
                ++it;
            }
        }
        auto found = _converted.find(clip.get());
        if (found != _converted.end()) return found->second.samples;

        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(),
                              AUDIO_S16SYS, kChannels, kFrequency) < 0) {
            Log::Error(std::string("Audio: clip '") + clip->Name() +
                       "' cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        const size_t bytes = clip->Samples().size() * sizeof(int16_t);
        std::vector<Uint8> buffer(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(buffer.data(), clip->Samples().data(), bytes);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::Error(std::string("Audio: clip '") + clip->Name() +
                       "' cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        const size_t converted = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
        auto samples = std::make_shared<std::vector<int16_t>>(converted / sizeof(int16_t));
        std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(int16_t));
        _converted[clip.get()] = {clip, samples};
        return samples;
    }

    SDL_AudioDeviceID _device = 0;
    VoiceMixer _mixer;
    bool _dummy = false;
    // By the clip's address: live clips never share one, and a freed clip's entry goes before any
    // look-up (ids are only unique within one engine, and a clip may outlive the engine it was made in).
    std::unordered_map<const AudioClip*, Converted> _converted;
};

std::unique_ptr<SdlAudioBackend> OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // From here the backend owns the subsystem: its destructor quits it, opened or not.
    auto backend = std::make_unique<SdlAudioBackend>();
    if (!backend->Open(error)) return nullptr;
    return backend;
}

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend(std::string* error) {
    std::string reason;
    std::unique_ptr<SdlAudioBackend> backend = OpenDevice(reason);
    const char* asked = SDL_getenv("SDL_AUDIODRIVER");
    if (!backend && !(asked && std::strcmp(asked, "dummy") == 0)) {
        Log::Warning("Audio: no sound device (" + reason + "); using SDL's dummy driver");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = OpenDevice(reason);
    }
    if (!backend) {
        if (error) *error = reason;
        return nullptr;
    }
    return backend;
}

std::unique_ptr<AudioBackend> OpenSoundOutput() {
    std::string error;
    if (std::unique_ptr<AudioBackend> backend = CreateSdlAudioBackend(&error)) return backend;
    Log::Warning("Audio: the sound device could not be opened (" + error + "); playing silently");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace Platform
