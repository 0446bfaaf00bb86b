// AudioSystem: the engine system that owns the sound output, chosen at start, and keeps spatial gains fresh.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"

namespace Platform {

class AudioSource;
class AudioListener;

class AudioSystem : public EngineSystem {
public:
    // The sound output is the program's choice (the SDL2_mixer one lives in audio/sdl/); without one,
    // or given none, the null output runs, so the game plays on silently.
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The running engine's audio system, or nullptr.
    static AudioSystem* Current();

    AudioBackend& Backend() { return *_backend; }
    const char* BackendName() const { return _backend->Name(); }
    Vector3 ListenerPosition() const;

    void OnAnimate(float deltaTime, float unscaledDeltaTime) override;
    // The game's sound waits with the game under a full-screen overlay: the voices playing then are
    // paused in the output (their sources still read as playing) and resumed after it.
    void OnGameHeld(bool held) override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::vector<VoiceHandle> _heldVoices;
    AudioListener* _listener = nullptr;
};

}  // namespace Platform
