// SoundEffects: the engine's own short effects, played on the same synthesiser as the game's sounds.
#include "platform/audio/sound_effects.h"

#include "platform/audio/synth.h"

namespace Platform::SoundEffects {
namespace {
using Synth::Buffer;
using Synth::Timbre;

std::shared_ptr<AudioClip> Clip(const Buffer& b, const char* name, float peak) {
    return AudioClip::FromPcm(b.ToPcm(name, peak));
}
}  // namespace

std::shared_ptr<AudioClip> Throw() {
    Buffer b(0.22f);
    // Noise whose cut-off falls: the whoosh darkens as it leaves.
    b.Noise(0, 0.22f, 0.35f, 0.03f, 1.0f, 0.25f, 1);
    return Clip(b, "throw", 0.7f);
}

std::shared_ptr<AudioClip> Hit() {
    Buffer b(0.18f);
    b.Sweep(0, 0.18f, 140, 60, 1.0f);
    b.Noise(0, 0.08f, 0.6f, 0.2f, 0.5f, 0.01f, 2);
    return Clip(b, "hit", 0.8f);
}

std::shared_ptr<AudioClip> Pop() {
    Buffer b(0.09f);
    b.Sweep(0, 0.09f, 400, 1300, 1.0f);
    return Clip(b, "pop", 0.8f);
}

std::shared_ptr<AudioClip> Coin() {
    Buffer b(0.3f);
    // B5 then E6, the second note a third of the way in.
    b.Tone(0, 0.1f, 987.77f, 0.7f, Timbre::Bell);
    b.Tone(0.1f, 0.2f, 1318.51f, 1.0f, Timbre::Bell);
    return Clip(b, "coin", 0.6f);
}

std::shared_ptr<AudioClip> Click() {
    Buffer b(0.025f);
    b.Tone(0, 0.025f, 2000, 1.0f, Timbre::Chip);
    b.Noise(0, 0.02f, 0.8f, 0.4f, 0.4f, 0.01f, 3);
    return Clip(b, "click", 0.6f);
}

}  // namespace Platform::SoundEffects
