// Game music: a few instruments playing patterns over chord progressions, a fresh melody in every
// eight-bar section, all added into one seamless loop.
#include "game/audio/game_music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/audio/loop_mix.h"
#include "platform/audio/synth.h"

namespace Game::GameMusic {
namespace {

using Platform::Synth::Buffer;
using Platform::Synth::Timbre;

constexpr int kBarsPerSection = 8;
constexpr int kEighthsPerBar = 8;
constexpr int kSixteenthsPerBar = 16;
constexpr double kShortestLoop = 62.0;  // seconds: a minute of play never hears a repeat

// One tune's character. Patterns are one bar long; a drum pattern has a step per sixteenth ('x' a
// hit), the bass one per eighth ('R' the chord's root, 'F' its fifth, 'O' the octave, '.' rest).
struct Style {
    const char* name;
    double bpm;
    int root;                   // MIDI note of the key's tonic, where the chords sit
    std::array<int, 7> scale;   // semitones of the seven degrees
    std::array<int, 8> verse;   // chord (scale degree) of each bar, the odd sections
    std::array<int, 8> chorus;  // the even sections
    Timbre lead;
    int leadOctaves;  // above the root
    Timbre bass;
    bool arpeggio;  // the chords as rising sixteenths instead of held
    std::string_view bassPattern, kick, snare, hat;
    double swing;   // share of a sixteenth the off-beat ones come late
    float density;  // how busy the melody is, 0..1
    float hatGain;
    uint32_t seed;
};

struct Dice {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

float Hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Every note of a kind sounds the same wherever it falls, so each is made once and added where it
// plays: the tune costs its adds, not a synthesis per note.
class Notes {
public:
    // A legato note is held into the next one, so a held chord leaves no gap at the bar line.
    const std::vector<float>& Tone(Timbre timbre, int midi, int sixteenths, double sixteenth,
                                   bool legato = false) {
        const uint32_t key = (legato ? 1u << 24 : 0u) | (static_cast<uint32_t>(timbre) << 16) |
                             (static_cast<uint32_t>(midi) << 8) | static_cast<uint32_t>(sixteenths);
        auto found = _made.find(key);
        if (found != _made.end()) return found->second;
        const auto held = static_cast<float>(sixteenths * sixteenth * (legato ? 1.04 : 0.92));
        Buffer note(held + 0.35f);
        note.Tone(0, held, Hz(midi), 1.0f, timbre);
        return _made.emplace(key, std::move(note.Samples())).first->second;
    }
    const std::vector<float>& Drum(char kind, uint32_t seed) {
        const uint32_t key = 0xFF000000u | (static_cast<uint32_t>(kind) << 8);
        auto found = _made.find(key);
        if (found != _made.end()) return found->second;
        Buffer hit(0.2f);
        if (kind == 'k') {
            hit.Sweep(0, 0.18f, 120, 45, 1.0f);
        } else if (kind == 's') {
            hit.Noise(0, 0.14f, 0.5f, 0.2f, 1.0f, 0.02f, seed);
            hit.Sweep(0, 0.06f, 220, 160, 0.4f);
        } else {
            hit.Noise(0, 0.045f, 0.95f, 0.8f, 1.0f, 0.08f, seed + 1);
        }
        return _made.emplace(key, std::move(hit.Samples())).first->second;
    }

private:
    std::map<uint32_t, std::vector<float>> _made;
};

class Composer {
public:
    explicit Composer(const Style& style)
        : _style(style),
          _sixteenth(60.0 / style.bpm / 4.0),
          _bar(_sixteenth * kSixteenthsPerBar),
          _sections(static_cast<int>(std::ceil(kShortestLoop / (_bar * kBarsPerSection)))),
          _loop(static_cast<size_t>(
                    std::lround(_sections * kBarsPerSection * _bar * Platform::Synth::kSampleRate)),
                Platform::Synth::kSampleRate) {}

    Platform::PcmSound Make() {
        for (int section = 0; section < _sections; ++section) {
            const std::array<int, 8>& chords = section % 2 == 0 ? _style.verse : _style.chorus;
            // The third section drops the drums for a breath; the loop's last leads back to the first.
            const bool drums = section != 2 || _sections < 4;
            Dice dice{_style.seed * 7919u + static_cast<uint32_t>(section) * 104729u + 1u};
            const std::array<bool, 2 * kEighthsPerBar> rhythm = Rhythm(dice);
            int degree = 4;
            for (int bar = 0; bar < kBarsPerSection; ++bar) {
                const double start = (section * kBarsPerSection + bar) * _bar;
                const int chord = chords[static_cast<size_t>(bar)];
                Chords(start, chord);
                Bass(start, chord);
                if (drums) Drums(start);
                Hats(start);
                degree = Melody(start, chord, bar, rhythm, degree, dice);
            }
        }
        return _loop.ToPcm(std::string(_style.name), 0.8f);
    }

private:
    int Semitones(int degree) const {
        const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
        return _style.scale[static_cast<size_t>(degree - octave * 7)] + 12 * octave;
    }

    // Where each eighth of a two-bar phrase has a note: the downbeats always, the rest by the dice.
    std::array<bool, 2 * kEighthsPerBar> Rhythm(Dice& dice) const {
        std::array<bool, 2 * kEighthsPerBar> on{};
        for (int slot = 0; slot < 2 * kEighthsPerBar; ++slot) {
            const int inBar = slot % kEighthsPerBar;
            const float chance = inBar == 0 ? 1.0f : _style.density + (inBar % 2 == 0 ? 0.2f : -0.15f);
            on[static_cast<size_t>(slot)] = dice.Unit() < chance;
        }
        return on;
    }

    void Chords(double start, int chord) {
        if (_style.arpeggio) {
            const int tones[4] = {chord, chord + 2, chord + 4, chord + 7};
            for (int step = 0; step < kSixteenthsPerBar; ++step) {
                const int midi = _style.root + 12 + Semitones(tones[step % 4]);
                _loop.Add(_notes.Tone(Timbre::Bell, midi, 2, _sixteenth), start + step * _sixteenth, 0.1f);
            }
            return;
        }
        for (int tone : {chord, chord + 2, chord + 4}) {
            const int midi = _style.root + Semitones(tone);
            _loop.Add(_notes.Tone(Timbre::Pad, midi, kSixteenthsPerBar, _sixteenth, true), start, 0.12f);
        }
    }

    void Bass(double start, int chord) {
        int rootMidi = _style.root - 24 + Semitones(chord);
        if (Semitones(chord) > 7) rootMidi -= 12;
        const std::string_view pattern = _style.bassPattern;
        for (size_t eighth = 0; eighth < pattern.size(); ++eighth) {
            const char c = pattern[eighth];
            if (c == '.') continue;
            size_t length = 1;
            while (eighth + length < pattern.size() && pattern[eighth + length] == '.') ++length;
            const int midi = rootMidi + (c == 'F' ? 7 : c == 'O' ? 12 : 0);
            _loop.Add(_notes.Tone(_style.bass, midi, static_cast<int>(2 * length), _sixteenth, length >= 4),
                      start + static_cast<double>(eighth) * 2 * _sixteenth, 0.5f);
        }
    }

    double StepTime(double start, size_t step) const {
        return start + (static_cast<double>(step) + (step % 2 == 1 ? _style.swing : 0.0)) * _sixteenth;
    }

    void Drums(double start) {
        for (size_t step = 0; step < _style.kick.size(); ++step)
            if (_style.kick[step] == 'x')
                _loop.Add(_notes.Drum('k', _style.seed), StepTime(start, step), 0.75f);
        for (size_t step = 0; step < _style.snare.size(); ++step)
            if (_style.snare[step] == 'x')
                _loop.Add(_notes.Drum('s', _style.seed), StepTime(start, step), 0.35f);
    }

    void Hats(double start) {
        for (size_t step = 0; step < _style.hat.size(); ++step)
            if (_style.hat[step] == 'x')
                _loop.Add(_notes.Drum('h', _style.seed), StepTime(start, step), _style.hatGain);
    }

    // One bar of the tune: chord tones on the strong beats, steps of the scale between; the section's
    // last bar comes to rest on the chord. Returns where the melody stands for the next bar.
    int Melody(double start, int chord, int bar, const std::array<bool, 2 * kEighthsPerBar>& rhythm,
               int degree, Dice& dice) {
        const int leadBase = _style.root + 12 * _style.leadOctaves;
        auto nearestChordTone = [&](int near) {
            int best = chord, bestDistance = 100;
            for (int candidate : {chord, chord + 2, chord + 4, chord + 7, chord + 9, chord + 11}) {
                if (candidate > 11) continue;
                const int distance = std::abs(candidate - near);
                if (distance < bestDistance) best = candidate, bestDistance = distance;
            }
            return best;
        };
        if (bar == kBarsPerSection - 1) {
            degree = nearestChordTone(degree);
            _loop.Add(_notes.Tone(_style.lead, leadBase + Semitones(degree), 12, _sixteenth), start, 0.42f);
            return degree;
        }
        const size_t phrase = static_cast<size_t>(bar % 2) * kEighthsPerBar;
        for (int slot = 0; slot < kEighthsPerBar; ++slot) {
            if (!rhythm[phrase + static_cast<size_t>(slot)]) continue;
            int length = 1;
            while (slot + length < kEighthsPerBar && length < 3 &&
                   !rhythm[phrase + static_cast<size_t>(slot + length)])
                ++length;
            if (slot == 0 || slot == 4) {
                degree = nearestChordTone(degree);
            } else {
                constexpr int kSteps[6] = {-2, -1, -1, 1, 1, 2};
                degree = std::clamp(degree + kSteps[dice.Below(6)], 0, 11);
            }
            _loop.Add(_notes.Tone(_style.lead, leadBase + Semitones(degree), 2 * length, _sixteenth),
                      start + slot * 2 * _sixteenth, 0.42f);
        }
        return degree;
    }

    const Style& _style;
    double _sixteenth;
    double _bar;
    int _sections;
    Notes _notes;  // before the loop, which reads them until it is mixed
    Platform::Synth::LoopMix _loop;
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kLydian = {0, 2, 4, 6, 7, 9, 11};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};

}  // namespace

Platform::PcmSound SnowTune() {
    const Style style{"music_snow",
                      132,
                      60,
                      kMajor,
                      {0, 4, 5, 3, 0, 4, 3, 4},
                      {5, 3, 0, 4, 5, 3, 1, 4},
                      Timbre::Bell,
                      1,
                      Timbre::Pluck,
                      false,
                      "R.OR.FO.",
                      "x...x...x...x...",
                      "....x.......x...",
                      "..x...x...x...x.",
                      0.0,
                      0.55f,
                      0.1f,
                      11};
    return Composer(style).Make();
}

Platform::PcmSound SharpRocksTune() {
    const Style style{"music_sharp_rocks",
                      118,
                      57,
                      kMinor,
                      {0, 5, 2, 6, 0, 5, 3, 4},
                      {3, 0, 4, 0, 5, 6, 4, 4},
                      Timbre::Chip,
                      1,
                      Timbre::Pluck,
                      false,
                      "RRRRRRFR",
                      "x..x..x.x..x..x.",
                      "....x.......x...",
                      "x.x.x.x.x.x.x.x.",
                      0.0,
                      0.5f,
                      0.08f,
                      23};
    return Composer(style).Make();
}

Platform::PcmSound CrystalsTune() {
    const Style style{"music_crystals",
                      96,
                      64,
                      kLydian,
                      {0, 1, 0, 1, 5, 4, 1, 0},
                      {3, 2, 5, 4, 0, 1, 4, 4},
                      Timbre::Bell,
                      1,
                      Timbre::Soft,
                      true,
                      "R...F...",
                      "x.......x.......",
                      "",
                      "....x.......x...",
                      0.0,
                      0.35f,
                      0.08f,
                      37};
    return Composer(style).Make();
}

Platform::PcmSound StoneHengeTune() {
    const Style style{"music_stone_henge",
                      90,
                      62,
                      kDorian,
                      {0, 0, 6, 6, 0, 3, 6, 0},
                      {3, 3, 0, 0, 6, 6, 4, 4},
                      Timbre::Soft,
                      1,
                      Timbre::Pad,
                      false,
                      "R.......",
                      "x.....x...x.....",
                      "........x.......",
                      "..x...x...x...x.",
                      0.0,
                      0.4f,
                      0.05f,
                      41};
    return Composer(style).Make();
}

Platform::PcmSound RoundRocksTune() {
    const Style style{"music_round_rocks",
                      108,
                      55,
                      kMajor,
                      {0, 3, 0, 4, 0, 3, 4, 0},
                      {5, 3, 0, 4, 5, 1, 4, 4},
                      Timbre::Pluck,
                      1,
                      Timbre::Soft,
                      false,
                      "R..R.F..",
                      "x.....x.x.......",
                      "....x.......x...",
                      "x.xxx.xxx.xxx.xx",
                      0.2,
                      0.5f,
                      0.07f,
                      53};
    return Composer(style).Make();
}

}  // namespace Game::GameMusic
