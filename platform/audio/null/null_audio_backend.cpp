// NullAudioBackend: voices as start times on the unscaled clock, so tests can watch sounds end.
#include "platform/audio/null/null_audio_backend.h"

#include <algorithm>

#include "platform/engine/assert.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace Platform {

// Models playback with clock arithmetic alone: a voice records when it started and how long it
// stood paused, and whether it has ended is worked out on each question, with no per-frame update.
// Calls that take a handle go through Find, which turns away stopped, ended and replaced voices,
// so stale handles do nothing. Slots are reused by Play but never removed, and a generation number
// tells a slot's successive voices apart.
NullAudioBackend::NullAudioBackend() {
    _voices.reserve(64);
}

double NullAudioBackend::Now() {
    // With no engine running the clock stands at zero, so time never carries a voice to its end.
    return Engine::Current() ? Time::UnscaledTime() : 0.0;
}

bool NullAudioBackend::Ended(const Voice& v) const {
    if (v.loop) return false;
    const double now = v.paused ? v.pausedAt : Now();
    // A 2 s clip started at 10, paused at 11 and resumed at 14 has pausedFor 3 and ends at 15.
    // While paused, the time is frozen at pausedAt. The small tolerance absorbs rounding in the
    // subtractions.
    return now - v.startedAt - v.pausedFor >= v.length - 1e-6;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceHandle voice) const {
    if (voice.slot < 0) return nullptr;  // the empty voice
    // Voices are never removed, so a slot past them was never handed out by this backend.
    PLATFORM_ASSERT(voice.slot < static_cast<int>(_voices.size()), "a voice handle from another output");
    if (voice.slot >= static_cast<int>(_voices.size())) return nullptr;
    const Voice& v = _voices[static_cast<size_t>(voice.slot)];
    if (!v.used || v.generation != voice.generation || Ended(v)) return nullptr;
    return &v;
}

VoiceHandle NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
    if (!clip) return {};
    size_t slot = 0;
    while (slot < _voices.size() && _voices[slot].used && !Ended(_voices[slot])) ++slot;
    // Ended voices are reclaimed by the search above without being marked unused. Growing the
    // vector can move its elements, so the reference is taken only afterwards.
    if (slot == _voices.size()) _voices.emplace_back();
    Voice& v = _voices[slot];
    // Read before the reset below wipes it: a slot at generation 4 goes to 5, and handles holding
    // 4 no longer match.
    const uint32_t generation = v.generation + 1;
    v = Voice{};
    v.generation = generation;
    v.used = true;
    v.loop = loop;
    v.length = clip->Length();
    v.startedAt = Now();
    v.gain = std::clamp(gain, 0.0f, 1.0f);
    return {static_cast<int>(slot), generation};
}

void NullAudioBackend::Stop(VoiceHandle voice) {
    if (Voice* v = Find(voice)) v->used = false;
}

void NullAudioBackend::Pause(VoiceHandle voice) {
    Voice* v = Find(voice);
    // A second pause must not move pausedAt, or the silence in between would count as played.
    if (!v || v->paused) return;
    v->paused = true;
    v->pausedAt = Now();
}

void NullAudioBackend::Resume(VoiceHandle voice) {
    Voice* v = Find(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    v->pausedFor += Now() - v->pausedAt;
}

void NullAudioBackend::SetGain(VoiceHandle voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = std::clamp(gain, 0.0f, 1.0f);
}

void NullAudioBackend::SetPan(VoiceHandle voice, float pan) {
    if (Voice* v = Find(voice)) v->pan = std::clamp(pan, -1.0f, 1.0f);
}

bool NullAudioBackend::IsActive(VoiceHandle voice) const {
    // A paused voice still counts as active.
    return Find(voice) != nullptr;
}

float NullAudioBackend::Gain(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v ? v->gain : 0.0f;
}

float NullAudioBackend::Pan(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v ? v->pan : 0.0f;
}

int NullAudioBackend::ActiveVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [this](const Voice& v) { return v.used && !Ended(v); }));
}

}  // namespace Platform
