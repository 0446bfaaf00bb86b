// Game sounds: each a few lines of tones and noise. Notes are in Hz (C5 = 523.25).
#include "game/audio/game_sounds.h"

#include "platform/audio/synth.h"

namespace Game::GameSounds {
namespace {

using Platform::Synth::Buffer;
using Platform::Synth::Timbre;

// Equal-tempered pitches from A4 = 440: an octave doubles the number, so kC5 at 523.25 gives kC6
// at 1046.5.
constexpr float kC4 = 261.63f, kEb4 = 311.13f, kG4 = 392.0f, kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f,
                kB5 = 987.77f, kC6 = 1046.5f, kE6 = 1318.5f, kG6 = 1568.0f;

}  // namespace

Platform::PcmSound ThrowWhoosh() {
    // Seconds. In every sound here each part's start plus length fits in its buffer: the later
    // noise below ends at 0.04 + 0.22 = 0.26. Lengthen both together.
    Buffer b(0.3f);
    // Air opening up then closing behind the ball.
    b.Noise(0, 0.3f, 0.05f, 0.35f, 1.0f, 0.45f, 11);
    b.Noise(0.04f, 0.22f, 0.3f, 0.08f, 0.4f, 0.3f, 12);
    return b.ToPcm("throw_whoosh", 0.7f);
}

Platform::PcmSound HitThump() {
    Buffer b(0.25f);
    b.Sweep(0, 0.22f, 170, 55, 1.0f);
    b.Noise(0, 0.12f, 0.25f, 0.05f, 0.7f, 0.02f, 21);
    return b.ToPcm("hit_thump", 0.85f);
}

Platform::PcmSound SnowPuff() {
    Buffer b(0.22f);
    b.Noise(0, 0.22f, 0.18f, 0.04f, 1.0f, 0.05f, 31);
    b.Sweep(0, 0.08f, 240, 120, 0.25f);
    return b.ToPcm("snow_puff", 0.65f);
}

Platform::PcmSound WallBreak() {
    Buffer b(0.65f);
    b.Sweep(0, 0.35f, 110, 45, 0.8f);
    // A burst of crunches, each a little later and softer: the pieces landing.
    const float at[5] = {0, 0.06f, 0.15f, 0.27f, 0.4f};
    // The last piece (i = 4) starts at 0.4 and ends at 0.62, inside the 0.65 buffer, with its
    // factors down to 0.14 and 0.4. The closing number runs from 41 to 45, so no two Noise calls
    // in the file share one.
    for (int i = 0; i < 5; ++i)
        b.Noise(at[i], 0.22f, 0.3f - 0.04f * static_cast<float>(i), 0.04f,
                1.0f - 0.15f * static_cast<float>(i), 0.02f, 41u + static_cast<uint32_t>(i));
    return b.ToPcm("wall_break", 0.85f);
}

Platform::PcmSound CoinDing() {
    Buffer b(0.5f);
    b.Tone(0, 0.08f, kB5, 0.7f, Timbre::Bell);
    // Starts 0.01 s before the first note's length is up, so the rising fourth has no gap.
    b.Tone(0.07f, 0.4f, kE6, 1.0f, Timbre::Bell);
    return b.ToPcm("coin_ding", 0.75f);
}

Platform::PcmSound KeyJingle() {
    Buffer b(0.62f);
    const float at[6] = {0, 0.05f, 0.11f, 0.16f, 0.24f, 0.3f};
    // The factors pull the notes off the scale, so the keys clash rather than play a tune: kC6 *
    // 1.5 is 1569.75, just beside kG6 at 1568.
    const float pitch[6] = {kG6, kE6 * 1.02f, kG6 * 1.06f, kC6 * 1.5f, kE6, kG6 * 1.12f};
    for (int i = 0; i < 6; ++i)
        b.Tone(at[i], 0.05f, pitch[i], 0.7f - 0.06f * static_cast<float>(i), Timbre::Bell);
    b.Noise(0, 0.35f, 0.9f, 0.6f, 0.06f, 0.1f, 51);
    return b.ToPcm("key_jingle", 0.7f);
}

Platform::PcmSound UiClick() {
    Buffer b(0.05f);
    b.Tone(0, 0.02f, 1800, 1.0f, Timbre::Soft);
    b.Noise(0, 0.015f, 0.6f, 0.3f, 0.3f, 0, 61);
    return b.ToPcm("ui_click", 0.55f);
}

Platform::PcmSound WinFanfare() {
    Buffer b(1.5f);
    const float notes[4] = {kC5, kE5, kG5, kC6};
    // The last note ends at 0.33 + 0.1 = 0.43, a short breath before the chord at 0.5.
    for (int i = 0; i < 4; ++i) b.Tone(0.11f * static_cast<float>(i), 0.1f, notes[i], 0.6f, Timbre::Chip);
    // The final chord, held and ringing out.
    for (float f : {kC5, kE5, kG5, kC6}) b.Tone(0.5f, 0.7f, f, 0.35f, Timbre::Chip);
    b.Tone(0.5f, 0.9f, kE6, 0.25f, Timbre::Bell);
    return b.ToPcm("win_fanfare", 0.8f);
}

Platform::PcmSound LoseSting() {
    Buffer b(1.1f);
    b.Tone(0, 0.22f, kG4, 0.7f, Timbre::Pluck);
    b.Tone(0.24f, 0.22f, kEb4, 0.7f, Timbre::Pluck);
    // Falls from C4 to about 220 Hz, three semitones down, against the steady C4 below.
    b.Sweep(0.5f, 0.55f, kC4, kC4 * 0.84f, 0.8f);
    b.Tone(0.5f, 0.45f, kC4, 0.35f, Timbre::Soft);
    return b.ToPcm("lose_sting", 0.75f);
}

Platform::PcmSound TapToStartChime() {
    Buffer b(0.8f);
    b.Tone(0, 0.15f, kG5, 0.6f, Timbre::Bell);
    b.Tone(0.1f, 0.6f, kC6, 0.8f, Timbre::Bell);
    b.Tone(0.1f, 0.6f, kE6, 0.3f, Timbre::Soft);
    return b.ToPcm("tap_to_start", 0.75f);
}

}  // namespace Game::GameSounds
