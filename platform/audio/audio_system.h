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
    // The sound output is the program's choice (the SDL device one lives in audio/sdl/); without one,
    // or given none, the null output runs, so the game plays on silently.
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The running engine's audio system, or nullptr.
    static AudioSystem* Current();

    AudioBackend& Backend() { return *_backend; }
    // Whether the program gave an output (a device, a recorder, a test's own, even a silent one):
    // false where it runs with none, as headless, and sound that takes long to make need not be made.
    bool HasOutput() const { return _hasOutput; }
    const char* BackendName() const { return _backend->Name(); }
    Vector3 ListenerPosition() const;
    // How far sources that play on under a held game are ducked: 0 not at all .. 1 to their held
    // share. It moves over kDuckSeconds of real time each way, so the music dips and comes back
    // smoothly.
    float HeldDuck() const { return _heldDuck; }
    static constexpr float kDuckSeconds = 0.4f;

    void OnAnimate(float deltaTime, float unscaledDeltaTime) override;
    // The game's sound waits with the game under a full-screen overlay: the voices playing then are
    // paused in the output (their sources still read as playing) and resumed after it, except those
    // of sources with a held share, which play on, ducked.
    void OnGameHeld(bool held) override;
    void OnHeldFrame(float realDeltaTime) override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void MoveDuck(float towards, float seconds);

    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::vector<VoiceHandle> _heldVoices;
    AudioListener* _listener = nullptr;
    float _heldDuck = 0;
    bool _hasOutput = false;
};

}  // namespace Platform
