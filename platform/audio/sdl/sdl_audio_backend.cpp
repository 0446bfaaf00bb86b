// SdlAudioBackend: voices on SDL2_mixer channels; clip PCM converted once to the device's format.
#include "platform/audio/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/audio/null/null_audio_backend.h"
#include "platform/engine/log.h"

namespace Platform {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend(int frequency, Uint16 format, int channels, bool dummy)
        : _frequency(frequency), _format(format), _deviceChannels(channels), _dummy(dummy) {
        Mix_AllocateChannels(kInitialChannels);
        _generations.assign(kInitialChannels, 0);
    }

    ~SdlAudioBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [id, entry] : _chunks) FreeChunk(entry);
        _chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Name() const override { return _dummy ? "sdl (dummy driver)" : "sdl"; }

    VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override {
        if (!clip) return {};
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return {};
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            const int count = static_cast<int>(_generations.size());
            if (count >= kMaxChannels) {
                Log::Warning("Audio: all " + std::to_string(count) + " mixer channels are busy; '" +
                             clip->Name() + "' is not played");
                return {};
            }
            Mix_AllocateChannels(count * 2);
            _generations.resize(static_cast<size_t>(count * 2), 0);
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            if (channel < 0) return {};
        }
        Mix_Volume(channel, ToMixerVolume(gain));
        const uint32_t generation = ++_generations[static_cast<size_t>(channel)];
        return {channel, generation};
    }

    void Stop(VoiceHandle voice) override {
        if (Owns(voice)) {
            Mix_HaltChannel(voice.slot);
            ++_generations[static_cast<size_t>(voice.slot)];
        }
    }
    void Pause(VoiceHandle voice) override {
        if (Owns(voice)) Mix_Pause(voice.slot);
    }
    void Resume(VoiceHandle voice) override {
        if (Owns(voice)) Mix_Resume(voice.slot);
    }
    void SetGain(VoiceHandle voice, float gain) override {
        if (Owns(voice)) Mix_Volume(voice.slot, ToMixerVolume(gain));
    }
    bool IsActive(VoiceHandle voice) const override { return Owns(voice) && Mix_Playing(voice.slot) != 0; }

private:
    struct ChunkEntry {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    static int ToMixerVolume(float gain) {
        return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
    }

    bool Owns(VoiceHandle voice) const {
        return voice.slot >= 0 && voice.slot < static_cast<int>(_generations.size()) &&
               _generations[static_cast<size_t>(voice.slot)] == voice.generation;
    }

    static void FreeChunk(ChunkEntry& entry) {
        if (!entry.chunk) return;
        Mix_FreeChunk(entry.chunk);  // halts any channel still playing it
        entry.chunk = nullptr;
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        // Chunks of clips nobody holds any more are freed here, on a play, never per frame.
        for (auto it = _chunks.begin(); it != _chunks.end();) {
            if (it->second.clip.expired()) {
                FreeChunk(it->second);
                it = _chunks.erase(it);
            } else {
                ++it;
            }
        }
        auto found = _chunks.find(clip.get());
        if (found != _chunks.end()) return found->second.chunk;

        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(),
                              _format, static_cast<Uint8>(_deviceChannels), _frequency) < 0) {
            Log::Error(std::string("Audio: clip '") + clip->Name() +
                       "' cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        const size_t bytes = clip->Samples().size() * sizeof(int16_t);
        cvt.len = static_cast<int>(bytes);
        auto* buffer =
            static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1))));
        if (!buffer) return nullptr;
        std::memcpy(buffer, clip->Samples().data(), bytes);
        cvt.buf = buffer;
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::Error(std::string("Audio: clip '") + clip->Name() +
                       "' cannot be converted: " + SDL_GetError());
            SDL_free(buffer);
            return nullptr;
        }
        const Uint32 converted = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, converted);
        if (!chunk) {
            SDL_free(buffer);
            return nullptr;
        }
        chunk->allocated = 1;  // Mix_FreeChunk then frees the buffer too
        _chunks[clip.get()] = {clip, chunk};
        return chunk;
    }

    int _frequency;
    Uint16 _format;
    int _deviceChannels;
    bool _dummy;
    std::vector<uint32_t> _generations;
    // By the clip's address: live clips never share one, and a freed clip's entry goes before any
    // look-up (ids are only unique within one engine, and a clip may outlive the engine it was made in).
    std::unordered_map<const AudioClip*, ChunkEntry> _chunks;
};

bool OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend(std::string* error) {
    std::string reason;
    bool dummy = false;
    if (!OpenDevice(reason)) {
        const char* current = SDL_getenv("SDL_AUDIODRIVER");
        if (current && std::strcmp(current, "dummy") == 0) {
            if (error) *error = reason;
            return nullptr;
        }
        Log::Warning("Audio: no sound device (" + reason + "); using SDL's dummy driver");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!OpenDevice(reason)) {
            if (error) *error = reason;
            return nullptr;
        }
        dummy = true;
    } else if (const char* driver = SDL_GetCurrentAudioDriver();
               driver && std::strcmp(driver, "dummy") == 0) {
        dummy = true;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<SdlAudioBackend>(frequency, format, channels, dummy);
}

std::unique_ptr<AudioBackend> OpenSoundOutput() {
    std::string error;
    if (std::unique_ptr<AudioBackend> backend = CreateSdlAudioBackend(&error)) return backend;
    Log::Warning("Audio: the sound device could not be opened (" + error + "); playing silently");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace Platform
